/*
 * Holds one column's settings and reports each change to its grid through columnChanged. Changes
 * that alter what the rows contain (field name, group index) go out as Records; every other setter
 * goes through changed() and reports Settings. The column's position and bound field are not
 * stored: ColIndex and SetColIndex ask the grid by the column's creation index, and Field looks
 * the name up in the grid's dataset on every call.
 */
#include "TDataGridColumn.h"

#include "GridModel.h"
#include "data/TDataSet.h"
#include "data/TField.h"

#include <algorithm>

namespace grid {

void TDataGridColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    // The field name changes what each cell shows, so the grid hears of a records change rather
    // than a settings one.
    grid_.columnChanged(GridModel::ColumnChange::Records);
}

data::TField* TDataGridColumn::Field() const
{
    const data::TDataSet* dataSet = grid_.DataSet();
    // The field is looked up anew on each call, so no pointer is held across a close or reopen; a
    // closed dataset gives nullptr.
    return dataSet && dataSet->Active() ? dataSet->FindField(fieldName_) : nullptr;
}

int TDataGridColumn::ColIndex() const
{
    // Only the creation index is kept; the on-screen position belongs to the grid, which maps one
    // to the other.
    return grid_.PositionOfColumn(index_);
}

void TDataGridColumn::SetColIndex(int position)
{
    grid_.MoveColumn(index_, position);
}

void TDataGridColumn::SetBandIndex(int band)
{
    // Negative values are stored as 0; e.g. SetBandIndex(-2) puts the column in band 0.
    bandIndex_ = std::max(band, 0);
    changed();
}

void TDataGridColumn::SetRowIndex(int row)
{
    rowIndex_ = std::max(row, 0);
    changed();
}

void TDataGridColumn::SetCaption(const QString& caption)
{
    caption_ = caption;
    changed();
}

void TDataGridColumn::SetDisableCaption(bool disable)
{
    disableCaption_ = disable;
    changed();
}

void TDataGridColumn::SetVisible(bool visible)
{
    visible_ = visible;
    changed();
}

void TDataGridColumn::SetWidth(int width)
{
    width_ = std::max(width, 0);
    changed();
}

graphics::TAlignment TDataGridColumn::Alignment() const
{
    // Once SetAlignment has been called, the field's alignment is no longer consulted.
    if (alignment_)
        return *alignment_;
    const data::TField* field = Field();
    return field ? graphics::fromQtAlignment(field->Alignment()) : graphics::taLeftJustify;
}

void TDataGridColumn::SetAlignment(graphics::TAlignment alignment)
{
    alignment_ = alignment;
    changed();
}

void TDataGridColumn::SetHeaderAlignment(graphics::TAlignment alignment)
{
    headerAlignment_ = alignment;
    changed();
}

graphics::TColor TDataGridColumn::Color() const
{
    // Nothing of the grid's colour is copied, so a column without its own colour follows later
    // changes to the grid's.
    return color_.value_or(grid_.Color());
}

void TDataGridColumn::SetColor(graphics::TColor color)
{
    color_ = color;
    changed();
}

graphics::TFont TDataGridColumn::Font() const
{
    return font_.value_or(grid_.Font());
}

void TDataGridColumn::SetFont(const graphics::TFont& font)
{
    font_ = font;
    changed();
}

void TDataGridColumn::SetGroupIndex(int index)
{
    // Any index below -1 is stored as -1, not grouped; e.g. -5 gives -1. Grouping changes the rows
    // themselves, hence Records.
    groupIndex_ = std::max(index, -1);
    grid_.columnChanged(GridModel::ColumnChange::Records);
}

void TDataGridColumn::changed()
{
    grid_.columnChanged(GridModel::ColumnChange::Settings);
}

} // namespace grid
