#pragma once

#include <QHeaderView>

namespace grid {

// The grid's column header. Its sort arrow points the way the header of every common grid points it: up
// for an ascending sort, down for a descending one (Qt's own header draws them the other way round).
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace grid
