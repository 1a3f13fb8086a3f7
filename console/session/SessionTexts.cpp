/*
 * Builds the texts shown to the user from the library's status structs. Addresses are written with
 * FormatIpv4 and numbers with std::to_string.
 */
#include "console/session/SessionTexts.h"

#include "foundation/Ipv4Text.h"

namespace SessionTexts {

std::string SessionQuestion(const tagRealtimeStatus& status)
{
    std::string text;
    if (status.uClientVideoStream != 0)
        text = "Have existed connection : ClientVideoStream = " + FormatIpv4(status.uClientVideoStream);
    if (status.uClientPlateStream != 0) {
        const std::string plate = FormatIpv4(status.uClientPlateStream);
        if (text.empty())
            text = "Have existed connection : ClientPlateStream = " + plate + ".";
        else
            text += ", ClientPlateStream = " + plate + ".\n";
        text += "\nCamera Framerate = " + std::to_string(status.iCameraFramerate) + "\n";
        text += "\nEngine Framerate = " + std::to_string(status.iEngineFramerate) + "\n";
        text += "\nCamera Status = " + std::to_string(status.iCameraStatus) + "\n";
    } else if (!text.empty()) {
        text += '.';
    }
    return text;
}

std::string ConnectFailed(const std::string& address)
{
    return "Connect to IP " + address + " fail.";
}

std::string StatusLine(const std::optional<tagVarnixSDStatus>& status)
{
    // No value means the poll failed, and the line says so instead of showing rates.
    if (!status)
        return "Last get status: Can not get status.";
    return "Last get status: Camera frame rate = " + std::to_string(status->iCameraFramerate)
        + ", Engine frame rate = " + std::to_string(status->iEngineFramerate);
}

} // namespace SessionTexts
