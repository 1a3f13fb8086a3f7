#pragma once

#include "client/ClientSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

// Settings of the record tests. The scrambler key's table sums to 0, so the substitute byte takes part.
inline constexpr const char* kTestSettingsText = "[Camera]\n"
                                                 "LoginName=cam-login\n"
                                                 "Password=qopuv\n"
                                                 "[Servers]\n"
                                                 "WebConfig=https://kovas.test/kovas\n"
                                                 "Diagnostics=http://diagnostics.test:8888/vexl\n"
                                                 "AutoUpgrade=http://upgrade.test/ServicesUpgrade\n"
                                                 "[ObjectStorage]\n"
                                                 "ServerAddress=https://objects.test/bucket-a\n"
                                                 "BucketName=bucket-a\n"
                                                 "AccessKeyId=QZ3R8TMWPL5KXV2NB7HD\n"
                                                 "SecretAccessKey=pR2vXk8Lw0QbTz5MnY3cHs9JdF1gKe6Ua4Ri/T7o\n"
                                                 "[Scrambler]\n"
                                                 "Key=RecordTestKey085\n"
                                                 "ChecksumSubstitute=7\n";

// Test processes run in parallel: each writes its files into a folder of its own.
inline std::filesystem::path WriteTestFile(const std::string& name, std::string_view text)
{
    static const TempFolder folder;
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Points the library at the test settings.
class RecordTest : public testing::Test {
protected:
    void SetUp() override { UseClientSettingsFile(WriteTestFile("records-test-settings.ini", kTestSettingsText)); }
};

// Lines ended by CR LF, as the record writers produce them.
inline std::string CrLf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines)
        (text += line) += "\r\n";
    return text;
}

inline const uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}
inline int32_t Length(const std::string& text)
{
    return static_cast<int32_t>(text.size());
}

// Names parameterised instances after their case's name.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& c) const { return c.param.name; }
};
