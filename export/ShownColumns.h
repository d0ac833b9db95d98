#pragma once

#include "grid/GridModel.h"

namespace gridexport {

// Visits the grid's shown columns in the order of its header layout: visible bands from the left, within a
// band its header rows from the top, within a row its positions from the left. visit(column, first) gets
// the column's index and whether it stands at the layout's very first position.
template <class Visit>
void forEachShownColumn(const grid::GridModel& grid, const grid::HeaderLayout& layout, Visit visit)
{
    for (int band = 0; band < layout.BandCount(); ++band) {
        for (int row = 0; row < layout.RowCount(band); ++row) {
            for (int position = 0; position < layout.ColumnCount(band, row); ++position) {
                const int column = layout.ColumnAt(band, row, position);
                if (grid.ColumnShown(column))
                    visit(column, band == 0 && row == 0 && position == 0);
            }
        }
    }
}

} // namespace gridexport
