#include "console/DialogOpeners.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DialogOpenersTest, OpensAndAsksOnlyWhatWasRegistered)
{
    DialogOpeners openers;
    QWidget parent;
    std::string openedFor;
    openers.Register("CDlgExample", [&](QWidget* p, const UnitContext& unit) {
        EXPECT_EQ(p, &parent);
        openedFor = unit.address;
    });
    openers.RegisterCheck("Example.Check", [&](QWidget* p) { return p == &parent; });

    EXPECT_TRUE(openers.Has("CDlgExample"));
    EXPECT_FALSE(openers.Has("CDlgOther"));
    EXPECT_TRUE(openers.Open("CDlgExample", &parent, UnitContext { nullptr, "10.0.0.5", 1 }));
    EXPECT_EQ(openedFor, "10.0.0.5");
    EXPECT_FALSE(openers.Open("CDlgOther", &parent, {}));
    EXPECT_TRUE(openers.Ask("Example.Check", &parent));
    EXPECT_FALSE(openers.Ask("Example.Check", nullptr));
    EXPECT_FALSE(openers.Ask("Other.Check", &parent)) << "nothing answers: no";

    DialogOpeners::MapPosition position { "Gate", 1, 2 };
    EXPECT_FALSE(openers.HasPositionPicker("CDlgGeoTag"));
    EXPECT_FALSE(openers.PickPosition("CDlgGeoTag", &parent, position));
    openers.RegisterPositionPicker("CDlgGeoTag", [](QWidget*, DialogOpeners::MapPosition& p) {
        p.latitude += 10;
        return p.name == "Gate";
    });
    EXPECT_TRUE(openers.PickPosition("CDlgGeoTag", &parent, position));
    EXPECT_EQ(position.latitude, 11);
}

} // namespace
