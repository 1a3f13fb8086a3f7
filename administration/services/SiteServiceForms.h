#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <string>

// The fields of the five site-service dialogs, their checks and their way into the records. Each Validate
// returns the message that keeps the dialog open, or an empty text.

struct GenetecUploadForm {
    bool enable = false;
    std::string serverUrl;
    std::string username;
    std::string password;
    bool passiveMode = false;
    bool uploadLog = false;
    int32_t fileFormat = -1; // position in the list; -1 while the record's value is none of its entries

    void Load(const GenetecUploadConfig& record);
    std::string Validate() const;
    void Store(GenetecUploadConfig& record) const;
};

struct XKFForm {
    bool enable = false;
    std::string detectionUrl;
    std::string heartbeatUrl;
    std::string authKey;
    std::string heartbeatTime; // digits

    void Load(const XKFConfig& record);
    std::string Validate() const;
    void Store(XKFConfig& record) const;
};

struct AutoUpgradeForm {
    bool enable = false;
    std::string serverAddress;
    std::string checkingTime; // digits
    bool upgradeCameras = false;

    void Load(const AutoUpgradeConfig& record);
    std::string Validate() const;
    void Store(AutoUpgradeConfig& record) const;
};

struct KovasDiagnosticForm {
    bool enable = false;
    std::string serverAddress;
    std::string maxRecord;
    std::string maxTime;
    bool uploadPlateImage = false;
    bool uploadImage = false;
    std::string totalTimeUpload;
    std::string frequencyUpload;
    std::string totalImageNeedUpload;
    bool uploadImageIR = false;
    bool uploadImageColor = false;

    void Load(const tagKovasDiagnosticSystemConfig& record);
    std::string Validate() const;
    // With "Enable" unticked only bEnable changes.
    void Store(tagKovasDiagnosticSystemConfig& record) const;
};

struct HealthMonitorForm {
    bool enable = false;
    std::string webService;
    std::string timeUpload;
    std::string timeCheckTemperature;
    std::string maxTemperature;
    std::string minEmmcSpace;

    void Load(const tagHealthMonitorConfig& record);
    std::string Validate() const;
    void Store(tagHealthMonitorConfig& record) const;
};
