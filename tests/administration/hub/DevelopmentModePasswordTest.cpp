/*
 * Tests the development-mode password hash and the login check of the PuTTY dialog. MakeHash
 * produces "pbkdf2-sha256$", the iteration count, a 32-character field, '$' and a 64-character
 * field; Matches accepts only that exact form and the exact password. SetFromInput hashes the
 * first input line into the config file, leaving the other keys, and StoredHash reads the hash
 * back. PuttyLoginProblem returns the first problem found in the login form, or an empty string.
 */
#include "administration/hub/DevelopmentModePassword.h"
#include "administration/hub/PuttyLoginForm.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace Password = DevelopmentModePassword;

// A low count keeps the tests fast. The count is written into the hash, so Matches can recompute
// with the same count.
constexpr uint32_t kFewIterations = 1000;

TEST(DevelopmentModePasswordTest, HashMatchesOnlyTheExactPassword)
{
    const std::string hash = Password::MakeHash("Secret-42", kFewIterations);
    ASSERT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u) << hash;
    EXPECT_EQ(hash.size(), std::string("pbkdf2-sha256$1000$").size() + 32 + 1 + 64);
    EXPECT_EQ(hash.find("Secret"), std::string::npos);
    EXPECT_TRUE(Password::Matches(hash, "Secret-42"));
    for (const char* wrong : { "secret-42", "SECRET-42", "Secret-4", "Secret-42 ", "" })
        EXPECT_FALSE(Password::Matches(hash, wrong)) << wrong;
    // Each call draws a new salt, so the same password gives a different hash.
    EXPECT_NE(Password::MakeHash("Secret-42", kFewIterations), hash) << "the salt is fresh each time";
}

TEST(DevelopmentModePasswordTest, MalformedOrUnsetHashesMatchNothing)
{
    const std::string hash = Password::MakeHash("pw", kFewIterations);
    // Index just past the last '$', the start of the final field.
    const std::size_t keyStart = hash.rfind('$') + 1;
    // 19 is the length of "pbkdf2-sha256$1000$", so substr(19) reuses the salt and key under
    // another header. The list covers a wrong scheme, a zero or oversized count, a non-numeric
    // count, a shortened or lengthened key, "zz" inside the key, and a trailing '$'.
    const std::string malformed[] = {
        "",
        "pw",
        "sha1$1000$" + hash.substr(19),
        "pbkdf2-sha256$0$" + hash.substr(19),
        "pbkdf2-sha256$99999999999$" + hash.substr(19),
        "pbkdf2-sha256$1000x$" + hash.substr(19),
        hash.substr(0, hash.size() - 2),
        hash + "00",
        hash.substr(0, keyStart) + "zz" + hash.substr(keyStart + 2),
        hash + "$",
    };
    for (const std::string& stored : malformed)
        EXPECT_FALSE(Password::Matches(stored, "pw")) << stored;
}

TEST(DevelopmentModePasswordTest, TheOptionStoresOnlyTheHashOfTheFirstInputLine)
{
    TempFolder folder;
    const auto config = folder / "Config.ini";
    TempFolder::WriteFile(config, "[Main]\r\nIP=127.0.0.1\r\n");
    std::istringstream in("Open Sesame\r\nnext line\n");
    std::ostringstream err;
    // Returns 0 on success. The "\r" of the first line is dropped, since the hash matches "Open
    // Sesame", and the second line is ignored.
    EXPECT_EQ(Password::SetFromInput(in, config, err, kFewIterations), 0);
    const std::string written = TempFolder::ReadFile(config);
    EXPECT_EQ(written.find("Sesame"), std::string::npos);
    EXPECT_NE(written.find("IP=127.0.0.1"), std::string::npos);
    EXPECT_TRUE(Password::Matches(Password::StoredHash(config), "Open Sesame"));

    std::istringstream empty("\n");
    // An empty first line returns 1 and leaves the stored hash as it was.
    EXPECT_EQ(Password::SetFromInput(empty, config, err, kFewIterations), 1);
    EXPECT_TRUE(Password::Matches(Password::StoredHash(config), "Open Sesame"));
    // A missing file yields an empty hash, which the next file's tests show unlocks nothing.
    EXPECT_EQ(Password::StoredHash(folder / "missing.ini"), "");
}

TEST(PuttyLoginFormTest, ChecksInOrderAndConfirmationIgnoresCase)
{
    struct Case {
        const char* user;
        const char* password;
        const char* confirm;
        const char* problem;
    };
    // Checks run in order, and the first one that fails gives the message: user name, then
    // password, then confirmation present, then confirmation equal ignoring case, so "pASS"
    // confirms "Pass".
    const Case cases[] = {
        { "", "", "", "Please enter user name." },
        { "root", "", "x", "Please enter password." },
        { "root", "Pass", "", "Please enter confirm password." },
        { "root", "Pass", "Pas", "Confirm password incorrect." },
        { "root", "Pass", "Pasx", "Confirm password incorrect." },
        { "root", "Pass", "pASS", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PuttyLoginProblem(c.user, c.password, c.confirm), c.problem) << c.confirm;
}

} // namespace
