#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace data {
class TField;
}

namespace grid {

class TDataGrid;

// One column of a TDataGrid, bound to a field of the grid's dataset by name. The grid creates and frees
// its columns (TDataGrid::CreateColumn, TDataGrid::DestroyColumns).
//
// Alignment, colour and font fall back to the grid's own while the column sets none: the alignment to the
// bound field's (left without a field), the colour and font to the grid's.
class TDataGridColumn {
public:
    TDataGridColumn(TDataGrid& grid, int index) : grid_(grid), index_(index) {}
    TDataGridColumn(const TDataGridColumn&) = delete;
    TDataGridColumn& operator=(const TDataGridColumn&) = delete;

    TDataGrid& Grid() const { return grid_; }
    // The position in the grid's list of columns, which is the order of creation.
    int Index() const { return index_; }

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The bound field of the grid's dataset, or nullptr (no dataset open, no field of that name).
    data::TField* Field() const;

    // The position on screen among the grid's columns, from 0; it follows the user's moves.
    int ColIndex() const;
    void SetColIndex(int position);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The header shows no caption.
    bool DisableCaption() const { return disableCaption_; }
    void SetDisableCaption(bool disable);
    bool DisableEditor() const { return disableEditor_; }
    void SetDisableEditor(bool disable) { disableEditor_ = disable; }
    bool Visible() const;
    void SetVisible(bool visible);

    // Pixels; the width the header gives the column, also after the user resized it.
    int Width() const;
    void SetWidth(int width);

    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(Qt::Alignment alignment);
    QColor Color() const;
    void SetColor(const QColor& color);
    QFont Font() const;
    void SetFont(const QFont& font);

    // The values the column sets itself, without falling back to the grid's.
    const std::optional<Qt::Alignment>& ownAlignment() const { return alignment_; }
    const std::optional<QColor>& ownColor() const { return color_; }
    const std::optional<QFont>& ownFont() const { return font_; }

private:
    void changed();

    TDataGrid& grid_;
    int index_;
    QString fieldName_;
    QString caption_;
    bool disableCaption_ = false;
    bool disableEditor_ = false;
    std::optional<Qt::Alignment> alignment_;
    Qt::Alignment headerAlignment_ = Qt::AlignLeft;
    std::optional<QColor> color_;
    std::optional<QFont> font_;
};

} // namespace grid
