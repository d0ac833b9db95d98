/*
 * Collects typed pointers to the data-link dialog's widgets, looked up once by object name when
 * the struct is built. Members are initialised in declaration order, each through named, and the
 * first missing or wrongly typed child throws and ends construction. The pointers point into the
 * dialog and are not owned, so they stay valid only while the dialog lives.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <stdexcept>
#include <string>

// The data-link dialog's fields that the tests fill in and read, found by the names its layout file gives
// them. A name the dialog does not hold throws, which fails the test.
struct DataLinkFields {
    explicit DataLinkFields(const QDialog& dialog)
        : providerList(named<QListWidget>(dialog, "providerList")),
          sourcePages(named<QStackedWidget>(dialog, "sourcePages")),
          odbcPage(named<QWidget>(dialog, "odbcPage")),
          serverName(named<QLineEdit>(dialog, "serverName")),
          integratedSecurity(named<QRadioButton>(dialog, "integratedSecurity")),
          userName(named<QLineEdit>(dialog, "userName")),
          password(named<QLineEdit>(dialog, "password")),
          blankPassword(named<QCheckBox>(dialog, "blankPassword")),
          database(named<QComboBox>(dialog, "database")),
          refreshDatabases(named<QPushButton>(dialog, "refreshDatabases")),
          odbcSources(named<QComboBox>(dialog, "odbcSources")),
          odbcConnectionString(named<QLineEdit>(dialog, "odbcConnectionString")),
          odbcPassword(named<QLineEdit>(dialog, "odbcPassword")),
          testConnection(named<QPushButton>(dialog, "testConnection")),
          buttons(named<QDialogButtonBox>(dialog, "buttons"))
    {
    }

    QListWidget* providerList;
    QStackedWidget* sourcePages;
    // Declared as a plain QWidget, so a child of any widget class with this name is found.
    QWidget* odbcPage;
    QLineEdit* serverName;
    QRadioButton* integratedSecurity;
    QLineEdit* userName;
    QLineEdit* password;
    QCheckBox* blankPassword;
    QComboBox* database;
    QPushButton* refreshDatabases;
    QComboBox* odbcSources;
    QLineEdit* odbcConnectionString;
    QLineEdit* odbcPassword;
    QPushButton* testConnection;
    QDialogButtonBox* buttons;

private:
    template <class T>
    static T* named(const QDialog& dialog, const char* name)
    {
        // findChild<T*> searches all descendants. It returns null both when no child has the name
        // and when the child with that name is not a T.
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        if (!child)
            throw std::logic_error(std::string("the data-link dialog holds no ") + name);
        return child;
    }
};
