/*
 * Fills each site-service record with the program's defaults before a unit's values are read into
 * it. Every Init function zeroes the whole record first, so any field not named stays 0 or empty.
 * Server addresses come from ServicesSettings and are set only when they fit the field.
 * SetDefaultKovasDiagnostic does not zero the record and overwrites just the fields it names.
 */
#include "administration/services/RecordDefaults.h"

#include "administration/services/FieldText.h"
#include "administration/services/ServicesSettings.h"

#include <cstring>

void InitWebConfig(tagWebConfig& record, const ServicesSettings& settings)
{
    std::memset(&record, 0, sizeof record);
    if (FitsField(settings.webServerAddress, sizeof record.sServerAddress))
        SetFieldText(record.sServerAddress, settings.webServerAddress);
    SetFieldText(record.sCameraName, "HWQ");
    SetFieldText(record.sGpsLongitude, "0.000000");
    SetFieldText(record.sGpsLatitude, "0.000000");
    record.iTotalBufferQueue = 100;
    record.iSSLVersion = 2;
    record.iTimeCheckHotList = 10000;
    SetFieldText(record.sIndiaAmazonS3_RegionEndpoint, "APSouth1");
}

void InitEmailAlertConfig(EmailAlertConfig& record)
{
    std::memset(&record, 0, sizeof record);
    SetFieldText(record.m_sDesignateEmailFrom, "LPR-HWQ");
    // The SMTP port is 587, which passes SettingSendEmailForm's 1..65535 check.
    record.m_iOutgoingMailPort = 587;
    SetFieldText(record.m_sEmailSubject, "LPR HWQ Alert");
    record.m_iTypeLimitSystemMessage = 0;
    record.m_iValueLimitSystemMessage = 1;
    // 300 s appears as 5 minutes in the Administrative Alerts dialog.
    record.m_iTimeAlertCameraLostPower = 300;
    record.m_iTimeAlertCameraLostVideo = 300;
    // 36000 s is 10 hours, which SystemAlertForm shows as list position 9.
    record.m_iTimeAlertCameraNotDetection = 36000;
    record.m_iTypeLimitHealthMessage = 0;
    record.m_iValueLimitHealthMessage = 1;
}

void InitAutoUpgradeConfig(AutoUpgradeConfig& record, const ServicesSettings& settings)
{
    std::memset(&record, 0, sizeof record);
    if (FitsField(settings.upgradeServerAddress, sizeof record.m_sServerAddress))
        SetFieldText(record.m_sServerAddress, settings.upgradeServerAddress);
    record.m_iSecondTimeChecking = 600;
}

void InitXKFConfig(XKFConfig& record)
{
    std::memset(&record, 0, sizeof record);
    record.m_iTimeHeartBeat = 60;
}

void InitHealthMonitorConfig(tagHealthMonitorConfig& record, const ServicesSettings& settings)
{
    std::memset(&record, 0, sizeof record);
    if (FitsField(settings.healthServerAddress, sizeof record.sWebService))
        SetFieldText(record.sWebService, settings.healthServerAddress);
    record.iTimeCheckTemperature = 3600;
    record.iTimeUpload = 14400;
    record.iMaxTemperature = 80;
    record.iMinEMMCSpace = 0x4000000;
    record.iUnitValue = 3600;
}

void SetDefaultKovasDiagnostic(tagKovasDiagnosticSystemConfig& record, const ServicesSettings& settings)
{
    record.bEnable = 1;
    // Unlike the Init functions, this one writes the address field even when the setting does not
    // fit, so the field is cleared rather than left at the record's earlier value.
    SetFieldText(record.sServerAddress,
        FitsField(settings.diagnosticsServerAddress, sizeof record.sServerAddress) ? settings.diagnosticsServerAddress
                                                                                   : std::string());
    record.iMaxRecordForStatistic = 200;
    record.iMaxTimeForStatistic = 900;
    record.bEnableUploadImage = 0;
    record.iTotalTimeUploadImage = 3600;
    record.iTotalImageNeedUpload = 1000;
    record.bNeedUploadImageIR = 1;
    record.bNeedUploadImageColor = 0;
    record.iFrequencyUploadImage = 30;
    record.iNeedUploadPlateImage = 0;
}
