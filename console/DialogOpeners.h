#pragma once

#include "console/session/UnitContext.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class QWidget;

// The dialogs that a window opens from another family's folder, by their class name. Each family
// registers the openers of its dialogs when the program starts (main.cpp), so the main window, the
// development-mode hub and the per-camera windows open each other's dialogs without depending on each
// other's folders. A window enables a button only when its dialog has an opener. Checks are the questions
// another family answers for a window, by name (the development-mode password prompts); position pickers
// answer with a place on a map (the map picker).
class DialogOpeners {
public:
    using Opener = std::function<void(QWidget* parent, const UnitContext& unit)>;

    // The program's openers.
    static DialogOpeners& Program();

    void Register(const std::string& dialog, Opener opener);
    bool Has(std::string_view dialog) const;
    // False when the dialog has no opener.
    bool Open(std::string_view dialog, QWidget* parent, const UnitContext& unit) const;

    // True for yes.
    using Check = std::function<bool(QWidget* parent)>;
    void RegisterCheck(const std::string& name, Check check);
    // False when nothing answers the name.
    bool Ask(std::string_view name, QWidget* parent) const;

    // A named place on a map. A position picker starts at it and, when the user takes a position, writes it
    // back and returns true.
    struct MapPosition {
        std::string name;
        double latitude = 0;
        double longitude = 0;
    };
    using PositionPicker = std::function<bool(QWidget* parent, MapPosition& position)>;
    void RegisterPositionPicker(const std::string& name, PositionPicker picker);
    bool HasPositionPicker(std::string_view name) const;
    // False when the user did not take a position or nothing answers the name.
    bool PickPosition(std::string_view name, QWidget* parent, MapPosition& position) const;

private:
    std::map<std::string, Opener, std::less<>> m_openers;
    std::map<std::string, Check, std::less<>> m_checks;
    std::map<std::string, PositionPicker, std::less<>> m_pickers;
};
