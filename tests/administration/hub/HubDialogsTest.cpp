/*
 * Drives the development-mode password prompt, the PuTTY login dialog and UnlockDevelopmentMode.
 * The prompt is built from a stored hash and stays open on every wrong password.
 * UnlockDevelopmentMode shows the prompt modally and blocks. PromptAnswerer uses a 10 ms timer
 * that fires inside that modal loop, fills in the password and clicks OK, or Cancel for an empty
 * one. After one successful answer, the same scope opens without asking.
 */
#include "administration/hub/CDlgConfirmPasswordDevelopmentMode.h"
#include "administration/hub/CDlgPuttyInformation.h"
#include "administration/hub/DevelopmentModePassword.h"
#include "administration/hub/DevelopmentModeUnlock.h"
#include "platform/PrivateProfile.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

void Click(QWidget* dialog, const char* caption)
{
    QTest::mouseClick(Control<QPushButton>(dialog, caption), Qt::LeftButton);
}

TEST(CDlgConfirmPasswordDevelopmentModeTest, WrongPasswordsKeepItOpenAndTheRightOneUnlocks)
{
    ScriptedUiServices ui;
    CDlgConfirmPasswordDevelopmentMode prompt(DevelopmentModePassword::MakeHash("Dev-Mode", 1000));
    prompt.show();
    QLineEdit* password = Control<QLineEdit>(&prompt, "Password");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Wrong case and a trailing space each give the same message and leave the prompt open.
    for (const char* wrong : { "dev-mode", "Dev-Mode " }) {
        password->setText(wrong);
        Click(&prompt, "OK");
        EXPECT_TRUE(prompt.isVisible()) << wrong;
    }
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList(2, "Password is incorrect. Please check your password."));
    password->setText("Dev-Mode");
    Click(&prompt, "OK");
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
}

TEST(CDlgConfirmPasswordDevelopmentModeTest, WithoutAStoredHashNothingUnlocks)
{
    ScriptedUiServices ui;
    // An empty hash: OK with an empty field and OK with a password both refuse. The first message
    // points to the README and the --set-development-password option.
    CDlgConfirmPasswordDevelopmentMode prompt("");
    prompt.show();
    Click(&prompt, "OK");
    Control<QLineEdit>(&prompt, "Password")->setText("anything");
    Click(&prompt, "OK");
    EXPECT_TRUE(prompt.isVisible());
    ASSERT_EQ(ui.Texts(Kind::Message).size(), 2);
    EXPECT_TRUE(ui.Texts(Kind::Message)[0].contains("README"));
    EXPECT_TRUE(ui.Texts(Kind::Message)[0].contains("--set-development-password"));
    Click(&prompt, "Cancel");
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

TEST(CDlgPuttyInformationTest, GivesTheLoginOnlyWhenComplete)
{
    ScriptedUiServices ui;
    CDlgPuttyInformation dialog;
    dialog.show();
    Control<QLineEdit>(&dialog, "User name")->setText("root");
    Control<QLineEdit>(&dialog, "Password")->setText("Pi-Pass");
    Click(&dialog, "OK");
    // OK without a confirmation keeps the dialog open. A confirmation differing only in case is
    // accepted, and Password() returns the first field as typed.
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Please enter confirm password." });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Control<QLineEdit>(&dialog, "Confirm Password")->echoMode(), QLineEdit::Password);
    Control<QLineEdit>(&dialog, "Confirm Password")->setText("pi-pass");
    Click(&dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.UserName(), "root");
    EXPECT_EQ(dialog.Password(), "Pi-Pass");
}

// Answers the next modal prompt with a password (or cancels it); returns how many prompts it answered.
class PromptAnswerer {
public:
    explicit PromptAnswerer(QString password)
        : m_password(std::move(password))
    {
        // Ignores any modal widget that is not the prompt, so only prompts count as answered.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* prompt = qobject_cast<CDlgConfirmPasswordDevelopmentMode*>(QApplication::activeModalWidget());
            if (prompt == nullptr)
                return;
            ++m_answered;
            Control<QLineEdit>(prompt, "Password")->setText(m_password);
            Click(prompt, m_password.isEmpty() ? "Cancel" : "OK");
        });
        m_timer.start(10);
    }
    int Answered() const { return m_answered; }

private:
    QString m_password;
    QTimer m_timer;
    int m_answered = 0;
};

TEST(DevelopmentModeUnlockTest, EachScopeAsksOnceUntilItIsUnlocked)
{
    ScriptedUiServices ui;
    TempProgramFolder folder;
    // Stores a hash of "Dev-Mode" under the password section and key of Config.ini in the
    // temporary program folder.
    ASSERT_TRUE(WritePrivateProfileString(DevelopmentModePassword::kSection, DevelopmentModePassword::kKey,
        DevelopmentModePassword::MakeHash("Dev-Mode", 1000), folder / "Config.ini"));
    {
        PromptAnswerer cancel("");
        // A cancelled prompt returns false after exactly one prompt.
        EXPECT_FALSE(UnlockDevelopmentMode(nullptr, DevelopmentModeScope::VarnixHD));
        EXPECT_EQ(cancel.Answered(), 1);
    }
    {
        PromptAnswerer right("Dev-Mode");
        EXPECT_TRUE(UnlockDevelopmentMode(nullptr, DevelopmentModeScope::VarnixHD));
        // The second call succeeds without a prompt, since Answered stays at one. Unlocking
        // VarnixHD leaves the other scopes locked.
        EXPECT_TRUE(UnlockDevelopmentMode(nullptr, DevelopmentModeScope::VarnixHD));
        EXPECT_EQ(right.Answered(), 1);
    }
    EXPECT_FALSE(IsDevelopmentModeUnlocked(DevelopmentModeScope::Q7T));
    EXPECT_FALSE(IsDevelopmentModeUnlocked(DevelopmentModeScope::MainWindow));
}

} // namespace
