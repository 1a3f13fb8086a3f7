/*
 * Declares the constant field tables for eleven configuration records, from the video source to
 * the RTSP stream setting. Each entry names a record member through ZQV_MEMBER and wraps it in a
 * field helper: IntField, TextField, DoubleField, PasswordField or HitAlertListField. The optional
 * second argument is the entry's default, either a literal or a pointer to a ClientSettings
 * member. In the video source table the camera login name and password come from ClientSettings,
 * the source type defaults to 3, the port to 80 and the tracking engine to -1. Entries without a
 * second argument give no default here.
 */
#pragma once

#include "client/include/PelmarondClient64.h"
#include "client/records/RecordFields.h"

// Field tables of the configuration records that travel as one INI section each. Each table is in the
// order in which the record's writer sets its keys; the reader looks keys up by name.

inline constexpr RecordField kVideoSourceFields[] = {
    IntField(ZQV_MEMBER(tagVideoSource, iEnable)),
    IntField(ZQV_MEMBER(tagVideoSource, iSourceType), 3),
    TextField(ZQV_MEMBER(tagVideoSource, sIPAddress), "192.168.2.23"),
    IntField(ZQV_MEMBER(tagVideoSource, iPort), 80),
    TextField(ZQV_MEMBER(tagVideoSource, sUsername), &ClientSettings::cameraLoginName),
    TextField(ZQV_MEMBER(tagVideoSource, sPassword), &ClientSettings::cameraPassword),
    IntField(ZQV_MEMBER(tagVideoSource, iCameraID)),
    TextField(ZQV_MEMBER(tagVideoSource, sCameraName), "Camera"),
    IntField(ZQV_MEMBER(tagVideoSource, iTrackingEngineID), -1),
    TextField(ZQV_MEMBER(tagVideoSource, sProfileName)),
    TextField(ZQV_MEMBER(tagVideoSource, sVideoName)),
    IntField(ZQV_MEMBER(tagVideoSource, iInOutConfig)),
};

// Shared by the longitude and latitude entries below, so both default to the same six-decimal text
// and changing it changes both.
inline constexpr const char* kDefaultGpsPosition = "0.000000";

// Twenty-seven entries. Five take their text default from ClientSettings: the server address and
// four of the five object-storage entries, while the region endpoint alone has a literal. The two
// GPS entries hold their position as text rather than as a number.
inline constexpr RecordField kWebConfigFields[] = {
    TextField(ZQV_MEMBER(tagWebConfig, sServerAddress), &ClientSettings::webServerAddress),
    TextField(ZQV_MEMBER(tagWebConfig, sUsername)),
    TextField(ZQV_MEMBER(tagWebConfig, sPassword)),
    TextField(ZQV_MEMBER(tagWebConfig, sAgency)),
    TextField(ZQV_MEMBER(tagWebConfig, sSystemName)),
    TextField(ZQV_MEMBER(tagWebConfig, sCameraName), "HWQ"),
    TextField(ZQV_MEMBER(tagWebConfig, sGpsLongitude), kDefaultGpsPosition),
    TextField(ZQV_MEMBER(tagWebConfig, sGpsLatitude), kDefaultGpsPosition),
    TextField(ZQV_MEMBER(tagWebConfig, sTimeZoneName)),
    IntField(ZQV_MEMBER(tagWebConfig, iGMTOffset)),
    TextField(ZQV_MEMBER(tagWebConfig, sToken)),
    IntField(ZQV_MEMBER(tagWebConfig, iTotalBufferQueue), 100),
    IntField(ZQV_MEMBER(tagWebConfig, iNeedUploadToKovas)),
    IntField(ZQV_MEMBER(tagWebConfig, iSSLVersion), 2),
    IntField(ZQV_MEMBER(tagWebConfig, iEnableHotList)),
    IntField(ZQV_MEMBER(tagWebConfig, iTimeCheckHotList), 10000),
    IntField(ZQV_MEMBER(tagWebConfig, iCheckPlate2)),
    IntField(ZQV_MEMBER(tagWebConfig, iSeparateImageToQMD)),
    TextField(ZQV_MEMBER(tagWebConfig, sQMDServerURL)),
    IntField(ZQV_MEMBER(tagWebConfig, iSeparateImageToAmazonS3)),
    IntField(ZQV_MEMBER(tagWebConfig, iNeedUploadDataForQVZIndia)),
    IntField(ZQV_MEMBER(tagWebConfig, iKovasMultiCameraConfiguration)),
    TextField(ZQV_MEMBER(tagWebConfig, sIndiaAmazonS3_ServerAddress), &ClientSettings::objectStorageServerAddress),
    TextField(ZQV_MEMBER(tagWebConfig, sIndiaAmazonS3_BucketName), &ClientSettings::objectStorageBucketName),
    TextField(ZQV_MEMBER(tagWebConfig, sIndiaAmazonS3_AccessKeyID), &ClientSettings::objectStorageAccessKeyId),
    TextField(ZQV_MEMBER(tagWebConfig, sIndiaAmazonS3_SecretAccessKey), &ClientSettings::objectStorageSecretAccessKey),
    TextField(ZQV_MEMBER(tagWebConfig, sIndiaAmazonS3_RegionEndpoint), "APSouth1"),
};

// Eleven entries. The enable flag and the IR image upload flag default to 1, while the colour and
// plate image upload flags have no default here, and only the server address comes from
// ClientSettings.
inline constexpr RecordField kKovasDiagnosticSystemConfigFields[] = {
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, bEnable), 1),
    TextField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, sServerAddress), &ClientSettings::diagnosticsServerAddress),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, iMaxTimeForStatistic), 900),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, iMaxRecordForStatistic), 200),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, bEnableUploadImage)),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, iTotalTimeUploadImage), 3600),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, iTotalImageNeedUpload), 1000),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, bNeedUploadImageIR), 1),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, bNeedUploadImageColor)),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, iFrequencyUploadImage), 30),
    IntField(ZQV_MEMBER(tagKovasDiagnosticSystemConfig, iNeedUploadPlateImage)),
};

// The time factor is the float literal 1.2f widened to double, so its default is
// 1.2000000476837158..., not the double nearest 1.2, and an exact comparison with the double
// literal 1.2 is false. The speed defaults keep minimum 10 below average 60 below maximum 100.
inline constexpr RecordField kRFIDSettingFields[] = {
    IntField(ZQV_MEMBER(RFIDSetting, m_iEnable)),
    TextField(ZQV_MEMBER(RFIDSetting, m_sServerIP)),
    IntField(ZQV_MEMBER(RFIDSetting, m_iPort), 1883),
    TextField(ZQV_MEMBER(RFIDSetting, m_sTopic), "rfid1"),
    IntField(ZQV_MEMBER(RFIDSetting, m_iEnableLogReceive)),
    IntField(ZQV_MEMBER(RFIDSetting, m_iDistance), 5),
    IntField(ZQV_MEMBER(RFIDSetting, m_iMinSpeed), 10),
    IntField(ZQV_MEMBER(RFIDSetting, m_iMaxSpeed), 100),
    IntField(ZQV_MEMBER(RFIDSetting, m_iAveSpeed), 60),
    DoubleField(ZQV_MEMBER(RFIDSetting, m_dFactorTime), static_cast<double>(1.2f)),
    IntField(ZQV_MEMBER(RFIDSetting, m_iEngineDelay), 3000),
    IntField(ZQV_MEMBER(RFIDSetting, m_iMaxPlate), 5),
};

// Two entries: the enable flag with no default here and a listen port defaulting to 1234.
inline constexpr RecordField kJQWCenterConfigFields[] = {
    IntField(ZQV_MEMBER(JQWCenterConfig, m_iEnable)),
    IntField(ZQV_MEMBER(JQWCenterConfig, m_iListenPort), 1234),
};

// The three text entries, the two URLs and the auth key, have no default; only the heartbeat time,
// 60, has one.
inline constexpr RecordField kXKFConfigFields[] = {
    IntField(ZQV_MEMBER(XKFConfig, m_iEnable)),
    TextField(ZQV_MEMBER(XKFConfig, m_sDetectionURL)),
    TextField(ZQV_MEMBER(XKFConfig, m_sHeartbeatURL)),
    TextField(ZQV_MEMBER(XKFConfig, m_sXKFAuthkey)),
    IntField(ZQV_MEMBER(XKFConfig, m_iTimeHeartBeat), 60),
};

// Only the server address reads from ClientSettings; the check interval defaults to 600 and both
// enable flags have none here.
inline constexpr RecordField kAutoUpgradeConfigFields[] = {
    IntField(ZQV_MEMBER(AutoUpgradeConfig, m_iEnable)),
    IntField(ZQV_MEMBER(AutoUpgradeConfig, m_iEnableAutoUpgradeWRJ)),
    TextField(ZQV_MEMBER(AutoUpgradeConfig, m_sServerAddress), &ClientSettings::upgradeServerAddress),
    IntField(ZQV_MEMBER(AutoUpgradeConfig, m_iSecondTimeChecking), 600),
};

// Thirty-one entries. The authentication password is the one member in these tables declared with
// PasswordField, while the other password members use TextField. The hit alert entry passes both
// the array member and, through offsetof, the position of m_iNumHitAlertType in the same record,
// so the field is given the location of the count as well as the array. The lost power and lost
// video times default to 300 and the no-detection time to 36000.
inline constexpr RecordField kEmailAlertConfigFields[] = {
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableEmailAlert)),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sSMTPServer)),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sSenderEmailAddress)),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sDesignateEmailFrom), "LPR-HWQ"),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iOutgoingMailPort), 587),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sEmailSubject), "LPR HWQ Alert"),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iUseSSL)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iUseAuthenticationConnection)),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sUsernameAuthentication)),
    PasswordField(ZQV_MEMBER(EmailAlertConfig, m_sPasswordAuthentication)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableAdminAlert)),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sReceiveEmailAddress_AdminAlert)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableSystemLaunchConfirmation)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableSystemCameraActiveDeactive)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableLimitSystemMessage)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iTypeLimitSystemMessage)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iValueLimitSystemMessage), 1),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableAlertCameraLostPower)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iTimeAlertCameraLostPower), 300),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableAlertCameraLostVideo)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iTimeAlertCameraLostVideo), 300),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableAlertCameraNotDetection)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iTimeAlertCameraNotDetection), 36000),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableAlertCameraOutOfCalibration)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableAlertCameraNotPerformingWell)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableLimitHealthMessage)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iTypeLimitHealthMessage)),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iValueLimitHealthMessage), 1),
    IntField(ZQV_MEMBER(EmailAlertConfig, m_iEnableHitAlert)),
    HitAlertListField(ZQV_MEMBER(EmailAlertConfig, m_arrHitAlertType), offsetof(EmailAlertConfig, m_iNumHitAlertType)),
    TextField(ZQV_MEMBER(EmailAlertConfig, m_sReceiveEmailAddress_HitAlert)),
};

// Eight entries. Only the download check interval, 600, has a default, and the two text entries
// start without one.
inline constexpr RecordField kPexaEngineConfigFields[] = {
    IntField(ZQV_MEMBER(PexaEngineConfig, m_iEnablePexaEngine)),
    IntField(ZQV_MEMBER(PexaEngineConfig, m_iEnableUsingGBase)),
    IntField(ZQV_MEMBER(PexaEngineConfig, m_iEnableUsingSBase)),
    IntField(ZQV_MEMBER(PexaEngineConfig, m_iAutoAddSBase)),
    IntField(ZQV_MEMBER(PexaEngineConfig, m_iEnableSynchGBaseWithKovas)),
    IntField(ZQV_MEMBER(PexaEngineConfig, m_iSecondTimeCheckDownload), 600),
    TextField(ZQV_MEMBER(PexaEngineConfig, m_sBaseServerAddress)),
    TextField(ZQV_MEMBER(PexaEngineConfig, m_sBaseState)),
};

// None of the seven entries gives a default, and the password here is a plain TextField.
inline constexpr RecordField kGenetecUploadConfigFields[] = {
    IntField(ZQV_MEMBER(GenetecUploadConfig, m_iEnable)),
    TextField(ZQV_MEMBER(GenetecUploadConfig, m_sServerURL)),
    TextField(ZQV_MEMBER(GenetecUploadConfig, m_sUsername)),
    TextField(ZQV_MEMBER(GenetecUploadConfig, m_sPassword)),
    IntField(ZQV_MEMBER(GenetecUploadConfig, m_iUseFTPPassiveMode)),
    IntField(ZQV_MEMBER(GenetecUploadConfig, m_iEnableUploadLog)),
    IntField(ZQV_MEMBER(GenetecUploadConfig, m_iFileFormat)),
};

// The IR and colour halves carry the same defaults, 30, 1640 by 922, 70 and 4. Changing one
// stream's defaults needs the matching edit in the other half if the two are to stay equal.
inline constexpr RecordField kRTSPStreamSettingFields[] = {
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iIRFramerate), 30),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iColorFramerate), 30),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iIRNeedResizeResolution)),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iIRFrameWidth), 1640),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iIRFrameHeight), 922),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iIRJpegQuality), 70),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iIRDownRatio), 4),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iColorNeedResizeResolution)),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iColorFrameWidth), 1640),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iColorFrameHeight), 922),
    // The colour quality comes before the colour down ratio in the text, unlike in the record.
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iColorJpegQuality), 70),
    IntField(ZQV_MEMBER(RTSPStreamSetting, m_iColorDownRatio), 4),
};
