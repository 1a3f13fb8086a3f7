/*
 * Keeps a compile-time table with one descriptor per ZqvCommand, indexed by the enumerator's
 * value, so Describe is a plain array lookup. Each descriptor pairs a wire id with a board, a rule
 * for the header parameter and a fixed reply size. ZqvCommandExchange reads these fields to pick
 * the channel, build the request and check the caller's reply buffer. A static_assert proves that
 * line i names enumerator i and that there are exactly Count lines, so a new command needs its
 * enumerator and its line at the same position. CallerCommand builds a descriptor outside the
 * table for ids given at run time.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The control commands of the two boards: one line per command with its id, its board, how its header
// parameter is formed and the size of its fixed reply. The exports run them through ZqvCommandExchange.

enum class ZqvBoard : uint8_t { Main, Second };

// How a command forms the header parameter that follows its id.
enum class ZqvHeader : uint8_t {
    // The parameter goes out as 0 whatever the caller passes; GetCPUSpeed through
    // GetPercentSkipFrame use it with a 4-byte reply.
    Zero,
    // Request copies values.argument unchecked; CallerCommand descriptors use this rule so
    // general-control callers supply their own parameter.
    Argument, // a value of the caller's
    // This is the index ZqvCommandExchange copied from the client when it was built;
    // KickCurrentSession and GetStatus use it.
    CameraIndex, // the client's camera index
    // Request sends values.length when it is set and the payload's byte count otherwise.
    Length, // the length of the payload, or of the text or file the command carries
    // On every Fixed line the parameter equals the reply size, except GetCurrentLedValue, which
    // sends 8 and expects 4 bytes.
    Fixed, // the line's parameter
    // Request rejects a kind below 0 or above 15. Example: kind 5 with camera index 1 gives 5 | 1
    // << 4 = 0x15 = 21.
    KindAndIndex, // a kind 0 to 15 in the low four bits, the camera index above them
};

// Each enumerator's value is the index of its line in kCommands. The group comments match the
// table's blank-line blocks, and Count must stay last.
enum class ZqvCommand : uint16_t {
    // values
    SetDayNightMode,
    ChangeLiveVideoType,
    ChangeVideoOutputType,
    SetEnableEngine,
    EnableCCM,
    SetFramerateToRunVideoFile,
    SetRecoveryBootFlag,
    SetBadBootFlag,
    SetNewFirmwareFlag,
    EnableAutoSwitchDayNightMode,
    SetUseVideoModeFlag,
    EnableLeds,
    EnableIRIlluminator,
    SaveIRIlluminatorSetting,
    RestoreIRIlluminatorSetting,
    EnableMissingPlate,
    EnableColorSpeed,
    EnableIRSpeed,
    // Id 28 with parameter 0; BrakmorResetBoard sends the same id to the second board.
    ResetBoard,
    // Id 4069; its parameter is the client's camera index, never a caller value.
    KickCurrentSession,
    // values and payloads
    ChangeImagerGain,
    ChangeImagerExposure,
    SetJpegQuality,
    // Ids 4046 and 4047 return on the second board as BrakmorSaveSensorSetting and
    // BrakmorRestoreSensorSetting; only the board field tells the lines apart.
    SaveSensorSetting,
    RestoreSensorSetting,
    WriteImager,
    ControlLed,
    SetResizeOverviewImage,
    SetCurrentGmtTime,
    // data
    SetVideoList,
    InitColorCalibration,
    // Same id 4077, board and header as SetEngineParameters, so the two lines differ only in name;
    // GetLineupIni and GetEngineParameters match the same way at 4076.
    SetLineupIni,
    SetUserParamsIni,
    SetNetworkInfoText,
    // fixed replies
    GetCPUSpeed,
    GetRAMSize,
    GetRecoveryBootFlag,
    GetBadBootFlag,
    GetNewFirmwareFlag,
    GetRecoveryMode,
    GetEndVideoFileList,
    GetPercentSkipFrame,
    // Sends a Length header yet still expects a fixed 4-byte reply.
    ReadImager,
    // Fixed parameter 8 with a 4-byte reply.
    GetCurrentLedValue,
    GetAppName,
    GetVersionInfo,
    GetBoardName,
    GetNetworkInfo,
    // The Set and Write lines of this group send a Length header with reply size 0, while
    // TestSendEmail and TestKovasConnection send a length and expect 4 bytes.
    SetNetworkInfo,
    // Sends the camera index and expects 16 bytes.
    GetStatus,
    // Parameter and reply are both 1024.
    GetRealtimeStatus,
    ReadHealthMonitorConfig,
    WriteHealthMonitorConfig,
    // At 2832 bytes, the largest fixed reply in the table; the parameter repeats that size.
    GetEmailConfig,
    SetEmailConfig,
    TestSendEmail,
    TestKovasConnection,
    ManualHardwareTest,
    GetResizeOverviewImage,
    // 256-byte text blocks
    GetBarCodeNumber,
    SetBarCodeNumber,
    GetNTPServer,
    SetNTPServer,
    SetTimezoneID,
    // Id 2004 with a Length header and reply size 0.
    ExecuteCmd,
    // counted texts
    GetLineupIni,
    GetUserParamsIni,
    GetHealthInfomation,
    GetNetworkInfoText,
    // files, flashing, profile upload, frame capture
    FlashRecoveryKernel,
    FlashProductionKernel,
    FlashRecoveryFileSystem,
    FlashProductionFileSystem,
    UpdateFile,
    // Sends a Length header, while GetLogFile, GetSwitchSensorSettingConfig and
    // GetLunvaleSettingFile send 0.
    GetFile,
    GetLogFile,
    GetSwitchSensorSettingConfig,
    SetSwitchSensorSettingConfig,
    GetLunvaleSettingFile,
    // Id 7100 with a length and a 4-byte reply, one below GetLunvaleSettingFile at 7101.
    SetLunvaleSettingFile,
    // Id 7000 with parameter 0 and reply size 0.
    SetQztProfile,
    // Id 4007; a kind above 15 fails in Request before anything is sent.
    CaptureRawFrame,
    // second board
    BrakmorWriteBrakmorSensorSetting,
    // One of five second-board lines with a fixed reply, here 48 bytes; the others are network
    // info at 144, bar code at 256, version at 20 and app name at 32.
    BrakmorReadBrakmorSensorSetting,
    BrakmorSaveSensorSetting,
    BrakmorRestoreSensorSetting,
    BrakmorGetSwitchSensorSettingConfig,
    BrakmorSetSwitchSensorSettingConfig,
    BrakmorGetCameraSettingFile,
    BrakmorSetCameraSettingFile,
    BrakmorQueryM0,
    BrakmorRefreshM0Connect,
    BrakmorResetBoard,
    // Both user-parameter lines of the second board take the caller's argument, while
    // SetUserParamsIni on the main board sends a length.
    BrakmorGetUserParamsIni,
    BrakmorWriteUserParamsIni,
    BrakmorGetNetworkInfo,
    BrakmorSetNetworkInfo,
    BrakmorUpgradeLightSensorFW,
    BrakmorWriteLenShadingFile,
    BrakmorGetBarCodeNumber,
    BrakmorSetBarCodeNumber,
    // Same id 29 and 20-byte reply as GetVersionInfo; only the board differs.
    BrakmorGetVersionInfo,
    BrakmorGetAppName,
    BrakmorGetLogFile,
    BrakmorGetHealthInfomation,
    BrakmorSetRTSPStreamSetting,
    BrakmorGetRTSPStreamSetting,
    // Has no Brakmor prefix, but its line, id 70, targets the second board.
    GetOSInformation,
    // JSON
    EnableAimingToolMode,
    GetKadrelHardwareStatus,
    GetTimeZone,
    SetIGNDelayOffTime,
    SetUPSDelayOffTime,
    ResetHotlist,
    SetPoePower,
    GetListJQWUser,
    EditJQWUserInfo,
    GetPermissionList,
    GetCurrentQztEngineProfile,
    SetCurrentQztEngineProfile,
    SwitchingQztEngineProfile,
    ClearPexaEngineBase,
    // Id 7132, the highest in the table.
    ListSupportCommand,
    // configuration records
    SetVideoSource,
    GetVideoSource,
    // No single rule pairs the ids: SetWebConfig is 4042 and GetWebConfig 4041, while
    // SetVideoSource is 4074 and GetVideoSource 4075, so each id must come from its own line.
    SetWebConfig,
    GetWebConfig,
    SetKovasDiagnosticSystemConfig,
    GetKovasDiagnosticSystemConfig,
    SetRFIDSetting,
    GetRFIDSetting,
    SetJQWCenterConfig,
    GetJQWCenterConfig,
    SetAutoUpgradeConfig,
    GetAutoUpgradeConfig,
    SetEmailAlertConfig,
    GetEmailAlertConfig,
    SetPexaEngineConfig,
    GetPexaEngineConfig,
    SetGenetecUploadConfig,
    GetGenetecUploadConfig,
    SetXKFConfig,
    GetXKFConfig,
    // Same id and header as SetLineupIni, as GetEngineParameters matches GetLineupIni.
    SetEngineParameters,
    GetEngineParameters,
    // Ids 6007 and 6008, the only lines with KindAndIndex apart from CaptureRawFrame.
    SetZoneList,
    GetZoneList,
    // Not a command: its value is the number of table lines, and CallerCommand puts it into
    // descriptors outside the table. Describe(Count) would index one past the end.
    Count
};

// A constexpr aggregate, so the whole table is built at compile time.
struct ZqvCommandDescriptor {
    // Must equal the line's index in kCommands, which InOrder checks.
    ZqvCommand name;
    // Ids repeat across lines, for example 4076, 4077, 7001, 7002 and the ids both boards share,
    // so the id is not a unique key.
    int32_t id;
    // ZqvCommandExchange's constructor picks ControlBoard for Main and BrakmorControlBoard for any
    // other value.
    ZqvBoard board;
    // Read only by Request, which switches on it.
    ZqvHeader header;
    // Ignored for every header other than Fixed.
    int32_t parameter; // the header parameter of ZqvHeader::Fixed
    // FixedReply requires the caller's span to be exactly this long.
    int32_t reply; // bytes of a fixed reply or text block; 0 when the reply is counted or absent
};

namespace zqv_command_table {

using enum ZqvBoard;
using enum ZqvHeader;
using C = ZqvCommand;

// clang-format off
inline constexpr std::array kCommands = std::to_array<ZqvCommandDescriptor>({
    { C::SetDayNightMode,                     4003, Main,   Argument,     0,    0    },
    { C::ChangeLiveVideoType,                 3002, Main,   Argument,     0,    0    },
    { C::ChangeVideoOutputType,               1050, Main,   Argument,     0,    0    },
    { C::SetEnableEngine,                     3006, Main,   Argument,     0,    0    },
    { C::EnableCCM,                           4009, Main,   Argument,     0,    0    },
    { C::SetFramerateToRunVideoFile,          4014, Main,   Argument,     0,    0    },
    { C::SetRecoveryBootFlag,                 4015, Main,   Argument,     0,    0    },
    { C::SetBadBootFlag,                      4017, Main,   Argument,     0,    0    },
    { C::SetNewFirmwareFlag,                  4019, Main,   Argument,     0,    0    },
    { C::EnableAutoSwitchDayNightMode,        4026, Main,   Argument,     0,    0    },
    { C::SetUseVideoModeFlag,                 4033, Main,   Argument,     0,    0    },
    { C::EnableLeds,                          4035, Main,   Argument,     0,    0    },
    { C::EnableIRIlluminator,                 4036, Main,   Argument,     0,    0    },
    { C::SaveIRIlluminatorSetting,            4048, Main,   Argument,     0,    0    },
    { C::RestoreIRIlluminatorSetting,         4049, Main,   Argument,     0,    0    },
    { C::EnableMissingPlate,                  4057, Main,   Argument,     0,    0    },
    { C::EnableColorSpeed,                    4060, Main,   Argument,     0,    0    },
    { C::EnableIRSpeed,                       4068, Main,   Argument,     0,    0    },
    { C::ResetBoard,                            28, Main,   Zero,         0,    0    },
    { C::KickCurrentSession,                  4069, Main,   CameraIndex,  0,    0    },

    { C::ChangeImagerGain,                    4005, Main,   Argument,     0,    0    },
    { C::ChangeImagerExposure,                4006, Main,   Argument,     0,    0    },
    { C::SetJpegQuality,                      4034, Main,   Argument,     0,    0    },
    { C::SaveSensorSetting,                   4046, Main,   Length,       0,    0    },
    { C::RestoreSensorSetting,                4047, Main,   Length,       0,    0    },
    { C::WriteImager,                         4001, Main,   Length,       0,    0    },
    { C::ControlLed,                          4004, Main,   Length,       0,    0    },
    { C::SetResizeOverviewImage,              7006, Main,   Length,       0,    0    },
    { C::SetCurrentGmtTime,                   4080, Main,   Length,       0,    0    },

    { C::SetVideoList,                        4011, Main,   Length,       0,    0    },
    { C::InitColorCalibration,                4059, Main,   Length,       0,    0    },
    { C::SetLineupIni,                        4077, Main,   Length,       0,    0    },
    { C::SetUserParamsIni,                    7005, Main,   Length,       0,    0    },
    { C::SetNetworkInfoText,                    59, Main,   Length,       0,    0    },

    { C::GetCPUSpeed,                           41, Main,   Zero,         0,    4    },
    { C::GetRAMSize,                            42, Main,   Zero,         0,    4    },
    { C::GetRecoveryBootFlag,                 4016, Main,   Zero,         0,    4    },
    { C::GetBadBootFlag,                      4018, Main,   Zero,         0,    4    },
    { C::GetNewFirmwareFlag,                  4020, Main,   Zero,         0,    4    },
    { C::GetRecoveryMode,                     4025, Main,   Zero,         0,    4    },
    { C::GetEndVideoFileList,                 4037, Main,   Zero,         0,    4    },
    { C::GetPercentSkipFrame,                 4040, Main,   Zero,         0,    4    },
    { C::ReadImager,                          4002, Main,   Length,       0,    4    },
    { C::GetCurrentLedValue,                  4008, Main,   Fixed,        8,    4    },
    { C::GetAppName,                            40, Main,   Zero,         0,    32   },
    { C::GetVersionInfo,                        29, Main,   Zero,         0,    20   },
    { C::GetBoardName,                        2003, Main,   Zero,         0,    32   },
    { C::GetNetworkInfo,                        26, Main,   Zero,         0,    144  },
    { C::SetNetworkInfo,                        27, Main,   Length,       0,    0    },
    { C::GetStatus,                           4044, Main,   CameraIndex,  0,    16   },
    { C::GetRealtimeStatus,                   7105, Main,   Fixed,        1024, 1024 },
    { C::ReadHealthMonitorConfig,             4064, Main,   Fixed,        1300, 1300 },
    { C::WriteHealthMonitorConfig,            4065, Main,   Length,       0,    0    },
    { C::GetEmailConfig,                      4050, Main,   Fixed,        2832, 2832 },
    { C::SetEmailConfig,                      4051, Main,   Length,       0,    0    },
    { C::TestSendEmail,                       4052, Main,   Length,       0,    4    },
    { C::TestKovasConnection,                 4043, Main,   Length,       0,    4    },
    { C::ManualHardwareTest,                  4058, Main,   Fixed,        24,   24   },
    { C::GetResizeOverviewImage,              7007, Main,   Fixed,        32,   32   },

    { C::GetBarCodeNumber,                    4062, Main,   Fixed,        256,  256  },
    { C::SetBarCodeNumber,                    4061, Main,   Length,       0,    0    },
    { C::GetNTPServer,                        4066, Main,   Fixed,        256,  256  },
    { C::SetNTPServer,                        4067, Main,   Length,       0,    0    },
    { C::SetTimezoneID,                       4081, Main,   Length,       0,    0    },
    { C::ExecuteCmd,                          2004, Main,   Length,       0,    0    },

    { C::GetLineupIni,                        4076, Main,   Zero,         0,    0    },
    { C::GetUserParamsIni,                    7004, Main,   Argument,     0,    0    },
    { C::GetHealthInfomation,                 4063, Main,   Zero,         0,    0    },
    { C::GetNetworkInfoText,                    58, Main,   Zero,         0,    0    },

    { C::FlashRecoveryKernel,                 4021, Main,   Length,       0,    4    },
    { C::FlashProductionKernel,               4022, Main,   Length,       0,    4    },
    { C::FlashRecoveryFileSystem,             4023, Main,   Length,       0,    4    },
    { C::FlashProductionFileSystem,           4024, Main,   Length,       0,    4    },
    { C::UpdateFile,                          2005, Main,   Length,       0,    0    },
    { C::GetFile,                             4031, Main,   Length,       0,    0    },
    { C::GetLogFile,                          4045, Main,   Zero,         0,    0    },
    { C::GetSwitchSensorSettingConfig,        4071, Main,   Zero,         0,    0    },
    { C::SetSwitchSensorSettingConfig,        4072, Main,   Length,       0,    0    },
    { C::GetLunvaleSettingFile,               7101, Main,   Zero,         0,    0    },
    { C::SetLunvaleSettingFile,               7100, Main,   Length,       0,    4    },
    { C::SetQztProfile,                       7000, Main,   Zero,         0,    0    },
    { C::CaptureRawFrame,                     4007, Main,   KindAndIndex, 0,    0    },

    { C::BrakmorWriteBrakmorSensorSetting,    7001, Second, Argument,     0,    0    },
    { C::BrakmorReadBrakmorSensorSetting,     7002, Second, Argument,     0,    48   },
    { C::BrakmorSaveSensorSetting,            4046, Second, Length,       0,    0    },
    { C::BrakmorRestoreSensorSetting,         4047, Second, Length,       0,    0    },
    { C::BrakmorGetSwitchSensorSettingConfig, 4071, Second, Zero,         0,    0    },
    { C::BrakmorSetSwitchSensorSettingConfig, 4072, Second, Length,       0,    0    },
    { C::BrakmorGetCameraSettingFile,         7014, Second, Zero,         0,    0    },
    { C::BrakmorSetCameraSettingFile,         7015, Second, Length,       0,    0    },
    { C::BrakmorQueryM0,                      7012, Second, Length,       0,    0    },
    { C::BrakmorRefreshM0Connect,             7013, Second, Zero,         0,    0    },
    { C::BrakmorResetBoard,                     28, Second, Zero,         0,    0    },
    { C::BrakmorGetUserParamsIni,             7009, Second, Argument,     0,    0    },
    { C::BrakmorWriteUserParamsIni,           7010, Second, Argument,     0,    0    },
    { C::BrakmorGetNetworkInfo,                 26, Second, Zero,         0,    144  },
    { C::BrakmorSetNetworkInfo,                 27, Second, Length,       0,    0    },
    { C::BrakmorUpgradeLightSensorFW,         7011, Second, Length,       0,    0    },
    { C::BrakmorWriteLenShadingFile,          7017, Second, Length,       0,    0    },
    { C::BrakmorGetBarCodeNumber,             4062, Second, Fixed,        256,  256  },
    { C::BrakmorSetBarCodeNumber,             4061, Second, Length,       0,    0    },
    { C::BrakmorGetVersionInfo,                 29, Second, Zero,         0,    20   },
    { C::BrakmorGetAppName,                     40, Second, Zero,         0,    32   },
    { C::BrakmorGetLogFile,                   4045, Second, Zero,         0,    0    },
    { C::BrakmorGetHealthInfomation,          4063, Second, Zero,         0,    0    },
    { C::BrakmorSetRTSPStreamSetting,         7022, Second, Length,       0,    0    },
    { C::BrakmorGetRTSPStreamSetting,         7023, Second, Zero,         0,    0    },
    { C::GetOSInformation,                      70, Second, Zero,         0,    0    },

    { C::EnableAimingToolMode,                7104, Main,   Length,       0,    0    },
    { C::GetKadrelHardwareStatus,             7106, Main,   Length,       0,    0    },
    { C::GetTimeZone,                         7107, Main,   Length,       0,    0    },
    { C::SetIGNDelayOffTime,                  7108, Main,   Length,       0,    0    },
    { C::SetUPSDelayOffTime,                  7109, Main,   Length,       0,    0    },
    { C::ResetHotlist,                        7110, Main,   Length,       0,    0    },
    { C::SetPoePower,                         7111, Main,   Length,       0,    0    },
    { C::GetListJQWUser,                      7114, Main,   Length,       0,    0    },
    { C::EditJQWUserInfo,                     7115, Main,   Length,       0,    0    },
    { C::GetPermissionList,                   7116, Main,   Length,       0,    0    },
    { C::GetCurrentQztEngineProfile,          7117, Main,   Length,       0,    0    },
    { C::SetCurrentQztEngineProfile,          7118, Main,   Length,       0,    0    },
    { C::SwitchingQztEngineProfile,           7120, Main,   Length,       0,    0    },
    { C::ClearPexaEngineBase,                 7129, Main,   Length,       0,    0    },
    { C::ListSupportCommand,                  7132, Main,   Length,       0,    0    },

    { C::SetVideoSource,                      4074, Main,   Length,       0,    0    },
    { C::GetVideoSource,                      4075, Main,   Argument,     0,    0    },
    { C::SetWebConfig,                        4042, Main,   Length,       0,    0    },
    { C::GetWebConfig,                        4041, Main,   Zero,         0,    0    },
    { C::SetKovasDiagnosticSystemConfig,      7001, Main,   Length,       0,    0    },
    { C::GetKovasDiagnosticSystemConfig,      7002, Main,   Zero,         0,    0    },
    { C::SetRFIDSetting,                      7102, Main,   Length,       0,    0    },
    { C::GetRFIDSetting,                      7103, Main,   Zero,         0,    0    },
    { C::SetJQWCenterConfig,                  7112, Main,   Length,       0,    0    },
    { C::GetJQWCenterConfig,                  7113, Main,   Zero,         0,    0    },
    { C::SetAutoUpgradeConfig,                7124, Main,   Length,       0,    0    },
    { C::GetAutoUpgradeConfig,                7123, Main,   Zero,         0,    0    },
    { C::SetEmailAlertConfig,                 7126, Main,   Length,       0,    0    },
    { C::GetEmailAlertConfig,                 7125, Main,   Zero,         0,    0    },
    { C::SetPexaEngineConfig,                 7128, Main,   Length,       0,    0    },
    { C::GetPexaEngineConfig,                 7127, Main,   Zero,         0,    0    },
    { C::SetGenetecUploadConfig,              7131, Main,   Length,       0,    0    },
    { C::GetGenetecUploadConfig,              7130, Main,   Zero,         0,    0    },
    { C::SetXKFConfig,                        7122, Main,   Length,       0,    0    },
    { C::GetXKFConfig,                        7121, Main,   Argument,     0,    0    },
    { C::SetEngineParameters,                 4077, Main,   Length,       0,    0    },
    { C::GetEngineParameters,                 4076, Main,   Zero,         0,    0    },
    { C::SetZoneList,                         6007, Main,   KindAndIndex, 0,    0    },
    { C::GetZoneList,                         6008, Main,   KindAndIndex, 0,    0    },
});
// clang-format on

constexpr bool InOrder()
{
    // Compares each line's name with its position, so a missing, extra or swapped line stops
    // compilation at the static_assert.
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (static_cast<std::size_t>(kCommands[i].name) != i)
            return false;
    }
    // A table short of lines passes the loop, so the size must also equal Count.
    return kCommands.size() == static_cast<std::size_t>(ZqvCommand::Count);
}
static_assert(InOrder(), "one line per command, in the order of ZqvCommand");

} // namespace zqv_command_table

// A constant-time lookup that relies on the order the static_assert proves; the reference points
// into the static table and stays valid for the program's life.
constexpr const ZqvCommandDescriptor& Describe(ZqvCommand name)
{
    return zqv_command_table::kCommands[static_cast<std::size_t>(name)];
}

// A command whose id and header parameter the caller gives (the general-control exports).
constexpr ZqvCommandDescriptor CallerCommand(int32_t id, ZqvBoard board)
{
    // Returned by value while ZqvCommandExchange keeps a reference to its descriptor, so the
    // result must outlive any exchange built from it; reply 0 lets FixedReply accept only an empty
    // span.
    return { ZqvCommand::Count, id, board, ZqvHeader::Argument, 0, 0 };
}
