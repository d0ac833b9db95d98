#pragma once

#include "graphics/TAlignment.h"
#include "graphics/TColor.h"
#include "graphics/TFont.h"

#include <QString>
#include <optional>

namespace data {
class TField;
}

namespace grid {

class GridModel;

// What a column's footer shows of the values in its field.
enum TSummaryType { cstNone, cstSum, cstCount, cstMin, cstMax, cstAvg };

// One column of a grid, bound to a field of the grid's dataset by name. The grid creates and frees its
// columns (GridModel::CreateColumn, GridModel::DestroyColumns). A column is plain data of its grid: the
// grid's view follows its settings, and the user's moves and sizes come back to it.
//
// Alignment, colour and font fall back to the grid's own while the column sets none: the alignment to the
// bound field's (left without a field), the colour and font to the grid's.
class TDataGridColumn {
public:
    TDataGridColumn(GridModel& grid, int index) : grid_(grid), index_(index) {}
    TDataGridColumn(const TDataGridColumn&) = delete;
    TDataGridColumn& operator=(const TDataGridColumn&) = delete;

    // The position in the grid's list of columns, which is the order of creation.
    int Index() const { return index_; }

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The bound field of the grid's dataset, or nullptr (no dataset open, no field of that name).
    data::TField* Field() const;

    // The position among the grid's columns from left to right, from 0.
    int ColIndex() const;
    void SetColIndex(int position);
    // The band the column stands in (an index into the grid's bands) and its header row there.
    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int band);
    int RowIndex() const { return rowIndex_; }
    void SetRowIndex(int row);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The header shows no caption.
    bool DisableCaption() const { return disableCaption_; }
    void SetDisableCaption(bool disable);
    bool DisableEditor() const { return disableEditor_; }
    void SetDisableEditor(bool disable) { disableEditor_ = disable; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Pixels; the width of the column and of its header cell.
    int Width() const { return width_; }
    void SetWidth(int width);

    graphics::TAlignment Alignment() const;
    void SetAlignment(graphics::TAlignment alignment);
    graphics::TAlignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(graphics::TAlignment alignment);
    graphics::TColor Color() const;
    void SetColor(graphics::TColor color);
    graphics::TFont Font() const;
    void SetFont(const graphics::TFont& font);

    // The values the column sets itself, without falling back to the grid's.
    const std::optional<graphics::TColor>& ownColor() const { return color_; }
    const std::optional<graphics::TFont>& ownFont() const { return font_; }

    // The grid groups its records by the columns with a group index, level 0 by the lowest; -1: not grouped.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    // The groups made by this column close with a row footer, while the grid shows row footers.
    bool GroupFooter() const { return groupFooter_; }
    void SetGroupFooter(bool on) { groupFooter_ = on; }

    // The summary of the field's values that the column's footers show: the summary footer over every
    // record, a row footer over the records of its group. The format holds %1 where the value goes; an
    // empty format shows the value alone.
    TSummaryType SummaryFooterType() const { return summaryType_; }
    void SetSummaryFooterType(TSummaryType type) { summaryType_ = type; }
    const QString& SummaryFooterFormat() const { return summaryFormat_; }
    void SetSummaryFooterFormat(const QString& format) { summaryFormat_ = format; }

private:
    void changed();

    GridModel& grid_;
    int index_;
    QString fieldName_;
    int bandIndex_ = 0;
    int rowIndex_ = 0;
    QString caption_;
    bool disableCaption_ = false;
    bool disableEditor_ = false;
    bool visible_ = true;
    int width_ = 64;
    std::optional<graphics::TAlignment> alignment_;
    graphics::TAlignment headerAlignment_ = graphics::taLeftJustify;
    std::optional<graphics::TColor> color_;
    std::optional<graphics::TFont> font_;
    int groupIndex_ = -1;
    bool groupFooter_ = true;
    TSummaryType summaryType_ = cstNone;
    QString summaryFormat_;
};

} // namespace grid
