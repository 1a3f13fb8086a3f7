// Any bytes as a user-list import file, as the unit's user list and as its permission names: every user
// taken whole must survive its compact form unchanged, the list text must parse again to the same value,
// and a permission dialog left as it opened must give back the user's own permissions.
#include "administration/alertusers/JqwPermissionsForm.h"
#include "administration/alertusers/JqwUserFiles.h"
#include "administration/alertusers/JqwUserForm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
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

std::set<std::string> Folded(const std::vector<std::string>& names)
{
    std::set<std::string> folded;
    for (std::string name : names) {
        std::transform(name.begin(), name.end(), name.begin(),
            [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        folded.insert(name);
    }
    return folded;
}

void CheckUnchangedPermissions(const JQWUserInfo& user, const JqwUserForm& names)
{
    const JqwPermissionsForm form(user, names.CameraNames(), names.AlarmNames());
    JQWUserInfo back;
    if (!form.Apply(back).empty())
        std::abort();
    const std::set<int32_t> cameras(user.m_vecPerCam.begin(), user.m_vecPerCam.end());
    if (std::set<int32_t>(back.m_vecPerCam.begin(), back.m_vecPerCam.end()) != cameras)
        std::abort();
    if (Folded(back.m_vecPerAlarmType) != Folded(user.m_vecPerAlarmType))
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

    JqwUserForm names(JqwUserList {});
    const auto messages = names.ReadPermissionNames(true, bytes, bytes);
    if (names.NamesRead() != messages.empty())
        std::abort();
    for (const JQWUserInfo& user : file.users)
        CheckUnchangedPermissions(user, names);
    return 0;
}
