#pragma once

#include <QDialog>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Ui {
class CDlgGeoTag;
}
class QLineEdit;

// The map picker's timers: the load check, the search checks, the marker reads and the drag feedback.
struct GeoTagTimers {
    std::chrono::milliseconds loadCheck { 100 };
    std::chrono::milliseconds firstSearchCheck { 500 };
    std::chrono::milliseconds nextSearchCheck { 200 };
    int searchChecks = 30;
    std::chrono::milliseconds markerAfterSearch { 1000 };
    std::chrono::milliseconds markerAfterSet { 500 };
    std::chrono::milliseconds markerAfterClick { 100 };
    std::chrono::milliseconds dragFeedback { 20 };
    int dragRereads = 10;
};

// "Dialog Geo Tag": places the camera on the map page googlemaps.htm of the program folder and gives its
// latitude and longitude back through "Update". It talks to the page only by script calls and input reads,
// whose answers arrive later and drive its timers.
class CDlgGeoTag : public QDialog {
    Q_OBJECT
public:
    using Timers = GeoTagTimers;

    CDlgGeoTag(std::string placeName, double latitude, double longitude, std::filesystem::path programFolder,
        QWidget* parent = nullptr, Timers timers = {});
    ~CDlgGeoTag() override;

    // The position given, or the one taken by "Update".
    double Latitude() const { return m_dLatitude; }
    double Longitude() const { return m_dLongitude; }
    // The address of the page as loaded.
    QUrl PageAddress() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Tracked { None, Browser, Search, Camera, Latitude, Longitude };

    void CheckLoaded();
    void OnLoaded(bool ready);
    void Search();
    void CheckSearchResult();
    void ToggleResultPanel();
    void PlaceResultButton();
    void ReadMarker();
    void ReadDragPosition(int rereads);
    void MoveMarkerToFields();
    void UpdateEnabling();
    void ShowFailure(const char* text);
    bool OnKey(QWidget* focused, int key);
    void WatchInput(QWidget* widget);
    Tracked TrackedOf(const QObject* widget) const;

    std::unique_ptr<Ui::CDlgGeoTag> m_ui;
    std::string m_strPlaceName;
    double m_dLatitude;
    double m_dLongitude;
    std::filesystem::path m_programFolder;
    Timers m_timers;
    QUrl m_pageAddress;

    Tracked m_tracked = Tracked::None;
    bool m_bResultShown = false;
    int m_nSearchChecks = 0;
    bool m_bLoadCheckPending = false;
    bool m_bFailed = false;

    QTimer m_timerLoad;
    QTimer m_timerSearch;
    QTimer m_timerMarker;
    QTimer m_timerDrag;
};
