/*
 * Tests the folder chooser dialog with ScriptedUiServices answering the chooser. Each queued
 * choice answers one DoModal, and each call is recorded with its kind and starting path. A chosen
 * existing folder becomes the path. Cancelling returns kCancelled and a path that does not exist
 * returns kNoFolder, and both keep the earlier path.
 */
#include "console/controls/CFolderDialog.h"

#include "tests/support/gui/ScriptedUiServices.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CFolderDialogTest : public ::testing::Test {
protected:
    ScriptedUiServices ui;
    QTemporaryDir folder;
};

TEST_F(CFolderDialogTest, ChosenFolderIsKeptAndTheChooserStartsAtTheInitialFolder)
{
    ASSERT_TRUE(folder.isValid());
    QWidget owner;
    CFolderDialog dialog(&owner);
    dialog.m_strInitialFolder = "/tmp/start here";
    // The starting folder need not exist, since the test only checks the recorded starting path.
    ui.QueueChoice(folder.path());

    EXPECT_EQ(dialog.DoModal(), CFolderDialog::kChosen);
    EXPECT_EQ(dialog.GetFolderPath(), folder.path());
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].kind, ScriptedUiServices::Kind::Folder);
    EXPECT_EQ(ui.Calls()[0].path, "/tmp/start here");
}

TEST_F(CFolderDialogTest, CancelAndAChoiceThatIsNoFolderLeaveThePathAlone)
{
    ASSERT_TRUE(folder.isValid());
    CFolderDialog dialog;
    ui.QueueChoice(folder.path());
    // This first successful choice sets the path that the later refused choices must leave
    // unchanged.
    ASSERT_EQ(dialog.DoModal(), CFolderDialog::kChosen);

    struct Case {
        QString choice;
        int result;
    };
    const Case cases[] = {
        { QString(), CFolderDialog::kCancelled },
        { folder.filePath("missing"), CFolderDialog::kNoFolder },
    };
    for (const Case& c : cases) {
        ui.QueueChoice(c.choice);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.choice.toStdString();
        EXPECT_EQ(dialog.GetFolderPath(), folder.path());
    }
    // Each queued choice was consumed, one per DoModal.
    EXPECT_EQ(ui.UnusedChoices(), 0u);
}

} // namespace
