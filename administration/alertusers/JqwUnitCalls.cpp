/*
 * Wraps the unit's user-list, permission-list and user-edit library calls for a session handle; a
 * null handle returns false without any call. Each reply is copied out of its library buffer as
 * text that ends at its first NUL.
 */
#include "administration/alertusers/JqwUnitCalls.h"

#include "console/session/LibraryBuffer.h"

#include <cstring>

namespace {

// The count includes the terminating NUL; the text ends at the first NUL within it.
std::string TextOf(const LibraryBuffer<char>& buffer)
{
    // A null buffer or a count of zero or less yields an empty text; strnlen keeps the read within
    // the count, so a count of 5 holding two letters and three NULs gives a two-letter text.
    if (buffer.Get() == nullptr || buffer.CountValue() <= 0)
        return {};
    return std::string(buffer.Get(), ::strnlen(buffer.Get(), static_cast<std::size_t>(buffer.CountValue())));
}

} // namespace

bool GetJqwUserListText(void* handle, std::string& text)
{
    // The outputs are cleared first, so they are empty whenever false is returned.
    text.clear();
    LibraryBuffer<char> buffer;
    if (handle == nullptr || !zqvOmbrelixClient_CtrlGetListJQWUser(handle, buffer.Out(), buffer.Count()))
        return false;
    text = TextOf(buffer);
    return true;
}

bool GetJqwPermissionTexts(void* handle, std::string& cameras, std::string& alarms)
{
    cameras.clear();
    alarms.clear();
    LibraryBuffer<char> cameraBuffer;
    LibraryBuffer<char> alarmBuffer;
    if (handle == nullptr
        || !zqvOmbrelixClient_CtrlGetPermissionList(
            handle, cameraBuffer.Out(), cameraBuffer.Count(), alarmBuffer.Out(), alarmBuffer.Count()))
        return false;
    cameras = TextOf(cameraBuffer);
    alarms = TextOf(alarmBuffer);
    return true;
}

bool EditJqwUser(void* handle, JqwUserAction action, std::string userText)
{
    // The enum's value (Add 0, Edit 1, Delete 2) is passed as the int the command takes; data() of
    // the local copy is NUL-terminated.
    return handle != nullptr
        && zqvOmbrelixClient_CtrlEditJQWUserInfo(handle, static_cast<int>(action), userText.data());
}
