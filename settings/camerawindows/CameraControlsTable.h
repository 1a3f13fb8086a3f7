#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The buttons of the two per-camera control windows: one line per button with what it runs and in which
// window kind it is shown.
enum class CameraWindowKind : uint8_t { VarnixHD, Q7T };

enum class CameraControlKind : uint8_t {
    ResetBoard, // one library call; only its failure is reported
    Version, // the board's version text in a message
    GetLog, // the board's log archive into a file the user picks
    Dialog, // another family's dialog, through the program's openers
    Rotate, // both sensors turned by 180 degrees
    DevelopmentMode, // the kind's password prompt, then the development buttons
};

struct CameraControl {
    std::string_view button = {}; // the button's object name
    std::string_view caption = {};
    std::string_view captionQ7T = {}; // empty: the caption
    CameraControlKind kind = CameraControlKind::Dialog;
    std::string_view dialog = {}; // the opener's name
    std::string_view dialogQ7T = {}; // empty: the dialog
    bool development = false; // hidden until development mode is unlocked in the window
    bool varnixHDOnly = false;
};

namespace CameraControls {

std::span<const CameraControl> Table();
const CameraControl* Find(std::string_view button);

std::string_view Caption(const CameraControl& control, CameraWindowKind kind);
std::string_view Dialog(const CameraControl& control, CameraWindowKind kind);
bool InWindow(const CameraControl& control, CameraWindowKind kind);
// The window's caption and the name of its development-mode check.
std::string_view WindowCaption(CameraWindowKind kind);
std::string_view DevelopmentCheck(CameraWindowKind kind);

} // namespace CameraControls
