#include "CTransStatic.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Bounding box of the pixels that are clearly lighter than the black background.
QRect LitArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128)
                area |= QRect(x, y, 1, 1);
    return area;
}

class CTransStaticTest : public ::testing::Test {
protected:
    CTransStaticTest()
        : label(&background)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::black);
        background.setPalette(palette);
        background.setAutoFillBackground(true);
        background.resize(240, 160);
        label.setGeometry(0, 0, 240, 160);
        label.SetFont("Arial");
    }

    QImage Grab() { return background.grab().toImage(); }

    QWidget background;
    CTransStatic label;
};

TEST_F(CTransStaticTest, TextIsTrimmedAndDrawnCentredOverWhatLiesBelow)
{
    label.SetText("  \tIN 1234 \n ");
    EXPECT_EQ(label.GetText(), "IN 1234");

    const QImage image = Grab();
    const QRect lit = LitArea(image);
    ASSERT_FALSE(lit.isEmpty()) << "no text drawn";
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
    EXPECT_GT(lit.height(), 4 * 20) << "five lines or more";
    EXPECT_NEAR(lit.top(), image.height() - 1 - lit.bottom(), 4);
}

} // namespace
