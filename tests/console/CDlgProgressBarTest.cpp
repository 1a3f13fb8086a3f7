#include "console/CDlgProgressBar.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(CDlgProgressBarTest, KeepsItsOwnerDisabledWhileShownAndCyclesItsBar)
{
    QWidget owner;
    owner.show();
    CDlgProgressBar indicator(&owner);
    ASSERT_TRUE(indicator.Show(&owner));
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return indicator.Position() > 0; }, 5000));

    indicator.hide(); // hidden, the owner stays disabled until the indicator is closed
    EXPECT_FALSE(owner.isEnabled());
    indicator.Close();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(indicator.isVisible());
}

} // namespace
