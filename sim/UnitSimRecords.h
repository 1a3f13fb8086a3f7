#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Every piece of state the simulated unit answers from. Fixed queries are records that no command sets.
enum class UnitSimRecord {
    // main board: values and fixed blocks
    AppName,
    VersionInfo,
    BoardName,
    CpuSpeed,
    RamSize,
    RecoveryMode,
    RecoveryBootFlag,
    BadBootFlag,
    NewFirmwareFlag,
    EndVideoFileList,
    PercentSkipFrame,
    ImagerRegister, // keyed by the two numbers that name the register
    LedValue, // keyed by the LED's index
    Status,
    RealtimeStatus,
    HardwareTest,
    NetworkInfo,
    HealthMonitorConfig,
    EmailConfig,
    ResizeOverviewImage,
    BarCodeNumber,
    NtpServer,
    TimeZone,
    // main board: texts
    NetworkInfoText,
    HealthInformation,
    LineupIni,
    UserParamsIni,
    VideoSource,
    WebConfig,
    KovasDiagnosticSystemConfig,
    RfidSetting,
    JqwCenterConfig,
    XkfConfig, // keyed by camera
    AutoUpgradeConfig,
    EmailAlertConfig,
    PexaEngineConfig,
    GenetecUploadConfig,
    ZoneList, // keyed by kind and camera
    RawFrameInfrared,
    RawFrameColour,
    // main board: JSON
    KadrelHardware,
    JqwUsers,
    PermissionList,
    CurrentProfile,
    // second board
    CameraAppName,
    CameraVersionInfo,
    CameraNetworkInfo,
    CameraBarCodeNumber,
    CameraHealthInformation,
    CameraUserParamsIni, // keyed by the board number
    SensorSetting, // keyed by sensor and register
    RtspStreamSetting,
    OsInformation,
};

// The records, each the bytes of its last Set (INI text as received, fixed blocks, JSON texts),
// shared by the command threads. A keyed record holds one value per key; a key never set falls
// back to the record's default.
class UnitSimRecords {
public:
    using Bytes = std::vector<uint8_t>;

    explicit UnitSimRecords(std::map<UnitSimRecord, Bytes> defaults);

    Bytes Get(UnitSimRecord record, const std::string& key = {}) const;
    void Set(UnitSimRecord record, Bytes value, const std::string& key = {});
    // Reads, changes and stores a value under the lock, so that concurrent changes do not mix.
    void Update(UnitSimRecord record, const std::function<void(Bytes&)>& change);

private:
    using Slot = std::pair<UnitSimRecord, std::string>;

    mutable std::mutex m_mutex;
    std::map<Slot, Bytes> m_values;
};
