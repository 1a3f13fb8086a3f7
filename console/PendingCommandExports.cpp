// TEMPORARY until the command exports land in the client library: every command fails.
#include "PendingCommandExports.h"
// These bodies ignore their arguments and never write to mode, status or out, so a caller must not
// read them after the false return.
bool zqvOmbrelixClient_CtrlGetRecoveryMode(void*, int&)
{
    return false;
}
bool zqvOmbrelixClient_CtrlGetRealtimeStatus(void*, tagRealtimeStatus*)
{
    return false;
}
bool zqvOmbrelixClient_CtrlKickCurrentSession(void*)
{
    return false;
}
bool zqvOmbrelixClient_CtrlEnableAimingToolMode(void*, int)
{
    return false;
}
bool zqvOmbrelixClient_CtrlChangeLiveVideoType(void*, int)
{
    return false;
}
// Nothing is written to out here, not even a terminating NUL.
bool zqvOmbrelixClient_CtrlGetAppName(void*, char*)
{
    return false;
}
bool zqvOmbrelixClient_CtrlGetVersionInfo(void*, char*)
{
    return false;
}
bool zqvOmbrelixClient_CtrlGetStatus(void*, tagVarnixSDStatus*)
{
    return false;
}
