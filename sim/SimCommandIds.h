#pragma once

#include <cstdint>

// The unit's protocol ids: the commands of the main control port (3000), of the second board's control
// port (index + 3001), of the camera board's update command set, and the stream message types. The names
// follow the client exports that send them; the second board's carry "Brakmor" as its exports do.

// Main control port: values in the header parameter, nothing comes back.
inline constexpr int32_t kCmdSetDayNightMode = 4003;
inline constexpr int32_t kCmdChangeLiveVideoType = 3002;
inline constexpr int32_t kCmdChangeVideoOutputType = 1050;
inline constexpr int32_t kCmdSetEnableEngine = 3006;
inline constexpr int32_t kCmdEnableCCM = 4009;
inline constexpr int32_t kCmdSetFramerateToRunVideoFile = 4014;
inline constexpr int32_t kCmdSetRecoveryBootFlag = 4015;
inline constexpr int32_t kCmdSetBadBootFlag = 4017;
inline constexpr int32_t kCmdSetNewFirmwareFlag = 4019;
inline constexpr int32_t kCmdEnableAutoSwitchDayNightMode = 4026;
inline constexpr int32_t kCmdSetUseVideoModeFlag = 4033;
inline constexpr int32_t kCmdEnableLeds = 4035;
inline constexpr int32_t kCmdEnableIRIlluminator = 4036;
inline constexpr int32_t kCmdSaveIRIlluminatorSetting = 4048;
inline constexpr int32_t kCmdRestoreIRIlluminatorSetting = 4049;
inline constexpr int32_t kCmdEnableMissingPlate = 4057;
inline constexpr int32_t kCmdEnableColorSpeed = 4060;
inline constexpr int32_t kCmdEnableIRSpeed = 4068;
inline constexpr int32_t kCmdResetBoard = 28;
inline constexpr int32_t kCmdKickCurrentSession = 4069;

// Main control port: values with a payload.
inline constexpr int32_t kCmdChangeImagerGain = 4005;
inline constexpr int32_t kCmdChangeImagerExposure = 4006;
inline constexpr int32_t kCmdSetJpegQuality = 4034;
inline constexpr int32_t kCmdSaveSensorSetting = 4046;
inline constexpr int32_t kCmdRestoreSensorSetting = 4047;
inline constexpr int32_t kCmdWriteImager = 4001;
inline constexpr int32_t kCmdControlLed = 4004;
inline constexpr int32_t kCmdSetResizeOverviewImage = 7006;
inline constexpr int32_t kCmdSetCurrentGmtTime = 4080;

// Main control port: data whose length is the header parameter.
inline constexpr int32_t kCmdSetVideoList = 4011;
inline constexpr int32_t kCmdInitColorCalibration = 4059;
inline constexpr int32_t kCmdSetLineupIni = 4077;
inline constexpr int32_t kCmdSetUserParamsIni = 7005;
inline constexpr int32_t kCmdSetNetworkInfoText = 59;

// Main control port: fixed replies.
inline constexpr int32_t kCmdGetCPUSpeed = 41;
inline constexpr int32_t kCmdGetRAMSize = 42;
inline constexpr int32_t kCmdGetRecoveryBootFlag = 4016;
inline constexpr int32_t kCmdGetBadBootFlag = 4018;
inline constexpr int32_t kCmdGetNewFirmwareFlag = 4020;
inline constexpr int32_t kCmdGetRecoveryMode = 4025;
inline constexpr int32_t kCmdGetEndVideoFileList = 4037;
inline constexpr int32_t kCmdGetPercentSkipFrame = 4040;
inline constexpr int32_t kCmdReadImager = 4002;
inline constexpr int32_t kCmdGetCurrentLedValue = 4008;
inline constexpr int32_t kCmdGetAppName = 40;
inline constexpr int32_t kCmdGetVersionInfo = 29;
inline constexpr int32_t kCmdGetBoardName = 2003;
inline constexpr int32_t kCmdGetNetworkInfo = 26;
inline constexpr int32_t kCmdSetNetworkInfo = 27;
inline constexpr int32_t kCmdGetStatus = 4044;
inline constexpr int32_t kCmdGetRealtimeStatus = 7105;
inline constexpr int32_t kCmdReadHealthMonitorConfig = 4064;
inline constexpr int32_t kCmdWriteHealthMonitorConfig = 4065;
inline constexpr int32_t kCmdGetEmailConfig = 4050;
inline constexpr int32_t kCmdSetEmailConfig = 4051;
inline constexpr int32_t kCmdTestSendEmail = 4052;
inline constexpr int32_t kCmdTestKovasConnection = 4043;
inline constexpr int32_t kCmdManualHardwareTest = 4058;
inline constexpr int32_t kCmdGetResizeOverviewImage = 7007;

// Main control port: 256-byte text blocks.
inline constexpr int32_t kCmdGetBarCodeNumber = 4062;
inline constexpr int32_t kCmdSetBarCodeNumber = 4061;
inline constexpr int32_t kCmdGetNTPServer = 4066;
inline constexpr int32_t kCmdSetNTPServer = 4067;
inline constexpr int32_t kCmdSetTimezoneID = 4081;
inline constexpr int32_t kCmdExecuteCmd = 2004;

// Main control port: counted texts.
inline constexpr int32_t kCmdGetLineupIni = 4076;
inline constexpr int32_t kCmdGetUserParamsIni = 7004;
inline constexpr int32_t kCmdGetHealthInfomation = 4063;
inline constexpr int32_t kCmdGetNetworkInfoText = 58;

// Main control port: flashing, files, the engine-profile upload and the frame capture.
inline constexpr int32_t kCmdFlashRecoveryKernel = 4021;
inline constexpr int32_t kCmdFlashProductionKernel = 4022;
inline constexpr int32_t kCmdFlashRecoveryFileSystem = 4023;
inline constexpr int32_t kCmdFlashProductionFileSystem = 4024;
inline constexpr int32_t kCmdUpdateFile = 2005;
inline constexpr int32_t kCmdGetFile = 4031;
inline constexpr int32_t kCmdGetLogFile = 4045;
inline constexpr int32_t kCmdGetSwitchSensorSettingConfig = 4071;
inline constexpr int32_t kCmdSetSwitchSensorSettingConfig = 4072;
inline constexpr int32_t kCmdGetLunvaleSettingFile = 7101;
inline constexpr int32_t kCmdSetLunvaleSettingFile = 7100;
inline constexpr int32_t kCmdSetQztProfile = 7000;
inline constexpr int32_t kCmdCaptureRawFrame = 4007;

// Main control port: JSON commands.
inline constexpr int32_t kCmdEnableAimingToolMode = 7104;
inline constexpr int32_t kCmdGetKadrelHardwareStatus = 7106;
inline constexpr int32_t kCmdGetTimeZone = 7107;
inline constexpr int32_t kCmdSetIGNDelayOffTime = 7108;
inline constexpr int32_t kCmdSetUPSDelayOffTime = 7109;
inline constexpr int32_t kCmdResetHotlist = 7110;
inline constexpr int32_t kCmdSetPoePower = 7111;
inline constexpr int32_t kCmdGetListJQWUser = 7114;
inline constexpr int32_t kCmdEditJQWUserInfo = 7115;
inline constexpr int32_t kCmdGetPermissionList = 7116;
inline constexpr int32_t kCmdGetCurrentQztEngineProfile = 7117;
inline constexpr int32_t kCmdSetCurrentQztEngineProfile = 7118;
inline constexpr int32_t kCmdGetQztEngineProfileList = 7119; // sent through the general JSON export
inline constexpr int32_t kCmdSwitchingQztEngineProfile = 7120;
inline constexpr int32_t kCmdClearPexaEngineBase = 7129;
inline constexpr int32_t kCmdListSupportCommand = 7132;

// Main control port: configuration records as INI text.
inline constexpr int32_t kCmdSetVideoSource = 4074;
inline constexpr int32_t kCmdGetVideoSource = 4075;
inline constexpr int32_t kCmdSetWebConfig = 4042;
inline constexpr int32_t kCmdGetWebConfig = 4041;
inline constexpr int32_t kCmdSetKovasDiagnosticSystemConfig = 7001;
inline constexpr int32_t kCmdGetKovasDiagnosticSystemConfig = 7002;
inline constexpr int32_t kCmdSetRFIDSetting = 7102;
inline constexpr int32_t kCmdGetRFIDSetting = 7103;
inline constexpr int32_t kCmdSetJQWCenterConfig = 7112;
inline constexpr int32_t kCmdGetJQWCenterConfig = 7113;
inline constexpr int32_t kCmdSetAutoUpgradeConfig = 7124;
inline constexpr int32_t kCmdGetAutoUpgradeConfig = 7123;
inline constexpr int32_t kCmdSetEmailAlertConfig = 7126;
inline constexpr int32_t kCmdGetEmailAlertConfig = 7125;
inline constexpr int32_t kCmdSetPexaEngineConfig = 7128;
inline constexpr int32_t kCmdGetPexaEngineConfig = 7127;
inline constexpr int32_t kCmdSetGenetecUploadConfig = 7131;
inline constexpr int32_t kCmdGetGenetecUploadConfig = 7130;
inline constexpr int32_t kCmdSetXKFConfig = 7122;
inline constexpr int32_t kCmdGetXKFConfig = 7121;
inline constexpr int32_t kCmdSetZoneList = 6007;
inline constexpr int32_t kCmdGetZoneList = 6008;
// The engine parameters travel as the line-up text.
inline constexpr int32_t kCmdGetEngineParameters = kCmdGetLineupIni;
inline constexpr int32_t kCmdSetEngineParameters = kCmdSetLineupIni;

// Main control port: a shell line for the unit, its output until the unit closes.
inline constexpr int32_t kCmdRemoteCommandLine = 75;

// Second board's control port.
inline constexpr int32_t kCmdBrakmorWriteBrakmorSensorSetting = 7001;
inline constexpr int32_t kCmdBrakmorReadBrakmorSensorSetting = 7002;
inline constexpr int32_t kCmdBrakmorSaveSensorSetting = 4046;
inline constexpr int32_t kCmdBrakmorRestoreSensorSetting = 4047;
inline constexpr int32_t kCmdBrakmorGetSwitchSensorSettingConfig = 4071;
inline constexpr int32_t kCmdBrakmorSetSwitchSensorSettingConfig = 4072;
inline constexpr int32_t kCmdBrakmorGetCameraSettingFile = 7014;
inline constexpr int32_t kCmdBrakmorSetCameraSettingFile = 7015;
inline constexpr int32_t kCmdBrakmorQueryM0 = 7012;
inline constexpr int32_t kCmdBrakmorRefreshM0Connect = 7013;
inline constexpr int32_t kCmdBrakmorResetBoard = 28;
inline constexpr int32_t kCmdBrakmorGetUserParamsIni = 7009;
inline constexpr int32_t kCmdBrakmorWriteUserParamsIni = 7010;
inline constexpr int32_t kCmdBrakmorGetNetworkInfo = 26;
inline constexpr int32_t kCmdBrakmorSetNetworkInfo = 27;
inline constexpr int32_t kCmdBrakmorUpgradeLightSensorFW = 7011;
inline constexpr int32_t kCmdBrakmorWriteLenShadingFile = 7017;
inline constexpr int32_t kCmdBrakmorGetBarCodeNumber = 4062;
inline constexpr int32_t kCmdBrakmorSetBarCodeNumber = 4061;
inline constexpr int32_t kCmdBrakmorGetGetVersionInfo = 29;
inline constexpr int32_t kCmdBrakmorGetAppName = 40;
inline constexpr int32_t kCmdBrakmorGetLogFile = 4045;
inline constexpr int32_t kCmdBrakmorGetHealthInfomation = 4063;
inline constexpr int32_t kCmdBrakmorSetRTSPStreamSetting = 7022;
inline constexpr int32_t kCmdBrakmorGetRTSPStreamSetting = 7023;
inline constexpr int32_t kCmdGetOSInformation = 70; // answered by the second board

// The camera board's update command set (same port as the second board, connections of its own).
inline constexpr int32_t kCmdUpdateGetBoardName = 2003;
inline constexpr int32_t kCmdUpdateGetMacAddress = 25;
inline constexpr int32_t kCmdUpdateGetAppName = 40;
inline constexpr int32_t kCmdUpdateGetVersion = 29;
inline constexpr int32_t kCmdUpdateReset = 28;
inline constexpr int32_t kCmdUpdateStart = 22;
inline constexpr int32_t kCmdUpdateNamedSection
    = 2005; // name, then data; in the one-connection-per-section form: data length, 256-byte name, data
inline constexpr int32_t kCmdUpdateTypedSection = 2007;
inline constexpr int32_t kCmdUpdateEnd = 2006;

// Stream message types: an int32 type; all but the keep-alive then an int32 size and size bytes.
inline constexpr int32_t kMsgKeepAlive = 1032; // both streams
inline constexpr int32_t kMsgLiveFrame = 3001; // live video
inline constexpr int32_t kMsgPlateRead = 3003; // plate data
inline constexpr int32_t kMsgCharHeightReport = 4038; // plate data
inline constexpr int32_t kMsgTrackingData = 4073; // plate data
