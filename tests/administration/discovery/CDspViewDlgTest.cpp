/*
 * Tests the discovery dialog against two simulated units on loopback addresses, both replying
 * twice to each request. The fixture derives the console's endpoints from a loopback base. It
 * gives unitB unitA's port, so one destination port in the endpoints reaches both units. Dialog
 * messages land in ScriptedUiServices, whose Calls and Texts accumulate across dialogs within a
 * test.
 */
#include "administration/discovery/CDspViewDlg.h"
#include "sim/SimDiscoveryResponder.h"
#include "tests/administration/discovery/LoopbackEndpoints.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace LoopbackEndpoints;

// Finds a child by accessible name, as a screen reader would see it, and returns nullptr when none
// matches.
template <typename T> T* Find(QWidget& parent, const QString& name)
{
    for (T* child : parent.findChildren<T*>()) {
        if (child->accessibleName() == name)
            return child;
    }
    return nullptr;
}

class DspViewDlgTest : public ::testing::Test {
protected:
    // Members initialize in declaration order, and base is declared before endpoints, so
    // Console(base) receives the already computed base.
    DspViewDlgTest()
        : base(Base())
        , endpoints(Console(base))
    {
        SimDiscoverySettings first;
        first.replyPort = endpoints.bindPort;
        first.copies = 2;
        SimDiscoverySettings second = first;
        // Only the last MAC byte differs, so unitB's row reads "0-50-C2-E-41-62".
        second.mac[5] = 0x62;
        second.address = "192.168.1.21";
        unitA = std::make_unique<SimDiscoveryResponder>(Dotted(base + 1), 0, first);
        unitB = std::make_unique<SimDiscoveryResponder>(Dotted(base + 2), unitA->Port(), second);
        endpoints.destinations = { unitA->AddressNetworkOrder(), unitB->AddressNetworkOrder() };
        endpoints.port = unitA->Port();
    }

    ScriptedUiServices ui;
    uint32_t base;
    Discovery::Endpoints endpoints;
    std::unique_ptr<SimDiscoveryResponder> unitA;
    std::unique_ptr<SimDiscoveryResponder> unitB;
};

TEST_F(DspViewDlgTest, ListsEachUnitOnceAndResetsTheSelectedOne)
{
    CDspViewDlg dialog(nullptr, endpoints);
    dialog.show();
    auto* list = Find<QTableWidget>(dialog, "Units");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "MAC Address");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 2; }, 5000));
    // Extra time for the second copy of each reply to arrive before the count is checked again.
    QTest::qWait(200);
    EXPECT_EQ(list->rowCount(), 2) << "the second copy of each reply adds nothing";
    if (const char* shots = std::getenv("HALVORAN_SHOTS"))
        dialog.grab().save(QString(shots) + "/discovery/CDspViewDlg.png");

    QTest::mouseClick(Find<QPushButton>(dialog, "Refresh"), Qt::LeftButton);
    // Refresh sends a second request. unitA having received two requests marks when its replies
    // may come in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unitA->Received().size() == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(list->rowCount(), 2) << "rows stay and are not duplicated";

    list->setFocus(); // focus may make a cell current; it selects no row
    QTest::qWait(50);
    QTest::mouseClick(Find<QPushButton>(dialog, "Reset IP"), Qt::LeftButton);
    EXPECT_TRUE(ui.Calls().empty()) << "no row selected: nothing";

    // Row order follows reply arrival, so B's row is found by its MAC text.
    int rowOfB = list->item(0, 0)->text() == "0-50-C2-E-41-62" ? 0 : 1;
    list->setCurrentCell(rowOfB, 0);
    EXPECT_EQ(dialog.SelectedRow(), rowOfB);
    QTest::mouseClick(Find<QPushButton>(dialog, "Reset IP"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message), QStringList { CDspViewDlg::kResetSent });
    ASSERT_TRUE(QTest::qWaitFor([&] { return unitB->Resets() == 1; }, 5000));
    EXPECT_EQ(unitA->Resets(), 0);

    // Reset IP reads the MAC from the cell text, so an unparsable cell gives kResetNoMac as the
    // second message.
    list->item(rowOfB, 0)->setText("not a MAC");
    QTest::mouseClick(Find<QPushButton>(dialog, "Reset IP"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message).value(1), CDspViewDlg::kResetNoMac);
}

// Holding the port makes the receiver's bind fail, which shows kCannotReceive. With no interfaces
// the request cannot be sent, which shows kCannotSend. Both messages are counted in one ui, so the
// second one is at index 1.
TEST_F(DspViewDlgTest, SaysWhenItCannotReceiveOrSend)
{
    Discovery::UdpSocket holder; // bound without address reuse: the receiver cannot bind the port
    ASSERT_TRUE(holder.Bind(Net(base), endpoints.bindPort));
    {
        CDspViewDlg dialog(nullptr, endpoints);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.Calls().empty(); }, 5000));
        EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message), QStringList { CDspViewDlg::kCannotReceive });
    }
    holder.Close();

    endpoints.interfaces.clear();
    CDspViewDlg dialog(nullptr, endpoints);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.Calls().size() == 2; }, 5000));
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message).value(1), CDspViewDlg::kCannotSend);
}

} // namespace
