#include "console/CDlgProgressBar.h"

#include <QPushButton>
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

// The indicator is a child window of its owner: disabling the owner must not grey the indicator, and an
// owner that was disabled before stays so.
TEST(CDlgProgressBarTest, StaysUsableAndGivesBackTheOwnersOwnState)
{
    for (const bool ownerEnabled : { true, false }) {
        QWidget owner;
        owner.setEnabled(ownerEnabled);
        owner.show();
        CDlgProgressBar indicator(&owner);
        bool cancelled = false;
        QObject::connect(&indicator, &CDlgProgressBar::Cancelled, [&cancelled] { cancelled = true; });
        indicator.Show(&owner, true);
        EXPECT_TRUE(indicator.isEnabled()) << "owner enabled: " << ownerEnabled;
        auto* cancel = indicator.findChild<QPushButton*>("buttonCancel");
        ASSERT_TRUE(cancel != nullptr && cancel->isVisible() && cancel->isEnabled());
        cancel->click();
        EXPECT_TRUE(cancelled);
        indicator.Close();
        EXPECT_EQ(owner.isEnabled(), ownerEnabled);
    }
}

} // namespace
