// Numbers of the record texts do not depend on the locale.
#include "foundation/NumberText.h"
#include "client/records/ConfigRecordsIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <clocale>
#include <limits>

namespace {

TEST(NumberText, FormatsLikePrintfInTheCLocale)
{
    EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(FormatInt(0), "0");
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        { static_cast<double>(1.2f), "1.20" },
        { 0.0, "0.00" },
        { -3.456, "-3.46" },
        { 2.675, "2.67" },
        { 0.005, "0.01" },
        { 1e20, "100000000000000000000.00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed2(c.value), c.text) << c.value;
}

// A locale whose decimal separator is a comma, or none when the machine has none installed.
const char* CommaLocale()
{
    // Each setlocale that succeeds changes the process's LC_NUMERIC; the first locale whose
    // decimal point is a comma stays in force, which SetUp relies on.
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "it_IT.UTF-8",
             "es_ES.UTF-8", "ru_RU.UTF-8", "pt_BR.UTF-8", "de_DE", "fr_FR" }) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',')
            return name;
    }
    return nullptr;
}

class CommaLocaleTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // Copied into a string because the text setlocale returns may be overwritten by later
        // setlocale calls.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        if (CommaLocale() == nullptr) {
            // The search may have left some other locale in force, so the old one is restored
            // before skipping.
            std::setlocale(LC_NUMERIC, m_previous.c_str());
            GTEST_SKIP() << "no locale with a decimal comma is installed";
        }
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(CommaLocaleTest, DoubleIsWrittenAndReadWithAPoint)
{
    RFIDSetting record;
    // An empty reply gives the default factor, which the writer must put out with a point even
    // under a comma locale.
    ASSERT_TRUE(IniToRFIDSetting(record, nullptr, 0));
    std::string text;
    ASSERT_TRUE(RFIDSettingToIni(record, text));
    EXPECT_NE(text.find("\r\nm_dFactorTime=1.20\r\n"), std::string::npos);

    const std::string reply = "[RFIDSetting]\r\nm_dFactorTime=2.75\r\n";
    ASSERT_TRUE(IniToRFIDSetting(record, Bytes(reply), Length(reply)));
    EXPECT_EQ(record.m_dFactorTime, 2.75);
}

} // namespace
