/*
 * Holds the fixed list of camera-control buttons and the lookups that pick, for each window kind,
 * a button's caption, its opener name and whether it appears. The table is a constexpr array with
 * static storage, so the span from Table and the pointers from Find stay valid for the whole run.
 * Each per-kind lookup takes the Q7T text only when the window is Q7T and that text is set, and
 * falls back to the shared text otherwise.
 */
#include "settings/camerawindows/CameraControlsTable.h"

#include <array>

namespace {

using K = CameraControlKind;

// Builds a plain dialog entry that is shown from the start and in both kinds; the Q7T texts stay
// empty and both flags stay false.
constexpr CameraControl Open(std::string_view button, std::string_view caption, std::string_view dialog)
{
    return { .button = button, .caption = caption, .kind = K::Dialog, .dialog = dialog };
}
constexpr CameraControl Development(std::string_view button, std::string_view caption, std::string_view dialog)
{
    return { .button = button, .caption = caption, .kind = K::Dialog, .dialog = dialog, .development = true };
}

// Seventeen entries in display order. Three are VarnixHD-only, so a Q7T window keeps fourteen. Six
// are development buttons.
constexpr std::array kControls {
    CameraControl { .button = "buttonResetCamera", .caption = "Reset Camera", .kind = K::ResetBoard },
    Open("buttonCaptureVideo", "Capture Video", "CCaptureVideoDlg"),
    Open("buttonChangeCameraIp", "Change Camera IP", "CIPConfigCamera"),
    CameraControl { .button = "buttonUpgradeFw",
        .caption = "Upgrade FW VarnixHD",
        .captionQ7T = "Upgrade FW Q7T/Q7W",
        .kind = K::Dialog,
        .dialog = "CUpdateConfig" },
    CameraControl { .button = "buttonGetCameraVersion", .caption = "Get Camera Version", .kind = K::Version },
    CameraControl { .button = "buttonGetLogCamera", .caption = "GetLog Camera", .kind = K::GetLog },
    Open("buttonGetHealthCamera", "Get Health Camera", "CHealthInforDlg.Camera"),
    Open("buttonSensorSettings", "Sensor Settings", "CBrakmorSensorSettingDlg"),
    CameraControl {
        .button = "buttonRotateView", .caption = "Rotate View 180", .kind = K::Rotate, .varnixHDOnly = true },
    CameraControl { .button = "buttonRtspStream",
        .caption = "RTSP Stream Settings",
        .kind = K::Dialog,
        .dialog = "DlgRTSPStream",
        .varnixHDOnly = true },
    CameraControl { .button = "buttonDevelopmentMode", .caption = "Development Mode", .kind = K::DevelopmentMode },
    Development("buttonMcuCommands", "MCU Commands", "CDlgLightSensorCommand"),
    Development("buttonUpgradeMcu", "Upgrade MCU Firmware", "CDlgUpgradeLightSensorFW"),
    Development("buttonSerialNumber", "Serial Number", "CSerialNumber"),
    CameraControl { .button = "buttonCameraSettings",
        .caption = "Camera Settings",
        .kind = K::Dialog,
        .dialog = "CDlgCameraSetting",
        .dialogQ7T = "DlgCameraModeConfiguration",
        .development = true },
    Development("buttonUserParam", "User Param", "CDlgUserParamInitFile"),
    CameraControl { .button = "buttonColorLensShading",
        .caption = "Color Lens Shading",
        .kind = K::Dialog,
        .dialog = "CDlgColorLensShading",
        .development = true,
        .varnixHDOnly = true },
};

} // namespace

namespace CameraControls {

std::span<const CameraControl> Table()
{
    return kControls;
}

// A linear search by object name; the first match wins, and an unknown name gives nullptr.
const CameraControl* Find(std::string_view button)
{
    for (const CameraControl& control : kControls) {
        if (control.button == button)
            return &control;
    }
    return nullptr;
}

std::string_view Caption(const CameraControl& control, CameraWindowKind kind)
{
    // Example: buttonUpgradeFw reads "Upgrade FW Q7T/Q7W" in a Q7T window and "Upgrade FW
    // VarnixHD" in a VarnixHD window, while buttonCaptureVideo, with no Q7T caption, reads
    // "Capture Video" in both.
    return kind == CameraWindowKind::Q7T && !control.captionQ7T.empty() ? control.captionQ7T : control.caption;
}

std::string_view Dialog(const CameraControl& control, CameraWindowKind kind)
{
    // buttonCameraSettings opens DlgCameraModeConfiguration in a Q7T window and CDlgCameraSetting
    // otherwise; entries that are not dialogs give an empty name.
    return kind == CameraWindowKind::Q7T && !control.dialogQ7T.empty() ? control.dialogQ7T : control.dialog;
}

bool InWindow(const CameraControl& control, CameraWindowKind kind)
{
    return kind == CameraWindowKind::VarnixHD || !control.varnixHDOnly;
}

std::string_view WindowCaption(CameraWindowKind kind)
{
    // Any kind other than VarnixHD gets the Q7T text, and DevelopmentCheck follows the same rule.
    return kind == CameraWindowKind::VarnixHD ? "VarnixHD Camera Controls" : "Q7T Camera Controls";
}

std::string_view DevelopmentCheck(CameraWindowKind kind)
{
    return kind == CameraWindowKind::VarnixHD ? "DevelopmentMode.VarnixHD" : "DevelopmentMode.Q7T";
}

} // namespace CameraControls
