/*
 * Tests for the Pexa engine settings dialog, which edits a PexaEngineConfig record handed in by
 * reference. The enable box, the S-base box and the synchronisation box decide which controls are
 * enabled. Update runs PexaEngineForm's check, sends the record and reports the result, and the
 * two clear buttons each send a clear request for one base type. The opener fetches the record
 * from the unit first and falls back to the defaults when the fetch fails.
 */
#include "settings/engineoptions/DlgPexaEngineSettings.h"
#include "settings/engineoptions/EngineOptionsDialogs.h"
#include "settings/engineoptions/PexaEngineForm.h"

#include "sim/SimCommandIds.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

class PexaEngineSettingsTest : public testing::Test {
protected:
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    // The dialog edits the fixture's record itself, which the in-place check later relies on.
    void Open() { dialog = std::make_unique<DlgPexaEngineSettings>(camera.Context(), record); }
    void Click(const char* button) { Get<QPushButton>(button).click(); }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    PexaEngineConfig record = PexaEngineForm::Defaults();
    std::unique_ptr<DlgPexaEngineSettings> dialog;
};

TEST_F(PexaEngineSettingsTest, EnablingFollowsTheThreeBoxes)
{
    Open();
    // Every one of these depends on the enable box and starts disabled because the default record
    // has it off.
    const char* const dependent[] = { "checkUsingGBase", "checkUsingSBase", "checkAutoAddSBase", "checkSynchGBase",
        "editBaseServerAddress", "editBaseState", "editTimeCheckDownload", "buttonClearGBase", "buttonClearSBase" };
    for (const char* control : dependent)
        EXPECT_FALSE(Get<QWidget>(control).isEnabled()) << control;
    for (const char* control : { "checkEnable", "buttonUpdate", "buttonCancel" })
        EXPECT_TRUE(Get<QWidget>(control).isEnabled()) << control;
    Get<QCheckBox>("checkEnable").click();
    EXPECT_TRUE(Get<QCheckBox>("checkUsingGBase").isEnabled());
    EXPECT_TRUE(Get<QPushButton>("buttonClearSBase").isEnabled());
    // Auto-add S-base also needs the S-base box, and the three edits need the synchronisation box.
    EXPECT_FALSE(Get<QCheckBox>("checkAutoAddSBase").isEnabled());
    EXPECT_FALSE(Get<QLineEdit>("editBaseState").isEnabled());
    Get<QCheckBox>("checkUsingSBase").click();
    EXPECT_TRUE(Get<QCheckBox>("checkAutoAddSBase").isEnabled());
    Get<QCheckBox>("checkSynchGBase").click();
    for (const char* edit : { "editBaseServerAddress", "editBaseState", "editTimeCheckDownload" })
        EXPECT_TRUE(Get<QLineEdit>(edit).isEnabled()) << edit;
    dialog->grab().save("/work/shots/engineoptions/DlgPexaEngineSettings.png");
    // Unticking enable disables the dependents again even though their own boxes stay ticked.
    Get<QCheckBox>("checkEnable").click();
    EXPECT_FALSE(Get<QLineEdit>("editBaseServerAddress").isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("checkAutoAddSBase").isEnabled());
}

TEST_F(PexaEngineSettingsTest, UpdateChecksTheSynchronisationThenSends)
{
    // Starting with both flags set opens the dialog with the synchronisation edits enabled.
    record.m_iEnablePexaEngine = 1;
    record.m_iEnableSynchGBaseWithKovas = 1;
    Open();
    EXPECT_EQ(Get<QLineEdit>("editTimeCheckDownload").text(), "600");
    Get<QLineEdit>("editTimeCheckDownload").setText("0");
    // The check joins every problem into one message, each line ended by a newline, and nothing is
    // sent.
    Click("buttonUpdate");
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList { "Server Address is empty !\nState is empty !\nTime must be larger than 0 !\n" });
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> {});

    Get<QLineEdit>("editBaseServerAddress").setText("http://bases.example/api");
    Get<QLineEdit>("editBaseState").setText("CA");
    Get<QLineEdit>("editTimeCheckDownload").setText("45");
    Click("buttonUpdate");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Update successful !");
    EXPECT_STREQ(record.m_sBaseState, "CA") << "the opener's record is edited in place";
    const std::string sent = camera.LastRequestText();
    for (const char* line :
        { "m_iEnablePexaEngine=1\r\n", "m_iEnableSynchGBaseWithKovas=1\r\n", "m_iSecondTimeCheckDownload=45\r\n",
            "m_sBaseServerAddress=http://bases.example/api\r\n", "m_sBaseState=CA\r\n" })
        EXPECT_NE(sent.find(line), std::string::npos) << line << " in " << sent;
}

TEST_F(PexaEngineSettingsTest, WithoutSynchronisationEmptyTextsAreSent)
{
    record.m_iEnablePexaEngine = 1;
    Open();
    // Without synchronisation, the empty address and state pass the check and go out as empty
    // values.
    Click("buttonUpdate");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::string sent = camera.LastRequestText();
    EXPECT_NE(sent.find("m_sBaseServerAddress=\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("m_sBaseState=\r\n"), std::string::npos) << sent;
}

TEST_F(PexaEngineSettingsTest, ClearsEitherBaseAndReportsFailures)
{
    record.m_iEnablePexaEngine = 1;
    Open();
    Click("buttonClearGBase");
    // Each clear sends JSON naming the base: 1 for G and 2 for S.
    EXPECT_NE(camera.LastRequestText().find(R"("BaseType":1)"), std::string::npos);
    Click("buttonClearSBase");
    EXPECT_NE(camera.LastRequestText().find(R"("BaseType":2)"), std::string::npos);
    EXPECT_EQ(camera.Commands(), (std::vector<int32_t> { kCmdClearPexaEngineBase, kCmdClearPexaEngineBase }));
    // Once the board refuses, both clearing and updating report failure, and the dialog is not
    // accepted.
    camera.unit.SetRefused(SimBoard::Main, true);
    Click("buttonClearSBase");
    Click("buttonUpdate");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Clear successful !", "Clear successful !", "Clear fail !", "Update fail !" }));
}

TEST_F(PexaEngineSettingsTest, OpenerFetchesAndOpensWithDefaultsOnFailure)
{
    DialogOpeners openers;
    RegisterEngineOptionsDialogs(openers);
    // The callback enables the engine and clicks Update, so this Open both gets and sets the
    // config.
    WhenModal<DlgPexaEngineSettings>([](DlgPexaEngineSettings& opened) {
        EXPECT_EQ(Child<QLineEdit>(opened, "editTimeCheckDownload").text(), "600");
        Child<QCheckBox>(opened, "checkEnable").click();
        Child<QPushButton>(opened, "buttonUpdate").click();
    });
    EXPECT_TRUE(openers.Open("DlgPexaEngineSettings", nullptr, camera.Context()));
    EXPECT_EQ(camera.Commands(), (std::vector<int32_t> { kCmdGetPexaEngineConfig, kCmdSetPexaEngineConfig }));

    // The refused get still opens the dialog, with the defaults, and its message comes after the
    // earlier success.
    camera.unit.SetFault(SimBoard::Main, kCmdGetPexaEngineConfig, SimFault::Refuse());
    WhenModal<DlgPexaEngineSettings>([](DlgPexaEngineSettings& opened) {
        EXPECT_FALSE(Child<QCheckBox>(opened, "checkEnable").isChecked());
        EXPECT_EQ(Child<QLineEdit>(opened, "editTimeCheckDownload").text(), "600");
        opened.reject();
    });
    EXPECT_TRUE(openers.Open("DlgPexaEngineSettings", nullptr, camera.Context()));
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Update successful !", "Can not get Pexa Engine Config !" }));
}

} // namespace
