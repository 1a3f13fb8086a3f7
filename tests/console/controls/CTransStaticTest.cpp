/*
 * Checks that CTransStatic draws trimmed, centred, wrapping text over whatever lies below it,
 * grabbing its parent so the picture holds both. Area finds the bounding box of the pixels lighter
 * or darker than grey 128. The fixture sizes both widgets to 240×160, sets the font and paints the
 * parent black. A test can switch the parent to white to find the dark outline around the text.
 */
#include "console/controls/CTransStatic.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Bounding box of the pixels whose grey level lies on the given side of 128.
QRect Area(const QImage& image, bool lit)
{
    // An empty QRect united with each matching 1×1 pixel grows into their bounding box. It stays
    // empty when nothing matches, which the tests check with isEmpty.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((qGray(image.pixel(x, y)) > 128) == lit)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Pixels clearly lighter than the black background.
QRect LitArea(const QImage& image)
{
    return Area(image, true);
}

class CTransStaticTest : public ::testing::Test {
protected:
    // Making the label a child of the background means grabbing the background renders the label
    // over it.
    CTransStaticTest()
        : label(&background)
    {
        SetBackground(Qt::black);
        background.setAutoFillBackground(true);
        background.resize(240, 160);
        label.setGeometry(0, 0, 240, 160);
        label.SetFont("Arial");
    }

    void SetBackground(QColor colour)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        background.setPalette(palette);
    }

    QImage Grab() { return background.grab().toImage(); }

    QWidget background;
    CTransStatic label;
};

TEST_F(CTransStaticTest, TextIsTrimmedAndDrawnCentredOverWhatLiesBelow)
{
    label.SetText("  \tIN 1234 \n ");
    // Spaces, the tab and the newline at both ends are dropped.
    EXPECT_EQ(label.GetText(), "IN 1234");

    const QImage image = Grab();
    const QRect lit = LitArea(image);
    ASSERT_FALSE(lit.isEmpty()) << "no text drawn";
    // The left and right margins of the lit box differ by at most 3 pixels. For example, text lit
    // from x 80 to 159 in 240 pixels leaves 80 on each side.
    EXPECT_NEAR(lit.left(), image.width() - 1 - lit.right(), 3);
    EXPECT_NEAR(lit.top(), image.height() - 1 - lit.bottom(), 4);
    EXPECT_EQ(qGray(image.pixel(0, 0)), 0) << "the label paints no background";
    EXPECT_EQ(qGray(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

TEST_F(CTransStaticTest, LongTextWrapsWithinTheWidthAndStaysCentred)
{
    label.SetText("Char height : 24\nSpeed : 12.50\nIn/Out : In\nState : Normal plate read with a long state name");
    const QImage image = Grab();
    const QRect lit = LitArea(image);
    ASSERT_FALSE(lit.isEmpty());
    // More than 80 pixels tall: four lines from the newlines, plus the wrapping of the long last
    // line.
    EXPECT_GT(lit.height(), 4 * 20) << "five lines or more";
    EXPECT_NEAR(lit.top(), image.height() - 1 - lit.bottom(), 4);
}

TEST_F(CTransStaticTest, WhiteTextKeepsADarkOutlineOverALightPicture)
{
    label.SetText("Speed : 50.00\nPexa Reference : 0");
    const QImage overDark = Grab();
    const QRect text = LitArea(overDark);
    ASSERT_FALSE(text.isEmpty());

    SetBackground(Qt::white);
    const QImage overLight = Grab();
    // The dark pixels over white are the outline, since the white text itself cannot be told from
    // the white background.
    const QRect outline = Area(overLight, false);
    ASSERT_FALSE(outline.isEmpty()) << "nothing dark drawn over white";
    EXPECT_TRUE(outline.contains(text)) << "the outline surrounds the text";
    EXPECT_LE(outline.width(), text.width() + 8) << "the outline stays close to the text";
    EXPECT_LE(outline.height(), text.height() + 8);

    // The glyphs themselves stay white: the outline lies around them, not over them.
    int white = 0;
    int covered = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            if (qGray(overDark.pixel(x, y)) == 255) {
                ++white;
                covered += qGray(overLight.pixel(x, y)) < 200 ? 1 : 0;
            }
    ASSERT_GT(white, 100);
    EXPECT_LT(covered, white / 10);
}

} // namespace
