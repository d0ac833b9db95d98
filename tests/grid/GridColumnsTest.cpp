/*
 * Checks a data grid's columns over a small SQLite result: how they are made from the fields, what
 * they take from the grid and field until given their own settings, what their cells show, and how
 * they are removed, refused, moved, sized and limited by options. The fixture opens the result but
 * makes no columns, so a test has none unless it calls makeColumns. The last test checks the
 * options and band a new grid starts with.
 */
#include "SqliteGrid.h"
#include "app/Exception.h"
#include "data/TField.h"
#include "support/QtPrinters.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

class GridColumns : public SqliteGrid {
protected:
    GridColumns()
    {
        exec(u"create table t(n integer, s varchar(20), m text)"_s);
        // The second row holds nulls in s and m, so shown text can be compared for null and
        // non-null values.
        exec(u"insert into t values(1, 'один', 'заметка'), (22, null, null)"_s);
        open(u"select n, s, m from t order by n"_s);
    }
};

TEST_F(GridColumns, AreCreatedInFieldOrderWithTheirSettings)
{
    makeColumns();

    ASSERT_EQ(grid.ColumnCount(), 3);
    const QStringList names{u"n"_s, u"s"_s, u"m"_s};
    for (int i = 0; i < 3; ++i) {
        const grid::TDataGridColumn* column = grid.Columns(i);
        EXPECT_EQ(column->Index(), i);
        EXPECT_EQ(column->FieldName(), names[i]);
        EXPECT_EQ(column->ColIndex(), i);
        EXPECT_EQ(column->Caption(), names[i]);
        EXPECT_TRUE(column->DisableEditor());
        EXPECT_EQ(column->Width(), 200);
        EXPECT_EQ(column->Field(), &query.Fields(i));
        EXPECT_EQ(grid.model()->headerData(i, Qt::Horizontal).toString(), names[i]);
    }
}

TEST_F(GridColumns, TakeTheirLookFromTheGridAndTheFieldUntilTheySetTheirOwn)
{
    makeColumns();
    grid::TDataGridColumn* number = grid.Columns(0);
    grid::TDataGridColumn* text = grid.Columns(1);

    // Alignment comes from the field until set: the integer column is right-aligned, the text
    // column left.
    EXPECT_EQ(number->Alignment(), graphics::taRightJustify);
    EXPECT_EQ(text->Alignment(), graphics::taLeftJustify);
    EXPECT_EQ(text->HeaderAlignment(), graphics::taLeftJustify);
    EXPECT_EQ(text->Color(), grid.Color());
    EXPECT_EQ(text->Font(), grid.Font());

    graphics::TFont bold = grid.Font();
    bold.SetStyle(graphics::fsBold);
    text->SetAlignment(graphics::taCenter);
    text->SetColor(graphics::clYellow);
    text->SetFont(bold);
    EXPECT_EQ(text->Alignment(), graphics::taCenter);
    EXPECT_EQ(text->Color(), graphics::clYellow);
    EXPECT_EQ(text->Font(), bold);
    // The model adds AlignVCenter to the column's horizontal alignment, for set and inherited
    // alignments alike.
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_TRUE(grid.model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(GridColumns, CellsShowTheFieldsDisplayText)
{
    makeColumns();

    EXPECT_EQ(shownTexts(0), (QStringList{u"1"_s, u"22"_s}));
    EXPECT_EQ(shownTexts(1), (QStringList{u"один"_s, u""_s}));
    // The memo column shows a marker instead of its text: "(MEMO)" when a value is present and
    // "(memo)" when it is null.
    EXPECT_EQ(shownTexts(2), (QStringList{u"(MEMO)"_s, u"(memo)"_s}));
}

TEST_F(GridColumns, BoundToNoFieldShowNothing)
{
    // Without makeColumns this is the only column, and its name matches no field, so it has no
    // field and both rows show empty text.
    grid::TDataGridColumn* column = grid.CreateColumn();
    column->SetFieldName(u"nonesuch"_s);

    EXPECT_EQ(column->Field(), nullptr);
    EXPECT_EQ(shownTexts(0), (QStringList{u""_s, u""_s}));
}

TEST_F(GridColumns, AreAllRemovedByDestroyColumns)
{
    makeColumns();
    grid.DestroyColumns();

    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
    EXPECT_EQ(grid.FocusedColumn(), nullptr);
    // After DestroyColumns the numbering restarts, so a new column takes index 0.
    EXPECT_EQ(grid.CreateColumn()->Index(), 0);
}

TEST_F(GridColumns, AreRefusedWhileTheGridMakesItsOwn)
{
    makeColumns();
    grid.SetDefaultFields(true);

    // With default fields on, the grid owns its columns: creating or destroying one throws
    // app::Exception and the three columns stay.
    EXPECT_THROW(grid.CreateColumn(), app::Exception);
    EXPECT_THROW(grid.DestroyColumns(), app::Exception);
    ASSERT_EQ(grid.ColumnCount(), 3);

    // Opening a new result rebuilds the columns from its fields, so the alias text becomes a field
    // name and the caption of n follows its field.
    open(u"select s as text, n from t"_s);
    ASSERT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.Columns(0)->FieldName(), u"text"_s);
    EXPECT_EQ(grid.Columns(1)->Caption(), u"n"_s);
}

TEST_F(GridColumns, FollowTheUsersMovesAndSizes)
{
    makeColumns();
    // moveSection takes visual positions, so the third column moves to the front; resizeSection
    // takes the logical index, so column 1 gets width 80, while ColIndex reports each column's new
    // visual position.
    grid.horizontalHeader()->moveSection(2, 0);
    grid.horizontalHeader()->resizeSection(1, 80);

    EXPECT_EQ(grid.Columns(2)->ColIndex(), 0);
    EXPECT_EQ(grid.Columns(0)->ColIndex(), 1);
    EXPECT_EQ(grid.Columns(1)->Width(), 80);
}

TEST_F(GridColumns, LetTheUserMoveAndSizeThemOnlyWithTheOptions)
{
    makeColumns();
    QHeaderView* header = grid.horizontalHeader();
    EXPECT_TRUE(header->sectionsMovable());
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);

    // Clearing both flags turns off moving in the header and fixes every section's size.
    grid.SetOptionsCustomize(grid.OptionsCustomize() & ~grid::CustomizeOptions(grid::dgoColumnMoving) &
                             ~grid::CustomizeOptions(grid::dgoColumnSizing));
    EXPECT_FALSE(header->sectionsMovable());
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST(GridOptions, StartWithThePacksDefaults)
{
    grid::TDataGrid grid;
    using namespace grid;
    EXPECT_EQ(grid.OptionsBehavior(), BehaviorOptions(dgoAutoSort | dgoDragScroll | dgoEditing | dgoEnterShowEditor |
                                                      dgoImmediateEditor | dgoTabThrough | dgoVertThrough));
    EXPECT_EQ(grid.OptionsDB(), DBOptions(dgoCancelOnExit | dgoCanDelete | dgoCanInsert | dgoCanNavigation |
                                          dgoConfirmDelete | dgoUseBookmarks));
    EXPECT_EQ(grid.OptionsCustomize(),
              CustomizeOptions(dgoBandMoving | dgoBandSizing | dgoColumnMoving | dgoColumnSizing));
    EXPECT_EQ(grid.OptionsView(), ViewOptions(dgoBandHeaderWidth | dgoUseBitmap));
    EXPECT_FALSE(grid.DefaultFields());
    EXPECT_EQ(grid.BandCount(), 1);
    EXPECT_EQ(grid.Bands(0).Alignment(), graphics::taCenter);
    EXPECT_TRUE(grid.ShowHeader());
    EXPECT_FALSE(grid.ShowBands());
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.TopRowIndex(), -1);
}

} // namespace
