/*
 * Shows the zones of a list file in a combo box whose item data is each zone's index in m_zones,
 * preselects the unit's current zone, and sends the selected zone, the computer's clock, or both
 * to the connected unit through the client library. Every button handler first resolves the
 * selection through Selected() and does nothing without a selection or a connection; a successful
 * sync closes the dialog with accept, while setting the zone alone leaves it open.
 */
#include "administration/timezone/CDlgSetTimeZone.h"

#include "administration/timezone/ui_CDlgSetTimeZone.h"
#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "platform/UiServices.h"

#include <string>

CDlgSetTimeZone::CDlgSetTimeZone(const UnitContext& unit, const std::filesystem::path& listFile, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_zones(LoadTimeZoneList(listFile))
    , m_ui(std::make_unique<Ui::CDlgSetTimeZone>())
{
    m_ui->setupUi(this);
    for (std::size_t i = 0; i < m_zones.size(); ++i)
        m_ui->comboTimeZone->addItem(QString::fromStdString(m_zones[i].windowsName), static_cast<qulonglong>(i));
    if (!m_zones.empty())
        m_ui->comboTimeZone->setCurrentIndex(0);

    LibraryBuffer<char> current;
    // Asked only with a connection; an unknown or empty current name selects the first entry,
    // because IndexOfLinuxName falls back to 0.
    if (m_unit.Connected() && zqvOmbrelixClient_CtrlGetTimeZone(m_unit.hClient, current.Out(), current.Count())) {
        const std::string name = current.Get() == nullptr ? std::string() : std::string(current.Get());
        if (!m_zones.empty())
            m_ui->comboTimeZone->setCurrentIndex(static_cast<int>(IndexOfLinuxName(m_zones, name)));
    }

    connect(m_ui->buttonSyncBoth, &QPushButton::clicked, this, &CDlgSetTimeZone::OnSyncBoth);
    connect(m_ui->buttonSyncTime, &QPushButton::clicked, this, &CDlgSetTimeZone::OnSyncTime);
    connect(m_ui->buttonSetZone, &QPushButton::clicked, this, &CDlgSetTimeZone::OnSetZone);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgSetTimeZone::~CDlgSetTimeZone() = default;

void CDlgSetTimeZone::Message(const QString& text)
{
    UiServices::Current().ShowMessage(this, text);
}

const TimeZone* CDlgSetTimeZone::Selected() const
{
    const QVariant entry = m_ui->comboTimeZone->currentData();
    // An invalid item or an index past the list yields null rather than an out-of-range entry.
    if (!entry.isValid() || entry.toULongLong() >= m_zones.size())
        return nullptr;
    return &m_zones[static_cast<std::size_t>(entry.toULongLong())];
}

bool CDlgSetTimeZone::SendZone(const TimeZone& zone)
{
    std::string name = zone.linuxName;
    return zqvOmbrelixClient_CtrlSetTimezoneID(m_unit.hClient, name.data());
}

void CDlgSetTimeZone::OnSyncBoth()
{
    const TimeZone* zone = Selected();
    if (zone == nullptr || !m_unit.Connected())
        return;
    if (zone->linuxName.empty()) {
        Message(QStringLiteral("Please select time zone."));
        return;
    }
    // The clock is only sent after the zone was set; a failed zone skips it through &&.
    if (SendZone(*zone) && zqvOmbrelixClient_CtrlSetCurrentGmtTime(m_unit.hClient)) {
        Message(QStringLiteral("Synchronization successfully."));
        accept();
        return;
    }
    Message(QStringLiteral("Synchronization fails."));
}

void CDlgSetTimeZone::OnSyncTime()
{
    // Needs a non-empty list although only the clock is sent.
    if (Selected() == nullptr || !m_unit.Connected())
        return;
    if (zqvOmbrelixClient_CtrlSetCurrentGmtTime(m_unit.hClient)) {
        Message(QStringLiteral("Synchronization successfully."));
        accept();
        return;
    }
    Message(QStringLiteral("Synchronization fails."));
}

void CDlgSetTimeZone::OnSetZone()
{
    const TimeZone* zone = Selected();
    if (zone == nullptr || !m_unit.Connected())
        return;
    if (zone->linuxName.empty()) {
        Message(QStringLiteral("Please select time zone."));
        return;
    }
    // The dialog stays open whatever the result.
    Message(
        SendZone(*zone) ? QStringLiteral("Set time zone successfull\u2019.") : QStringLiteral("Set time zone fail."));
}
