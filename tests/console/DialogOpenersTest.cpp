/*
 * Tests that a DialogOpeners keeps separate registries for plain dialogs, result dialogs, checks,
 * position pickers, text editors and windows. Each lookup answers only for a name registered under
 * its own kind. An unknown name answers with a neutral value: false, nullopt or a null window, and
 * the callback is never called.
 */
#include "console/DialogOpeners.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

TEST(DialogOpenersTest, OpensAndAsksOnlyWhatWasRegistered)
{
    DialogOpeners openers;
    QWidget parent;
    std::string openedFor;
    // The opener captures by reference so the test can see the parent pointer and the unit address
    // it was given.
    openers.Register("CDlgExample", [&](QWidget* p, const UnitContext& unit) {
        EXPECT_EQ(p, &parent);
        openedFor = unit.address;
    });
    openers.RegisterCheck("Example.Check", [&](QWidget* p) { return p == &parent; });

    EXPECT_TRUE(openers.Has("CDlgExample"));
    EXPECT_FALSE(openers.Has("CDlgOther"));
    // UnitContext is built in order with a null client handle, the address and a third value of 1,
    // and only the address is checked afterwards.
    EXPECT_TRUE(openers.Open("CDlgExample", &parent, UnitContext { nullptr, "10.0.0.5", 1 }));
    EXPECT_EQ(openedFor, "10.0.0.5");
    // An unregistered name makes Open return false, so the caller knows no dialog was shown.
    EXPECT_FALSE(openers.Open("CDlgOther", &parent, {}));
    EXPECT_TRUE(openers.Ask("Example.Check", &parent));
    EXPECT_FALSE(openers.Ask("Example.Check", nullptr));
    // Ask passes the parent through to the check, so a null parent makes this check answer false
    // even though it is registered.
    EXPECT_FALSE(openers.Ask("Other.Check", &parent)) << "nothing answers: no";

    // Latitude starts at 1, and the picker below adds 10 to it, so a successful pick leaves it at
    // 11.
    DialogOpeners::MapPosition position { "Gate", 1, 2 };
    EXPECT_FALSE(openers.HasPositionPicker("CDlgGeoTag"));
    EXPECT_FALSE(openers.PickPosition("CDlgGeoTag", &parent, position));
    // The position is taken by reference, so the picker edits the caller's value in place, and its
    // bool return becomes PickPosition's result.
    openers.RegisterPositionPicker("CDlgGeoTag", [](QWidget*, DialogOpeners::MapPosition& p) {
        p.latitude += 10;
        return p.name == "Gate";
    });
    EXPECT_TRUE(openers.PickPosition("CDlgGeoTag", &parent, position));
    EXPECT_EQ(position.latitude, 11);
}

TEST(DialogOpenersTest, ResultsEditorsAndWindowsAnswerOnlyForWhatWasRegistered)
{
    DialogOpeners openers;
    QWidget parent;
    bool ok = false;
    // The result depends on the captured flag, so the same registration first yields false and
    // then true once ok is set.
    openers.RegisterWithResult("CDlgResult", [&](QWidget* p, const UnitContext&) { return p == &parent && ok; });
    openers.RegisterTextEditor("CDlgEditor", [](QWidget*, const std::string& text) -> std::optional<std::string> {
        if (text.empty())
            return std::nullopt;
        return text + "!";
    });
    int closed = 0;
    openers.RegisterWindow("DlgWindow", [](const UnitContext& unit, std::function<void()> close) {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QString::fromStdString(unit.address));
        close();
        return window;
    });

    EXPECT_TRUE(openers.HasResult("CDlgResult"));
    // Registering under the result kind does not make Has answer for that name.
    EXPECT_FALSE(openers.Has("CDlgResult")) << "each kind has its own names";
    EXPECT_FALSE(openers.OpenForResult("CDlgResult", &parent, {}));
    ok = true;
    EXPECT_TRUE(openers.OpenForResult("CDlgResult", &parent, {}));
    EXPECT_FALSE(openers.OpenForResult("CDlgOther", &parent, {}));

    EXPECT_TRUE(openers.HasTextEditor("CDlgEditor"));
    // The explicit length 4 keeps the embedded zero byte that a C-string constructor would stop
    // at.
    const std::string bytes("a\xff\0b", 4);
    EXPECT_EQ(openers.EditText("CDlgEditor", &parent, bytes), bytes + "!") << "bytes pass unchanged";
    EXPECT_EQ(openers.EditText("CDlgEditor", &parent, ""), std::nullopt);
    EXPECT_EQ(openers.EditText("CDlgOther", &parent, "x"), std::nullopt);

    EXPECT_TRUE(openers.HasWindow("DlgWindow"));
    const std::unique_ptr<QWidget> window
        = openers.MakeWindow("DlgWindow", UnitContext { nullptr, "10.0.0.7", 0 }, [&closed] { ++closed; });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "10.0.0.7");
    EXPECT_EQ(closed, 1);
    // An unknown window name yields a null pointer and never calls the close callback.
    EXPECT_EQ(openers.MakeWindow("DlgOther", {}, [] {}), nullptr);
}

} // namespace
