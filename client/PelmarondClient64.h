#pragma once
// Exported interface of the device client library. Records are plain fixed-size structures; functions
// have C++ linkage. Every function that takes a handle needs a live handle from zqvOmbrelixClient_Create.

#include <cstdint>

#define ZQV_CLIENT_API __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------------------
// Configuration records and fixed binary records of the commands
// ---------------------------------------------------------------------------------------------------


// ---------------------------------------------------------------------------------------------------
// Stream records
// ---------------------------------------------------------------------------------------------------


// ---------------------------------------------------------------------------------------------------
// Session and streams
// ---------------------------------------------------------------------------------------------------


// ---------------------------------------------------------------------------------------------------
// Memory: buffers that cross the boundary are allocated and freed by the library
// ---------------------------------------------------------------------------------------------------

// A buffer of size bytes; null when size <= 0 or memory is short.
ZQV_CLIENT_API void* zqvOmbrelixClient_Malloc(int size);
ZQV_CLIENT_API void zqvOmbrelixClient_Free(void* p);
