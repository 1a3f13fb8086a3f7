// Any bytes as a camera-setting document. A text that imports writes a document that imports again to the
// same records and the same text, so escaping and reading agree for everything the reader accepts.
#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZqvCameraSettingManager first;
    if (!first.ImportFromMemory(reinterpret_cast<const char*>(data), size))
        return 0;
    std::string text;
    first.ExportToMemory(text);
    ZqvCameraSettingManager second;
    if (!second.ImportFromMemory(text.data(), text.size()))
        std::abort();
    std::string again;
    second.ExportToMemory(again);
    if (again != text || second.m_iMinTimeSwitchCameraALS != first.m_iMinTimeSwitchCameraALS
        || second.m_arrCameraSettingALS.size() != first.m_arrCameraSettingALS.size())
        std::abort();
    return 0;
}
