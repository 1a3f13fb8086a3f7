/*
 * Converts between the tagVideoSource record and the dialog's text fields. Show turns a record
 * into texts, Check finds the first problem in the edited texts, Build writes them onto a copy of
 * the working record, and Differs decides whether that copy is sent. The record's fixed-size text
 * fields are read and written through RecordText with each field's sizeof, so the record's layout
 * bounds every length.
 */
#include "settings/videosource/ChangeSourceVideoForm.h"

#include "foundation/NumberText.h"
#include "foundation/RecordText.h"

using RecordText::Get;
using RecordText::Same;
using RecordText::Set;

const std::array<ChangeSourceVideoForm::Choice, 10>& ChangeSourceVideoForm::SourceTypes()
{
    // The list shows the types in this order; the combos select by value, not by position.
    static const std::array<Choice, 10> types { { { "Video Server", 2 }, { "VarnixHD camera", 8 }, { "RTSP Stream", 6 },
        { "HTTP Stream", 5 }, { "VarnixXD camera", 9 }, { "VarnixSD Camera", 10 }, { "Local Video Folder", 11 },
        { "ONVIF Camera", 7 }, { "Morrowgate2TX System", 12 }, { "Q7T camera", 13 } } };
    return types;
}

const std::array<ChangeSourceVideoForm::Choice, 2>& ChangeSourceVideoForm::InOutChoices()
{
    static const std::array<Choice, 2> choices { { { "Front car is in", 0 }, { "Front car is out", 1 } } };
    return choices;
}

tagVideoSource ChangeSourceVideoForm::Defaults()
{
    // Starts zeroed, so every field not set here is 0 or empty.
    tagVideoSource r {};
    r.iSourceType = 3;
    Set(r.sIPAddress, sizeof r.sIPAddress, "192.168.2.23");
    r.iPort = 80;
    Set(r.sCameraName, sizeof r.sCameraName, "Camera");
    r.iTrackingEngineID = -1;
    return r;
}

ChangeSourceVideoForm ChangeSourceVideoForm::Show(const tagVideoSource& r)
{
    ChangeSourceVideoForm form;
    form.address = Get(r.sIPAddress, sizeof r.sIPAddress);
    form.port = FormatInt(r.iPort);
    form.userName = Get(r.sUsername, sizeof r.sUsername);
    form.password = Get(r.sPassword, sizeof r.sPassword);
    form.cameraName = Get(r.sCameraName, sizeof r.sCameraName);
    form.profile = Get(r.sProfileName, sizeof r.sProfileName);
    form.video = Get(r.sVideoName, sizeof r.sVideoName);
    form.sourceType = r.iSourceType;
    form.inOut = r.iInOutConfig;
    // Only exactly 1 counts as enabled; any other value shows the box unchecked.
    form.enable = r.iEnable == 1;
    return form;
}

std::string ChangeSourceVideoForm::Check() const
{
    using namespace ChangeSourceVideoTexts;
    // Required fields are checked in this order, and the message for the first empty one is
    // returned.
    if (address.empty())
        return kEnterAddress;
    if (port.empty())
        return kEnterPort;
    if (cameraName.empty())
        return kEnterName;
    // Profile and video are required only when the profile boxes take input.
    if (ProfileEnabled(enable, sourceType)) {
        if (profile.empty())
            return kEnterProfile;
        if (video.empty())
            return kEnterVideo;
    }
    // Used only for the sizeof of its text fields, which give the width each text must fit.
    const tagVideoSource r {};
    const struct {
        const std::string& text;
        const char* what;
        std::size_t width;
    } texts[] = {
        { address, "Address", sizeof r.sIPAddress },
        { userName, "UserName", sizeof r.sUsername },
        { password, "Password", sizeof r.sPassword },
        { profile, "Profile", sizeof r.sProfileName },
        { video, "Video", sizeof r.sVideoName },
        { cameraName, "Camera Name", sizeof r.sCameraName },
    };
    // The first text in this list that does not fit its field decides the message.
    for (const auto& t : texts) {
        if (!RecordText::Fits(t.text, t.width))
            return RecordText::TooLong(t.what, t.width);
    }
    return {};
}

tagVideoSource ChangeSourceVideoForm::Build(const tagVideoSource& working, int32_t cameraIndex) const
{
    // Starting from the working record keeps the fields the form does not hold, such as
    // iTrackingEngineID.
    tagVideoSource r = working;
    Set(r.sIPAddress, sizeof r.sIPAddress, address);
    // The port text becomes a number only here, through ParseLeadingInt.
    r.iPort = ParseLeadingInt(port);
    Set(r.sCameraName, sizeof r.sCameraName, cameraName);
    Set(r.sProfileName, sizeof r.sProfileName, profile);
    Set(r.sVideoName, sizeof r.sVideoName, video);
    Set(r.sUsername, sizeof r.sUsername, userName);
    Set(r.sPassword, sizeof r.sPassword, password);
    r.iSourceType = sourceType;
    r.iInOutConfig = inOut;
    r.iEnable = enable ? 1 : 0;
    r.iCameraID = cameraIndex;
    return r;
}

bool ChangeSourceVideoForm::Differs(const tagVideoSource& a, const tagVideoSource& b)
{
    // iCameraID is left out, so a record that differs only in the camera that Build assigned is
    // not sent.
    return !Same(a.sCameraName, b.sCameraName, sizeof a.sCameraName) || a.iEnable != b.iEnable
        || a.iSourceType != b.iSourceType || !Same(a.sIPAddress, b.sIPAddress, sizeof a.sIPAddress)
        || a.iPort != b.iPort || !Same(a.sUsername, b.sUsername, sizeof a.sUsername)
        || !Same(a.sPassword, b.sPassword, sizeof a.sPassword) || a.iTrackingEngineID != b.iTrackingEngineID
        || !Same(a.sProfileName, b.sProfileName, sizeof a.sProfileName)
        || !Same(a.sVideoName, b.sVideoName, sizeof a.sVideoName) || a.iInOutConfig != b.iInOutConfig;
}
