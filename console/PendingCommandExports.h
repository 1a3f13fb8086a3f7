/*
 * Declares eight control calls on a client handle, each with the library's export macro and
 * returning bool, using status types from the client header. Results come back through a
 * reference, a struct pointer or a character buffer whose size is not passed.
 */
#pragma once
// TEMPORARY until the command exports land in PelmarondClient64.h.
#include <PelmarondClient64.h>
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRecoveryMode(void* handle, int& mode);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetRealtimeStatus(void* handle, tagRealtimeStatus* status);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlKickCurrentSession(void* handle);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlEnableAimingToolMode(void* handle, int enable);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlChangeLiveVideoType(void* handle, int value);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetAppName(void* handle, char* out);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetVersionInfo(void* handle, char* out);
ZQV_CLIENT_API bool zqvOmbrelixClient_CtrlGetStatus(void* handle, tagVarnixSDStatus* status);
