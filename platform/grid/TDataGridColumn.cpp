#include "TDataGridColumn.h"

#include "TDataGrid.h"
#include "data/TDataSet.h"
#include "data/TField.h"

#include <QHeaderView>

#include <algorithm>

namespace grid {

void TDataGridColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    changed();
}

data::TField* TDataGridColumn::Field() const
{
    const data::TDataSet* dataSet = grid_.DataSet();
    return dataSet && dataSet->Active() ? dataSet->FindField(fieldName_) : nullptr;
}

int TDataGridColumn::ColIndex() const
{
    return grid_.horizontalHeader()->visualIndex(index_);
}

void TDataGridColumn::SetColIndex(int position)
{
    QHeaderView* header = grid_.horizontalHeader();
    header->moveSection(header->visualIndex(index_), std::clamp(position, 0, header->count() - 1));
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

bool TDataGridColumn::Visible() const
{
    return !grid_.isColumnHidden(index_);
}

void TDataGridColumn::SetVisible(bool visible)
{
    grid_.setColumnHidden(index_, !visible);
}

int TDataGridColumn::Width() const
{
    return grid_.horizontalHeader()->sectionSize(index_);
}

void TDataGridColumn::SetWidth(int width)
{
    grid_.horizontalHeader()->resizeSection(index_, width);
}

Qt::Alignment TDataGridColumn::Alignment() const
{
    if (alignment_)
        return *alignment_;
    const data::TField* field = Field();
    return field ? field->Alignment() : Qt::AlignLeft;
}

void TDataGridColumn::SetAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    changed();
}

void TDataGridColumn::SetHeaderAlignment(Qt::Alignment alignment)
{
    headerAlignment_ = alignment;
    changed();
}

QColor TDataGridColumn::Color() const
{
    return color_.value_or(grid_.Color());
}

void TDataGridColumn::SetColor(const QColor& color)
{
    color_ = color;
    changed();
}

QFont TDataGridColumn::Font() const
{
    return font_.value_or(grid_.font());
}

void TDataGridColumn::SetFont(const QFont& font)
{
    font_ = font;
    changed();
}

void TDataGridColumn::changed()
{
    grid_.columnChanged(*this);
}

} // namespace grid
