#pragma once

#include "console/BgrJpegDecoder.h"
#include "console/ZqvStreamPullThread.h"

#include "client/include/PelmarondClient64.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class CBmpStatic;
struct PlateRecord;
struct TrackingDataRecord;

// Pulls every plate-stream package, stores plate and tracking-data records as record files, announces each
// file and shows the newest read that passes the display filter: its pictures go to the record views, its
// texts out as signals carrying the values. In a burst, every read is stored and announced, and only the
// newest of those already waiting is shown (at least every kLongestUnshownBurst).
class ZqvThreadVarnixRecvPlate : public ZqvStreamPullThread {
    Q_OBJECT
public:
    using Settings = StreamPullSettings;
    // In a burst that does not end, the newest read is still shown this often.
    static constexpr std::chrono::milliseconds kLongestUnshownBurst { 100 };

    explicit ZqvThreadVarnixRecvPlate(Settings settings = {});
    ~ZqvThreadVarnixRecvPlate() override;

    // Set before Start; the views must outlive the worker's run.
    void SetViews(CBmpStatic* overview, CBmpStatic* plate);

    // Stores, announces and shows one package.
    void HandlePackage(const ZqvPlatePackage& package);
    // Stores and announces one package; a read to show waits for ShowPendingRead.
    void StorePackage(const ZqvPlatePackage& package);
    void ShowPendingRead();

    // The display filter: "Show last record" set, the current camera all cameras or the record's, and
    // the record no RFID association.
    static bool PassesDisplayFilter(uint32_t recordCamera, bool association);
    // The text over the newest read: character height, speed, direction, state, Pexa reference.
    static QString OverlayText(const PlateRecord& record);

signals:
    // A record file was written; association: it holds an RFID association. The record is the file's parse,
    // null for a tracking-data file.
    void NewRecordFile(const QString& path, int association, std::shared_ptr<const PlateRecord> record);
    // The overlay text of a read just shown.
    void PlateText(const QString& overlay);
    // The texts of the record labels: plate text, character height, tracking-data picture sizes.
    void PlateNumberText(const QString& text);
    void CharHeightText(const QString& text);
    void TrackingText(const QString& text);

protected:
    bool PullOne(void* handle, int waitMs) override;

private:
    // The path of the new record file, or "" when none could be written.
    QString StoreRecordFile(const ZqvPlatePackage& package);
    void ShowPlateRecord(const PlateRecord& record);
    // The pictures of the record's first four items, their sizes as the tracking text.
    void ShowTrackingDataRecord(const TrackingDataRecord& record);
    void ShowOverview(const std::vector<uint8_t>& overview);

    CBmpStatic* m_pOverviewView = nullptr;
    CBmpStatic* m_pPlateView = nullptr;
    BgrJpegDecoder m_decoder;
    std::shared_ptr<const PlateRecord> m_pendingRead; // stored, not yet shown
    std::chrono::steady_clock::time_point m_pendingSince; // when the burst that holds it began
};
