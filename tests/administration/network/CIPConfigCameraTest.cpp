/*
 * Drives the camera IP dialog against a simulated unit, with a scripted pinger in place of real
 * ICMP echoes and scripted message boxes. Open builds the dialog with a fresh pinger that answers
 * every echo the same way. Type and Click work the widgets by keyboard and mouse, and Sent reads
 * the network record back out of a request captured on the second board. The tests check which
 * addresses are pinged, which messages and questions appear, whether the dialog closes, and which
 * set-network and reset requests the board receives.
 */
#include "administration/network/CIPConfigCamera.h"
#include "administration/network/AddressRules.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;

// Answers every echo with one result and records the addresses asked for.
class ScriptedPinger final : public Pinger {
public:
    explicit ScriptedPinger(IcmpEchoResult result)
        : m_result(result)
    {
    }
    // Records the address under the lock, so Addresses can copy the list while pings are being
    // recorded.
    IcmpEchoResult Ping(const std::string& address) override
    {
        std::lock_guard lock(m_mutex);
        m_addresses.push_back(address);
        return m_result;
    }
    std::vector<std::string> Addresses()
    {
        std::lock_guard lock(m_mutex);
        return m_addresses;
    }

private:
    const IcmpEchoResult m_result;
    std::mutex m_mutex;
    std::vector<std::string> m_addresses;
};

void Type(QLineEdit* edit, const QString& text)
{
    // Typed keys replace the selection. An empty text types nothing, so Delete clears the
    // selection instead.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

tagIP_STRUCT Sent(const SimRequest& request)
{
    tagIP_STRUCT record {};
    EXPECT_EQ(request.bytes.size(), sizeof record);
    // The copy is bounded by both sizes, so a request of the wrong length cannot overrun either
    // buffer. A short one leaves the rest zero, and the size check above fails the test.
    std::memcpy(&record, request.bytes.data(), std::min(request.bytes.size(), sizeof record));
    return record;
}

class CIPConfigCameraTest : public ::testing::Test {
protected:
    std::unique_ptr<CIPConfigCamera> Open(IcmpEchoResult echo)
    {
        // A new pinger for each dialog, so Addresses counts only this dialog's pings.
        pinger = std::make_shared<ScriptedPinger>(echo);
        auto dialog = std::make_unique<CIPConfigCamera>(sim.Context(), nullptr, pinger);
        dialog->show();
        return dialog;
    }
    static void Click(QWidget* dialog, const char* caption)
    {
        QTest::mouseClick(Control<QAbstractButton>(dialog, caption), Qt::LeftButton);
    }

    ScriptedUiServices ui;
    UnitUnderTest sim;
    std::shared_ptr<ScriptedPinger> pinger;
};

TEST_F(CIPConfigCameraTest, CheckIpReportsEachAnswer)
{
    struct Case {
        const char* address;
        IcmpEchoResult echo;
        const char* message;
        bool pinged;
    };
    const Case cases[] = {
        { "10.0.0.7", IcmpEchoResult::Reply, "The IP address is in conflict with another on the network.", true },
        { "10.0.0.7", IcmpEchoResult::NoReply, "You can use this IP address.", true },
        { "10.0.0.7", IcmpEchoResult::CannotSend, "Could not check whether the IP address is in use.", true },
        { "10.0.0.255", IcmpEchoResult::Reply, "Invalid IP Address", false },
        { "10.0.0.07", IcmpEchoResult::Reply, "Invalid IP Address", false },
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so its message list holds only this case's message.
        ScriptedUiServices calls;
        auto dialog = Open(c.echo);
        Type(Control<QLineEdit>(dialog.get(), "IP Address"), c.address);
        Click(dialog.get(), "Check IP");
        // Reply means the address is taken, NoReply that it is free, and CannotSend that the check
        // failed. A last octet of 255 or a leading zero is rejected before any ping.
        EXPECT_EQ(calls.Texts(Kind::Message), QStringList { c.message }) << c.address;
        EXPECT_EQ(pinger->Addresses().size(), c.pinged ? 1u : 0u) << c.address;
        // Checking never disables OK.
        EXPECT_TRUE(Control<QPushButton>(dialog.get(), "OK")->isEnabled());
    }
    // The shown address is left untouched, so it is the board's current one; it is reported usable
    // without a ping, even though the pinger would answer Reply.
    ScriptedUiServices calls;
    auto dialog = Open(IcmpEchoResult::Reply);
    Click(dialog.get(), "Check IP");
    EXPECT_EQ(calls.Texts(Kind::Message), QStringList { "You can use this IP address." });
    EXPECT_TRUE(pinger->Addresses().empty());
}

TEST_F(CIPConfigCameraTest, StaticAddressWithEmptyGatewayIsSentAndTheBoardReset)
{
    auto dialog = Open(IcmpEchoResult::NoReply);
    // Static is the mode shown for the board's record.
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), "Static IP")->isChecked());
    Type(Control<QLineEdit>(dialog.get(), "IP Address"), "10.0.0.7");
    Type(Control<QLineEdit>(dialog.get(), "Default gateway"), "");
    // Answers the reset question that follows a successful send.
    ui.QueueAnswer(Answer::Yes);
    Click(dialog.get(), "OK");

    // The changed address is pinged once before it is sent.
    EXPECT_EQ(pinger->Addresses(), std::vector<std::string> { "10.0.0.7" });
    EXPECT_EQ(
        ui.Texts(Kind::Message), (QStringList { "Success configuring the IP address.", "Success resetting the DSP." }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::vector<SimRequest> sets = sim.Requests(SimBoard::Second, kCmdBrakmorSetNetworkInfo);
    ASSERT_EQ(sets.size(), 1u);
    const tagIP_STRUCT sent = Sent(sets[0]);
    EXPECT_STREQ(sent.sMode, "Static");
    EXPECT_EQ(sent.uIPAddress, *ParseIpv4("10.0.0.7"));
    // The empty gateway is sent as the address itself.
    EXPECT_EQ(sent.uDefaultGateway, *ParseIpv4("10.0.0.7"));
    EXPECT_EQ(sim.Requests(SimBoard::Second, kCmdBrakmorResetBoard).size(), 1u);
}

TEST_F(CIPConfigCameraTest, AnAnsweringAddressOrAnUncheckableOneDeclinedSendsNothing)
{
    {
        // Reply on OK means a conflict: a message, no question, and the dialog stays open.
        auto dialog = Open(IcmpEchoResult::Reply);
        Type(Control<QLineEdit>(dialog.get(), "IP Address"), "10.0.0.7");
        Click(dialog.get(), "OK");
        EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Conflict IP Address" });
        EXPECT_TRUE(dialog->isVisible());
    }
    {
        auto dialog = Open(IcmpEchoResult::CannotSend);
        Type(Control<QLineEdit>(dialog.get(), "IP Address"), "10.0.0.7");
        // CannotSend asks whether to go on anyway; answering No keeps the dialog open and sends
        // nothing.
        ui.QueueAnswer(Answer::No);
        Click(dialog.get(), "OK");
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(ui.Texts(Kind::YesNo).size(), 1);
        EXPECT_TRUE(ui.Texts(Kind::YesNo)[0].startsWith("Could not check whether the IP address is in use."));
    }
    {
        auto dialog = Open(IcmpEchoResult::Reply);
        Click(dialog.get(), "OK"); // unchanged: closes without a ping or a send
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(pinger->Addresses().empty());
    }
    // None of the three dialogs sent a record.
    EXPECT_TRUE(sim.Requests(SimBoard::Second, kCmdBrakmorSetNetworkInfo, 0).empty());
}

TEST_F(CIPConfigCameraTest, DhcpShowsMinusOneAndGivesTheTextsBack)
{
    auto dialog = Open(IcmpEchoResult::NoReply);
    QLineEdit* address = Control<QLineEdit>(dialog.get(), "IP Address");
    Type(address, "10.0.0.9");
    // DHCP shows "-1" in the address and host name fields and disables editing and checking;
    // switching back to Static restores what was typed.
    Click(dialog.get(), "DHCP");
    EXPECT_EQ(address->text(), "-1");
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "Hostname")->text(), "-1");
    EXPECT_FALSE(address->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), "Check IP")->isEnabled());
    Click(dialog.get(), "Static IP");
    EXPECT_EQ(address->text(), "10.0.0.9");

    Click(dialog.get(), "DHCP");
    // Answers No to the reset question, so only the record goes out.
    ui.QueueAnswer(Answer::No);
    Click(dialog.get(), "OK");
    const std::vector<SimRequest> sets = sim.Requests(SimBoard::Second, kCmdBrakmorSetNetworkInfo);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_STREQ(Sent(sets[0]).sMode, "DHCP");
    // DHCP sends all ones as the address, and nothing is pinged because no static address is being
    // set.
    EXPECT_EQ(Sent(sets[0]).uIPAddress, 0xFFFFFFFFu);
    EXPECT_TRUE(pinger->Addresses().empty());
    // The reset question: Yes and No under the program's title, Yes preselected; No resets nothing.
    EXPECT_EQ(ui.Questions(),
        (std::vector<UiServices::Question> { { .text = "Do you want to reset the DSP to apply the new configuration?",
            .title = "",
            .buttons = UiServices::Buttons::YesNo,
            .preselected = Answer::Yes,
            .icon = UiServices::Icon::Question,
            .untitled = false } }));
    // Declining the question leaves the board unreset.
    EXPECT_TRUE(sim.Requests(SimBoard::Second, kCmdBrakmorResetBoard, 0).empty());
}

// A host name that is not UTF-8 shows read as Windows-1252 and goes back as the board's own bytes.
TEST_F(CIPConfigCameraTest, AnEightBitHostNameKeepsTheBoardsBytes)
{
    // Writes the host name into the first 64 bytes of the board's camera record, zero-filled past
    // its end, before any dialog reads it.
    sim.state.Context().records.Update(UnitSimRecord::CameraNetworkInfo, [](std::vector<uint8_t>& record) {
        const std::string host("unit-\xC4", 6);
        std::fill(record.begin(), record.begin() + 64, uint8_t { 0 });
        std::copy(host.begin(), host.end(), record.begin());
    });
    {
        auto dialog = Open(IcmpEchoResult::NoReply);
        EXPECT_EQ(Control<QLineEdit>(dialog.get(), "Hostname")->text(), QString::fromUtf8("unit-\xC3\x84"));
        Click(dialog.get(), "OK"); // unchanged: closes without a send
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(sim.Requests(SimBoard::Second, kCmdBrakmorSetNetworkInfo, 0).empty());

    auto dialog = Open(IcmpEchoResult::NoReply);
    // Changing another field makes OK send, so the host name goes back out.
    Type(Control<QLineEdit>(dialog.get(), "IP Address"), "10.0.0.7");
    Type(Control<QLineEdit>(dialog.get(), "Default gateway"), "");
    ui.QueueAnswer(Answer::No);
    Click(dialog.get(), "OK");
    const std::vector<SimRequest> sets = sim.Requests(SimBoard::Second, kCmdBrakmorSetNetworkInfo);
    ASSERT_EQ(sets.size(), 1u);
    const tagIP_STRUCT sent = Sent(sets[0]);
    // strnlen stops at the field's size in case the name fills the field without a terminator.
    EXPECT_EQ(std::string(sent.sHostName, strnlen(sent.sHostName, sizeof sent.sHostName)), "unit-\xC4");
    EXPECT_EQ(sent.uIPAddress, *ParseIpv4("10.0.0.7"));
}

TEST_F(CIPConfigCameraTest, ABoardThatDoesNotAnswerClosesAtOnce)
{
    // With the second board refusing, the record cannot be loaded.
    sim.unit.SetRefused(SimBoard::Second, true);
    CIPConfigCamera dialog(sim.Context(), nullptr, std::make_shared<ScriptedPinger>(IcmpEchoResult::Reply));
    EXPECT_FALSE(dialog.Loaded());
    // exec returns Rejected at once, after the message, without waiting for any user action.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Cannot get IP address from camera." });
}

} // namespace
