// Any bytes as an update file, through the three readers: the kind probe, the firmware reader, the engine
// reader into a small buffer and the application-information search. Nothing they accept may break the
// lengths they promise.
#include "administration/update/UpdateFiles.h"
#include "administration/update/ZqvFirmwareFileFormat.h"
#include "administration/update/ZqvReadAppInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each reader gets its own stream over a shared copy, so one reader's read position never
    // affects the next.
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::istringstream kindIn(bytes);
    const int kind = GetUpdateFileKind(kindIn);
    // The kind probe must return a value inside the UpdateFileNone to UpdateFileVarnixSd range.
    if (kind < UpdateFileNone || kind > UpdateFileVarnixSd)
        std::abort();

    std::istringstream firmwareIn(bytes);
    ZqvFirmwareFileFormat firmware;
    std::size_t total = 0;
    // Each loaded section's data must match its stated length. The file header plus every section
    // header and its data must fit within the input, so no section claims bytes that are not
    // there.
    if (firmware.Load(firmwareIn)) {
        for (const auto& section : firmware.Sections()) {
            if (section->length < 0 || section->data.size() != static_cast<std::size_t>(section->length))
                std::abort();
            total += FFFSection::kHeaderSize + section->data.size();
        }
        if (ZqvFirmwareFileFormat::kHeaderSize + total > size)
            std::abort();
    } else if (!firmware.Sections().empty()) {
        // A failed load must leave no sections behind.
        std::abort();
    }

    // A fixed MAC and a 4096-byte buffer are used. A successful engine read must give at least one
    // MAC record's worth of bytes, stay within the buffer, and be no more than ten bytes longer
    // than the input.
    static const uint8_t mac[6] = { 1, 2, 3, 4, 5, 6 };
    std::vector<uint8_t> buffer(4096);
    int32_t length = -1;
    std::istringstream engineIn(bytes);
    if (ReadEngineFile(engineIn, mac, buffer, length)
        && (length < EngineFile::kMacRecordSize || static_cast<std::size_t>(length) > buffer.size()
            || static_cast<std::size_t>(length) > size + 10))
        std::abort();

    std::istringstream infoIn(bytes);
    ZqvReadAppInfo info;
    // A successful information search must keep the block, name and version within their maxima.
    if (info.Read(infoIn)
        && (info.Block().size() > ZqvReadAppInfo::kMaxBlock || info.Name().size() > ZqvReadAppInfo::kMaxName
            || info.Version().size() > ZqvReadAppInfo::kMaxVersion))
        std::abort();
    return 0;
}
