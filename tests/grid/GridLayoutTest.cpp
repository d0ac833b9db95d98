/*
 * Checks grid::GridModel without any view or dataset: its default look, the defaults a new column
 * takes, how the header layout places columns into bands and header rows, and how the option sets
 * share one set of flags. The GridLayout fixture adds columns captioned by their creation index to
 * a chosen band and header row. It then renders Layout() as one string, so each expectation names
 * columns by the order they were made in, whatever position they are moved to.
 */
#include "grid/GridModel.h"
#include "support/QtPrinters.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace graphics;

namespace {

TEST(GridModelDefaults, AreThePacksAndTheClassicLook)
{
    // Default-constructed with no data source, so it has no groups, no selection and no nodes.
    const grid::GridModel grid;
    const TFont classic;
    EXPECT_EQ(classic.Name(), u"MS Sans Serif"_s);
    EXPECT_EQ(classic.Height(), -11);
    EXPECT_EQ(classic.Color(), clWindowText);
    EXPECT_EQ(classic.Style(), TFontStyles());

    EXPECT_EQ(grid.Name(), QString());
    EXPECT_EQ(grid.Font(), classic);
    EXPECT_EQ(grid.BandFont(), classic);
    EXPECT_EQ(grid.HeaderFont(), classic);
    EXPECT_EQ(grid.Color(), clWindow);
    EXPECT_EQ(grid.BandColor(), clBtnFace);
    EXPECT_EQ(grid.HeaderColor(), clBtnFace);
    EXPECT_EQ(grid.GroupNodeColor(), clBtnFace);
    EXPECT_EQ(grid.GroupNodeTextColor(), clNone);
    EXPECT_EQ(grid.RowFooterColor(), clBtnFace);
    EXPECT_EQ(grid.RowFooterTextColor(), clWindowText);
    EXPECT_EQ(grid.BorderStyle(), grid::bsSingle);
    EXPECT_TRUE(grid.ShowGrid());
    EXPECT_TRUE(grid.Ctl3D());
    EXPECT_FALSE(grid.ShowBands());
    EXPECT_TRUE(grid.ShowHeader());
    EXPECT_FALSE(grid.ShowRowFooter());
    EXPECT_FALSE(grid.ShowSummaryFooter());
    EXPECT_EQ(grid.HeaderPanelRowCount(), 1);
    // ASSERT stops the test here if there is no band, so Bands(0) below is only reached when one
    // exists.
    ASSERT_EQ(grid.BandCount(), 1);
    EXPECT_EQ(grid.Bands(0).Caption(), QString());
    EXPECT_EQ(grid.Bands(0).Alignment(), taCenter);
    EXPECT_TRUE(grid.Bands(0).Visible());
    EXPECT_EQ(grid.GroupColumnCount(), 0);
    EXPECT_EQ(grid.SelectedCount(), 0);
    EXPECT_EQ(grid.TopNodeCount(), 0);
}

TEST(GridModelDefaults, GiveANewColumnTheLeftHeaderAndNoSummary)
{
    grid::GridModel grid;
    // A new column takes the grid's own colour and font, and sits in band 0, header row 0,
    // ungrouped.
    const grid::TDataGridColumn& column = *grid.CreateColumn();
    EXPECT_TRUE(column.Visible());
    EXPECT_EQ(column.BandIndex(), 0);
    EXPECT_EQ(column.RowIndex(), 0);
    EXPECT_EQ(column.HeaderAlignment(), taLeftJustify);
    EXPECT_EQ(column.Alignment(), taLeftJustify);
    EXPECT_FALSE(column.DisableCaption());
    EXPECT_EQ(column.GroupIndex(), -1);
    EXPECT_EQ(column.SummaryFooterType(), grid::cstNone);
    EXPECT_EQ(column.Color(), grid.Color());
    EXPECT_EQ(column.Font(), grid.Font());
}

// A grid without any dataset, its columns named by their captions c0, c1, ...
class GridLayout : public ::testing::Test {
protected:
    // The caption comes from Index(), which stays with the column when its ColIndex changes, so
    // "c2" still names the third column made after it is moved to the front.
    grid::TDataGridColumn& add(int band = 0, int row = 0)
    {
        grid::TDataGridColumn& column = *grid.CreateColumn();
        column.SetCaption(u"c%1"_s.arg(column.Index()));
        column.SetBandIndex(band);
        column.SetRowIndex(row);
        return column;
    }

    // The layout as text: bands separated by "|", header rows by "/", columns by ",".
    QString layoutText() const
    {
        // Positions p within a band row are turned into column indexes through ColumnAt, and each
        // band is prefixed by its own BandIndex, so a skipped hidden band leaves a gap such as
        // "1:...|3:".
        const grid::HeaderLayout layout = grid.Layout();
        QStringList bands;
        for (int b = 0; b < layout.BandCount(); ++b) {
            QStringList rows;
            for (int r = 0; r < layout.RowCount(b); ++r) {
                QStringList columns;
                for (int p = 0; p < layout.ColumnCount(b, r); ++p)
                    columns.append(grid.Columns(layout.ColumnAt(b, r, p))->Caption());
                rows.append(columns.join(u','));
            }
            bands.append(u"%1:"_s.arg(layout.BandIndex(b)) + rows.join(u'/'));
        }
        return bands.join(u'|');
    }

    grid::GridModel grid;
};

TEST_F(GridLayout, PutsTheColumnsOfABandInItsHeaderRowsFromLeftToRight)
{
    // With two header rows the columns go to rows 0,1,0,1,0, and each row keeps creation order:
    // c0,c2,c4 over c1,c3.
    grid.SetHeaderPanelRowCount(2);
    add(0, 0);
    add(0, 1);
    add(0, 0);
    add(0, 1);
    add(0, 0);

    EXPECT_EQ(layoutText(), u"0:c0,c2,c4/c1,c3"_s);
}

TEST_F(GridLayout, FollowsTheColumnsPositions)
{
    add();
    add();
    // Moving c2 to position 0 shifts the others right (c2,c0,c1); moving c0 to position 2 then
    // gives c2,c1,c0, and both ColIndex values follow.
    add().SetColIndex(0);
    grid.Columns(0)->SetColIndex(2);

    EXPECT_EQ(layoutText(), u"0:c2,c1,c0"_s);
    EXPECT_EQ(grid.Columns(2)->ColIndex(), 0);
    EXPECT_EQ(grid.Columns(0)->ColIndex(), 2);
}

TEST_F(GridLayout, TakesOnlyShownColumnsOfVisibleBands)
{
    // Bands are 0, 1 "second", 2 hidden and 3; columns c0 to c5 go to bands 0, 1, 1 (hidden
    // column), 2, 1 and 7, a band that does not exist.
    grid.CreateBand().SetCaption(u"second"_s);
    grid.CreateBand().SetVisible(false);
    grid.CreateBand();
    add(0);
    add(1);
    add(1).SetVisible(false);
    add(2);
    add(1);
    add(7);

    EXPECT_EQ(layoutText(), u"0:c0|1:c1,c4|3:"_s);
    // c3 sits in a hidden band and c5 in no band, so neither is shown; band 3 is visible and
    // appears with no columns.
    const std::vector<bool> shown{true, true, false, false, true, false};
    for (int column = 0; column < grid.ColumnCount(); ++column)
        EXPECT_EQ(grid.ColumnShown(column), shown[std::size_t(column)]) << column;
}

TEST_F(GridLayout, PutsAColumnBelowTheLastHeaderRowIntoTheLastRow)
{
    // With one header row, c0 asks for row 3 and ends up in row 0 beside c1, before it by creation
    // order.
    add(0, 3);
    add(0, 0);

    EXPECT_EQ(layoutText(), u"0:c0,c1"_s);
}

TEST_F(GridLayout, HasNoBandsWhenNoneIsVisible)
{
    add();
    // Hiding the only band leaves no band in the layout even though a visible column exists.
    grid.Bands(0).SetVisible(false);

    EXPECT_EQ(grid.Layout().BandCount(), 0);
}

TEST_F(GridLayout, GivesEachHeaderTheColumnsWidth)
{
    add().SetWidth(200);
    add();

    EXPECT_EQ(grid.HeaderWidth(0), 200);
    // A column whose width was never set reports 64.
    EXPECT_EQ(grid.HeaderWidth(1), 64);
}

TEST_F(GridLayout, MakesTheBandPanelOneLineOfTheBandFontHigh)
{
    const int classic = grid.BandPanelHeight();
    // The band panel is one line of the band font plus 4 pixels, and is worked out again when the
    // band font changes; height -30 makes a taller line than the default font.
    EXPECT_EQ(classic, QFontMetrics(grid.BandFont().toQFont()).height() + 4);

    TFont large = grid.BandFont();
    large.SetHeight(-30);
    grid.SetBandFont(large);
    EXPECT_EQ(grid.BandPanelHeight(), QFontMetrics(large.toQFont()).height() + 4);
    EXPECT_GT(grid.BandPanelHeight(), classic);
}

// Options is one view over the grouped sets: goLoadAllRecords there is dgoLoadAllRecords in
// OptionsDB, the other sets stay at their defaults, and clearing the flag in OptionsDB clears it
// in Options.
TEST(GridOptionSets, AreOneSetAsOptions)
{
    grid::GridModel grid;
    EXPECT_FALSE(grid.Options().testFlag(grid::goLoadAllRecords));

    grid.SetOptions(grid.Options() | grid::goLoadAllRecords);
    EXPECT_TRUE(grid.OptionsDB().testFlag(grid::dgoLoadAllRecords));
    EXPECT_EQ(grid.OptionsDB(), grid::defaultDBOptions | grid::dgoLoadAllRecords);
    EXPECT_EQ(grid.OptionsBehavior(), grid::defaultBehaviorOptions);
    EXPECT_EQ(grid.OptionsCustomize(), grid::defaultCustomizeOptions);
    EXPECT_EQ(grid.OptionsView(), grid::defaultViewOptions);

    grid.SetOptionsDB(grid.OptionsDB() & ~grid::DBOptions(grid::dgoLoadAllRecords));
    EXPECT_FALSE(grid.Options().testFlag(grid::goLoadAllRecords));
}

} // namespace
