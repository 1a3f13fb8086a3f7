// The site-service dialogs' fields: checks in their order, what reaches the records and what stays.
#include "administration/services/SiteServiceForms.h"
#include "administration/services/FieldText.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Validate returns one message, for the first failing check; the detection URL is checked before
// the authkey, and the authkey before the heartbeat time.
TEST(XKFForm, ReportsOnlyTheFirstProblem)
{
    struct Case {
        const char* name;
        std::function<void(XKFForm&)> edit;
        std::string message;
    };
    // 99999999999 is past the int32 maximum of 2147483647, and 512 characters is one past the 511
    // the message names. Both are refused with the form ticked.
    const std::vector<Case> cases = {
        { "all empty",
            [](XKFForm& f) {
                f = { true, "", "", "", "" };
            },
            "Detection URL is empty !" },
        { "key and time empty", [](XKFForm& f) { f.authKey = f.heartbeatTime = ""; }, "XKF Authkey is empty !" },
        { "time empty", [](XKFForm& f) { f.heartbeatTime = ""; }, "Time Heartbeat is empty !" },
        { "unticked and empty",
            [](XKFForm& f) {
                // With the tick off, empty fields pass.
                f = { false, "", "", "", "" };
            },
            "" },
        { "time beyond int32", [](XKFForm& f) { f.heartbeatTime = "99999999999"; },
            "Time Heartbeat is out of range !" },
        { "URL too long", [](XKFForm& f) { f.heartbeatUrl = std::string(512, 'u'); },
            "Heartbeat URL is longer than 511 characters !" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a ticked form that passes, then breaks one thing.
        XKFForm form { true, "http://x.test/d", "http://x.test/h", "key", "60" };
        c.edit(form);
        EXPECT_EQ(form.Validate(), c.message);
    }
}

TEST(AutoUpgradeForm, ChecksAndStores)
{
    AutoUpgradeConfig record;
    InitAutoUpgradeConfig(record, ServicesSettings { {}, "", "", "http://upgrade.test/ServicesUpgrade", "" });
    AutoUpgradeForm form;
    form.Load(record);
    // Load shows the default server address and a checking time of 600.
    EXPECT_EQ(form.serverAddress, "http://upgrade.test/ServicesUpgrade");
    EXPECT_EQ(form.checkingTime, "600");
    form.enable = true;
    form.checkingTime = "";
    // An empty checking time is reported with the Time Heartbeat text. Once the server address is
    // empty too, that is reported instead, so it is checked first.
    EXPECT_EQ(form.Validate(), "Time Heartbeat is empty !");
    form.serverAddress = "";
    EXPECT_EQ(form.Validate(), "Server Address is empty !");
    form.enable = false;
    EXPECT_EQ(form.Validate(), "");
    form.upgradeCameras = true;
    // Store writes every field even with Enable off: the empty time becomes 0 and the upgrade tick
    // becomes 1.
    form.Store(record);
    EXPECT_EQ(record.m_iSecondTimeChecking, 0);
    EXPECT_EQ(record.m_iEnableAutoUpgradeWRJ, 1);
    EXPECT_EQ(FieldText(record.m_sServerAddress), "");
}

TEST(GenetecUploadForm, ChecksTheServerOnlyWhenEnabledAndKeepsAnUnknownFormat)
{
    GenetecUploadConfig record {};
    record.m_iFileFormat = 2;
    GenetecUploadForm form;
    form.Load(record);
    // Format 2 loads as index -1, and Store leaves the record's 2 in place while the index stays
    // -1.
    EXPECT_EQ(form.fileFormat, -1);
    EXPECT_EQ(form.Validate(), "");
    form.enable = true;
    // Problems come as a titled list with one indented line per field.
    EXPECT_EQ(form.Validate(), "Empty fields :\n  - Server URL. \n");
    form.serverUrl = "ftp://ftp.test";
    form.password = std::string(256, 'p');
    EXPECT_EQ(form.Validate(), "Fields longer than 255 characters :\n  - Password. \n");
    form.password = "pw";
    form.Store(record);
    EXPECT_EQ(record.m_iFileFormat, 2);
    form.fileFormat = 1;
    form.Store(record);
    EXPECT_EQ(record.m_iFileFormat, 1);
}

TEST(KovasDiagnosticForm, UntickedStoresOnlyTheEnableField)
{
    tagKovasDiagnosticSystemConfig record {};
    // The third settings field is the default diagnostics server address; the defaults also bring
    // max record 200 and max time 900.
    SetDefaultKovasDiagnostic(record, ServicesSettings { {}, "", "http://diag.test/vexl", "", "" });
    tagKovasDiagnosticSystemConfig before = record;
    KovasDiagnosticForm form;
    form.Load(record);
    EXPECT_EQ(form.maxRecord, "200");
    EXPECT_EQ(form.maxTime, "900");
    EXPECT_EQ(form.serverAddress, "http://diag.test/vexl");
    form.enable = false;
    form.serverAddress = "changed";
    form.maxRecord = "";
    EXPECT_EQ(form.Validate(), "");
    // Unticked, Validate ignores the empty max record, and Store changes only bEnable, so memcmp
    // finds no other byte different.
    form.Store(record);
    before.bEnable = 0;
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST(KovasDiagnosticForm, ChecksInOrderAndTakesImageFieldsOnlyWithUploadImage)
{
    tagKovasDiagnosticSystemConfig record {};
    KovasDiagnosticForm form;
    form.Load(record);
    form.enable = true;
    // Server address is reported first, then max record; 2147483648 is one past the int32 maximum
    // and is refused as out of range.
    form.serverAddress = form.maxRecord = form.maxTime = form.totalTimeUpload = "";
    EXPECT_EQ(form.Validate(), "Please enter server address.");
    form.serverAddress = "http://d.test";
    EXPECT_EQ(form.Validate(), "Please enter max record.");
    form.maxRecord = "2147483648";
    form.maxTime = "5";
    EXPECT_EQ(form.Validate(), "Max record is out of range !");
    form.maxRecord = "10";
    EXPECT_EQ(form.Validate(), "");
    // Ticking upload image adds a check for total time and then one for frequency.
    form.uploadImage = true;
    EXPECT_EQ(form.Validate(), "Please enter total time upload.");
    form.totalTimeUpload = "7";
    form.frequencyUpload = "";
    EXPECT_EQ(form.Validate(), "Please enter frequecy upload.");
    form.frequencyUpload = "3";
    form.uploadImage = false;
    // Stored without upload image, the total time is written as 0; with it, 7 and 3 reach the
    // record.
    form.Store(record);
    EXPECT_EQ(record.iMaxRecordForStatistic, 10);
    EXPECT_EQ(record.iTotalTimeUploadImage, 0);
    form.uploadImage = true;
    form.Store(record);
    EXPECT_EQ(record.iTotalTimeUploadImage, 7);
    EXPECT_EQ(record.iFrequencyUploadImage, 3);
}

TEST(HealthMonitorForm, DefaultsRoundTripAndNumbersMustFit)
{
    tagHealthMonitorConfig record;
    InitHealthMonitorConfig(record, ServicesSettings { {}, "", "", "", "http://health.test/varnixhealth" });
    HealthMonitorForm form;
    form.Load(record);
    // Load shows the default numbers as text.
    EXPECT_EQ(form.timeUpload, "14400");
    EXPECT_EQ(form.minEmmcSpace, "67108864");
    // A negative temperature passes Validate and is stored as -5.
    form.maxTemperature = "-5";
    form.enable = true;
    EXPECT_EQ(form.Validate(), "");
    form.Store(record);
    EXPECT_EQ(record.iMaxTemperature, -5);
    EXPECT_EQ(record.iEnable, 1);
    EXPECT_EQ(record.iUnitValue, 3600);
    // 3000000000 exceeds the int32 maximum of 2147483647 and is refused.
    form.timeUpload = "3000000000";
    EXPECT_EQ(form.Validate(), "Time Upload is out of range !");
}

} // namespace
