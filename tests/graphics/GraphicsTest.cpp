/*
 * Checks the graphics helpers: integer scaling with rounding, font size from height and pixels per
 * inch, the fixed system colours given without an application, conversions between colour values
 * and QColor, and alignment mapping to and from Qt. Tests that expect the values given without an
 * application first assert that none exists.
 */
#include "graphics/TAlignment.h"
#include "graphics/TColor.h"
#include "graphics/TFont.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace graphics;

namespace {

struct MulDivCase {
    int a, b, c, expected;
};

class MulDivRounding : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, RoundsHalvesAwayFromZero)
{
    const MulDivCase& operation = GetParam();
    EXPECT_EQ(MulDiv(operation.a, operation.b, operation.c), operation.expected);
}

// The exact quotient decides the rounding: 11*72/96 is 8.25 and gives 8, 10*72/96 is 7.5 and gives
// 8, -7.5 gives -8, and 3*-1/2 is -1.5 and gives -2. The last case's product, 6000000000, does not
// fit in an int, yet the result does.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivRounding,
                         ::testing::Values(MulDivCase{11, 72, 96, 8}, MulDivCase{10, 72, 96, 8},
                                           MulDivCase{-10, 72, 96, -8}, MulDivCase{12, 72, 96, 9},
                                           MulDivCase{13, 72, 96, 10}, MulDivCase{-13, 72, 96, -10},
                                           MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1}, MulDivCase{3, -1, 2, -2},
                                           MulDivCase{0, 72, 96, 0}, MulDivCase{2000000000, 3, 4, 1500000000}));

struct SizeCase {
    int height;
    int pixelsPerInch;
    int size;
};

class FontSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontSize, FollowsTheHeightAndThePixelsPerInch)
{
    TFont font;
    font.SetHeight(GetParam().height);
    font.SetPixelsPerInch(GetParam().pixelsPerInch);
    EXPECT_EQ(font.Size(), GetParam().size);
}

// Every case matches MulDiv(-height, 72, pixelsPerInch): -11 at 120 is 792/120 = 6.6 and gives 7,
// and a positive height gives a negative size, 13 at 96 giving -10.
INSTANTIATE_TEST_SUITE_P(Cases, FontSize,
                         ::testing::Values(SizeCase{-11, 96, 8}, SizeCase{-11, 120, 7}, SizeCase{-13, 96, 10},
                                           SizeCase{13, 96, -10}, SizeCase{-16, 96, 12}, SizeCase{-20, 72, 20},
                                           SizeCase{-10, 96, 8}, SizeCase{10, 96, -8}));

TEST(Font, TakesTheScreensPixelsPerInchUnlessGivenItsOwn)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    TFont font;
    EXPECT_EQ(screenPixelsPerInch(), 96);
    EXPECT_EQ(font.PixelsPerInch(), 96);
    EXPECT_EQ(font.Size(), 8);
    font.SetPixelsPerInch(144);
    EXPECT_EQ(font.PixelsPerInch(), 144);
}

TEST(Font, IsDrawnWithItsCharacterHeightAndStyles)
{
    TFont font;
    font.SetName(QStringLiteral("Liberation Sans"));
    font.SetStyle(fsBold | fsStrikeOut);
    const QFont drawn = font.toQFont();
    EXPECT_EQ(drawn.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(drawn.pixelSize(), 11);
    EXPECT_TRUE(drawn.bold());
    EXPECT_FALSE(drawn.italic());
    EXPECT_FALSE(drawn.underline());
    EXPECT_TRUE(drawn.strikeOut());
}

TEST(SystemColors, AreTheClassicOnesWithoutAnApplication)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFU);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x000000U);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC8D0D4U);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x6A240AU);
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), 0xE1FFFFU);
    // Indexes outside the known system colours, including -1, give 0 rather than failing.
    EXPECT_EQ(GetSysColor(25), 0U);
    EXPECT_EQ(GetSysColor(31), 0U);
    EXPECT_EQ(GetSysColor(-1), 0U);
}

TEST(Colors, ResolveSystemColorsAndKeepEveryOtherValue)
{
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4);
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clDefault);

    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x804020), QColor(0x20, 0x40, 0x80));
    // TColor holds red in its lowest byte, so clBtnFace, 0xC8D0D4, becomes red 0xD4 = 212, green
    // 0xD0 = 208 and blue 0xC8 = 200.
    EXPECT_EQ(toQColor(clBtnFace), QColor(212, 208, 200));
    // clNone and clDefault pass through ColorToRGB unchanged and have no QColor: the result is
    // invalid rather than some colour.
    EXPECT_FALSE(toQColor(clNone).isValid());
    EXPECT_FALSE(toQColor(clDefault).isValid());
    EXPECT_EQ(fromQColor(QColor(0x20, 0x40, 0x80)), 0x804020);
}

TEST(Alignments, MapToAndFromQt)
{
    EXPECT_EQ(fromQtAlignment(Qt::AlignRight | Qt::AlignVCenter), taRightJustify);
    EXPECT_EQ(fromQtAlignment(Qt::AlignHCenter), taCenter);
    EXPECT_EQ(fromQtAlignment(Qt::AlignLeft), taLeftJustify);
    // Vertical flags are dropped and justified text falls back to left; the way back gives only
    // the horizontal flag.
    EXPECT_EQ(fromQtAlignment(Qt::AlignJustify), taLeftJustify);
    EXPECT_EQ(toQtAlignment(taRightJustify), Qt::AlignRight);
    EXPECT_EQ(toQtAlignment(taCenter), Qt::AlignHCenter);
    EXPECT_EQ(toQtAlignment(taLeftJustify), Qt::AlignLeft);
}

} // namespace
