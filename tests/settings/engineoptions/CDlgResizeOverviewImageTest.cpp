/*
 * Tests for the overview-image resize dialog, which has an enable box controlling a width edit and
 * a JPEG quality edit. Apply checks the two edits, shows a message for the first empty one and
 * otherwise sends the values and accepts. Reopening reads the stored values back from the
 * simulated unit.
 */
#include "settings/engineoptions/CDlgResizeOverviewImage.h"

#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

class ResizeOverviewImageTest : public testing::Test {
protected:
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    void Open() { dialog = std::make_unique<CDlgResizeOverviewImage>(camera.Context()); }
    // Fills both edits and then clicks Apply, so each call is a single attempt.
    void Apply(const char* width, const char* quality)
    {
        Get<QLineEdit>("editWidth").setText(width);
        Get<QLineEdit>("editQuality").setText(quality);
        Get<QPushButton>("buttonApply").click();
    }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    std::unique_ptr<CDlgResizeOverviewImage> dialog;
};

TEST_F(ResizeOverviewImageTest, AppliesTheTripleThroughTheWidgets)
{
    Open();
    EXPECT_FALSE(Get<QCheckBox>("checkEnable").isChecked());
    EXPECT_EQ(Get<QLineEdit>("editWidth").text(), "640");
    EXPECT_FALSE(Get<QLineEdit>("editWidth").isEnabled());
    Get<QCheckBox>("checkEnable").click();
    EXPECT_TRUE(Get<QLineEdit>("editQuality").isEnabled());
    dialog->grab().save("/work/shots/engineoptions/CDlgResizeOverviewImage.png");
    // An empty width is refused first. "800px" then passes, since its leading number is kept (it
    // reads back as 800 later), but the empty quality is refused.
    Apply("", "");
    Apply("800px", "");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    Apply("800px", "85");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    Open();
    EXPECT_TRUE(Get<QCheckBox>("checkEnable").isChecked());
    EXPECT_EQ(Get<QLineEdit>("editWidth").text(), "800");
    EXPECT_EQ(Get<QLineEdit>("editQuality").text(), "85");
    // Disabled with empty edits: zeros are sent.
    Get<QCheckBox>("checkEnable").click();
    // With the box unticked, empty edits raise no message, which is why only two messages appear
    // at the end.
    Apply("", "");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    Open();
    EXPECT_EQ(Get<QLineEdit>("editWidth").text(), "0");
    EXPECT_EQ(Get<QLineEdit>("editQuality").text(), "0");
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Please enter recomend width.", "Please enter jpeg quality." }));
}

TEST_F(ResizeOverviewImageTest, FailedFetchIsSilentAndFailedSendIsReported)
{
    // With the board refusing, the dialog opens unticked with an empty width and stays silent.
    // Only the failed Apply shows a message.
    camera.unit.SetRefused(SimBoard::Main, true);
    Open();
    EXPECT_FALSE(Get<QCheckBox>("checkEnable").isChecked());
    EXPECT_EQ(Get<QLineEdit>("editWidth").text(), "");
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
    Get<QPushButton>("buttonApply").click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Set resize overview image fail." });
}

} // namespace
