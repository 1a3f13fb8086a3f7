#pragma once
// Exported interface of the device client library. Records are plain fixed-size structures; functions
// have C++ linkage. Every function that takes a handle needs a live handle from zqvOmbrelixClient_Create.

#include <cstddef>
#include <cstdint>

#define ZQV_CLIENT_API __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------------------
// Configuration records and fixed binary records of the commands
// ---------------------------------------------------------------------------------------------------

// Text fields are fixed-width and NUL-terminated: a field of width N holds at most N - 1 bytes.

// Where the unit takes its video from. INI section "VideoSource".
struct tagVideoSource {
    int32_t iEnable;
    int32_t iSourceType;
    char sIPAddress[1024];
    int32_t iPort;
    char sUsername[64];
    char sPassword[64];
    int32_t iCameraID;
    char sCameraName[64];
    int32_t iTrackingEngineID;
    char sProfileName[128];
    char sVideoName[128];
    int32_t iInOutConfig;
};
static_assert(sizeof(tagVideoSource) == 1496);

// The unit's back-office connection and image upload targets. INI section "WebConfig"; also sent raw
// (command 4043), so its layout is a wire format.
struct tagWebConfig {
    char sServerAddress[256];
    char sUsername[128];
    char sPassword[128];
    char sAgency[128];
    char sSystemName[128];
    char sCameraName[128];
    char sGpsLongitude[32];
    char sGpsLatitude[32];
    char sTimeZoneName[64];
    int32_t iGMTOffset;
    char sToken[64];
    int32_t iTotalBufferQueue;
    int32_t iNeedUploadToKovas;
    int32_t iSSLVersion;
    int32_t iEnableHotList;
    int32_t iTimeCheckHotList;
    int32_t iCheckPlate2;
    int32_t iSeparateImageToQMD;
    int32_t iSeparateImageToAmazonS3;
    char sQMDServerURL[128];
    int32_t iNeedUploadDataForQVZIndia;
    int32_t iKovasMultiCameraConfiguration;
    char sIndiaAmazonS3_ServerAddress[256];
    char sIndiaAmazonS3_BucketName[256];
    char sIndiaAmazonS3_AccessKeyID[256];
    char sIndiaAmazonS3_SecretAccessKey[256];
    char sIndiaAmazonS3_RegionEndpoint[256];
};
static_assert(sizeof(tagWebConfig) == 2540);
static_assert(offsetof(tagWebConfig, sUsername) == 256 && offsetof(tagWebConfig, sPassword) == 384);
static_assert(offsetof(tagWebConfig, sAgency) == 512 && offsetof(tagWebConfig, sSystemName) == 640);
static_assert(offsetof(tagWebConfig, sCameraName) == 768 && offsetof(tagWebConfig, sGpsLongitude) == 896);
static_assert(offsetof(tagWebConfig, sGpsLatitude) == 928 && offsetof(tagWebConfig, sTimeZoneName) == 960);
static_assert(offsetof(tagWebConfig, iGMTOffset) == 1024 && offsetof(tagWebConfig, sToken) == 1028);
static_assert(offsetof(tagWebConfig, iTotalBufferQueue) == 1092 && offsetof(tagWebConfig, iNeedUploadToKovas) == 1096);
static_assert(offsetof(tagWebConfig, iSSLVersion) == 1100 && offsetof(tagWebConfig, iEnableHotList) == 1104);
static_assert(offsetof(tagWebConfig, iTimeCheckHotList) == 1108 && offsetof(tagWebConfig, iCheckPlate2) == 1112);
static_assert(offsetof(tagWebConfig, iSeparateImageToQMD) == 1116);
static_assert(offsetof(tagWebConfig, iSeparateImageToAmazonS3) == 1120);
static_assert(offsetof(tagWebConfig, sQMDServerURL) == 1124);
static_assert(offsetof(tagWebConfig, iNeedUploadDataForQVZIndia) == 1252);
static_assert(offsetof(tagWebConfig, iKovasMultiCameraConfiguration) == 1256);
static_assert(offsetof(tagWebConfig, sIndiaAmazonS3_ServerAddress) == 1260);
static_assert(offsetof(tagWebConfig, sIndiaAmazonS3_BucketName) == 1516);
static_assert(offsetof(tagWebConfig, sIndiaAmazonS3_AccessKeyID) == 1772);
static_assert(offsetof(tagWebConfig, sIndiaAmazonS3_SecretAccessKey) == 2028);
static_assert(offsetof(tagWebConfig, sIndiaAmazonS3_RegionEndpoint) == 2284);

// Recognition engine parameters, carried in three sections of the unit's engine line-up text.
struct EngineParameters {
    // "APPLICATION_PARAM"
    int32_t StandardResizeWidth;
    int32_t EngineFramerate;
    int32_t RunWithModeCheckIn;
    int32_t TimeEndTracking;
    int32_t TimeEndTracking_2;
    int32_t TimeDelayAfterEndTracking;
    // "GENERAL_PARAMETERS"
    int32_t Skip_Frame;
    int32_t STEP_MOTION;
    int32_t MOTION_THRESH;
    int32_t MIN_DIFF;
    int32_t STEP_FRAME;
    int32_t MONO_THRESH;
    int32_t LAYER_THRESH;
    int32_t KC_THRESH;
    int32_t NUMFACE_REG;
    int32_t DefaultTrackingError;
    int32_t APPEAR_TIMEOUT;
    int32_t APPEAR_TIMEOUT_2;
    int32_t TRACKING_TIME_OUT;
    int32_t TRACKING_TIME_OUT_2;
    int32_t TRACKING_VECTOR_DIFF;
    int32_t TRACKING_VECTOR_DIFF_2;
    int32_t VEC_TRACKING_TIME_OUT;
    int32_t TRACKING_FRAME_MAX;
    int32_t TRACKING_TYLE_MAX;
    int32_t TRACKING_TYLE_POS_MAX;
    int32_t DIFF_FRQ;
    int32_t TRACKING_FRAME_MIN;
    int32_t TS_MIN_V0;
    int32_t TS_MIN_HN0;
    int32_t MAX_ERR_V0;
    int32_t MAX_ERR_HN0;
    int32_t TS_ERR_V0;
    int32_t TS_ERR_HN0;
    int32_t MIN_FRQ;
    // "MATCHING_VIDEO"
    int32_t MINFACEWIDTH;
    int32_t MinEdgeDensity;
    int32_t MaxEdgeDensity;
    int32_t MaxPotentialFaceNum;
    int32_t SelectFaceAll;
    int32_t UseRemoveNoise;
    int32_t Skip_Face_Tho_Step;
    int32_t Skip_Face_Tinh_Step;
    int32_t Skip_Frame_Max;
    int32_t STEP_SKIP;
    int32_t PERCENT_FACE_WIDTH;
    int32_t MinResVector;
    int32_t Sharpness;
    int32_t Skip;
    int32_t NguongMono;
    int32_t Matric;
    int32_t NonFaceFactorThrsh;
    int32_t Max_Num_Stage_Thrsh;
    int32_t PerWidthMax;
    int32_t Max_Edge_Point;
    int32_t SCALEFACTOR;
};
static_assert(sizeof(EngineParameters) == 56 * 4);

// Upload of diagnostic statistics and sample images. INI section "KovasDiagnosticSystemConfig".
struct tagKovasDiagnosticSystemConfig {
    int32_t bEnable;
    char sServerAddress[256];
    int32_t iMaxRecordForStatistic;
    int32_t iMaxTimeForStatistic;
    int32_t bEnableUploadImage;
    int32_t iTotalTimeUploadImage;
    int32_t iTotalImageNeedUpload;
    int32_t bNeedUploadImageIR;
    int32_t bNeedUploadImageColor;
    int32_t iFrequencyUploadImage;
    int32_t iNeedUploadPlateImage;
};
static_assert(sizeof(tagKovasDiagnosticSystemConfig) == 296);

// Matching of plate reads with RFID tag reads from an MQTT broker. INI section "RFIDSetting".
struct RFIDSetting {
    int32_t m_iEnable;
    char m_sServerIP[64];
    int32_t m_iPort;
    char m_sTopic[128];
    int32_t m_iEnableLogReceive;
    int32_t m_iDistance;
    int32_t m_iMinSpeed;
    int32_t m_iMaxSpeed;
    int32_t m_iAveSpeed;
    double m_dFactorTime;
    int32_t m_iEngineDelay;
    int32_t m_iMaxPlate;
};
static_assert(sizeof(RFIDSetting) == 240 && offsetof(RFIDSetting, m_dFactorTime) == 224);

// One detection zone: a polygon of up to 64 points in a sensor's frame pixels.
struct ZqvZone {
    int32_t PointX[64];
    int32_t PointY[64];
    int32_t iNumPoint;
    int32_t iDirection;
};
static_assert(sizeof(ZqvZone) == 520);

// The alert-service centre on the unit. INI section "JQWCenterConfig".
struct JQWCenterConfig {
    int32_t m_iEnable;
    int32_t m_iListenPort;
};
static_assert(sizeof(JQWCenterConfig) == 8);

// Reporting of detections to an integration service. INI section "XKFConfig".
struct XKFConfig {
    int32_t m_iEnable;
    char m_sDetectionURL[512];
    char m_sHeartbeatURL[512];
    char m_sXKFAuthkey[512];
    int32_t m_iTimeHeartBeat;
};
static_assert(sizeof(XKFConfig) == 1544);

// Automatic software upgrade of the unit. INI section "AutoUpgradeConfig".
struct AutoUpgradeConfig {
    int32_t m_iEnable;
    int32_t m_iEnableAutoUpgradeWRJ;
    char m_sServerAddress[256];
    int32_t m_iSecondTimeChecking;
};
static_assert(sizeof(AutoUpgradeConfig) == 268);

// E-mail alerts sent by the unit. INI section "EmailAlertConfig".
struct EmailAlertConfig {
    int32_t m_iEnableEmailAlert;
    char m_sSMTPServer[256];
    char m_sSenderEmailAddress[256];
    char m_sDesignateEmailFrom[256];
    int32_t m_iOutgoingMailPort;
    char m_sEmailSubject[1024];
    int32_t m_iUseSSL;
    int32_t m_iUseAuthenticationConnection;
    char m_sUsernameAuthentication[256];
    char m_sPasswordAuthentication[256];
    int32_t m_iEnableAdminAlert;
    char m_sReceiveEmailAddress_AdminAlert[2048];
    int32_t m_iEnableSystemLaunchConfirmation;
    int32_t m_iEnableSystemCameraActiveDeactive;
    int32_t m_iEnableLimitSystemMessage;
    int32_t m_iTypeLimitSystemMessage;
    int32_t m_iValueLimitSystemMessage;
    int32_t m_iEnableAlertCameraLostPower;
    int32_t m_iTimeAlertCameraLostPower;
    int32_t m_iEnableAlertCameraLostVideo;
    int32_t m_iTimeAlertCameraLostVideo;
    int32_t m_iEnableAlertCameraNotDetection;
    int32_t m_iTimeAlertCameraNotDetection;
    int32_t m_iEnableAlertCameraOutOfCalibration;
    int32_t m_iEnableAlertCameraNotPerformingWell;
    int32_t m_iEnableLimitHealthMessage;
    int32_t m_iTypeLimitHealthMessage;
    int32_t m_iValueLimitHealthMessage;
    int32_t m_iEnableHitAlert;
    char m_arrHitAlertType[256][128];
    int32_t m_iNumHitAlertType; // entries of m_arrHitAlertType in use
    char m_sReceiveEmailAddress_HitAlert[2048];
};
static_assert(sizeof(EmailAlertConfig) == 39260);

// The unit's second recognition engine and its plate bases. INI section "PexaEngineConfig".
struct PexaEngineConfig {
    int32_t m_iEnablePexaEngine;
    int32_t m_iEnableUsingGBase;
    int32_t m_iEnableUsingSBase;
    int32_t m_iAutoAddSBase;
    int32_t m_iEnableSynchGBaseWithKovas;
    int32_t m_iSecondTimeCheckDownload;
    char m_sBaseServerAddress[256];
    char m_sBaseState[32];
};
static_assert(sizeof(PexaEngineConfig) == 312);

// Upload of plate reads to an FTP server. INI section "GenetecUploadConfig".
struct GenetecUploadConfig {
    int32_t m_iEnable;
    char m_sServerURL[256];
    char m_sUsername[256];
    char m_sPassword[256];
    int32_t m_iUseFTPPassiveMode;
    int32_t m_iEnableUploadLog;
    int32_t m_iFileFormat;
};
static_assert(sizeof(GenetecUploadConfig) == 784);

// The RTSP streams of the camera board. INI section "RTSPStreamSetting".
struct RTSPStreamSetting {
    int32_t m_iIRFramerate;
    int32_t m_iColorFramerate;
    int32_t m_iIRNeedResizeResolution;
    int32_t m_iIRFrameWidth;
    int32_t m_iIRFrameHeight;
    int32_t m_iIRJpegQuality;
    int32_t m_iIRDownRatio;
    int32_t m_iColorNeedResizeResolution;
    int32_t m_iColorFrameWidth;
    int32_t m_iColorFrameHeight;
    int32_t m_iColorDownRatio;
    int32_t m_iColorJpegQuality;
};
static_assert(sizeof(RTSPStreamSetting) == 48);

// Fixed binary records. IPv4 addresses are held with the first octet in the lowest byte (the value
// inet_addr gives on a little-endian machine).

// Network settings of one board (commands 26 / 27).
struct tagIP_STRUCT {
    char sHostName[64];
    uint32_t uIPAddress;
    uint32_t uSubnetMask;
    char sMode[64]; // "DHCP" or "Static"
    uint32_t uDefaultGateway;
    uint32_t uDNSServer;
};
static_assert(sizeof(tagIP_STRUCT) == 144);
static_assert(offsetof(tagIP_STRUCT, uIPAddress) == 64 && offsetof(tagIP_STRUCT, uSubnetMask) == 68);
static_assert(offsetof(tagIP_STRUCT, sMode) == 72 && offsetof(tagIP_STRUCT, uDefaultGateway) == 136);
static_assert(offsetof(tagIP_STRUCT, uDNSServer) == 140);

// Current frame rates of the unit (command 4044).
struct tagVarnixSDStatus {
    int32_t iUnitValue0; // defined by the unit, carried only
    int32_t iUnitValue1; // defined by the unit, carried only
    int32_t iCameraFramerate;
    int32_t iEngineFramerate;
};
static_assert(sizeof(tagVarnixSDStatus) == 16);
static_assert(offsetof(tagVarnixSDStatus, iCameraFramerate) == 8);
static_assert(offsetof(tagVarnixSDStatus, iEngineFramerate) == 12);

// Stream holders and run state of one camera (command 7105).
struct tagRealtimeStatus {
    uint32_t uClientVideoStream; // IPv4 address of the live-video client; 0 = none
    uint32_t uClientPlateStream; // IPv4 address of the plate-data client; 0 = none
    int32_t iCameraFramerate;
    int32_t iEngineFramerate;
    int32_t iCameraStatus;
    int32_t iCameraSource;
    uint8_t byReserved[1000];
};
static_assert(sizeof(tagRealtimeStatus) == 1024);
static_assert(offsetof(tagRealtimeStatus, uClientPlateStream) == 4);
static_assert(offsetof(tagRealtimeStatus, iCameraFramerate) == 8);
static_assert(offsetof(tagRealtimeStatus, iEngineFramerate) == 12);
static_assert(offsetof(tagRealtimeStatus, iCameraStatus) == 16);
static_assert(offsetof(tagRealtimeStatus, iCameraSource) == 20);
static_assert(offsetof(tagRealtimeStatus, byReserved) == 24);

// Periodic health report of the unit (commands 4064 / 4065).
struct tagHealthMonitorConfig {
    int32_t iEnable;
    char sWebService[256];
    int32_t iTimeCheckTemperature; // seconds
    int32_t iTimeUpload; // seconds
    int32_t iMaxTemperature;
    int32_t iMinEMMCSpace; // bytes
    int32_t iUnitValue; // defined by the unit, carried only
    uint8_t byReserved[1020];
};
static_assert(sizeof(tagHealthMonitorConfig) == 1300);
static_assert(offsetof(tagHealthMonitorConfig, sWebService) == 4);
static_assert(offsetof(tagHealthMonitorConfig, iTimeCheckTemperature) == 260);
static_assert(offsetof(tagHealthMonitorConfig, iTimeUpload) == 264);
static_assert(offsetof(tagHealthMonitorConfig, iMaxTemperature) == 268);
static_assert(offsetof(tagHealthMonitorConfig, iMinEMMCSpace) == 272);
static_assert(offsetof(tagHealthMonitorConfig, iUnitValue) == 276);
static_assert(offsetof(tagHealthMonitorConfig, byReserved) == 280);

// E-mail block of commands 4050 to 4052; its layout is the unit's, the library passes it through.
struct tagEmailConfig {
    uint8_t byData[2832];
};
static_assert(sizeof(tagEmailConfig) == 2832);

// One sensor register of the second board (commands 7001 / 7002).
struct BrakmorSensorSetting {
    int32_t iRegisterId;
    int32_t iReserved;
    double dValue;
    uint8_t byReserved[32];
};
static_assert(sizeof(BrakmorSensorSetting) == 48);
static_assert(offsetof(BrakmorSensorSetting, iReserved) == 4 && offsetof(BrakmorSensorSetting, dValue) == 8);
static_assert(offsetof(BrakmorSensorSetting, byReserved) == 16);

// ---------------------------------------------------------------------------------------------------
// Stream records
// ---------------------------------------------------------------------------------------------------

// One picture of a live frame with the values the unit sent beside it.
struct ZqvVideoFrameBlock {
    int32_t value1;
    int32_t value2;
    int32_t value3;
    int64_t time;
    int32_t value4;
    uint8_t* data; // JPEG picture, owned by the frame
    int32_t length; // 0 when the message carried no picture
    int32_t capacity;
};
static_assert(sizeof(ZqvVideoFrameBlock) == 48);
static_assert(offsetof(ZqvVideoFrameBlock, value3) == 8 && offsetof(ZqvVideoFrameBlock, time) == 16);
static_assert(offsetof(ZqvVideoFrameBlock, value4) == 24 && offsetof(ZqvVideoFrameBlock, data) == 32);
static_assert(offsetof(ZqvVideoFrameBlock, length) == 40 && offsetof(ZqvVideoFrameBlock, capacity) == 44);

struct ZqvVideoFrame {
    int32_t valid; // 1 for a usable frame
    ZqvVideoFrameBlock infrared;
    ZqvVideoFrameBlock colour;
};
static_assert(sizeof(ZqvVideoFrame) == 104);
static_assert(offsetof(ZqvVideoFrame, infrared) == 8 && offsetof(ZqvVideoFrame, colour) == 56);

// Kinds of plate-stream package, by the message each one carries.
inline constexpr int32_t kZqvPlateKindPlateRecord = 1; // message 3003: a plate record
inline constexpr int32_t kZqvPlateKindCharHeight = 2; // message 4038: a character-height report
inline constexpr int32_t kZqvPlateKindTrackingData = 3; // message 4073: a tracking-data record

// The summary of a character-height report: body bytes from kZqvPlateSummaryFromBody on.
inline constexpr int32_t kZqvPlateSummaryFromBody = 264;
inline constexpr int32_t kZqvPlateSummarySize = 512;
// Offsets in the summary.
inline constexpr int32_t kZqvSummaryCharHeightAt = 4; // f32, the character height in pixels

struct ZqvPlatePackage {
    int32_t kind; // kZqvPlateKind*
    uint8_t* data; // copy of the message body, owned by the package
    int32_t length;
    int32_t capacity;
    uint8_t summary[kZqvPlateSummarySize]; // character-height report: body bytes 264 to 775 (zeros past a
                                           // short body); other kinds: zeros
};
static_assert(sizeof(ZqvPlatePackage) == 536);
static_assert(offsetof(ZqvPlatePackage, data) == 8 && offsetof(ZqvPlatePackage, length) == 16);
static_assert(offsetof(ZqvPlatePackage, capacity) == 20 && offsetof(ZqvPlatePackage, summary) == 24);

// ---------------------------------------------------------------------------------------------------
// Session and streams
// ---------------------------------------------------------------------------------------------------

// A client for the unit at ip (dotted IPv4) and camera index; null when memory is short. Nothing connects yet.
ZQV_CLIENT_API void* zqvOmbrelixClient_Create(char* ip, int index);
// Stops receivers that still run, then frees the client; a null handle does nothing. Every frame and package
// must be released before: one still held is not freed (its memory stays valid) and cannot be released later.
// No other call may use the handle during or after Destroy.
ZQV_CLIENT_API bool zqvOmbrelixClient_Destroy(void* handle);
// Opens the client's log at path (a path that cannot be opened gives a silent log); false when it has one.
ZQV_CLIENT_API bool zqvOmbrelixClient_EnableLog(void* handle, char* path);

// Stream callbacks run on the receiver's thread: kZqvStreamConnected after each connect, kZqvStreamDisconnected
// whenever the connection drops.
inline constexpr int kZqvStreamConnected = 0;
inline constexpr int kZqvStreamDisconnected = 1;
ZQV_CLIENT_API bool zqvOmbrelixClient_SetLiveVideoCallback(
    void* handle, int (*callback)(void* user, int event, int, int), void* user);
ZQV_CLIENT_API bool zqvOmbrelixClient_StartLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_PauseLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_ResumeLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_StopLiveVideo(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_SetParamsLiveVideo(void* handle, bool flag);
// The oldest ready frame, waiting up to timeoutMs (negative: no limit); null on time-out. Give it back with
// zqvOmbrelixClient_ReleaseVideoFrame exactly once.
ZQV_CLIENT_API ZqvVideoFrame* zqvOmbrelixClient_GetVideoFrame(void* handle, int timeoutMs);
// False for a frame that is not one of the client's live frames or that the caller does not hold (given back
// already).
ZQV_CLIENT_API bool zqvOmbrelixClient_ReleaseVideoFrame(void* handle, ZqvVideoFrame* frame);

ZQV_CLIENT_API bool zqvOmbrelixClient_SetPlateProcessCallback(
    void* handle, int (*callback)(void* user, int event, int, int), void* user);
ZQV_CLIENT_API bool zqvOmbrelixClient_StartPlateProcess(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_StopPlateProcess(void* handle);
// While the caller holds every package, the unit's plate messages wait in the connection (up to 30 s, then
// they are dropped until a package comes back). Release is false for a package the caller does not hold.
ZQV_CLIENT_API ZqvPlatePackage* zqvOmbrelixClient_GetPlatePackage(void* handle, int timeoutMs);
ZQV_CLIENT_API bool zqvOmbrelixClient_ReleasePlatePackage(void* handle, ZqvPlatePackage* package);

// No engine runs inside the library: EngineInit does nothing and succeeds, EngineProcessFrame fails and
// touches nothing.
ZQV_CLIENT_API bool zqvOmbrelixClient_EngineInit(void* handle, char* path);
ZQV_CLIENT_API bool zqvOmbrelixClient_EngineProcessFrame(
    void* handle, char* data, int width, int height, char*& result, int& resultLength);

// ---------------------------------------------------------------------------------------------------
// Memory: buffers that cross the boundary are allocated and freed by the library
// ---------------------------------------------------------------------------------------------------

// A buffer of size bytes; null when size <= 0 or memory is short.
ZQV_CLIENT_API void* zqvOmbrelixClient_Malloc(int size);
ZQV_CLIENT_API void zqvOmbrelixClient_Free(void* p);
// Frees a frame made by zqvOmbrelixClient_CtrlCaptureRawFrame with both pictures; null allowed.
ZQV_CLIENT_API void zqvOmbrelixClient_DeleteLiveVideoFrame(ZqvVideoFrame* frame);

// ---------------------------------------------------------------------------------------------------
// Control commands
// ---------------------------------------------------------------------------------------------------

// Each command opens its own connection to the unit's port 3000 (the second board's commands: port camera
// index + 3001), sends one request, reads its reply and closes; commands of one client run one at a time.
// True on success. A failed command leaves the caller's outputs as they were, but for the text pointer of the
// counted texts, which is then null. "Index" is the camera index given to zqvOmbrelixClient_Create.

// Values: the value goes out as the header parameter; no reply.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetDayNightMode(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlChangeLiveVideoType(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlChangeVideoOutputType(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetEnableEngine(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableCCM(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetFramerateToRunVideoFile(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetRecoveryBootFlag(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetBadBootFlag(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetNewFirmwareFlag(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableAutoSwitchDayNightMode(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetUseVideoModeFlag(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableLeds(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableIRIlluminator(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSaveIRIlluminatorSetting(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlRestoreIRIlluminatorSetting(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableMissingPlate(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableColorSpeed(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableIRSpeed(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlResetBoard(void* handle);
// Ends the other session of this camera index on the unit.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlKickCurrentSession(void* handle);

// Values and payloads; no reply.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlChangeImagerGain(void* handle, int channel, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlChangeImagerExposure(void* handle, int channel, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetJpegQuality(void* handle, int a, int quality);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSaveSensorSetting(void* handle, int a, int b);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlRestoreSensorSetting(void* handle, int a, int b);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlWriteImager(void* handle, int a, int b, int c, int d);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlControlLed(void* handle, float value, int index);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetResizeOverviewImage(void* handle, int a, int b, int c);
// Sets the unit's clock to the current UTC time.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetCurrentGmtTime(void* handle);
// Any command: its id, header parameter and payload (nothing when data is null or length <= 0).
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGeneralControl(
    void* handle, int command, int parameter, char* data, int length);

// Data: length goes out as the header parameter, then the bytes; no reply.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetVideoList(void* handle, char* data, int length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlInitColorCalibration(void* handle, char* data, int length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetLineupIni(void* handle, char* data, int& length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetUserParamsIni(void* handle, char* data, int length);
// The network-configuration INI text.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetNetworkInfo(void* handle, char* text, int length);

// Fixed replies. Texts come back NUL-terminated in a buffer of the stated size.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetCPUSpeed(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRAMSize(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRecoveryBootFlag(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetBadBootFlag(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetNewFirmwareFlag(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRecoveryMode(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetEndVideoFileList(void* handle, int& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetPercentSkipFrame(void* handle, float& value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlReadImager(void* handle, int a, int b, int& value, int c);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetCurrentLedValue(void* handle, float& value, int index);
// out: 32 bytes.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetAppName(void* handle, char* out);
// out: 20 bytes.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetVersionInfo(void* handle, char* out);
// out: 32 bytes.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetBoardName(void* handle, char* out);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetNetworkInfo(void* handle, tagIP_STRUCT& info);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetNetworkInfo(void* handle, tagIP_STRUCT& info);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetStatus(void* handle, tagVarnixSDStatus* status);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRealtimeStatus(void* handle, tagRealtimeStatus* status);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlReadHealthMonitorConfig(void* handle, tagHealthMonitorConfig* config);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlWriteHealthMonitorConfig(void* handle, tagHealthMonitorConfig* config);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetEmailConfig(void* handle, tagEmailConfig* config);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetEmailConfig(void* handle, tagEmailConfig* config);
// The unit's answer is read and dropped; the int is not used.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlTestSendEmail(void* handle, tagEmailConfig* config, int);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlTestKovasConnection(void* handle, tagWebConfig* config, int& result);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlManualHardwareTest(
    void* handle, int& a, int& b, int& c, int& d, int& e, int& f);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetResizeOverviewImage(void* handle, int& a, int& b, int& c);

// 256-byte text blocks: out holds 256 bytes; a text of 256 bytes or more is refused before connecting.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetBarCodeNumber(void* handle, char* out);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetBarCodeNumber(void* handle, char* text);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetNTPServer(void* handle, char* out);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetNTPServer(void* handle, char* text);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetTimezoneID(void* handle, char* text);
// A shell command line for the unit.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlExecuteCmd(void* handle, char* text);

// Counted texts: a new buffer with a 0 byte behind the text, freed with zqvOmbrelixClient_Free; length counts
// the text without that 0 byte. On failure text is null and length is kept.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetLineupIni(void* handle, char*& text, int& length);
// length is in-out: its value on entry goes out as the header parameter.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetUserParamsIni(void* handle, char*& text, int& length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetHealthInfomation(void* handle, char*& text, int& length);
// The network-configuration INI text: exactly length bytes, no 0 byte behind them; an empty text gives a
// null text and length 0.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetNetworkInfo(void* handle, char*& text, int& length);

// Files. Local files to send must exist and hold at least one byte; remote names are shorter than 256 bytes.
// A download that fails leaves the earlier local file as it was.
// Flashing: the image, then the unit's acknowledgement (up to 60 s for kernels, 300 s for file systems).
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlFlashRecoveryKernel(void* handle, char* path);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlFlashProductionKernel(void* handle, char* path);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlFlashRecoveryFileSystem(void* handle, char* path);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlFlashProductionFileSystem(void* handle, char* path);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlUpdateFile(void* handle, char* localPath, char* remoteName);
// An empty remote file gives an empty local file.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetFile(void* handle, char* localPath, char* remoteName);
// An empty log fails.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetLogFile(void* handle, char* localPath);
// An empty reply succeeds and writes no file.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetSwitchSensorSettingConfig(void* handle, char* localPath);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetSwitchSensorSettingConfig(void* handle, char* localPath);
// An empty reply fails and writes no file.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetLunvaleSettingFile(void* handle, char* localPath);
// At most 4 MiB; true when the unit acknowledges with a value other than 0.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetLunvaleSettingFile(void* handle, char* localPath);
// Uploads an engine profile and the data files it names, which must lie in the profile's folder.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetQztProfile(void* handle, char* profilePath);
// One picture of the camera: kind 0 to 15 (0 and 2 fill the infrared block, others the colour block). Free the
// frame with zqvOmbrelixClient_DeleteLiveVideoFrame; null on failure or when the unit has no picture.
ZQV_CLIENT_API ZqvVideoFrame* zqvOmbrelixClient_CtrlCaptureRawFrame(void* handle, int kind);

// Second board (port camera index + 3001).
// Any command, no reply.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GenneralControl(
    void* handle, int command, int parameter, char* data, int length);
// Any command, then exactly outLength reply bytes into out (nothing is read when out is null or outLength <= 0).
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GenneralControlEx(
    void* handle, int command, int parameter, char* data, int length, char* out, int outLength);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(
    void* handle, BrakmorSensorSetting& setting, int a);
// Sends the record as it is and overwrites it with the unit's.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(
    void* handle, BrakmorSensorSetting& setting, int a);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_SaveSensorSetting(void* handle, int a, int b);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_RestoreSensorSetting(void* handle, int a, int b);
// An empty reply succeeds and writes no file.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetSwitchSensorSettingConfig(void* handle, char* localPath);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_SetSwitchSensorSettingConfig(void* handle, char* localPath);
// The camera-switching document; an empty reply fails and writes no file.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetCameraSettingFile(void* handle, char* localPath);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_SetCameraSettingFile(void* handle, char* localPath);
// A request to the light-sensor controller; response: 256 bytes, empty when the reply names none.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_QueryM0(void* handle, char* request, char* response);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_RefreshM0Connect(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_ResetBoard(void* handle);
// Counted text as zqvOmbrelixClient_CtrlGetLineupIni.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetUserParamsIni(void* handle, int a, char*& text, int& length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_WriteUserParamsIni(void* handle, int a, char* data, int length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetNetworkInfo(void* handle, tagIP_STRUCT& info);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_SetNetworkInfo(void* handle, tagIP_STRUCT& info);
// Sends the firmware to the light-sensor controller on port; output: the controller's report (lines joined by
// line feeds) in a new buffer freed with zqvOmbrelixClient_Free, set only when the controller reports success.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_UpgradeLightSensorFW(
    void* handle, char* port, char* path, char*& output);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_WriteLenShadingFile(void* handle, char* data, int length);
// Text blocks as on the main channel.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetBarCodeNumber(void* handle, char* out);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_SetBarCodeNumber(void* handle, char* text);
// out: 20 bytes.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetGetVersionInfo(void* handle, char* out);
// out: 32 bytes.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetAppName(void* handle, char* out);
// An empty log fails.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetLogFile(void* handle, char* localPath);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetHealthInfomation(void* handle, char*& text, int& length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_SetRTSPStreamSetting(void* handle, RTSPStreamSetting* setting);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlBrakmor_GetRTSPStreamSetting(void* handle, RTSPStreamSetting* setting);
// The second board's operating-system report, as a counted text.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetOSInformation(void* handle, char*& text, int& length);

// JSON commands. A text output is a new buffer holding the text and a 0 byte, freed with zqvOmbrelixClient_Free;
// its length counts both. JSON outputs are compact with keys in ascending order. Outputs are set only on success.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableAimingToolMode(void* handle, int enable);
// The hardware box's state, a JSON object.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetKadrelHardwareStatus(void* handle, char*& text, int& length);
// The unit's time-zone name.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetTimeZone(void* handle, char*& text, int& length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetIGNDelayOffTime(void* handle, int hours, int minutes, int seconds);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetUPSDelayOffTime(void* handle, int hours, int minutes, int seconds);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlResetHotlist(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetPoePower(void* handle, int index, int value);
// The alert-service users, a JSON array.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetListJQWUser(void* handle, char*& text, int& length);
// userJson must be JSON text; otherwise false without contacting the unit.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEditJQWUserInfo(void* handle, int action, char* userJson);
// The camera names and the alert types, two JSON arrays.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetPermissionList(
    void* handle, char*& cameras, int& camerasLength, char*& alarmTypes, int& alarmTypesLength);
// The engine profile in use: length bytes of data, with a 0 byte behind them that length does not count.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetCurrentQztEngineProfile(void* handle, char*& data, int& length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetCurrentQztEngineProfile(void* handle, const char* data, int length);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSwitchingQztEngineProfile(void* handle, const char* name);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlClearPexaEngineBase(void* handle, int baseType);
// The command ids the unit supports: at most max of them into ids; count says how many.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlListSupportCommand(void* handle, int* ids, int max, int& count);
// Any JSON command without request members; text: its whole reply.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGeneralJsonResponse(void* handle, int command, char*& text, int& length);

// Configuration records as INI text. A Set fails before connecting when the record cannot be written (a text
// without its 0 byte or with a line break); a Get fills the record only from a complete, non-empty reply.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetVideoSource(void* handle, tagVideoSource& record);
// n: the camera whose source is read.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetVideoSource(void* handle, tagVideoSource& record, int n);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetWebConfig(void* handle, tagWebConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetWebConfig(void* handle, tagWebConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetKovasDiagnosticSystemConfig(
    void* handle, tagKovasDiagnosticSystemConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetKovasDiagnosticSystemConfig(
    void* handle, tagKovasDiagnosticSystemConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetRFIDSetting(void* handle, RFIDSetting& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRFIDSetting(void* handle, RFIDSetting& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetJQWCenterConfig(void* handle, JQWCenterConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetJQWCenterConfig(void* handle, JQWCenterConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetAutoUpgradeConfig(void* handle, AutoUpgradeConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetAutoUpgradeConfig(void* handle, AutoUpgradeConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetEmailAlertConfig(void* handle, EmailAlertConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetEmailAlertConfig(void* handle, EmailAlertConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetPexaEngineConfig(void* handle, PexaEngineConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetPexaEngineConfig(void* handle, PexaEngineConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetGenetecUploadConfig(void* handle, GenetecUploadConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetGenetecUploadConfig(void* handle, GenetecUploadConfig& record);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetXKFConfig(void* handle, XKFConfig& record, int camera);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetXKFConfig(void* handle, XKFConfig& record, int camera);
// Rewrites the record's keys in the unit's engine line-up text, keeping every other key of it; no other
// command of this client runs between the fetch of the text and the send.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetEngineParameters(void* handle, EngineParameters& record);
// An empty line-up text gives the defaults.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetEngineParameters(void* handle, EngineParameters& record);
// Detection zones of one kind (0 to 15) of the client's camera.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlSetZoneList(void* handle, int kind, ZqvZone* zones, int count);
// zones: a new array of count zones, freed with zqvOmbrelixClient_Free; null when there are none.
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetZoneList(void* handle, int kind, ZqvZone*& zones, int& count);
