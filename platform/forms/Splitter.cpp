/*
 * Press records the pointer's height and the control's; each move sets the control's fixed height
 * from the pointer's offset since then; release ends the drag.
 */
#include "Splitter.h"

#include <QBoxLayout>
#include <QMouseEvent>

namespace forms {

Splitter::Splitter(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SplitVCursor);
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !control_)
        return;
    dragging_ = true;
    // Global coordinates keep the offset steady while the bar itself moves under the pointer.
    pressY_ = event->globalPosition().toPoint().y();
    pressHeight_ = control_->height();
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const int wanted = pressHeight_ + event->globalPosition().toPoint().y() - pressY_;
    // Pressing at y 500 on a control 100 high and moving to 560 asks for 160. The result is then
    // clamped, and qMax keeps the upper bound at least MinSize.
    control_->setFixedHeight(qBound(MinSize, wanted, qMax(MinSize, maximumControlHeight())));
}

void Splitter::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

// The control may grow until the visible control below the bar is down to its minimum size.
int Splitter::maximumControlHeight() const
{
    const auto* layout = qobject_cast<QBoxLayout*>(parentWidget() ? parentWidget()->layout() : nullptr);
    // Without a box layout, the control cannot grow past its present height.
    if (!layout)
        return control_->height();
    // Only the items after the bar count, and the first visible widget among them gives up height.
    for (int i = layout->indexOf(this) + 1; i < layout->count(); ++i) {
        QWidget* below = layout->itemAt(i)->widget();
        if (below && below->isVisible())
            return control_->height() + below->height() - MinSize;
    }
    return control_->height();
}

} // namespace forms
