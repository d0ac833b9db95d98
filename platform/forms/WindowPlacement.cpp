#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace forms {

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect bounds = window->frameGeometry();
    bounds.moveCenter(screen->availableGeometry().center());
    window->move(bounds.topLeft());
}

QRect outerBounds(const QWidget& window)
{
    // The widget's own frame geometry adds a copy of the frame margins that is refreshed only when the
    // window moves or is resized. A window manager that reframes the window, as on maximising, may
    // publish the new frame after the last such event, and the copy then keeps the old frame's margins.
    // The window's margins come from the window system, which reads the frame again whenever the window
    // manager has changed it.
    const QWindow* handle = window.windowHandle();
    return handle ? window.geometry().marginsAdded(handle->frameMargins()) : window.frameGeometry();
}

} // namespace forms
