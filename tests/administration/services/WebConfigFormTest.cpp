// The back-office settings: change tracking, taking the fields over, the standalone import and the test texts.
#include "administration/services/WebConfigForm.h"
#include "administration/services/FieldText.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesSettings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a fetched record: defaults from InitWebConfig with one server address, then credentials,
// coordinates, SSL version and three ticks, so tests can see which values the form shows and which
// it keeps.
tagWebConfig Fetched(bool upload)
{
    tagWebConfig record;
    InitWebConfig(record, ServicesSettings { {}, "https://kovas.test/kovas", "", "", "" });
    record.iNeedUploadToKovas = upload ? 1 : 0;
    SetFieldText(record.sUsername, "Operator");
    SetFieldText(record.sPassword, "Secret");
    SetFieldText(record.sGpsLongitude, "105.804817");
    SetFieldText(record.sGpsLatitude, "21.028511");
    record.iSSLVersion = 5;
    record.iSeparateImageToAmazonS3 = 1;
    record.iNeedUploadDataForQVZIndia = 1;
    return record;
}

TEST(WebConfigForm, OpensEmptyWithoutUploadAndFillsWhenTicked)
{
    // With upload off the form shows blank texts and zero numbers instead of the record's; the SSL
    // choice still shows, while the S3 tick stays off although the record has 1.
    WebConfigForm form(Fetched(false));
    EXPECT_EQ(form.Fields().serverAddress, "");
    EXPECT_EQ(form.Fields().username, "");
    EXPECT_EQ(form.Fields().bufferCount, "0");
    EXPECT_EQ(form.Fields().timeCheckHotList, "0");
    EXPECT_DOUBLE_EQ(form.Fields().latitude, 0.0);
    EXPECT_FALSE(form.Fields().hotList);
    EXPECT_EQ(form.Fields().sslVersion, 5);
    EXPECT_FALSE(form.Fields().separateImageToAmazonS3);
    EXPECT_FALSE(form.Changed());
    // Ticking upload fills the fields from the record and counts as a change.
    form.ClickUploadToKovas(true);
    EXPECT_TRUE(form.Changed());
    EXPECT_EQ(form.Fields().serverAddress, "https://kovas.test/kovas");
    EXPECT_DOUBLE_EQ(form.Fields().longitude, 105.804817);
    // The upload targets keep what the fields held.
    EXPECT_FALSE(form.Fields().separateImageToAmazonS3);
}

TEST(WebConfigForm, ChangeTracking)
{
    struct Case {
        const char* name;
        void (*edit)(WebConfigForm&);
        bool changed;
    };
    // Each case starts from a fresh form, judged against the fetched record. "0100" is no change,
    // so the buffer number is compared by value; setting the longitude to its fetched value still
    // counts as changed.
    const std::vector<Case> cases = {
        { "user name case only", [](WebConfigForm& f) { f.EditText(WebText::Username, "OPERATOR"); }, false },
        { "user name", [](WebConfigForm& f) { f.EditText(WebText::Username, "Operator2"); }, true },
        { "password case only", [](WebConfigForm& f) { f.EditText(WebText::Password, "secret"); }, true },
        { "same buffer number", [](WebConfigForm& f) { f.EditNumber(WebNumber::BufferCount, "0100"); }, false },
        { "other buffer number", [](WebConfigForm& f) { f.EditNumber(WebNumber::BufferCount, "101"); }, true },
        { "longitude", [](WebConfigForm& f) { f.EditLongitude(105.804817); }, true },
        { "ticking the S3 box again", [](WebConfigForm& f) { f.Tick(WebTick::SeparateImageToAmazonS3, true); }, false },
        { "unticking QVZ India", [](WebConfigForm& f) { f.Tick(WebTick::QvzIndia, false); }, true },
        { "ticking QVZ India again", [](WebConfigForm& f) { f.Tick(WebTick::QvzIndia, true); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebConfigForm form(Fetched(true));
        c.edit(form);
        EXPECT_EQ(form.Changed(), c.changed);
    }
}

TEST(WebConfigForm, QmdAndAmazonS3ExcludeEachOther)
{
    WebConfigForm form(Fetched(true));
    ASSERT_TRUE(form.Fields().separateImageToAmazonS3);
    // Ticking one image target unticks the other.
    form.Tick(WebTick::SeparateImageToQmd, true);
    EXPECT_TRUE(form.Fields().separateImageToQmd);
    EXPECT_FALSE(form.Fields().separateImageToAmazonS3);
    form.Tick(WebTick::SeparateImageToAmazonS3, true);
    EXPECT_FALSE(form.Fields().separateImageToQmd);
}

TEST(WebConfigForm, WithoutUploadTheRecordKeepsItsValues)
{
    const tagWebConfig fetched = Fetched(false);
    WebConfigForm form(fetched);
    form.Tick(WebTick::HotList, true);
    form.EditNumber(WebNumber::TimeCheckHotList, "5");
    // Without upload TakeFieldsOver accepts and leaves the record byte for byte as fetched,
    // hot-list edits included.
    EXPECT_EQ(form.TakeFieldsOver(), "");
    EXPECT_EQ(std::memcmp(&form.Record(), &fetched, sizeof fetched), 0);
}

TEST(WebConfigForm, TakesCoordinatesWithinRangeWithoutTheLocale)
{
    // A locale with a decimal comma, where one is installed.
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // The returned name is copied before setlocale is called again; a null result falls back to
    // "C".
    const std::string saved = previous ? previous : "C";
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8" })
        if (std::setlocale(LC_NUMERIC, name))
            break;
    struct Case {
        double longitude;
        double latitude;
        std::string message;
    };
    // Bounds are inclusive: 180 and -90 pass, while just past 180, 90.5 and 1e300 each give their
    // range message.
    const std::vector<Case> cases = {
        { 180.0, -90.0, "" },
        { -180.0000001, 0.0, "Longitude must be between -180 and 180." },
        { 0.0, 90.5, "Latitude must be between -90 and 90." },
        { 1e300, 0.0, "Longitude must be between -180 and 180." },
    };
    for (const Case& c : cases) {
        WebConfigForm form(Fetched(true));
        form.EditLongitude(c.longitude);
        form.EditLatitude(c.latitude);
        EXPECT_EQ(form.TakeFieldsOver(), c.message);
    }
    WebConfigForm form(Fetched(true));
    form.EditLongitude(-12.5);
    form.EditLatitude(45.1234564);
    EXPECT_EQ(form.TakeFieldsOver(), "");
    // Six decimals with a point whatever the locale: 45.1234564 is written as 45.123456.
    EXPECT_EQ(FieldText(form.Record().sGpsLongitude), "-12.500000");
    EXPECT_EQ(FieldText(form.Record().sGpsLatitude), "45.123456");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(WebConfigForm, NumbersMustFit)
{
    WebConfigForm form(Fetched(true));
    // 2147483648 is one past the int32 maximum; the maximum itself is taken once the agency fits.
    form.EditNumber(WebNumber::BufferCount, "2147483648");
    EXPECT_EQ(form.TakeFieldsOver(), "Num Buffer is out of range.");
    form.EditNumber(WebNumber::BufferCount, "2147483647");
    form.EditText(WebText::Agency, std::string(128, 'a'));
    // Texts are checked against their field size: 128 characters fail, and one fitting value lets
    // the whole record be taken over.
    EXPECT_EQ(form.TakeFieldsOver(), "Agency is longer than 127 characters.");
    form.EditText(WebText::Agency, "a");
    EXPECT_EQ(form.TakeFieldsOver(), "");
    EXPECT_EQ(form.Record().iTotalBufferQueue, 2147483647);
}

TEST(WebConfigForm, ImportsStandaloneValues)
{
    StandaloneValues values;
    values.serverAddress = "https://s.test/kovas";
    values.agency = "Agency A";
    values.systemName = "Sys";
    values.separateImageToAmazonS3 = 0;
    values.offeredNames = { "ann", "bob" };
    values.distinctNames = 2;

    WebConfigForm chosen(Fetched(true));
    // A chosen name replaces the username and clears the password, and the record gets the name,
    // address, agency, system and S3 flag at once.
    chosen.ImportStandalone(values, std::string("bob"));
    EXPECT_EQ(chosen.Fields().username, "bob");
    EXPECT_EQ(chosen.Fields().password, "");
    EXPECT_EQ(FieldText(chosen.Record().sUsername), "bob");
    EXPECT_EQ(FieldText(chosen.Record().sServerAddress), "https://s.test/kovas");
    EXPECT_EQ(FieldText(chosen.Record().sAgency), "Agency A");
    EXPECT_EQ(FieldText(chosen.Record().sSystemName), "Sys");
    EXPECT_FALSE(chosen.Fields().separateImageToAmazonS3);
    EXPECT_EQ(chosen.Record().iSeparateImageToAmazonS3, 0);
    EXPECT_TRUE(chosen.Changed());

    WebConfigForm cancelled(Fetched(true));
    // With two distinct names and no choice, the credentials stay as fetched.
    cancelled.ImportStandalone(values, std::nullopt);
    EXPECT_EQ(cancelled.Fields().username, "Operator");
    EXPECT_EQ(cancelled.Fields().password, "Secret");

    values.offeredNames = { "ann", "ann" };
    values.distinctNames = 1;
    values.separateImageToAmazonS3 = 1;
    WebConfigForm single(Fetched(true));
    single.Tick(WebTick::SeparateImageToQmd, true);
    // With one distinct name that name is used without a choice and the password is kept; S3 is
    // set from the file while QMD stays, so both ticks end up on.
    single.ImportStandalone(values, std::nullopt);
    EXPECT_EQ(single.Fields().username, "ann");
    EXPECT_EQ(single.Fields().password, "Secret");
    // The QMD tick is not touched.
    EXPECT_TRUE(single.Fields().separateImageToQmd);
    EXPECT_TRUE(single.Fields().separateImageToAmazonS3);
}

TEST(WebConfigForm, TestConnectTexts)
{
    // A code with no text of its own, such as -1, shares the unknown-error text of 5.
    const std::vector<std::pair<int32_t, std::string>> results = {
        { 0, "The operation completed successfully." },
        { 2, "The operation failed. Invalid User / password." },
        { 3, "The operation failed. Invalid System." },
        { 4, "The operation failed. Invalid Agency." },
        { 5, "The operation failed. Unknown error." },
        { 6, "The operation failed. The server returned invalid data." },
        { 7, "The operation failed. Connection from camera to the server is not established." },
        { -1, "The operation failed. Unknown error." },
    };
    for (const auto& [result, text] : results)
        EXPECT_EQ(WebConfigForm::TestResultMessage(result), text) << result;
    // The scheme check ignores case and leading spaces and needs "://" after http or https.
    for (const char* address : { "https://kovas.test", "HTTP://KOVAS.TEST/x", " http://k" })
        EXPECT_TRUE(WebConfigForm::IsWebSchemeAddress(address)) << address;
    for (const char* address : { "kovas.test", "ftp://kovas.test", "https:/kovas", "" })
        EXPECT_FALSE(WebConfigForm::IsWebSchemeAddress(address)) << address;
}

} // namespace
