/*
 * Hands out tokens one at a time: each NextToken call skips leading delimiters, gathers characters
 * up to the next delimiter and leaves the cursor there, so "a,,b" split at "," yields "a", "b",
 * then "".
 */
#include "foundation/ZqvStrTok.h"

#include <utility>

ZqvStrTok::ZqvStrTok(std::string text, std::string delimiters)
    : m_text(std::move(text))
    , m_delimiters(std::move(delimiters))
{
}

std::string ZqvStrTok::NextToken()
{
    std::string token;
    // The text ends at its first 0 character.
    for (; m_cursor < m_text.size() && m_text[m_cursor] != '\0'; ++m_cursor) {
        const bool isDelimiter = m_delimiters.find(m_text[m_cursor]) != std::string::npos;
        if (!isDelimiter)
            token += m_text[m_cursor];
        else if (!token.empty())
            break;
    }
    return token;
}
