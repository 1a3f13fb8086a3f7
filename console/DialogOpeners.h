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
// other's folders. A window enables a button only when its dialog has an opener.
class DialogOpeners {
public:
    using Opener = std::function<void(QWidget* parent, const UnitContext& unit)>;

    // The program's openers.
    static DialogOpeners& Program();

    void Register(const std::string& dialog, Opener opener);
    bool Has(std::string_view dialog) const;
    // False when the dialog has no opener.
    bool Open(std::string_view dialog, QWidget* parent, const UnitContext& unit) const;

private:
    std::map<std::string, Opener, std::less<>> m_openers;
};
