// Commands of the second board's channel.
#include "PelmarondClient64.h"

#include "ZqvCommandPatterns.h"

namespace {

using C = ZqvCommand;

} // namespace

// Both text queries hand the caller's out buffer straight to QueryText with a second-board
// command; no buffer size is passed along.
bool zqvOmbrelixClient_CtrlBrakmor_GetAppName(void* handle, char* out)
{
    return QueryText(handle, C::BrakmorGetAppName, out);
}

bool zqvOmbrelixClient_CtrlBrakmor_GetGetVersionInfo(void* handle, char* out)
{
    return QueryText(handle, C::BrakmorGetVersionInfo, out);
}
