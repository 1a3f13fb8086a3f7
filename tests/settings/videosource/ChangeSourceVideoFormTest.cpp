/*
 * Tests ChangeSourceVideoForm as plain data, without widgets. Filled gives a form that passes
 * Check, and each case breaks one or two fields, so the expected message shows which check comes
 * first. Show turns a tagVideoSource into form fields, Build writes them back over a working
 * record, and Differs compares that result with what was fetched.
 */
#include "settings/videosource/ChangeSourceVideoForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A video-server source with enable set makes profile and video required, so Filled supplies both.
ChangeSourceVideoForm Filled()
{
    ChangeSourceVideoForm form;
    form.address = "10.0.0.5";
    form.port = "554";
    form.cameraName = "Gate";
    form.sourceType = ChangeSourceVideoForm::kVideoServer;
    form.enable = true;
    form.profile = "day.ini";
    form.video = "Morning";
    return form;
}

TEST(ChangeSourceVideoForm, ChecksInTheDialogsOrder)
{
    struct Case {
        const char* what;
        void (*change)(ChangeSourceVideoForm&);
        const char* problem;
    };
    // When two fields are empty, the message names the one checked first: address, then port,
    // name, profile and video. Length limits count bytes and leave room for a terminator, so 1024
    // address bytes fail against 1023 and 63 password bytes pass. The camera-name case is 64 bytes
    // whatever characters they form, and it fails against 63.
    const Case cases[] = {
        { "complete", [](ChangeSourceVideoForm&) {}, "" },
        { "address before port",
            [](ChangeSourceVideoForm& f) {
                f.address.clear();
                f.port.clear();
            },
            "Please enter address for camera 1." },
        { "port before name",
            [](ChangeSourceVideoForm& f) {
                f.port.clear();
                f.cameraName.clear();
            },
            "Please enter port for camera 1." },
        { "name before profile",
            [](ChangeSourceVideoForm& f) {
                f.cameraName.clear();
                f.profile.clear();
            },
            "Please enter name for camera 1." },
        { "profile before video",
            [](ChangeSourceVideoForm& f) {
                f.profile.clear();
                f.video.clear();
            },
            "Please enter profile for cam 1." },
        { "video", [](ChangeSourceVideoForm& f) { f.video.clear(); }, "Please enter video file for cam 1." },
        { "profile and video are free when not enabled",
            [](ChangeSourceVideoForm& f) {
                f.enable = false;
                f.profile.clear();
                f.video.clear();
            },
            "" },
        { "profile and video are free for another source",
            [](ChangeSourceVideoForm& f) {
                f.sourceType = 6;
                f.profile.clear();
                f.video.clear();
            },
            "" },
        { "the address fills its field at most", [](ChangeSourceVideoForm& f) { f.address = std::string(1024, 'a'); },
            "Address is too long: at most 1023 bytes." },
        { "the camera name's width counts bytes",
            [](ChangeSourceVideoForm& f) { f.cameraName = std::string(32, '\xC3') + std::string(32, '\xA9'); },
            "Camera Name is too long: at most 63 bytes." },
        { "the password at its width", [](ChangeSourceVideoForm& f) { f.password = std::string(63, 'p'); }, "" },
        { "a video name over its width", [](ChangeSourceVideoForm& f) { f.video = std::string(128, 'v'); },
            "Video is too long: at most 127 bytes." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeSourceVideoForm form = Filled();
        c.change(form);
        // Every case starts from a fresh Filled form, so one case's change never leaks into the
        // next.
        EXPECT_EQ(form.Check(), c.problem);
    }
}

TEST(ChangeSourceVideoForm, BuildsTheEditedRecord)
{
    // The record the tests start from. Its address, port 80, type 3 and disabled state appear in
    // the form below.
    tagVideoSource working = ChangeSourceVideoForm::Defaults();
    working.iTrackingEngineID = 7;
    std::strcpy(working.sUsername, "admin");
    ChangeSourceVideoForm form = ChangeSourceVideoForm::Show(working);
    EXPECT_EQ(form.address, "192.168.2.23");
    EXPECT_EQ(form.port, "80");
    EXPECT_EQ(form.sourceType, 3);
    EXPECT_FALSE(form.enable);

    form.sourceType = 0; // no source type selected
    form.port = "80abc";
    form.userName = "";
    // Build keeps fields the form does not show, such as iTrackingEngineID 7, and stamps the given
    // camera number. An empty user name clears the field.
    tagVideoSource edited = form.Build(working, 2);
    EXPECT_EQ(edited.iSourceType, 0);
    EXPECT_EQ(edited.iPort, 80);
    EXPECT_EQ(edited.iCameraID, 2);
    EXPECT_EQ(edited.iTrackingEngineID, 7);
    EXPECT_STREQ(edited.sUsername, "");
    EXPECT_STREQ(edited.sCameraName, "Camera");
    form.port = "port";
    // A port with no leading digits becomes 0.
    EXPECT_EQ(form.Build(working, 2).iPort, 0);
}

TEST(ChangeSourceVideoForm, ComparesEveryShownFieldButNotTheCamera)
{
    const tagVideoSource working = ChangeSourceVideoForm::Defaults();
    const ChangeSourceVideoForm unchanged = ChangeSourceVideoForm::Show(working);
    // The record was built with camera 3, yet it matches the fetched one, so Differs ignores
    // iCameraID.
    EXPECT_FALSE(ChangeSourceVideoForm::Differs(unchanged.Build(working, 3), working));

    // A change to any one shown field is enough for Differs to report a difference. The name's
    // case counts, and so do the enable flag and the in/out choice.
    ChangeSourceVideoForm renamed = unchanged;
    renamed.cameraName = "camera";
    EXPECT_TRUE(ChangeSourceVideoForm::Differs(renamed.Build(working, 0), working));
    ChangeSourceVideoForm enabled = unchanged;
    enabled.enable = true;
    EXPECT_TRUE(ChangeSourceVideoForm::Differs(enabled.Build(working, 0), working));
    ChangeSourceVideoForm outward = unchanged;
    outward.inOut = 1;
    EXPECT_TRUE(ChangeSourceVideoForm::Differs(outward.Build(working, 0), working));

    // Bytes after a text's end do not count.
    tagVideoSource padded = working;
    padded.sVideoName[100] = 'x';
    EXPECT_FALSE(ChangeSourceVideoForm::Differs(padded, working));
}

} // namespace
