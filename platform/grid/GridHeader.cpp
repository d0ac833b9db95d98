/*
 * Makes the grid header draw its sort arrow up for an ascending sort and down for a descending
 * one.
 */
#include "GridHeader.h"

#include <QStyleOptionHeader>

namespace grid {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Only a section that already shows an indicator gets one, with its direction taken from
    // sortIndicatorOrder.
    if (option->sortIndicator != QStyleOptionHeader::None)
        option->sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                          : QStyleOptionHeader::SortDown;
}

} // namespace grid
