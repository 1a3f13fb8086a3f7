#pragma once

#include "BgrJpegDecoder.h"

#include <PelmarondClient64.h>
#include <ZqvThread.h>

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

class CBmpStatic;
struct PlateRecord;

struct RecvPlateSettings {
    // Longest wait for a package in one pull, so that a stop is seen soon.
    int pullWaitMs = 100;
    // Sleep while paused or without a client handle.
    uint32_t idleSleepMs = 1000;
    // Sleep after a pull that gave no package; the next package is pulled at once, so reads are not held
    // back while they arrive faster than one per sleep.
    uint32_t emptySleepMs = 10;
};

// Pulls every plate-stream package, stores plate and tracking-data records as record files, announces each
// file and shows the newest read that passes the display filter: its pictures go to the record views, its
// texts out as signals carrying the values.
class ZqvThreadVarnixRecvPlate : public QObject, public ZqvThread {
    Q_OBJECT
public:
    using Settings = RecvPlateSettings;

    // Package kinds.
    static constexpr int32_t kKindPlateRecord = 1;
    static constexpr int32_t kKindCharHeight = 2;
    static constexpr int32_t kKindTrackingData = 3;

    explicit ZqvThreadVarnixRecvPlate(Settings settings = {});
    ~ZqvThreadVarnixRecvPlate() override;

    // Set before Start; the handle and the views must outlive the worker's run.
    void SetClientHandle(void* handle) { m_hClient.store(handle); }
    void SetViews(CBmpStatic* overview, CBmpStatic* plate);

    // Stores, announces and shows one package.
    void HandlePackage(const ZqvPlatePackage& package);

    // The display filter: "Show last record" set, the current camera all cameras or the record's, and
    // the record no RFID association.
    static bool PassesDisplayFilter(uint32_t recordCamera, bool association);
    // The text over the newest read: character height, speed, direction, state, Pexa reference.
    static QString OverlayText(const PlateRecord& record);

signals:
    // A record file was written; association: it holds an RFID association.
    void NewRecordFile(const QString& path, int association);
    // The overlay text of a read just shown.
    void PlateText(const QString& overlay);
    void PlateNumberText(const QString& text);
    void CharHeightText(const QString& text);
    void TrackingText(const QString& text);

protected:
    void Run() override;

private:
    // The path of the new record file, or "" when none could be written.
    QString StoreRecordFile(const ZqvPlatePackage& package);
    void ShowPlateRecord(PlateRecord& record);
    void ShowTrackingData(const ZqvPlatePackage& package);
    void ShowOverview(const std::vector<uint8_t>& overview);

    const Settings m_settings;
    std::atomic<void*> m_hClient { nullptr };
    CBmpStatic* m_pOverviewView = nullptr;
    CBmpStatic* m_pPlateView = nullptr;
    BgrJpegDecoder m_decoder;
};
