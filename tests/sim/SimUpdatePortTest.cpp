/*
 * Exercises SimUpdatePort installed on the control port of a SimUnit's second board. It covers
 * single queries answered in fixed-width fields, a firmware upload split into sections with each
 * section answered from the port's script, and a lone VarnixSd section. The port records each
 * connection as an exchange with its sections, and the tests read them through Exchanges() once
 * WaitForRequests shows the unit has finished. The last test destroys the port in the middle of an
 * upload and checks that the unit still answers with the values the port set.
 */
#include "sim/SimUpdatePort.h"
#include "sim/SimByteWriter.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

class SimUpdatePortTest : public ::testing::Test {
protected:
    SimUpdatePortTest()
        : unit(1)
    {
        // Registers the port's handlers on unit, which is already built because it is declared
        // before port.
        port.Install(unit);
    }
    uint16_t Port() const { return unit.ControlPort(SimBoard::Second); }

    SimUnit unit;
    SimUpdatePort port;
};

TEST_F(SimUpdatePortTest, AnswersTheQueriesInTheirFields)
{
    port.SetBoardName(std::string(40, 'B'));
    const struct {
        int32_t command;
        Bytes reply;
    } cases[] = {
        { 2003, Bytes(32, 'B') }, // a full field without a NUL
        { 25, { 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 } },
        { 40, SimByteWriter().Text("unit-sim camera", 32).Take() },
        { 29, SimByteWriter().Text("1.0.0", 20).Take() },
    };
    // Each query gets its own connection, which the unit closes after replying.
    for (const auto& c : cases) {
        SimTestClient client(unit.Address(), Port());
        ASSERT_TRUE(client.Send(SimRequestBytes(c.command, 0)));
        EXPECT_EQ(client.ReadUntilClosed(2000), c.reply) << c.command;
    }
}

TEST_F(SimUpdatePortTest, TakesAFirmwareUploadApartAndAnswersEachSection)
{
    port.ScriptSection(1, SimSectionReply::Value(7));
    SimTestClient client(unit.Address(), Port());
    SimByteWriter upload;
    // A request head with command 22, then two sections. A 2005 section carries a name length, the
    // name, a data length and the data; a 2007 section carries a sub-type, a data length and the
    // data. The 2006 word ends the upload.
    upload.I32(22).I32(0);
    upload.I32(2005).I32(4).Bytes(Bytes { 'n', 'a', 'm', 'e' }).I32(3).Bytes(Bytes { 1, 2, 3 });
    upload.I32(2007).I32(3).I32(2).Bytes(Bytes { 4, 5 });
    upload.I32(2006);
    ASSERT_TRUE(client.Send(upload.View()));
    // There is one answer word per section: 1 for the unscripted section 0 and the scripted 7 for
    // section 1.
    EXPECT_EQ(client.ReadUntilClosed(2000), SimByteWriter().U32(1).U32(7).Take());
    // Waits until the unit has finished the request, so the exchange is recorded before it is
    // read.
    ASSERT_TRUE(unit.WaitForRequests(1, 2000));
    const auto exchanges = port.Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_TRUE(exchanges[0].ended);
    ASSERT_EQ(exchanges[0].sections.size(), 2u);
    EXPECT_EQ(exchanges[0].sections[0].name, "name");
    EXPECT_EQ(exchanges[0].sections[0].size, 3u);
    EXPECT_EQ(exchanges[0].sections[1].code, 2007);
    EXPECT_EQ(exchanges[0].sections[1].subType, 3);
}

TEST_F(SimUpdatePortTest, VarnixSdSectionClosesAfterItsData)
{
    SimTestClient client(unit.Address(), Port());
    SimByteWriter section;
    // The name comes in a 256-byte block after the data length of 2, and the unit closes without
    // answering once the two data bytes arrive.
    section.I32(2005).I32(2).Text("/opt/file", 256).Bytes(Bytes { 9, 9 });
    ASSERT_TRUE(client.Send(section.View()));
    EXPECT_TRUE(client.ClosedByPeer(2000));
    ASSERT_TRUE(unit.WaitForRequests(1, 2000));
    const auto exchanges = port.Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].kind, SimUpdateExchange::Kind::VarnixSdSection);
    EXPECT_EQ(exchanges[0].sections.at(0).name, "/opt/file");
    EXPECT_TRUE(exchanges[0].ended);
}

} // namespace

// The unit may outlive the port that scripted it: an upload whose section the port leaves unanswered is
// still in progress when the port ends, and the unit goes on answering the port's commands.
TEST(SimUpdatePortLifetimeTest, UnitKeepsServingAfterThePortEnded)
{
    SimUnit unit(1);
    auto port = std::make_unique<SimUpdatePort>();
    port->Install(unit);
    port->SetBoardName("Ended");
    // Section 0 gets no answer, so the upload below is still open when the port is destroyed.
    port->ScriptSection(0, SimSectionReply::Silence());
    const uint16_t second = unit.ControlPort(SimBoard::Second);

    SimTestClient upload(unit.Address(), second);
    SimByteWriter bytes;
    bytes.I32(22).I32(0).I32(2007).I32(3).I32(2).Bytes(Bytes { 4, 5 });
    ASSERT_TRUE(upload.Send(bytes.View()));
    port.reset();

    SimTestClient query(unit.Address(), second);
    ASSERT_TRUE(query.Send(SimRequestBytes(2003, 0)));
    // The board name set on the destroyed port still comes back in its 32-byte field.
    EXPECT_EQ(query.ReadUntilClosed(2000), SimByteWriter().Text("Ended", 32).Take());
    upload.Close();
    // Closing the upload ends its connection, after which the unit can settle.
    EXPECT_TRUE(unit.WaitUntilSettled(2000));
}
