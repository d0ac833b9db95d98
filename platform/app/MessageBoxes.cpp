#include "MessageBoxes.h"

namespace app {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const MessageBoxRequest& request)
{
    const auto buttons = request.buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                     : QMessageBox::Ok;
    auto box = std::make_unique<QMessageBox>(toQtIcon(request.icon), request.caption, QString(), buttons);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    return box;
}

} // namespace app
