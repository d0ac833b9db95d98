#pragma once

#include "GridExportHTML.h"
#include "data/TDataSource.h"
#include "grid/TDataGrid.h"
#include "support/HtmlDocumentHead.h"
#include "support/SqliteDatabase.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <gtest/gtest.h>
#include <string>

// A grid on a result of a real database (the SQLite ODBC driver, a fresh file per test), exported as HTML
// to a file in the test's own folder. The desktop shows the classic colours meanwhile: window white,
// window text black, button face D4D0C8.
class HtmlExportFixture : public ::testing::Test, protected SqliteDatabase {
protected:
    HtmlExportFixture() : savedPalette_(QApplication::palette())
    {
        QPalette classic = savedPalette_;
        classic.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        classic.setColor(QPalette::Text, QColor(0, 0, 0));
        classic.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        QApplication::setPalette(classic);
        source.SetDataSet(&query);
        grid.SetDataSource(&source);
        grid.SetName(QStringLiteral("Grid"));
    }

    ~HtmlExportFixture() override { QApplication::setPalette(savedPalette_); }

    // One column per field, in field order, as the workbench sets up its result columns.
    void makeColumns()
    {
        grid.DestroyColumns();
        for (int i = 0; i < query.FieldCount(); ++i) {
            grid::TDataGridColumn* column = grid.CreateColumn();
            column->SetFieldName(query.Fields(i).FieldName());
            column->SetColIndex(i);
            column->SetCaption(query.Fields(i).FieldName());
            column->SetWidth(200);
        }
    }

    // Exports every row and gives the file's bytes.
    QByteArray exported()
    {
        gridexport::ExportGridToHTML(&grid, fileName(), true);
        return fileBytes();
    }

    QString fileName() const { return directory.filePath(QStringLiteral("grid.html")); }

    QByteArray fileBytes() const
    {
        QFile file(fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // The document's lines up to the body's opening, for the grid as the fixture names it and with the
    // default fonts.
    static std::string documentHead() { return htmlDocumentHead("Grid"); }

    data::TDataSource source;
    grid::TDataGrid grid;

private:
    QPalette savedPalette_;
};
