/*
 * Extracts the application block from an update file and reads its elements. Read streams the file
 * through FindBlock, which looks for the opening tag in 64 KiB pieces, then reads only up to the
 * block limit to find the closing tag. ReadBlock picks out the name, version, MAC and CC version,
 * cutting each to its field width. It sets the valid flag only when every required element is
 * present.
 */
#include "administration/update/ZqvReadAppInfo.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kBlockOpen = "<DSP Application>";
constexpr std::string_view kBlockClose = "</DSP Application>";

// Reads the next piece of the file with every zero byte made a blank, so the search runs across the
// header's fixed fields; empty at the end.
std::string NextPiece(std::istream& in, std::size_t size)
{
    std::string piece(size, '\0');
    in.read(piece.data(), static_cast<std::streamsize>(size));
    // The string shrinks to what was actually read, so it is empty only when nothing more could be
    // read.
    piece.resize(static_cast<std::size_t>(in.gcount()));
    std::replace(piece.begin(), piece.end(), '\0', ' ');
    return piece;
}

// Finds the block with a window that never holds more than a piece and the tags' overlap (before the
// opening tag) or the block's limit (after it).
std::optional<std::string> FindBlock(std::istream& in)
{
    std::string window;
    for (;;) {
        std::string piece = NextPiece(in, ZqvReadAppInfo::kSearchPiece);
        if (piece.empty())
            return std::nullopt;
        window += piece;
        const std::size_t open = window.find(kBlockOpen);
        if (open != std::string::npos) {
            // The window now starts right after the tag, holding whatever part of the block has
            // already been read.
            window.erase(0, open + kBlockOpen.size());
            break;
        }
        // Keeping the last 16 characters, one fewer than the 17 of the opening tag, finds a tag
        // split across two pieces without finding a whole tag twice.
        if (window.size() >= kBlockOpen.size())
            window.erase(0, window.size() - (kBlockOpen.size() - 1));
    }
    // 10239 block characters plus the 18 of the closing tag gives 10257.
    const std::size_t limit = ZqvReadAppInfo::kMaxBlock + kBlockClose.size();
    for (;;) {
        const std::size_t close = window.find(kBlockClose);
        if (close != std::string::npos) {
            if (close > ZqvReadAppInfo::kMaxBlock)
                return std::nullopt;
            window.resize(close);
            return window;
        }
        if (window.size() >= limit)
            return std::nullopt;
        // Only what is missing up to the limit is read, so the window never grows beyond it.
        std::string piece = NextPiece(in, limit - window.size());
        if (piece.empty())
            return std::nullopt;
        window += piece;
    }
}

// The text between the first opening tag and the first closing tag after it.
std::optional<std::string_view> Element(std::string_view block, std::string_view tag)
{
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t start = block.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t valueStart = start + open.size();
    // "<Version>" never matches inside "<CC Version>", because the leading "<" is part of the
    // searched text.
    const std::size_t end = block.find(close, valueStart);
    if (end == std::string_view::npos)
        return std::nullopt;
    return block.substr(valueStart, end - valueStart);
}

std::string Cut(std::string_view text, std::size_t width)
{
    return std::string(text.substr(0, width));
}

} // namespace

bool ParseMacNumbers(std::string_view text, uint8_t (&mac)[6])
{
    uint8_t bytes[6] = {};
    int count = 0;
    std::size_t at = 0;
    while (count < 6) {
        at = text.find_first_not_of(" \t,", at);
        if (at == std::string_view::npos)
            return false;
        // find_first_of gives npos for the last number; min turns that into the text's end.
        const std::size_t end = std::min(text.find_first_of(" \t,", at), text.size());
        const std::string_view piece = text.substr(at, end - at);
        unsigned long long value = 0;
        const auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value, 16);
        // The whole piece must be hexadecimal digits. from_chars takes no "0x" prefix, so "0x41"
        // fails.
        if (error != std::errc() || stop != piece.data() + piece.size())
            return false;
        // Only the low byte is kept: "1FF" gives 0xFF. Numbers after the sixth are ignored.
        bytes[count++] = static_cast<uint8_t>(value & 0xFF);
        at = end;
    }
    std::memcpy(mac, bytes, sizeof bytes);
    return true;
}

void ZqvReadAppInfo::Clear()
{
    m_valid = 0;
    m_block.clear();
    m_name.clear();
    m_version.clear();
    m_ccVersion.clear();
    m_mac[0] = 0;
}

bool ZqvReadAppInfo::Read(const std::filesystem::path& path)
{
    Clear();
    std::ifstream in(path, std::ios::binary);
    return in && Read(in);
}

bool ZqvReadAppInfo::Read(std::istream& in)
{
    Clear();
    std::optional<std::string> block = FindBlock(in);
    return block && ReadBlock(*block);
}

bool ZqvReadAppInfo::ReadBlock(std::string_view block)
{
    Clear();
    if (block.size() > kMaxBlock)
        return false;
    // The block text is kept even when the element checks below fail; Valid() then stays false.
    m_block = block;
    const auto name = Element(m_block, "Application Name");
    const auto version = Element(m_block, "Version");
    const auto mac = Element(m_block, "MAC Address");
    if (!name || !version || !mac || mac->size() > kMaxMacText || !ParseMacNumbers(*mac, m_mac))
        return false;
    // Longer values are cut to their fields.
    m_name = Cut(*name, kMaxName);
    m_version = Cut(*version, kMaxVersion);
    const auto cc = Element(m_block, "CC Version");
    // A missing CC Version is no error; it takes kUnknownCcVersion.
    m_ccVersion = cc ? Cut(*cc, kMaxVersion) : kUnknownCcVersion;
    m_valid = 1;
    return true;
}
