#pragma once

#include <cstddef>
#include <string>

// Splits a text at any of a set of delimiter characters; runs of delimiters yield no empty tokens.
class ZqvStrTok {
public:
    ZqvStrTok(std::string text, std::string delimiters);
    virtual ~ZqvStrTok() = default;

    // The next token, empty at the end.
    std::string NextToken();

private:
    std::string m_text;
    std::string m_delimiters;
    std::size_t m_cursor = 0;
};
