#pragma once

#include "console/session/UnitContext.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QWidget;

// The main window's command buttons: one line per button with what it runs (a library call, a file moved
// between the unit and the desktop, or another family's dialog), its question and its texts.
enum class CommandKind : uint8_t {
    Call, // one library call, then its success or failure text
    SaveFile, // the unit sends a file to a path the user picks
    OpenFile, // a file the user picks goes to the unit
    Dialog, // another family's dialog, through the program's openers
    AimingTool, // toggles the aiming overlay on the unit and on the infrared view
    VarnixXdPage, // the current camera's web page, when its video source allows it
    WebPage, // the unit's web page at the address being edited
    Window, // another family's modeless window, opened by the main window
};

struct MainWindowCommand {
    std::string_view button = {}; // the button's object name
    CommandKind kind = CommandKind::Call;
    bool (*call)(void* handle) = nullptr;
    bool (*fileCall)(void* handle, char* path) = nullptr;
    std::string_view dialog = {}; // the opener's name
    std::string_view check = {}; // an opener check that must answer yes once per run before the dialog opens
    std::string_view question = {}; // a Yes/No question before the call
    std::string_view succeeded = {};
    std::string_view failed = {};
    std::string_view fileName = {}; // in the program folder: the chooser's start
    std::string_view filter = {};
    std::string_view suffix = {}; // the save chooser's default suffix
    bool needsHandle = true;
};

namespace MainWindowCommands {

std::span<const MainWindowCommand> Table();
const MainWindowCommand* Find(std::string_view button);

// The web page port of a camera: 900 followed by index + 1; nothing when that is no port number.
std::optional<uint16_t> VarnixXdPort(int32_t cameraIndex);

} // namespace MainWindowCommands

// Runs the table's commands for one window. Every command needing a client handle does nothing without it.
class MainWindowCommandRunner {
public:
    struct Inputs {
        QWidget* parent = nullptr;
        UnitContext unit;
        QString addressText; // the address edit's current text
        std::string programFolder; // ends with a separator
        // Opens a modeless window by its maker's name.
        std::function<void(std::string_view window)> openWindow = {};
    };

    // A dialog or window command is there only when its dialog has an opener (and its check an answer) or
    // its window a maker.
    static bool Available(const MainWindowCommand& command);
    void Run(const MainWindowCommand& command, const Inputs& inputs);

    bool Aiming() const { return m_bAiming; }
    static QString AimingCaption(bool aiming);
    // Development mode has been confirmed for the rest of the run.
    static bool DevelopmentModeConfirmed();

private:
    void RunCall(const MainWindowCommand& command, const Inputs& inputs);
    void RunFile(const MainWindowCommand& command, const Inputs& inputs);
    void RunDialog(const MainWindowCommand& command, const Inputs& inputs);
    void RunVarnixXdPage(const Inputs& inputs);
    void RunWebPage(const Inputs& inputs);
    void Report(QWidget* parent, bool ok, const MainWindowCommand& command);

    bool m_bAiming = false;
};

// Enables each table button of the window that can run and connects it to the runner; `inputs` gives what
// a click works on; `aimingChanged` follows the aiming flag.
void WireMainWindowCommands(QWidget* window, MainWindowCommandRunner& runner,
    std::function<MainWindowCommandRunner::Inputs()> inputs, std::function<void(bool)> aimingChanged);
