/*
 * Builds a configured Qt message box from a request, mapping the icon and button choice onto Qt's
 * own values.
 */
#include "MessageBoxes.h"

#include <QAbstractButton>

namespace app {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    // None, and any value not listed, gives no icon.
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const MessageBoxRequest& request)
{
    // Both button sets contain Ok, so the Ok button looked up below always exists.
    const auto buttons = request.buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                     : QMessageBox::Ok;
    auto box = std::make_unique<QMessageBox>(toQtIcon(request.icon), request.caption, QString(), buttons);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    // The buttons keep their English captions when Qt's own texts are Russian.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    // Cancel exists only for OkCancel, hence the null check.
    if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Cancel"));
    return box;
}

} // namespace app
