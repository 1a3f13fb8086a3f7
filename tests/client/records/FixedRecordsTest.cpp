// The fixed binary records against byte images written out from their layouts.
#include "client/records/FixedRecords.h"
#include "client/records/ConfigRecordsIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <arpa/inet.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A byte image that starts as zeros and is filled at given offsets.
class Image {
public:
    // Every byte starts at zero, so any offset no Put touches must encode as zero.
    explicit Image(std::size_t size)
        : m_bytes(size, 0)
    {
    }
    // The caller keeps offset plus length inside the image.
    Image& Put(std::size_t offset, std::initializer_list<uint8_t> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    // The text is copied without a NUL; the zeros already in place end the string.
    Image& Put(std::size_t offset, std::string_view text)
    {
        std::copy(text.begin(), text.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // A fixed-extent view of the first sizeof(Record) bytes, the form the decoder takes; the image
    // must be at least that long.
    template <class Record> std::span<const uint8_t, sizeof(Record)> As() const
    {
        return std::span<const uint8_t, sizeof(Record)>(m_bytes.data(), sizeof(Record));
    }

private:
    std::vector<uint8_t> m_bytes;
};

template <class Record> std::vector<uint8_t> Encode(const Record& record)
{
    // The encoder's bytes are copied into a vector so they compare directly with Image::Bytes.
    const auto bytes = EncodeFixedRecord(record);
    return { bytes.begin(), bytes.end() };
}

uint32_t Address(const char* dotted)
{
    in_addr address {};
    EXPECT_EQ(inet_pton(AF_INET, dotted, &address), 1);
    return address.s_addr;
}

TEST(FixedRecords, IpStructForDhcp)
{
    tagIP_STRUCT record {};
    std::strcpy(record.sHostName, "-1");
    std::strcpy(record.sMode, "DHCP");
    record.uIPAddress = record.uSubnetMask = record.uDefaultGateway = record.uDNSServer = 0xFFFFFFFF;
    // The layout is 144 bytes: host name from 0, address and mask from 64, mode from 72, gateway
    // and DNS server from 136; untouched bytes stay zero because the record was value-initialised.
    const Image expected = Image(144)
                               .Put(0, "-1")
                               .Put(64, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF })
                               .Put(72, "DHCP")
                               .Put(136, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF });
    EXPECT_EQ(Encode(record), expected.Bytes());
}

TEST(FixedRecords, IpStructWithStaticAddressesBothWays)
{
    const Image image = Image(144)
                            .Put(0, "board-2")
                            .Put(64, { 0xC0, 0xA8, 0x01, 0x0A, 0xFF, 0xFF, 0xFF, 0x00 })
                            .Put(72, "Static")
                            .Put(136, { 0xC0, 0xA8, 0x01, 0x01, 0x08, 0x08, 0x08, 0x08 });
    tagIP_STRUCT record {};
    std::strcpy(record.sHostName, "board-2");
    std::strcpy(record.sMode, "Static");
    record.uIPAddress = Address("192.168.1.10");
    record.uSubnetMask = Address("255.255.255.0");
    record.uDefaultGateway = Address("192.168.1.1");
    record.uDNSServer = Address("8.8.8.8");
    EXPECT_EQ(Encode(record), image.Bytes());

    tagIP_STRUCT decoded;
    // Filling with 0x55 first shows that the decoder writes every byte, including those after each
    // text's NUL, which must come out zero to match record.
    std::memset(&decoded, 0x55, sizeof decoded);
    DecodeFixedRecord(image.As<tagIP_STRUCT>(), decoded);
    EXPECT_EQ(std::memcmp(&decoded, &record, sizeof record), 0);
}

TEST(FixedRecords, TextsWithoutNulStopAtTheirWidth)
{
    // Both texts fill all 64 bytes with no NUL; the decoder keeps 63 characters and puts the NUL
    // in the last byte. At 136 only the gateway is set.
    const Image image = Image(144).Put(0, std::string(64, 'h')).Put(72, std::string(64, 'm')).Put(136, { 1, 2, 3, 4 });
    tagIP_STRUCT record;
    DecodeFixedRecord(image.As<tagIP_STRUCT>(), record);
    EXPECT_EQ(std::string(record.sHostName), std::string(63, 'h'));
    EXPECT_EQ(std::string(record.sMode), std::string(63, 'm'));
    EXPECT_EQ(record.uDefaultGateway, Address("1.2.3.4"));
}

TEST(FixedRecords, BrakmorSensorSettingCarriesRegisterAndDouble)
{
    BrakmorSensorSetting record {};
    record.iRegisterId = 0x10002;
    record.dValue = 90.0;
    // The register id is written low byte first, 0x10002 giving 02 00 01 00, and the double sits
    // at 8; the other bytes of the 48 stay zero.
    EXPECT_EQ(Encode(record),
        Image(48).Put(0, { 0x02, 0x00, 0x01, 0x00 }).Put(8, { 0, 0, 0, 0, 0, 0x80, 0x56, 0x40 }).Bytes());

    const Image reply = Image(48).Put(0, { 0x02, 0x00, 0x01, 0x00 }).Put(8, { 0, 0, 0, 0, 0, 0, 0x29, 0x40 });
    // Decoding the reply overwrites both fields of the same record.
    DecodeFixedRecord(reply.As<BrakmorSensorSetting>(), record);
    EXPECT_EQ(record.iRegisterId, 0x10002);
    EXPECT_EQ(record.dValue, 12.5);
}

TEST(FixedRecords, StatusRepliesFillEveryField)
{
    // The video-stream field at 0 stays zero; four int32 values follow from 8, low byte first, so
    // FE FF FF FF is -2; element 999 of byReserved at byte 1023 means the array starts at 24 and
    // runs to the end.
    const Image realtime = Image(1024)
                               .Put(4, { 127, 0, 0, 1 })
                               .Put(8, { 25, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF })
                               .Put(1023, { 0x5A });
    tagRealtimeStatus status;
    DecodeFixedRecord(realtime.As<tagRealtimeStatus>(), status);
    EXPECT_EQ(status.uClientVideoStream, 0u) << "no client holds the video stream";
    EXPECT_EQ(status.uClientPlateStream, Address("127.0.0.1"));
    EXPECT_EQ(status.iCameraFramerate, 25);
    EXPECT_EQ(status.iEngineFramerate, 12);
    EXPECT_EQ(status.iCameraStatus, 1);
    EXPECT_EQ(status.iCameraSource, -2);
    EXPECT_EQ(status.byReserved[999], 0x5A);

    // Four int32 values in order, low byte first.
    const Image rates = Image(16).Put(0, { 7, 0, 0, 0, 8, 0, 0, 0, 30, 0, 0, 0, 29, 0, 0, 0 });
    tagVarnixSDStatus sd;
    DecodeFixedRecord(rates.As<tagVarnixSDStatus>(), sd);
    EXPECT_EQ(sd.iUnitValue0, 7);
    EXPECT_EQ(sd.iUnitValue1, 8);
    EXPECT_EQ(sd.iCameraFramerate, 30);
    EXPECT_EQ(sd.iEngineFramerate, 29);
}

TEST(FixedRecords, HealthMonitorConfig)
{
    tagHealthMonitorConfig record {};
    record.iEnable = 1;
    std::strcpy(record.sWebService, "http://health.test/varnixhealth");
    record.iTimeCheckTemperature = 3600;
    record.iTimeUpload = 14400;
    record.iMaxTemperature = 80;
    record.iMinEMMCSpace = 0x4000000;
    record.iUnitValue = 3600;
    // Enable flag at 0, service text at 4, four int32 values from 260 to 275 low byte first (3600
    // is 10 0E, 14400 is 40 38, 0x4000000 is 00 00 00 04), the last value at 276, and zeros to
    // 1300.
    const Image image = Image(1300)
                            .Put(0, { 1, 0, 0, 0 })
                            .Put(4, "http://health.test/varnixhealth")
                            .Put(260, { 0x10, 0x0E, 0, 0, 0x40, 0x38, 0, 0, 80, 0, 0, 0, 0, 0, 0, 0x04 })
                            .Put(276, { 0x10, 0x0E, 0, 0 });
    EXPECT_EQ(Encode(record), image.Bytes());
}

TEST(FixedRecords, EmailConfigPassesThroughUnchanged)
{
    Image image(2832);
    // The pattern repeats only every 251 bytes, so a byte shifted across a field boundary would
    // differ from the one expected there.
    for (std::size_t i = 0; i < 2832; ++i)
        image.Put(i, { static_cast<uint8_t>(i % 251) });
    tagEmailConfig record;
    DecodeFixedRecord(image.As<tagEmailConfig>(), record);
    // Decoding and then encoding must give back all 2832 bytes unchanged, bytes after any NUL
    // included.
    EXPECT_EQ(Encode(record), image.Bytes());
}

TEST_F(RecordTest, WebConfigRawFormIsItsLayout)
{
    tagWebConfig record;
    // InitWebConfig fills the defaults, and the server and object-storage texts expected in the
    // image are the ones in the test settings file.
    InitWebConfig(record);
    std::strcpy(record.sAgency, "Agency");
    std::strcpy(record.sSystemName, "Unit7 and stale bytes");
    record.sSystemName[5] = '\0'; // what follows the NUL does not travel
    record.iGMTOffset = -5;
    // Only "Unit7" reaches 640, with zeros after it; -5 is written at 1024 as FB FF FF FF, and the
    // other values are the defaults.
    const Image expected = Image(2540)
                               .Put(0, "https://kovas.test/kovas")
                               .Put(512, "Agency")
                               .Put(640, "Unit7")
                               .Put(768, "HWQ")
                               .Put(896, "0.000000")
                               .Put(928, "0.000000")
                               .Put(1024, { 0xFB, 0xFF, 0xFF, 0xFF })
                               .Put(1092, { 100, 0, 0, 0 })
                               .Put(1100, { 2, 0, 0, 0 })
                               .Put(1108, { 0x10, 0x27, 0, 0 })
                               .Put(1260, "https://objects.test/bucket-a")
                               .Put(1516, "bucket-a")
                               .Put(1772, "QZ3R8TMWPL5KXV2NB7HD")
                               .Put(2028, "pR2vXk8Lw0QbTz5MnY3cHs9JdF1gKe6Ua4Ri/T7o")
                               .Put(2284, "APSouth1");
    EXPECT_EQ(Encode(record), expected.Bytes());
}

} // namespace
