// Any bytes as a user-list import file and as the unit's user list: every user taken whole must survive
// its compact form unchanged, and the list text must parse again to the same value.
#include "administration/alertusers/JqwUserFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckRoundTrip(const JQWUserInfo& user)
{
    std::string text;
    if (!user.ExportToString(text))
        return; // text members that are not UTF-8
    JQWUserInfo back;
    if (!back.Import(nlohmann::json::parse(text)))
        std::abort();
    std::string again;
    if (!back.ExportToString(again) || again != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxJqwUserFileBytes)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const JqwImportFile file = ReadJqwImportFile(bytes);
    if (file.accepted == !file.error.empty())
        std::abort();
    for (const JQWUserInfo& user : file.users)
        CheckRoundTrip(user);

    const JqwUserList list = ReadJqwUserList(bytes);
    if (list.parsed && nlohmann::json::parse(list.listText) != nlohmann::json::parse(bytes))
        std::abort();
    for (const JqwUserEntry& entry : list.users)
        if (entry.whole)
            CheckRoundTrip(entry.user);
    return 0;
}
