/*
 * Tests for the form objects behind the RFID and Pexa engine dialogs, with no widgets involved.
 * RFIDSettingForm::Show turns a record into indexed texts, and Store parses them back into the
 * record, returning the first problem with its field and message. PexaEngineForm::Check checks the
 * synchronisation fields and text lengths, and Store copies every field into a PexaEngineConfig.
 */
#include "settings/engineoptions/PexaEngineForm.h"
#include "settings/engineoptions/RFIDSettingForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using F = RFIDSettingForm;

TEST(RFIDSettingForm, ShowsTheInitialRecord)
{
    const RFIDSettingForm form = F::Show(F::Initial());
    EXPECT_EQ(form.texts[F::ServerPort], "1883");
    EXPECT_EQ(form.texts[F::Topic], "rfid1");
    // The single-precision 1.2 widened to double.
    EXPECT_EQ(form.texts[F::FactorTime], "1.20000004768372");
    EXPECT_EQ(form.texts[F::EngineDelay], "3000");
    EXPECT_EQ(form.texts[F::MaxPlate], "5");
    EXPECT_FALSE(form.enable);
}

TEST(RFIDSettingForm, StoresNumbersOfTheirKindOnly)
{
    // Each case edits one field of the shown initial record, then stores it into a fresh initial
    // record.
    struct Case {
        F::Field field;
        std::string text;
        std::string problem; // empty: stored, and shown again as stored
        std::string stored;
    };
    const Case cases[] = {
        { F::ServerPort, " +1884 ", "", "1884" },
        { F::ServerPort, "18a", "Please enter a whole number.", "" },
        { F::ServerPort, "", "Please enter a whole number.", "" },
        { F::Distance, "-3", "", "-3" },
        { F::MaxSpeed, "4294967296", "Please enter a whole number.", "" },
        { F::FactorTime, "2.5", "", "2.5" },
        { F::FactorTime, "1e3", "", "1000" },
        { F::FactorTime, "inf", "Please enter a number.", "" },
        { F::FactorTime, "1,5", "Please enter a number.", "" },
        { F::EngineDelay, "0", "", "0" },
        { F::EngineDelay, "-1", "Please enter a whole number of 0 or more.", "" },
        { F::ServerIP, "192.168.10.20", "", "192.168.10.20" },
        { F::ServerIP, std::string(64, 'h'), "Server IP is too long: at most 63 bytes.", "" },
        { F::Topic, std::string(127, 't'), "", std::string(127, 't') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
        RFIDSettingForm form = F::Show(F::Initial());
        form.texts[c.field] = c.text;
        RFIDSetting record = F::Initial();
        const auto problem = form.Store(record);
        EXPECT_EQ(problem.text, c.problem);
        if (!c.problem.empty()) {
            EXPECT_EQ(problem.field, c.field);
            // A failed Store leaves the whole record unchanged, not just the bad field.
            EXPECT_EQ(F::Show(record).texts, F::Show(F::Initial()).texts) << "the record stays as it was";
        } else {
            EXPECT_EQ(F::Show(record).texts[c.field], c.stored);
        }
    }
}

// Problems are reported in the dialog's order, Topic then MinSpeed then MaxPlate, and fixing each
// one exposes the next.
TEST(RFIDSettingForm, FirstProblemInTheDialogsOrderWins)
{
    RFIDSettingForm form = F::Show(F::Initial());
    form.texts[F::MaxPlate] = "x";
    form.texts[F::Topic] = std::string(200, 't');
    form.texts[F::MinSpeed] = "";
    RFIDSetting record = F::Initial();
    EXPECT_EQ(form.Store(record).field, F::Topic);
    form.texts[F::Topic] = "plates";
    EXPECT_EQ(form.Store(record).field, F::MinSpeed);
    form.texts[F::MinSpeed] = "12";
    EXPECT_EQ(form.Store(record).field, F::MaxPlate);
    form.texts[F::MaxPlate] = "9";
    form.enable = true;
    // Once every text is valid, Store also copies enable into the record as 1.
    EXPECT_TRUE(form.Store(record).text.empty());
    EXPECT_EQ(record.m_iEnable, 1);
    EXPECT_EQ(record.m_iMinSpeed, 12);
    EXPECT_EQ(record.m_iMaxPlate, 9);
    EXPECT_STREQ(record.m_sTopic, "plates");
}

TEST(PexaEngineForm, SynchronisationNeedsItsThreeValues)
{
    PexaEngineForm form = PexaEngineForm::Show(PexaEngineForm::Defaults());
    EXPECT_EQ(form.time, "600");
    form.time = "0";
    // With synchronisation off, a time of 0 and the empty address and state are allowed.
    EXPECT_EQ(form.Check(), "") << "nothing needed without the synchronisation";
    form.synchGBase = true;
    // The missing values are joined, each followed by a newline.
    EXPECT_EQ(form.Check(), "Server Address is empty !\nState is empty !\nTime must be larger than 0 !\n");
    form.state = "CA";
    form.time = "";
    EXPECT_EQ(form.Check(), "Server Address is empty !\nTime must be larger than 0 !\n");
    form.address = "http://bases.example/api";
    form.time = "30";
    EXPECT_EQ(form.Check(), "");
    form.state = std::string(32, 's');
    // A length problem is reported alone, without a trailing newline. 32 bytes is one over the
    // limit.
    EXPECT_EQ(form.Check(), "Base State is too long: at most 31 bytes.");
    form.synchGBase = false;
    form.state = "";
    // The address length is checked even when synchronisation is off.
    form.address = std::string(256, 'a');
    EXPECT_EQ(form.Check(), "Base Server Address is too long: at most 255 bytes.");
}

TEST(PexaEngineForm, StoresEveryField)
{
    PexaEngineForm form;
    form.enable = true;
    form.usingSBase = true;
    form.autoAddSBase = true;
    form.address = "srv";
    // Only the leading number is used, so 45 is stored.
    form.time = "45s";
    PexaEngineConfig record = PexaEngineForm::Defaults();
    form.Store(record);
    EXPECT_EQ(record.m_iEnablePexaEngine, 1);
    // Boxes left unset in the default-constructed form store 0, and the empty state stores an
    // empty string.
    EXPECT_EQ(record.m_iEnableUsingGBase, 0);
    EXPECT_EQ(record.m_iEnableUsingSBase, 1);
    EXPECT_EQ(record.m_iAutoAddSBase, 1);
    EXPECT_EQ(record.m_iSecondTimeCheckDownload, 45);
    EXPECT_STREQ(record.m_sBaseServerAddress, "srv");
    EXPECT_STREQ(record.m_sBaseState, "");
}

} // namespace
