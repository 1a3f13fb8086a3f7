// The program's windows find every dialog they open among the openers the program registers.
#include "program/ProgramDialogs.h"
#include "administration/hub/CDlgDevelopmentMode.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/DialogOpeners.h"
#include "console/MainWindowCommands.h"
#include "tests/support/TempProgramFolder.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ProgramDialogsTest : public ::testing::Test {
protected:
    // Registers the program's dialog openers once, before any window is built, so that the
    // windows' lookups find them.
    static void SetUpTestSuite() { RegisterProgramDialogs(DialogOpeners::Program()); }

    ProgramDialogsTest()
    {
        m_window = std::make_unique<CVarnixHalvoranDlg_Custom>(); // registers what it lends its live video to
    }
    ~ProgramDialogsTest() override { m_window.reset(); }

    static void ExpectEveryButtonEnabled(const QWidget& window)
    {
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            EXPECT_TRUE(button->isEnabled())
                << window.windowTitle().toStdString() << ": " << button->objectName().toStdString();
    }

    TempProgramFolder m_folder;
    std::unique_ptr<CVarnixHalvoranDlg_Custom> m_window;
};

TEST_F(ProgramDialogsTest, EveryMainWindowCommandHasItsDialogOrWindow)
{
    for (const MainWindowCommand& command : MainWindowCommands::Table())
        EXPECT_TRUE(MainWindowCommandRunner::Available(command)) << command.button;
}

TEST_F(ProgramDialogsTest, EveryButtonOfTheHubAndThePerCameraWindowsIsEnabled)
{
    // The hub dialog is built with an empty unit context and no parent, and is checked without
    // being shown.
    ExpectEveryButtonEnabled(CDlgDevelopmentMode(UnitContext {}, nullptr));
    int windows = 0;
    for (const MainWindowCommand& command : MainWindowCommands::Table()) {
        if (command.kind != CommandKind::Window)
            continue;
        // Each Window-kind command is built from the registered openers with an empty context and
        // a callback that does nothing. A null result means no opener is registered under that
        // dialog name.
        const std::unique_ptr<QWidget> window = DialogOpeners::Program().MakeWindow(command.dialog, {}, [] {});
        ASSERT_NE(window, nullptr) << command.dialog;
        ExpectEveryButtonEnabled(*window); // the development-mode buttons too, while hidden
        ++windows;
    }
    // The table holds exactly two commands of kind Window.
    EXPECT_EQ(windows, 2);
}

} // namespace
