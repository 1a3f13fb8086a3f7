/*
 * Holds a kind 1 or kind 3 firmware file in memory: the fixed 4228-byte header and every section
 * with its data. Load reads the header, takes the version from its magic, then reads as many
 * sections as the header's count states. Each section length is checked against the bytes left
 * before anything is allocated. Any failure returns the object to the defaults Reset writes, which
 * depend on the current version.
 */
#include "administration/update/ZqvFirmwareFileFormat.h"

#include "administration/update/UpdateFiles.h"
#include "foundation/ZqvLittleEndian.h"

#include <cstring>
#include <fstream>

namespace {

bool ReadFully(std::istream& in, void* data, std::size_t n)
{
    in.read(static_cast<char*>(data), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

} // namespace

// The application block that Reset places in the header at kAppInfoOffset.
const char* const ZqvFirmwareFileFormat::kDefaultAppInfo
    = "<DSP Application>\t\t\t<Application Name>BrindlecastDSP Poviq</Application Name>\t\t\t"
      "<Version>1.0.103008.1000</Version>\t\t\t<MAC Address>00,50,C2,6E,41,61</MAC Address>\t\t\t"
      "<CC Version>1.0.103008.1000</CC Version>\t\t</DSP Application>";

std::string_view FFFSection::NameText() const
{
    return { name.data(), strnlen(name.data(), name.size()) };
}

ZqvFirmwareFileFormat::ZqvFirmwareFileFormat()
{
    Reset();
}

void ZqvFirmwareFileFormat::Reset()
{
    m_sections.clear();
    // m_version picks the magic, so after a failed load the defaults follow the last version
    // recognized.
    const char* magic = m_version == 0 ? kMagicFirmware : kMagicVarnixSd;
    m_header.fill(0);
    std::memcpy(m_header.data(), magic, std::strlen(magic));
    std::memcpy(m_header.data() + kAppInfoOffset, kDefaultAppInfo, std::strlen(kDefaultAppInfo));
    le::PutI32(m_header.data() + kSectionCountOffset, 0);
}

bool ZqvFirmwareFileFormat::Load(const std::filesystem::path& path)
{
    Reset();
    std::ifstream in(path, std::ios::binary);
    return in && Load(in);
}

bool ZqvFirmwareFileFormat::Load(std::istream& in)
{
    Reset();
    const auto fail = [this] {
        Reset();
        return false;
    };
    if (!ReadFully(in, m_header.data(), kHeaderSize))
        return fail();
    const std::string_view magic(reinterpret_cast<const char*>(m_header.data()),
        strnlen(reinterpret_cast<const char*>(m_header.data()), kMagicSize));
    if (magic == kMagicFirmware)
        m_version = 0;
    else if (magic == kMagicVarnixSd)
        m_version = 1;
    else
        return fail();
    // A count of zero or less reads no sections, and the load still succeeds.
    const int32_t count = le::GetI32(m_header.data() + kSectionCountOffset);
    int64_t left = BytesLeft(in);
    if (left < 0)
        return fail();
    for (int32_t i = 0; i < count; ++i) {
        uint8_t head[FFFSection::kHeaderSize];
        // Each section header needs 1036 bytes still left in the stream.
        if (left < static_cast<int64_t>(sizeof head) || !ReadFully(in, head, sizeof head))
            return fail();
        left -= static_cast<int64_t>(sizeof head);
        auto section = std::make_unique<FFFSection>();
        section->type = le::GetI32(head);
        section->reserved = le::GetI32(head + 4);
        section->length = le::GetI32(head + 8);
        std::memcpy(section->name.data(), head + 12, FFFSection::kNameSize);
        // The length is checked against what the file still holds before anything is allocated.
        if (section->length < 0 || section->length > left)
            return fail();
        section->data.resize(static_cast<std::size_t>(section->length));
        if (!ReadFully(in, section->data.data(), section->data.size()))
            return fail();
        left -= section->length;
        m_sections.push_back(std::move(section));
    }
    return true;
}

std::string ZqvFirmwareFileFormat::HeaderText(std::size_t offset, std::size_t width) const
{
    const char* text = reinterpret_cast<const char*>(m_header.data() + offset);
    // The platform texts pass a width of 63, so the 64th byte is never part of the result, even
    // when it is not NUL.
    return { text, strnlen(text, width) };
}
