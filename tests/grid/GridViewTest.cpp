/*
 * Checks that a grid over a three-row numbered table keeps its Qt view and model in step with the
 * grid model. Column width, visibility and position reach the header view; captions, header
 * alignment, column fonts and the grid colour reach the model's roles and the palette; the object
 * name is read back as Name. System colour constants are checked against the application palette.
 * The fixture opens the query and builds columns without showing the grid.
 */
#include "SqliteGrid.h"
#include "graphics/TColor.h"
#include "support/QtPrinters.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {

// The view shows what the grid's model says, and what the user changes on screen goes back to the model.
class GridView : public SqliteGrid {
protected:
    GridView()
    {
        makeNumberedTable(3);
        open(u"select id, name from t order by id"_s);
        makeColumns();
    }
};

TEST_F(GridView, FollowsTheColumnsWidthVisibilityAndPosition)
{
    QHeaderView* header = grid.horizontalHeader();
    grid.Columns(0)->SetWidth(120);
    // Moving column 1 to position 0 changes only visual indexes; logical section 0 is still column
    // 0.
    grid.Columns(1)->SetColIndex(0);

    EXPECT_EQ(header->sectionSize(0), 120);
    EXPECT_EQ(header->visualIndex(1), 0);
    EXPECT_EQ(header->visualIndex(0), 1);

    // Hiding the column keeps its width of 120 in the model, and showing it again gives the
    // section back that size.
    grid.Columns(0)->SetVisible(false);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.Columns(0)->Width(), 120);
    grid.Columns(0)->SetVisible(true);
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_EQ(header->sectionSize(0), 120);
}

TEST_F(GridView, ShowsCaptionsAndHidesADisabledOne)
{
    grid.Columns(1)->SetCaption(u"Имя"_s);
    grid.Columns(1)->SetHeaderAlignment(graphics::taRightJustify);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), u"Имя"_s);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    grid.Columns(1)->SetDisableCaption(true);
    // With the caption disabled the header text is empty.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QString());
}

TEST_F(GridView, TakesItsColourGridLinesAndNameFromTheModel)
{
    grid.SetColor(graphics::clYellow);
    // The grid colour becomes the palette's Base role.
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(Qt::yellow));

    grid.SetShowGrid(false);
    EXPECT_FALSE(grid.showGrid());

    grid.setObjectName(u"DataGridRes"_s);
    EXPECT_EQ(grid.Name(), u"DataGridRes"_s);
}

TEST_F(GridView, ShowsAColumnsOwnFontInItsCells)
{
    graphics::TFont font;
    font.SetStyle(graphics::fsItalic | graphics::fsUnderline);
    font.SetColor(graphics::clRed);
    grid.Columns(1)->SetFont(font);

    const QModelIndex cell = grid.model()->index(0, 1);
    EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Column 0 never got a font of its own, and its cells return no FontRole value.
    EXPECT_FALSE(grid.model()->index(0, 0).data(Qt::FontRole).isValid());
}

TEST(SystemColors, ComeFromTheApplicationsPalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(graphics::toQColor(graphics::clWindow), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(graphics::toQColor(graphics::clWindowText), palette.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(graphics::toQColor(graphics::clBtnFace), palette.color(QPalette::Active, QPalette::Button));
    // ColorToRGB gives the concrete colour of a system colour constant, here the active Button
    // colour.
    EXPECT_EQ(graphics::ColorToRGB(graphics::clBtnFace),
              graphics::fromQColor(palette.color(QPalette::Active, QPalette::Button)));
}

} // namespace
