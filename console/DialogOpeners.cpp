/*
 * Implements the name-keyed registries behind the program's dialog openers. Each kind of function
 * lives in its own map, so one name can be registered under several kinds without conflict.
 * Registering a name again replaces the earlier function, and lookups take a string_view through
 * the map's transparent comparator. Every call a window makes falls back to false, nothing or null
 * when no function has the name.
 */
#include "console/DialogOpeners.h"

#include <QWidget>

// A function-local static, so it is built on the first call and the same registry is used by every
// family that registers into it or opens from it.
DialogOpeners& DialogOpeners::Program()
{
    static DialogOpeners openers;
    return openers;
}

// Set assigns through the map's operator[], so a second registration under the same name replaces
// the first.
void DialogOpeners::Register(const std::string& dialog, Opener opener)
{
    m_openers.Set(dialog, std::move(opener));
}

bool DialogOpeners::Has(std::string_view dialog) const
{
    return m_openers.Find(dialog) != nullptr;
}

// True only means an opener was found and run; it says nothing about how the dialog ended.
bool DialogOpeners::Open(std::string_view dialog, QWidget* parent, const UnitContext& unit) const
{
    const Opener* opener = m_openers.Find(dialog);
    if (opener == nullptr)
        return false;
    (*opener)(parent, unit);
    return true;
}

void DialogOpeners::RegisterCheck(const std::string& name, Check check)
{
    m_checks.Set(name, std::move(check));
}

bool DialogOpeners::HasCheck(std::string_view name) const
{
    return m_checks.Find(name) != nullptr;
}

// A missing check counts as no, so a window that gates on it does nothing.
bool DialogOpeners::Ask(std::string_view name, QWidget* parent) const
{
    const Check* check = m_checks.Find(name);
    return check != nullptr && (*check)(parent);
}

void DialogOpeners::RegisterWithResult(const std::string& dialog, ResultOpener opener)
{
    m_resultOpeners.Set(dialog, std::move(opener));
}

bool DialogOpeners::HasResult(std::string_view dialog) const
{
    return m_resultOpeners.Find(dialog) != nullptr;
}

// False both when no result opener has the name and when the opener reports that the dialog did
// not end with OK.
bool DialogOpeners::OpenForResult(std::string_view dialog, QWidget* parent, const UnitContext& unit) const
{
    const ResultOpener* opener = m_resultOpeners.Find(dialog);
    return opener != nullptr && (*opener)(parent, unit);
}

void DialogOpeners::RegisterTextEditor(const std::string& dialog, TextEditor editor)
{
    m_textEditors.Set(dialog, std::move(editor));
}

bool DialogOpeners::HasTextEditor(std::string_view dialog) const
{
    return m_textEditors.Find(dialog) != nullptr;
}

// Passes the editor's own result through, so a cancel and a missing editor both give nothing.
std::optional<std::string> DialogOpeners::EditText(
    std::string_view dialog, QWidget* parent, const std::string& text) const
{
    const TextEditor* editor = m_textEditors.Find(dialog);
    if (editor == nullptr)
        return std::nullopt;
    return (*editor)(parent, text);
}

void DialogOpeners::RegisterWindow(const std::string& window, WindowMaker maker)
{
    m_windowMakers.Set(window, std::move(maker));
}

bool DialogOpeners::HasWindow(std::string_view window) const
{
    return m_windowMakers.Find(window) != nullptr;
}

// The closed callback is moved into the maker, which hands it to the window it creates; the caller
// owns the returned window.
std::unique_ptr<QWidget> DialogOpeners::MakeWindow(
    std::string_view window, const UnitContext& unit, std::function<void()> closed) const
{
    const WindowMaker* maker = m_windowMakers.Find(window);
    if (maker == nullptr)
        return nullptr;
    return (*maker)(unit, std::move(closed));
}

void DialogOpeners::RegisterPositionPicker(const std::string& name, PositionPicker picker)
{
    m_pickers.Set(name, std::move(picker));
}

bool DialogOpeners::HasPositionPicker(std::string_view name) const
{
    return m_pickers.Find(name) != nullptr;
}

// The position is changed only by the picker, so on false the caller's value is left as the picker
// left it.
bool DialogOpeners::PickPosition(std::string_view name, QWidget* parent, MapPosition& position) const
{
    const PositionPicker* picker = m_pickers.Find(name);
    return picker != nullptr && (*picker)(parent, position);
}
