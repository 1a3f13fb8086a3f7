// The Qt questions: the box is found while it is open, looked at, then answered with a click, Enter or Escape.
#include "platform/UiServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Answer = UiServices::Answer;
using Buttons = UiServices::Buttons;
using Icon = UiServices::Icon;

struct Shown {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    std::string preselected;
    std::string escape;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

std::string Label(const QAbstractButton* button)
{
    return button == nullptr ? "<none>" : button->text().remove('&').toStdString();
}

// Asks with the Qt services; `answer` acts on the open box after it has been looked at.
Answer AskAndLook(const UiServices::Question& question, Shown& shown, const std::function<void(QMessageBox&)>& answer)
{
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box open";
            return;
        }
        found = true;
        shown.title = box->windowTitle().toStdString();
        shown.text = box->text().toStdString();
        for (QAbstractButton* button : box->buttons())
            shown.buttons.push_back(Label(button));
        std::sort(shown.buttons.begin(), shown.buttons.end());
        shown.preselected = Label(box->defaultButton());
        shown.escape = Label(box->escapeButton());
        shown.icon = box->icon();
        answer(*box);
    });
    QtUiServices services;
    const Answer result = services.Ask(nullptr, question);
    EXPECT_TRUE(found);
    return result;
}

void PressEscape(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Escape);
}

void PressEnter(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}

TEST(QtUiServices, QuestionShowsTheButtonsPreselectionIconAndCaptionItIsGiven)
{
    QApplication::setApplicationDisplayName("Halvoran Test");
    struct Case {
        const char* name;
        UiServices::Question question;
        Shown expected;
        std::function<void(QMessageBox&)> answer;
        Answer result;
    };
    const std::vector<Case> cases = {
        { "OK and Cancel, Cancel preselected: Enter cancels",
            { .text = "Proceed?",
                .title = "CAUTION",
                .buttons = Buttons::OkCancel,
                .preselected = Answer::Cancel,
                .icon = Icon::Warning },
            { "CAUTION", "Proceed?", { "Cancel", "OK" }, "Cancel", "Cancel", QMessageBox::Warning }, PressEnter,
            Answer::Cancel },
        { "OK and Cancel, nothing given: OK preselected",
            { .text = "Enable?", .title = "Caution!", .buttons = Buttons::OkCancel, .icon = Icon::Information },
            { "Caution!", "Enable?", { "Cancel", "OK" }, "OK", "Cancel", QMessageBox::Information }, PressEnter,
            Answer::Ok },
        { "OK and Cancel: Escape cancels",
            { .text = "Disconnect?",
                .title = "Disconnect",
                .buttons = Buttons::OkCancel,
                .preselected = Answer::Cancel,
                .icon = Icon::Question },
            { "Disconnect", "Disconnect?", { "Cancel", "OK" }, "Cancel", "Cancel", QMessageBox::Question },
            PressEscape, Answer::Cancel },
        { "Yes and No without a title: the program's title, Yes preselected, Escape is No",
            { .text = "Delete?" },
            { "Halvoran Test", "Delete?", { "No", "Yes" }, "Yes", "No", QMessageBox::Question }, PressEscape,
            Answer::No },
        { "Yes and No untitled: a blank title, which the desktop shows as none",
            { .text = "Delete?", .untitled = true },
            { " ", "Delete?", { "No", "Yes" }, "Yes", "No", QMessageBox::Question }, PressEnter, Answer::Yes },
        { "Yes, No and Cancel: Escape is Cancel",
            { .text = "Save?", .title = "Close", .buttons = Buttons::YesNoCancel },
            { "Close", "Save?", { "Cancel", "No", "Yes" }, "Yes", "Cancel", QMessageBox::Question }, PressEscape,
            Answer::Cancel },
        { "a click on No",
            { .text = "Save?", .buttons = Buttons::YesNoCancel, .preselected = Answer::No },
            { "Halvoran Test", "Save?", { "Cancel", "No", "Yes" }, "No", "Cancel", QMessageBox::Question },
            [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, Answer::No },
        { "an error with OK and Cancel: closing the window cancels",
            { .text = "Unable to open file.", .title = "File Error", .buttons = Buttons::OkCancel, .icon = Icon::Error },
            { "File Error", "Unable to open file.", { "Cancel", "OK" }, "OK", "Cancel", QMessageBox::Critical },
            [](QMessageBox& box) { box.close(); }, Answer::Cancel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        EXPECT_EQ(AskAndLook(c.question, shown, c.answer), c.result);
        EXPECT_EQ(shown.title, c.expected.title);
        EXPECT_EQ(shown.text, c.expected.text);
        EXPECT_EQ(shown.buttons, c.expected.buttons);
        EXPECT_EQ(shown.preselected, c.expected.preselected);
        EXPECT_EQ(shown.escape, c.expected.escape);
        EXPECT_EQ(shown.icon, c.expected.icon);
    }
    QApplication::setApplicationDisplayName({});
}

} // namespace
