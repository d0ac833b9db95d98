#pragma once

#include "HtmlWriting.h"

#include <string>
#include <vector>

namespace data {
class TField;
}

namespace grid {
class GridModel;
class TDataGridColumn;
} // namespace grid

namespace gridexport {

// What every data row of one document shares. A column's font, colours, alignment and field, and the
// columns shown, cannot change while the rows are walked, so the exporter works these out at the
// document's first data row and keeps them until the document ends.
struct DataCellParts {
    const grid::TDataGridColumn* column;
    const data::TField* field;
    // Up to the cell's text.
    std::string opening;
    FontTagPair tags;
};

struct DataRowParts {
    // "<TR>" and the indent cells.
    std::string opening;
    // The shown columns in layout order.
    std::vector<DataCellParts> cells;
    // The bytes of a row other than its cells' escaped texts, at most.
    qsizetype markupBytes = 0;
};

DataRowParts dataRowParts(const grid::GridModel& grid);

} // namespace gridexport
