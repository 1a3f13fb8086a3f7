// The back-office settings dialog against the simulated unit: change tracking, sending, the connection test
// and the standalone file import, through its widgets.
#include "administration/services/CWebConfigDlg.h"
#include "administration/services/StandaloneConfig.h"
#include "console/controls/CFloatEdit.h"
#include "console/controls/CxSkinButton.h"
#include "console/DialogOpeners.h"
#include "sim/SimByteWriter.h"
#include "tests/administration/services/ServicesDialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Kind = ScriptedUiServices::Kind;

// Command numbers the dialog sends to the simulated unit: the settings write and the connection
// test. Tests look up or count requests by them.
constexpr int32_t kSetWebConfig = 4042;
constexpr int32_t kTestConnection = 4043;

// A fetched record with upload ticked, the starting state of most tests. Its sPassword and
// iSSLVersion let tests check that untouched values go back as fetched.
const std::string kUploading = "[WebConfig]\r\niNeedUploadToKovas=1\r\nsServerAddress=https://kovas.test/kovas\r\n"
                               "sUsername=Operator\r\nsPassword=Secret\r\nsAgency=North\r\n"
                               "iNeedUploadDataForQVZIndia=1\r\niSSLVersion=5\r\n";

class WebConfigDialog : public ServicesDialogTest {
protected:
    // The record is stored in the simulated unit before construction, because the dialog has
    // already fetched once the constructor returns. An empty record leaves whatever the unit
    // holds.
    std::unique_ptr<CWebConfigDlg> Open(const std::string& record = {})
    {
        if (!record.empty())
            SetRecord(UnitSimRecord::WebConfig, record);
        auto dialog = std::make_unique<CWebConfigDlg>(Unit());
        // A failed fetch only records a failure; the dialog is still shown and returned.
        EXPECT_TRUE(dialog->Fetched());
        dialog->show();
        return dialog;
    }
    bool ApplyEnabled(const QWidget* dialog) const { return Find<QPushButton>(dialog, "Apply")->isEnabled(); }
    // Reads one [WebConfig] key from the settings write that Sent returns; with no such request
    // the key is looked up in empty text.
    std::string SentValue(const char* key) { return Value(Sent(kSetWebConfig).value_or(""), "WebConfig", key); }

    // users: the [UserInfo] entries, Num first.
    std::string StandaloneFile(int32_t mode, const ZqvScramblerKey& key,
        const std::vector<std::pair<const char*, const char*>>& users
        = { { "Num", "2" }, { "User1", "ann;x" }, { "User2", "bob;y" } }) const
    {
        // Both name and value go through EncodeIniName, so mode-0 values here get no padding added
        // back and line breaks are not stripped.
        auto line = [&](const char* name, const std::string& value) {
            return EncodeIniName(name, mode, key) + "=" + EncodeIniName(value, mode, key) + "\r\n";
        };
        // Written into the fixture's folder; the returned path is queued as the user's file
        // choice.
        const std::string path = (folder / "standalone.ini").string();
        std::string userLines;
        for (const auto& [name, value] : users)
            userLines += line(name, value);
        // The stream is a temporary, so it flushes and closes at the end of this statement, before
        // the path is returned and the dialog reads the file.
        std::ofstream(path, std::ios::binary)
            << "[FileInfo]\r\nEncode=" << mode << "\r\n[" << EncodeIniName("ServerInfo", mode, key) << "]\r\n"
            << line("ServerIP", "https://site.test") << line("Website", "kovas") << line("Agency", "Site Agency") << "["
            << EncodeIniName("UserInfo", mode, key) << "]\r\n"
            << userLines << "[" << EncodeIniName("System", mode, key) << "]\r\n"
            << line("Sys1", "Lane 2");
        return path;
    }
};

TEST_F(WebConfigDialog, OpensWithoutUploadAndTickingFillsTheFields)
{
    auto dialog = Open();
    // Upload starts unticked, so the connection test is disabled and the address field is blank
    // although the record holds an address.
    EXPECT_FALSE(Find<QPushButton>(dialog.get(), "Test Connect")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Server Address")->text(), "");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Num Buffer")->text(), "0");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Time check Hotlist")->text(), "0");
    // Nothing has changed yet, so Apply is off.
    EXPECT_FALSE(ApplyEnabled(dialog.get()));
    EXPECT_EQ(Find<QPushButton>(dialog.get(), "Get GPS")->toolTip(), "Configure Geo Tag");

    // Hot-list edits without upload leave the record as fetched.
    Click(dialog.get(), "Enable Hotlist");
    Find<QLineEdit>(dialog.get(), "Time check Hotlist")->setText("5");
    Click(dialog.get(), "Apply");
    // With upload unticked the fetched values go back: the hot-list tick and the typed 5 are
    // dropped, and the time stays at the fetched 10000.
    EXPECT_EQ(SentValue("iEnableHotList"), "0");
    EXPECT_EQ(SentValue("iTimeCheckHotList"), "10000");
    EXPECT_EQ(SentValue("sServerAddress"), "https://127.0.0.1/kovas");

    // Ticking upload counts as a change and fills the fields from the record.
    Click(dialog.get(), "Upload to KOVAS");
    EXPECT_TRUE(ApplyEnabled(dialog.get()));
    EXPECT_TRUE(Find<QPushButton>(dialog.get(), "Test Connect")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Server Address")->text(), "https://127.0.0.1/kovas");
}

TEST_F(WebConfigDialog, OkWithoutChangesClosesWithoutSending)
{
    auto dialog = Open(kUploading);
    // A username differing only in case is not a change, so Apply stays off and OK closes without
    // any write.
    Find<QLineEdit>(dialog.get(), "Username")->setText("OPERATOR");
    EXPECT_FALSE(ApplyEnabled(dialog.get()));
    Click(dialog.get(), "OK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(Received(kSetWebConfig));
}

TEST_F(WebConfigDialog, APasswordChangedOnlyInCaseIsSent)
{
    auto dialog = Open(kUploading);
    // The password comparison is case-sensitive, unlike the username's; the write carries
    // untouched values such as iSSLVersion as fetched.
    Find<QLineEdit>(dialog.get(), "Password")->setText("secret");
    EXPECT_TRUE(ApplyEnabled(dialog.get()));
    Click(dialog.get(), "OK");
    EXPECT_EQ(SentValue("sPassword"), "secret");
    EXPECT_EQ(SentValue("iSSLVersion"), "5");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The unit's 8-bit texts show as Windows-1252 and go back with their own bytes while unchanged.
TEST_F(WebConfigDialog, EightBitTextsShowAsWindows1252AndGoBackUnchanged)
{
    auto dialog = Open("[WebConfig]\r\niNeedUploadToKovas=1\r\nsServerAddress=https://kovas.test/kovas\r\n"
                       "sUsername=Op\xE9rator\r\nsPassword=Secret\r\nsAgency=N\xF6rth\r\n");
    QLineEdit* agency = Find<QLineEdit>(dialog.get(), "Agency");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Username")->text(), QStringLiteral("Op") + QChar(0x00E9) + "rator");
    EXPECT_EQ(agency->text(), QStringLiteral("N") + QChar(0x00F6) + "rth");
    agency->setText("South");
    // Typing the shown text back must give the unit's original byte again, not another encoding of
    // the same character.
    agency->setText(QStringLiteral("N") + QChar(0x00F6) + "rth"); // back as it was shown
    // The password change is what makes OK send, so the other two texts are checked in a real
    // write.
    Find<QLineEdit>(dialog.get(), "Password")->setText("Secret-2");
    Click(dialog.get(), "OK");
    EXPECT_EQ(SentValue("sUsername"), "Op\xE9rator");
    EXPECT_EQ(SentValue("sAgency"), "N\xF6rth");
    EXPECT_EQ(SentValue("sPassword"), "Secret-2");
}

TEST_F(WebConfigDialog, AFailedSendKeepsTheDialogOpen)
{
    auto dialog = Open(kUploading);
    Find<QLineEdit>(dialog.get(), "Agency")->setText("South");
    // The main board refuses the write: one message, the dialog stays open and Apply stays on
    // because the change was not delivered.
    unit.SetRefused(SimBoard::Main, true);
    Click(dialog.get(), "OK");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Cannot send Web Config to camera" });
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ApplyEnabled(dialog.get()));
    unit.SetRefused(SimBoard::Main, false);
    // With the refusal lifted, the same OK sends and closes.
    Click(dialog.get(), "OK");
    EXPECT_EQ(SentValue("sAgency"), "South");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(WebConfigDialog, OkAfterAnEarlierApplyStaysOpenWhenTheFieldsAreRefused)
{
    auto dialog = Open(kUploading);
    // Counts every settings write the unit received, since SentValue reads only one request.
    auto sends = [this] {
        std::size_t count = 0;
        for (const SimRequest& request : unit.Requests())
            count += request.command == kSetWebConfig ? 1 : 0;
        return count;
    };
    Find<QLineEdit>(dialog.get(), "Agency")->setText("South");
    Click(dialog.get(), "Apply");
    EXPECT_EQ(SentValue("sAgency"), "South");

    Find<QLineEdit>(dialog.get(), "Agency")->setText("West");
    auto* latitude = Find<CFloatEdit>(dialog.get(), "Latitude");
    latitude->clear();
    QTest::keyClicks(latitude, "95");
    // Latitude 95 is refused before anything is sent, so the count stays at the earlier Apply
    // write and the dialog keeps the new agency.
    Click(dialog.get(), "OK");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Latitude must be between -90 and 90." });
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Agency")->text(), "West");

    latitude->clear();
    QTest::keyClicks(latitude, "45");
    Click(dialog.get(), "OK");
    // The second OK sends both the agency and the latitude, written with six decimals.
    EXPECT_EQ(sends(), 2u);
    EXPECT_EQ(SentValue("sAgency"), "West");
    EXPECT_EQ(SentValue("sGpsLatitude"), "45.000000");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(WebConfigDialog, CoordinatesAreCheckedAndWrittenWithAPointUnderADecimalCommaLocale)
{
    // Both the Qt default locale and the C numeric locale are switched to decimal-comma ones; if
    // neither name is installed, the C locale is left as it was.
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8" })
        if (std::setlocale(LC_NUMERIC, name))
            break;

    auto dialog = Open(kUploading);
    auto* latitude = Find<CFloatEdit>(dialog.get(), "Latitude");
    latitude->clear();
    QTest::keyClicks(latitude, "95");
    Click(dialog.get(), "Apply");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Latitude must be between -90 and 90." });
    EXPECT_FALSE(Received(kSetWebConfig));

    latitude->clear();
    QTest::keyClicks(latitude, "-33.5");
    auto* longitude = Find<CFloatEdit>(dialog.get(), "Longitude");
    longitude->clear();
    QTest::keyClicks(longitude, "151.2093");
    Click(dialog.get(), "Apply");
    // Written with a point and six decimals whatever the locale: 151.2093 becomes 151.209300.
    EXPECT_EQ(SentValue("sGpsLatitude"), "-33.500000");
    EXPECT_EQ(SentValue("sGpsLongitude"), "151.209300");

    // Both locales are process-wide, so they are put back before later tests run.
    std::setlocale(LC_NUMERIC, savedNumeric.c_str());
    QLocale::setDefault(savedLocale);
}

TEST_F(WebConfigDialog, TheMapButtonPicksThePositionOfTheCameraOnTheMap)
{
    std::vector<DialogOpeners::MapPosition> asked;
    std::optional<DialogOpeners::MapPosition> answer;
    // Stands in for the map dialog: it records the position it was handed, writes answer back when
    // one is set, and reports whether it did.
    DialogOpeners::Program().RegisterPositionPicker("CDlgGeoTag", [&](QWidget*, DialogOpeners::MapPosition& position) {
        asked.push_back(position);
        if (answer)
            position = *answer;
        return answer.has_value();
    });
    // The camera name and coordinates appended to the record are what the picker is handed.
    auto dialog = Open(kUploading + "sCameraName=Lane 2\r\nsGpsLatitude=47.5\r\nsGpsLongitude=8.25\r\n");
    auto* map = Find<CxSkinButton>(dialog.get(), "Get GPS");
    ASSERT_TRUE(map->isEnabled());
    EXPECT_EQ(map->size(), QSize(28, 28));
    std::filesystem::create_directories("/work/shots/services");
    dialog->grab().save("/work/shots/services/CWebConfigDlg-map-button.png");
    map->click(); // closed without a position
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, "Lane 2");
    EXPECT_DOUBLE_EQ(asked[0].latitude, 47.5);
    EXPECT_DOUBLE_EQ(asked[0].longitude, 8.25);
    // Closing the map without a position leaves the fields, so Apply stays off.
    EXPECT_FALSE(ApplyEnabled(dialog.get()));

    answer = DialogOpeners::MapPosition { "", -33.8567844, 151.2152967 };
    map->click();
    // The picked position is shown at six decimals: -33.8567844 becomes -33.856784 and 151.2152967
    // becomes 151.215297.
    EXPECT_EQ(Find<CFloatEdit>(dialog.get(), "Latitude")->text(), "-33.856784");
    EXPECT_TRUE(ApplyEnabled(dialog.get()));
    Click(dialog.get(), "Apply");
    EXPECT_EQ(SentValue("sGpsLatitude"), "-33.856784");
    EXPECT_EQ(SentValue("sGpsLongitude"), "151.215297");
    // The registration is process-wide, so a picker that always cancels is put back for later
    // tests.
    DialogOpeners::Program().RegisterPositionPicker("CDlgGeoTag", [](QWidget*, auto&) { return false; });
}

TEST_F(WebConfigDialog, QvzIndiaAsksBeforeTickingAndUntickingCounts)
{
    auto dialog = Open(kUploading);
    // The first click unticks the fetched tick without asking anything.
    Click(dialog.get(), "Upload Data for QVZ India");
    EXPECT_TRUE(ApplyEnabled(dialog.get()));
    // OK keeps the tick; Cancel (or Escape) takes it away again.
    ui.QueueAnswer(UiServices::Answer::Ok);
    Click(dialog.get(), "Upload Data for QVZ India");
    EXPECT_TRUE(Find<QCheckBox>(dialog.get(), "Upload Data for QVZ India")->isChecked());
    Click(dialog.get(), "Upload Data for QVZ India");
    ui.QueueAnswer(UiServices::Answer::Cancel);
    Click(dialog.get(), "Upload Data for QVZ India");
    const UiServices::Question caution { .text = "This feature use for KOVAS India and QVZ. Are you sure to enable it ?",
        .title = "Caution!",
        .buttons = UiServices::Buttons::OkCancel,
        .preselected = UiServices::Answer::Ok,
        .icon = UiServices::Icon::Information };
    // Both ticks asked the same question and the untick between them asked nothing, so two calls
    // in all.
    EXPECT_EQ(ui.Questions(), (std::vector<UiServices::Question> { caution, caution }));
    EXPECT_EQ(ui.Calls().size(), 2u);
    EXPECT_FALSE(Find<QCheckBox>(dialog.get(), "Upload Data for QVZ India")->isChecked());
    Click(dialog.get(), "OK");
    EXPECT_EQ(SentValue("iNeedUploadDataForQVZIndia"), "0");
}

TEST_F(WebConfigDialog, TestConnectShowsTheResult)
{
    auto dialog = Open(kUploading);
    QLineEdit* server = Find<QLineEdit>(dialog.get(), "Server Address");
    // An address without a web scheme is refused on the spot and no request reaches the unit.
    server->setText("kovas.test");
    Click(dialog.get(), "Test Connect");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Server address is invalid.");
    EXPECT_FALSE(Received(kTestConnection));

    // The scheme check ignores case.
    server->setText("HTTPS://kovas.test/api");
    Click(dialog.get(), "Test Connect");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "The operation completed successfully.");
    const std::optional<std::string> raw = Sent(kTestConnection);
    ASSERT_TRUE(raw);
    // The request is a fixed 2540-byte block that starts with the address and its terminating NUL.
    ASSERT_EQ(raw->size(), 2540u);
    EXPECT_EQ(raw->substr(0, 23), std::string("HTTPS://kovas.test/api\0", 23));

    // A reply whose first int32 is 5 gives the unknown-error text; a connection test never writes
    // the settings.
    unit.Script(SimBoard::Main, kTestConnection,
        SimHandlers::FixedReply(SimByteWriter().I32(5).Take(), SimPayload::Bytes(2540)));
    Click(dialog.get(), "Test Connect");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "The operation failed. Unknown error.");
    EXPECT_FALSE(Received(kSetWebConfig));
}

TEST_F(WebConfigDialog, FileIniImportsTheStandaloneValues)
{
    auto dialog = Open(kUploading);
    // The queued choice answers the file prompt; OnNextModal handles the name dialog that follows
    // because the file offers two names.
    ui.QueueChoice(QString::fromStdString(StandaloneFile(0, {})));
    OnNextModal([](QWidget* select) {
        EXPECT_EQ(select->windowTitle(), "Please Select Username.");
        auto* names = select->findChild<QComboBox*>();
        ASSERT_EQ(names->count(), 2);
        names->setCurrentIndex(1);
        static_cast<QDialog*>(select)->accept();
    });
    Click(dialog.get(), "File Ini");
    ASSERT_EQ(ui.Calls().size(), 1u);
    // The file prompt starts at the standalone file name in the program folder.
    EXPECT_EQ(ui.Calls()[0].path.toStdString(), g_strAppFolder + kStandaloneFileName);
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Server Address")->text(), "https://site.test/kovas");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Username")->text(), "bob");
    // Choosing a name from the file clears the password field; the file's password part is not
    // used.
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Password")->text(), "");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "System")->text(), "Lane 2");
    EXPECT_TRUE(ApplyEnabled(dialog.get()));
    Click(dialog.get(), "OK");
    // The agency is only checked in the write, where the imported value goes out.
    EXPECT_EQ(SentValue("sAgency"), "Site Agency");
    EXPECT_EQ(SentValue("sUsername"), "bob");
}

TEST_F(WebConfigDialog, FileIniAsksAmongTheUsersAcrossAGapInTheirNumbering)
{
    auto dialog = Open(kUploading);
    ui.QueueChoice(
        QString::fromStdString(StandaloneFile(0, {}, { { "Num", "5" }, { "User1", "ann;x" }, { "User5", "bob;y" } })));
    QStringList offered;
    OnNextModal([&offered](QWidget* select) {
        EXPECT_EQ(select->windowTitle(), "Please Select Username.");
        auto* names = select->findChild<QComboBox*>();
        for (int i = 0; i < names->count(); ++i)
            offered << names->itemText(i);
        names->setCurrentIndex(1);
        static_cast<QDialog*>(select)->accept();
    });
    Click(dialog.get(), "File Ini");
    EXPECT_EQ(offered, (QStringList { "ann", "bob" }));
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Username")->text(), "bob");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Password")->text(), "");
}

TEST_F(WebConfigDialog, FileIniOfMode1NeedsTheScramblerKeySetting)
{
    const ZqvScramblerKey key { "SiteStandalone16", 5 };
    auto dialog = Open(kUploading);
    ui.QueueChoice(QString::fromStdString(StandaloneFile(1, key)));
    Click(dialog.get(), "File Ini");
    // With no key setting the import stops with the reader's message and leaves the fields and
    // Apply as they were.
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList { "The file is encoded with the program's scrambler key, which is not set." });
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Server Address")->text(), "https://kovas.test/kovas");
    EXPECT_FALSE(ApplyEnabled(dialog.get()));

    // Puts the key into the program's settings file; the next import picks it up without reopening
    // the dialog.
    std::ofstream(folder / "Config.ini")
        << "[Standalone]\nScramblerKey=SiteStandalone16\nScramblerChecksumSubstitute=5\n";
    ui.QueueChoice(QString::fromStdString(StandaloneFile(1, key)));
    // Accepting without picking takes the first name, ann.
    OnNextModal([](QWidget* select) { static_cast<QDialog*>(select)->accept(); });
    Click(dialog.get(), "File Ini");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Server Address")->text(), "https://site.test/kovas");
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Username")->text(), "ann");
}

} // namespace
