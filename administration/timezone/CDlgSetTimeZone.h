#pragma once

#include "administration/timezone/TimeZoneList.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <vector>

namespace Ui {
class CDlgSetTimeZone;
}

// "Time Zone Settings": the unit's time zone, chosen from the site's TimeZoneList.ini, and its clock, set from
// this computer's clock.
class CDlgSetTimeZone : public QDialog {
    Q_OBJECT
public:
    CDlgSetTimeZone(const UnitContext& unit, const std::filesystem::path& listFile, QWidget* parent = nullptr);
    ~CDlgSetTimeZone() override;

private:
    // The selected entry, or null when the list is empty.
    const TimeZone* Selected() const;
    bool SendZone(const TimeZone& zone);
    void OnSyncBoth();
    void OnSyncTime();
    void OnSetZone();
    void Message(const QString& text);

    UnitContext m_unit;
    std::vector<TimeZone> m_zones;
    std::unique_ptr<Ui::CDlgSetTimeZone> m_ui;
};
