#include "console/DialogOpeners.h"

#include <QWidget>

DialogOpeners& DialogOpeners::Program()
{
    static DialogOpeners openers;
    return openers;
}

void DialogOpeners::Register(const std::string& dialog, Opener opener)
{
    m_openers[dialog] = std::move(opener);
}

bool DialogOpeners::Has(std::string_view dialog) const
{
    return m_openers.find(dialog) != m_openers.end();
}

bool DialogOpeners::Open(std::string_view dialog, QWidget* parent, const UnitContext& unit) const
{
    const auto opener = m_openers.find(dialog);
    if (opener == m_openers.end())
        return false;
    opener->second(parent, unit);
    return true;
}

void DialogOpeners::RegisterCheck(const std::string& name, Check check)
{
    m_checks[name] = std::move(check);
}

bool DialogOpeners::Ask(std::string_view name, QWidget* parent) const
{
    const auto check = m_checks.find(name);
    return check != m_checks.end() && check->second(parent);
}

void DialogOpeners::RegisterWithResult(const std::string& dialog, ResultOpener opener)
{
    m_resultOpeners[dialog] = std::move(opener);
}

bool DialogOpeners::HasResult(std::string_view dialog) const
{
    return m_resultOpeners.find(dialog) != m_resultOpeners.end();
}

bool DialogOpeners::OpenForResult(std::string_view dialog, QWidget* parent, const UnitContext& unit) const
{
    const auto opener = m_resultOpeners.find(dialog);
    return opener != m_resultOpeners.end() && opener->second(parent, unit);
}

void DialogOpeners::RegisterTextEditor(const std::string& dialog, TextEditor editor)
{
    m_textEditors[dialog] = std::move(editor);
}

bool DialogOpeners::HasTextEditor(std::string_view dialog) const
{
    return m_textEditors.find(dialog) != m_textEditors.end();
}

std::optional<std::string> DialogOpeners::EditText(
    std::string_view dialog, QWidget* parent, const std::string& text) const
{
    const auto editor = m_textEditors.find(dialog);
    if (editor == m_textEditors.end())
        return std::nullopt;
    return editor->second(parent, text);
}

void DialogOpeners::RegisterWindow(const std::string& window, WindowMaker maker)
{
    m_windowMakers[window] = std::move(maker);
}

bool DialogOpeners::HasWindow(std::string_view window) const
{
    return m_windowMakers.find(window) != m_windowMakers.end();
}

std::unique_ptr<QWidget> DialogOpeners::MakeWindow(
    std::string_view window, const UnitContext& unit, std::function<void()> closed) const
{
    const auto maker = m_windowMakers.find(window);
    if (maker == m_windowMakers.end())
        return nullptr;
    return maker->second(unit, std::move(closed));
}
