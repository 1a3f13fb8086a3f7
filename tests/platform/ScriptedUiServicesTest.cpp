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

TEST(ScriptedUiServices, AnAnswerThatIsNotAButtonOfTheBoxFailsTheTestAndEscapes)
{
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    struct Case {
        Buttons buttons;
        Answer queued;
        Answer escape;
    };
    for (const Case& c : {
             Case { Buttons::OkCancel, Answer::Yes, Answer::Cancel },
             Case { Buttons::OkCancel, Answer::No, Answer::Cancel },
             Case { Buttons::YesNo, Answer::Ok, Answer::No },
             Case { Buttons::YesNo, Answer::Cancel, Answer::No },
             Case { Buttons::YesNoCancel, Answer::Ok, Answer::Cancel },
         }) {
        ScriptedUiServices scripted;
        scripted.QueueAnswer(c.queued);
        Answer answer = Answer::Ok;
        EXPECT_NONFATAL_FAILURE(answer = UiServices::Current().Ask(nullptr, { .text = "Proceed?", .buttons = c.buttons }),
            "the queued answer is not a button of the question \"Proceed?\"");
        EXPECT_EQ(answer, c.escape);
    }
}

TEST(ScriptedUiServices, RecordsTheFormOfEachQuestion)
{
    using Answer = UiServices::Answer;
    ScriptedUiServices scripted;
    scripted.QueueAnswer(Answer::Ok);
    scripted.QueueAnswer(Answer::No);
    EXPECT_EQ(UiServices::Current().Ask(nullptr,
                  { .text = "Proceed?",
                      .title = "CAUTION",
                      .buttons = UiServices::Buttons::OkCancel,
                      .preselected = Answer::Cancel,
                      .icon = UiServices::Icon::Warning }),
        Answer::Ok);
    EXPECT_EQ(UiServices::Current().Ask(nullptr, { .text = "Delete?", .untitled = true }), Answer::No);
    // The preselected button is recorded as the box shows it: the affirmative one when none was given.
    EXPECT_EQ(scripted.Questions(),
        (std::vector<UiServices::Question> {
            { "Proceed?", "CAUTION", UiServices::Buttons::OkCancel, Answer::Cancel, UiServices::Icon::Warning, false },
            { "Delete?", "", UiServices::Buttons::YesNo, Answer::Yes, UiServices::Icon::Question, true } }));
    EXPECT_EQ(scripted.Texts(ScriptedUiServices::Kind::OkCancel), QStringList { "Proceed?" });
}

} // namespace
