#pragma once

#include "Prompts.h"

#include <QMessageBox>
#include <memory>

namespace app {

// The Qt message box for a request. Its text is shown as plain text: it is often the server's, the
// driver's or a file's, and a "<b>" in it is to be read, not obeyed.
std::unique_ptr<QMessageBox> createMessageBox(const MessageBoxRequest& request);

} // namespace app
