#pragma once

#include <string>
#include <string_view>

// Turns the output of one run, arriving in chunks, into valid UTF-8. A character split across two
// chunks is kept back until its rest arrives; a malformed sequence (stray continuation byte, overlong
// form, surrogate, value above U+10FFFF, truncated sequence) becomes U+FFFD. One decoder per run.
class Utf8ChunkDecoder {
public:
    // The complete characters of the bytes held back so far and chunk.
    std::string Decode(std::string_view chunk);
    // The end of the run: bytes still held back are a truncated sequence.
    std::string Finish();

private:
    std::string m_pending; // the start of an unfinished sequence, at most 3 bytes
};
