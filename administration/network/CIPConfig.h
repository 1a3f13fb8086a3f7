#pragma once

#include "administration/network/IPConfigForm.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CIPConfig;
}

// "Change IP": the addresses of the unit's wired adapters, edited in the opener's network record and sent
// to the unit as its INI text.
class CIPConfig : public QDialog {
    Q_OBJECT
public:
    CIPConfig(const UnitContext& unit, ZqvNetworkManager& manager, QWidget* parent = nullptr);
    ~CIPConfig() override;

private:
    void ShowSelected();
    void ShowFields(const IPConfigFields& fields);
    IPConfigFields Typed() const;
    void EnableEdits();
    void OnChanged();
    void OnApply();
    void OnWriteToBroad();

    UnitContext m_unit;
    IPConfigForm m_form;
    std::unique_ptr<Ui::CIPConfig> m_ui;
    bool m_showing = false;
};
