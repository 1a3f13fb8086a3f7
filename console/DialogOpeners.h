#pragma once

#include "console/session/UnitContext.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

// The dialogs that a window opens from another family's folder, by their class name. Each family
// registers the openers of its dialogs when the program starts (RegisterProgramDialogs), so the main
// window, the development-mode hub and the per-camera windows open each other's dialogs without depending
// on each other's folders. A window enables a button only when its dialog has an opener (and its check an
// answer). Checks are the questions another family answers for a window, by name (the development-mode
// password prompts); position pickers answer with a place on a map (the map picker).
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
    bool HasCheck(std::string_view name) const;
    // False when nothing answers the name.
    bool Ask(std::string_view name, QWidget* parent) const;

    // Dialogs whose OK the window acts on: true when the dialog ended with OK.
    using ResultOpener = std::function<bool(QWidget* parent, const UnitContext& unit)>;
    void RegisterWithResult(const std::string& dialog, ResultOpener opener);
    bool HasResult(std::string_view dialog) const;
    // False when the dialog has no such opener or did not end with OK.
    bool OpenForResult(std::string_view dialog, QWidget* parent, const UnitContext& unit) const;

    // Dialogs that edit a text their window holds (the window fetches and sends it): the edited text on OK,
    // nothing on cancel. The bytes pass unchanged both ways.
    using TextEditor = std::function<std::optional<std::string>(QWidget* parent, const std::string& text)>;
    void RegisterTextEditor(const std::string& dialog, TextEditor editor);
    bool HasTextEditor(std::string_view dialog) const;
    // Nothing when the dialog has no editor or was cancelled.
    std::optional<std::string> EditText(std::string_view dialog, QWidget* parent, const std::string& text) const;

    // Modeless windows (the per-camera windows): the maker creates the window as a top-level window and hands
    // it over. The window runs `closed` (queued) when the user closes it and leaves its end to the caller.
    using WindowMaker = std::function<std::unique_ptr<QWidget>(const UnitContext& unit, std::function<void()> closed)>;
    void RegisterWindow(const std::string& window, WindowMaker maker);
    bool HasWindow(std::string_view window) const;
    // Null when the window has no maker.
    std::unique_ptr<QWidget> MakeWindow(
        std::string_view window, const UnitContext& unit, std::function<void()> closed) const;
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
    // Functions by name.
    template <typename Function> class Named {
    public:
        void Set(const std::string& name, Function function) { m_functions[name] = std::move(function); }
        // Null when nothing has the name.
        const Function* Find(std::string_view name) const
        {
            const auto found = m_functions.find(name);
            return found == m_functions.end() ? nullptr : &found->second;
        }

    private:
        std::map<std::string, Function, std::less<>> m_functions;
    };

    Named<Opener> m_openers;
    Named<Check> m_checks;
    Named<ResultOpener> m_resultOpeners;
    Named<TextEditor> m_textEditors;
    Named<WindowMaker> m_windowMakers;
    Named<PositionPicker> m_pickers;
};
