/*
 * Tests for SpeedCalibrateForm. Build turns the dialog's fields into the INI text, always in km/h
 * with two decimals, or into a problem message with empty text. Load reads the file, using the
 * defaults for a missing file or an empty key. Defaults resets the values but keeps the Update
 * Velocity Only flag.
 */
#include "settings/engineoptions/SpeedCalibrateForm.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(SpeedCalibrateForm, BuildsTheFileTextInKilometresPerHour)
{
    SpeedCalibrateForm::Fields fields;
    fields.velocity = "50";
    fields.mph = true;
    fields.number = " 650 ";
    // A negative time is accepted and written as it is, and Update becomes 1 from the flag.
    fields.minutes = "-5";
    fields.updateVelocityOnly = true;
    EXPECT_EQ(SpeedCalibrateForm::Build(fields).text,
        "[PARAMFORSETUP_AUTO]\r\nVelocity=80.47\r\nNumber=650\r\nTime=-5\r\nUpdate=1\r\n");
    fields.mph = false;
    // The leading number of "72.5km" is used and printed with two decimals, with no conversion in
    // km/h.
    fields.velocity = "72.5km";
    EXPECT_EQ(SpeedCalibrateForm::Build(fields).text,
        "[PARAMFORSETUP_AUTO]\r\nVelocity=72.50\r\nNumber=650\r\nTime=-5\r\nUpdate=1\r\n");
}

TEST(SpeedCalibrateForm, RefusesFieldsThatAreNotNumbers)
{
    struct Case {
        const char* velocity;
        const char* number;
        const char* minutes;
        bool mph;
        const char* problem;
    };
    const Case cases[] = {
        { "60", "", "120", false, "Please enter a whole number." },
        { "60", "700", "12x", false, "Please enter a whole number." },
        { "60", "99999999999", "120", false, "Please enter a whole number." },
        { "1e999", "700", "120", false, "Please enter a velocity." },
        { "nan", "700", "120", false, "Please enter a velocity." },
        { "1.5e308", "700", "120", true, "Please enter a velocity." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity + std::string("/") + c.number + "/" + c.minutes);
        // Aggregate order is velocity, mph, number, minutes and then the Update Velocity Only
        // flag.
        const auto settings = SpeedCalibrateForm::Build({ c.velocity, c.mph, c.number, c.minutes, false });
        EXPECT_EQ(settings.problem, c.problem);
        EXPECT_TRUE(settings.text.empty());
    }
}

TEST(SpeedCalibrateForm, LoadsDefaultsForMissingOrEmptyKeys)
{
    TempFolder folder;
    const auto file = folder / "SpeedCalibrate.ini";
    const auto missing = SpeedCalibrateForm::Load(file);
    EXPECT_EQ(missing.velocity, "60.00");
    EXPECT_EQ(missing.number, "700");
    EXPECT_EQ(missing.minutes, "120");
    EXPECT_FALSE(missing.updateVelocityOnly);

    // Lines ended by LF alone are read too. The empty Number falls back to 700.
    std::ofstream(file) << "[PARAMFORSETUP_AUTO]\nVelocity=45.10\nNumber=\nTime=90\nUpdate=1\n";
    const auto read = SpeedCalibrateForm::Load(file);
    EXPECT_EQ(read.velocity, "45.10");
    EXPECT_EQ(read.number, "700");
    EXPECT_EQ(read.minutes, "90");
    EXPECT_TRUE(read.updateVelocityOnly);
    const auto defaults = SpeedCalibrateForm::Defaults(read);
    EXPECT_EQ(defaults.velocity, "60.00");
    EXPECT_TRUE(defaults.updateVelocityOnly);
}

} // namespace
