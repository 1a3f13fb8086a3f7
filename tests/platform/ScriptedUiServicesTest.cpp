#include "tests/support/gui/ScriptedUiServices.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QUrl>

#include <memory>

namespace {

TEST(ScriptedUiServices, InstallsItselfWhileItLives)
{
    {
        ScriptedUiServices scripted;
        EXPECT_EQ(&UiServices::Current(), &scripted);
    }
    EXPECT_NE(dynamic_cast<QtUiServices*>(&UiServices::Current()), nullptr);
}

TEST(ScriptedUiServices, RecordsCallsAndAnswersFromTheQueues)
{
    ScriptedUiServices scripted;
    scripted.QueueAnswer(UiServices::Answer::Yes);
    scripted.QueueAnswer(UiServices::Answer::Cancel);
    scripted.QueueChoice("/tmp/a.bmp");

    UiServices& ui = UiServices::Current();
    ui.ShowMessage(nullptr, "Please Enter IP Address.");
    EXPECT_EQ(ui.AskYesNo(nullptr, "Kick?", "Title"), UiServices::Answer::Yes);
    EXPECT_EQ(ui.AskYesNoCancel(nullptr, "Save?"), UiServices::Answer::Cancel);
    EXPECT_EQ(ui.ChooseSaveFile(nullptr, "Save picture", "/tmp", "*.bmp"), "/tmp/a.bmp");
    // An empty queue cancels a chooser.
    EXPECT_EQ(ui.ChooseFolder(nullptr, "Folder", "/tmp"), "");
    scripted.SetLaunchResult(false);
    EXPECT_FALSE(ui.StartProgram("putty", { "-ssh", "root@127.0.0.1" }));

    using Kind = ScriptedUiServices::Kind;
    EXPECT_EQ(scripted.Texts(Kind::Message), QStringList { "Please Enter IP Address." });
    EXPECT_EQ(scripted.Texts(Kind::YesNo), QStringList { "Kick?" });
    ASSERT_EQ(scripted.Calls().size(), 6u);
    EXPECT_EQ(scripted.Calls()[1].title, "Title");
    EXPECT_EQ(scripted.Calls()[3].path, "/tmp");
    EXPECT_EQ(scripted.Calls()[3].extra, QStringList { "*.bmp" });
    EXPECT_EQ(scripted.Calls()[5].extra, (QStringList { "-ssh", "root@127.0.0.1" }));
    EXPECT_EQ(scripted.UnusedAnswers(), 0u);
    EXPECT_EQ(scripted.UnusedChoices(), 0u);
}

TEST(ScriptedUiServices, UnexpectedQuestionFailsTheTest)
{
    ScriptedUiServices scripted;
    UiServices::Answer answer = UiServices::Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = UiServices::Current().AskYesNo(nullptr, "Have existed connection"),
        "unexpected question: \"Have existed connection\"");
    EXPECT_EQ(answer, UiServices::Answer::No);
    EXPECT_NONFATAL_FAILURE(answer = UiServices::Current().AskYesNoCancel(nullptr, "Save?"), "unexpected question");
    EXPECT_EQ(answer, UiServices::Answer::Cancel);
}

} // namespace
