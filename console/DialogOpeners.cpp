#include "console/DialogOpeners.h"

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

void DialogOpeners::RegisterPositionPicker(const std::string& name, PositionPicker picker)
{
    m_pickers[name] = std::move(picker);
}

bool DialogOpeners::HasPositionPicker(std::string_view name) const
{
    return m_pickers.find(name) != m_pickers.end();
}

bool DialogOpeners::PickPosition(std::string_view name, QWidget* parent, MapPosition& position) const
{
    const auto picker = m_pickers.find(name);
    return picker != m_pickers.end() && picker->second(parent, position);
}
