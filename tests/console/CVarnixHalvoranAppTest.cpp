#include "console/CVarnixHalvoranApp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The main window's size of the form and its least size.
const QSize kPreferred(1480, 900);
const QSize kMinimum(1268, 525);

TEST(FirstWindowGeometry, TheFramedWindowFitsTheFreeAreaAndIsCentredOnIt)
{
    struct Case {
        const char* screen;
        QRect available;
        QMargins frame;
        QSize inner; // the window's size inside the frame
    };
    const Case cases[] = {
        // Smaller than the form: as large as fits with the frame.
        { "1280 x 720", QRect(0, 0, 1280, 720), QMargins(4, 34, 4, 4), QSize(1272, 682) },
        { "1366 x 768 with a panel at the top", QRect(0, 27, 1366, 741), QMargins(1, 24, 1, 1), QSize(1364, 716) },
        { "1366 x 768 beside a second screen", QRect(1920, 0, 1366, 768), QMargins(4, 34, 4, 4), QSize(1358, 730) },
        // Large enough: the form's size.
        { "1920 x 1080", QRect(0, 0, 1920, 1080), QMargins(4, 34, 4, 4), QSize(1480, 900) },
        { "1920 x 1080 with a panel at the bottom", QRect(0, 0, 1920, 1032), QMargins(4, 34, 4, 4), QSize(1480, 900) },
    };
    for (const Case& c : cases) {
        const QRect inner = CVarnixHalvoranApp::FirstWindowGeometry(c.available, kPreferred, kMinimum, c.frame);
        EXPECT_EQ(inner.size(), c.inner) << c.screen;
        const QRect outer = inner.marginsAdded(c.frame);
        EXPECT_TRUE(c.available.contains(outer)) << c.screen;
        // Centred: the free space on either side differs by a pixel at most.
        EXPECT_LE(std::abs((outer.left() - c.available.left()) - (c.available.right() - outer.right())), 1) << c.screen;
        EXPECT_LE(std::abs((outer.top() - c.available.top()) - (c.available.bottom() - outer.bottom())), 1) << c.screen;
    }
}

TEST(FirstWindowGeometry, WhereEvenTheLeastSizeDoesNotFitTheTitleBarStaysOnTheScreen)
{
    // 1024 x 600: too narrow for the least width, high enough for a smaller window.
    const QRect available(0, 0, 1024, 600);
    const QMargins frame(4, 34, 4, 4);
    const QRect inner = CVarnixHalvoranApp::FirstWindowGeometry(available, kPreferred, kMinimum, frame);
    EXPECT_EQ(inner.size(), QSize(1268, 562));
    EXPECT_EQ(inner.marginsAdded(frame).topLeft(), available.topLeft());

    // 800 x 480 beside another screen: the least size, from the area's corner.
    const QRect small(1280, 200, 800, 480);
    const QRect least = CVarnixHalvoranApp::FirstWindowGeometry(small, kPreferred, kMinimum, frame);
    EXPECT_EQ(least.size(), kMinimum);
    EXPECT_EQ(least.marginsAdded(frame).topLeft(), small.topLeft());
}

} // namespace
