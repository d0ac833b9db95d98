/*
 * Keeps children of a layout-less container at a fixed distance from its right edge. attach()
 * records each child, with its present distance, in the single Anchors object that filters that
 * container's events. Each resize of the container then places every recorded child again.
 */
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace forms {

Anchors::Anchors(QWidget* container) : QObject(container), container_(container)
{
    container->installEventFilter(this);
}

void Anchors::attach(QWidget* child, Horizontal anchoring)
{
    QWidget* container = child->parentWidget();
    // One Anchors per container, found as its direct child or created with the container as its
    // QObject parent.
    auto* anchors = container->findChild<Anchors*>(QString(), Qt::FindDirectChildrenOnly);
    if (!anchors)
        anchors = new Anchors(container);
    // For a container 400 wide and a child whose right edge is 349, the distance is 400 - 349 - 1
    // = 50.
    anchors->anchored_.push_back({child, anchoring, container->width() - child->geometry().right() - 1});
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize)
        for (const Anchored& anchored : anchored_)
            place(anchored);
    return QObject::eventFilter(watched, event);
}

void Anchors::place(const Anchored& anchored) const
{
    QRect bounds = anchored.child->geometry();
    // With the distance 50, a container widened to 500 puts the right edge at 500 - 50 - 1 = 449.
    const int right = container_->width() - anchored.rightDistance - 1;
    if (anchored.anchoring == Horizontal::LeftAndRight)
        bounds.setRight(right);
    else
        bounds.moveRight(right);
    anchored.child->setGeometry(bounds);
}

} // namespace forms
