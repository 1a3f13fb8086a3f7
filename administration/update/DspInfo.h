#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One update target. The texts are NUL-terminated within their fields; an empty text or "Unknown"
// means "ask the unit".
struct DspInfo {
    char ip[16] = {};
    int32_t port = 0; // 3001 + camera index
    char appName[32] = {};
    char version[20] = {};
    char boardName[32] = {};
    char mac[20] = {}; // "%02X-%02X-%02X-%02X-%02X-%02X"
    int32_t boardClass = 2; // used when boardName is taken from here

    // Copies text into a field, cut to its width less one.
    template <std::size_t N> static void SetText(char (&field)[N], std::string_view text)
    {
        const std::size_t n = text.size() < N ? text.size() : N - 1;
        text.copy(field, n);
        field[n] = '\0';
    }
    // The field's text up to its NUL (never beyond the field).
    template <std::size_t N> static std::string Text(const char (&field)[N])
    {
        std::size_t n = 0;
        while (n < N && field[n] != '\0')
            ++n;
        return { field, n };
    }
};

// The owning, ordered list of update targets.
class ZqvDspInfoManager {
public:
    virtual ~ZqvDspInfoManager() = default;

    DspInfo& Add(const DspInfo& info)
    {
        m_items.push_back(std::make_unique<DspInfo>(info));
        return *m_items.back();
    }
    void Clear() { m_items.clear(); }
    std::size_t Count() const { return m_items.size(); }
    // Null for an index out of range.
    DspInfo* At(int32_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_items.size()
            ? m_items[static_cast<std::size_t>(index)].get()
            : nullptr;
    }

private:
    std::vector<std::unique_ptr<DspInfo>> m_items;
};

// Board classes: the kind of update file a board accepts (1 firmware, 2 engine, 3 VarnixSD firmware).
int BoardClassOf(std::string_view boardName);

// Six bytes as upper-case hexadecimal numbers without leading zeros, joined by "-" (0-50-C2-E-41-61).
std::string FormatMacAddress(const uint8_t (&mac)[6]);
// The reverse for "%02X-%02X-%02X-%02X-%02X-%02X" texts: six hexadecimal numbers of one or two digits
// joined by "-", nothing else; false otherwise.
bool ParseMacAddress(std::string_view text, uint8_t (&mac)[6]);
