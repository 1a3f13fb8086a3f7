#pragma once

#include "console/session/UnitContext.h"
#include "settings/zones/ZoneSettingsForm.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <chrono>
#include <memory>

class CBmpStatic;
class LiveVideoLoan;
class QListWidget;
class QPushButton;

namespace Ui {
class DlgZoneSettings;
}

struct ZoneSettingsDlgSettings {
    // How often the views' frame and client sizes are looked at.
    std::chrono::milliseconds geometryCheck { 40 };
};

// The detection zones of the current camera, one list of polygons per sensor, drawn on the two live streams
// borrowed from the main window. Zones are held in frame pixels; the views show them converted through the
// picture's place in the view. "Set" sends a sensor's zones; deleting sends at once. The dialog closes when
// the live video is withdrawn (Disconnect, the main window closing).
class DlgZoneSettings : public QDialog {
    Q_OBJECT
public:
    using Settings = ZoneSettingsDlgSettings;

    DlgZoneSettings(
        const UnitContext& unit, LiveVideoLoan& liveVideo, QWidget* parent = nullptr, Settings settings = {});
    ~DlgZoneSettings() override;

    const ZoneSideForm& Side(ZoneSensor sensor) const { return m_sides[Index(sensor)].form; }

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SideWidgets {
        ZoneSensor sensor = ZoneSensor::Infrared;
        CBmpStatic* view = nullptr;
        QListWidget* list = nullptr;
        QPushButton* set = nullptr;
        ZoneSideForm form;
        PixelSize frame;
        PixelSize client;
    };

    static std::size_t Index(ZoneSensor sensor) { return sensor == ZoneSensor::Colour ? 1 : 0; }
    void Fetch(SideWidgets& side);
    void CheckGeometry();
    void ShowZones(SideWidgets& side);
    void FillList(SideWidgets& side);
    void OnZoneClosed(SideWidgets& side);
    void OnSet(SideWidgets& side);
    void OnDeleteCurrent(SideWidgets& side);
    void OnDeleteAll(SideWidgets& side);
    void Send(SideWidgets& side, ZoneSettingsTexts::Report report);
    bool ClampClick(SideWidgets& side, QEvent* event);
    void LetGoOfTheLiveVideo();

    std::unique_ptr<Ui::DlgZoneSettings> m_ui;
    UnitContext m_unit;
    LiveVideoLoan& m_liveVideo;
    std::array<SideWidgets, 2> m_sides;
    QTimer m_timerGeometry;
    bool m_bShowingLive = false;
};
