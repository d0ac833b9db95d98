#include "OuterSize.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

// The frame that the window manager has put around a top-level window; none while it is not known.
QMargins frameMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

OuterSize::OuterSize(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

OuterSize* OuterSize::of(QWidget* window)
{
    auto* outer = window->findChild<OuterSize*>(QString(), Qt::FindDirectChildrenOnly);
    return outer ? outer : new OuterSize(window);
}

void OuterSize::setWidth(QWidget* window, int width)
{
    OuterSize* outer = of(window);
    outer->width_ = width;
    outer->apply();
}

void OuterSize::setHeight(QWidget* window, int height)
{
    OuterSize* outer = of(window);
    outer->height_ = height;
    outer->apply();
}

void OuterSize::apply()
{
    frame_ = frameMargins(*window_);
    const QSize inside = QSize(width_.value_or(0), height_.value_or(0)).shrunkBy(frame_);
    // The frame stays where it is: the inside is resized, then put back within the frame.
    const QPoint framePosition = window_->pos();
    window_->resize(width_ ? inside.width() : window_->width(), height_ ? inside.height() : window_->height());
    if (QWindow* handle = window_->windowHandle())
        handle->setFramePosition(framePosition);
}

void OuterSize::fitToFrame()
{
    if (frameMargins(*window_) != frame_)
        apply();
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Show) {
            fitToFrame();
        } else if (event->type() == QEvent::Paint) {
            // Resizing is no business of a paint event: the last fitting waits for the event loop.
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                fitToFrame();
                deleteLater();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
