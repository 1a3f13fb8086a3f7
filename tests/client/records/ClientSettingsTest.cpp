// The deployment settings file: the shipped values, missing files and keys, and where it is looked for.
#include "client/ClientSettings.h"
#include "client/records/ConfigRecordsIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <string_view>

namespace {

// substr clamps its count, so a text shorter than prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
// The size check must come first: text.size() - suffix.size() would otherwise wrap to a huge
// start, and substr throws std::out_of_range for a start past the end.
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

TEST(ClientSettings, ShippedFileHoldsTheDeploymentValues)
{
    // Only the shape of each server address is checked, meaning its scheme prefix and path suffix.
    // The storage address must also end in the bucket name.
    const ClientSettings settings = LoadClientSettings(SHIPPED_CLIENT_SETTINGS);
    EXPECT_FALSE(settings.cameraLoginName.empty());
    EXPECT_EQ(settings.cameraPassword, "qopuv");
    EXPECT_EQ(settings.objectStorageAccessKeyId, "QZ6E3IYYPM6YDN3DH5FM");
    EXPECT_EQ(settings.objectStorageSecretAccessKey, "pR2wAu2Yj5DhZz7OpZ9fRe9SjY1uJi0Ou2Im/S0b");
    EXPECT_EQ(settings.scramblerKey.key.size(), 16u);
    EXPECT_NE(settings.scramblerKey.checksumSubstitute, 0);

    EXPECT_TRUE(StartsWith(settings.webServerAddress, "https://")) << settings.webServerAddress;
    EXPECT_TRUE(EndsWith(settings.webServerAddress, "/kovas")) << settings.webServerAddress;
    EXPECT_TRUE(StartsWith(settings.diagnosticsServerAddress, "http://")) << settings.diagnosticsServerAddress;
    EXPECT_TRUE(EndsWith(settings.diagnosticsServerAddress, ":8888/vexl")) << settings.diagnosticsServerAddress;
    EXPECT_TRUE(StartsWith(settings.upgradeServerAddress, "http://")) << settings.upgradeServerAddress;
    EXPECT_TRUE(EndsWith(settings.upgradeServerAddress, "/ServicesUpgrade")) << settings.upgradeServerAddress;
    EXPECT_FALSE(settings.objectStorageBucketName.empty());
    EXPECT_TRUE(StartsWith(settings.objectStorageServerAddress, "https://"));
    EXPECT_TRUE(EndsWith(settings.objectStorageServerAddress, "/" + settings.objectStorageBucketName));
}

TEST(ClientSettings, MissingFileOrKeysLeaveValuesEmpty)
{
    // A file that does not exist is not an error; every field just stays empty.
    const ClientSettings none = LoadClientSettings(std::filesystem::path(testing::TempDir()) / "no-such-file.ini");
    EXPECT_TRUE(none.cameraLoginName.empty());
    EXPECT_TRUE(none.scramblerKey.key.empty());

    const ClientSettings partial = LoadClientSettings(
        WriteTestFile("records-partial.ini", "[Scrambler]\nKey=abc\nChecksumSubstitute=256\n[Camera]\nPassword=pw\n"));
    EXPECT_EQ(partial.cameraPassword, "pw");
    EXPECT_TRUE(partial.cameraLoginName.empty());
    EXPECT_TRUE(partial.webServerAddress.empty());
    // Keys are taken one by one: Key is kept even though ChecksumSubstitute=256 does not fit a
    // byte and is left 0.
    EXPECT_EQ(partial.scramblerKey.key, "abc");
    EXPECT_EQ(partial.scramblerKey.checksumSubstitute, 0) << "not a byte";
}

TEST(ClientSettings, LongValuesAreCutToTheirFields)
{
    // UseClientSettingsFile changes the file InitVideoSource takes its camera login from. A
    // 100-character LoginName is cut to 63 characters plus the terminating null, and the absent
    // Password gives an empty string.
    UseClientSettingsFile(WriteTestFile("records-long.ini", "[Camera]\nLoginName=" + std::string(100, 'n') + "\n"));
    tagVideoSource record;
    InitVideoSource(record);
    EXPECT_EQ(std::string(record.sUsername), std::string(63, 'n'));
    EXPECT_STREQ(record.sPassword, "");
}

TEST(ClientSettings, FileIsLookedForBesideTheModuleHoldingTheLibraryCode)
{
    // These tests link the library's code into their own program.
    const auto program = std::filesystem::canonical("/proc/self/exe");
    // With the library code linked into the test program, that module is /proc/self/exe on Linux.
    // weakly_canonical resolves the path even though the .ini need not exist there.
    EXPECT_EQ(std::filesystem::weakly_canonical(DefaultClientSettingsPath()),
        program.parent_path() / "PelmarondClient64.ini");
}

} // namespace
