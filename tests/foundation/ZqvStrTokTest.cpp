#include "foundation/ZqvStrTok.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TokenCase {
    const char* name;
    std::string text;
    std::string delimiters;
    std::vector<std::string> tokens;
    friend std::ostream& operator<<(std::ostream& out, const TokenCase& c) { return out << c.name; }
};

class StrTokCases : public ::testing::TestWithParam<TokenCase> { };

TEST_P(StrTokCases, YieldsTokensThenEmpty)
{
    ZqvStrTok tokenizer(GetParam().text, GetParam().delimiters);
    std::vector<std::string> tokens;
    for (std::string token = tokenizer.NextToken(); !token.empty(); token = tokenizer.NextToken())
        tokens.push_back(token);
    EXPECT_EQ(tokens, GetParam().tokens);
    EXPECT_EQ(tokenizer.NextToken(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, StrTokCases,
    ::testing::Values(TokenCase { "DelimitersAtBothEndsAndDoubled", ",ab,,cd,", ",", { "ab", "cd" } },
        TokenCase { "AnyOfSeveralDelimiters", "a b\tc;;d", " \t;", { "a", "b", "c", "d" } },
        TokenCase { "TokensAreNotTrimmed", " a , b ", ",", { " a ", " b " } },
        TokenCase { "LastTokenRunsToTheEnd", "key=value", "=", { "key", "value" } },
        TokenCase { "EmptyDelimiterSetGivesWholeText", "a,b c", "", { "a,b c" } },
        TokenCase { "OnlyDelimiters", ",,,", ",", {} }, TokenCase { "EmptyText", "", ",", {} },
        TokenCase { "ZeroCharacterEndsText", std::string("ab,c\0d,e", 8), ",", { "ab", "c" } },
        TokenCase { "HighBytes", "\xc3\xa4|\xff", "|", { "\xc3\xa4", "\xff" } }),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
