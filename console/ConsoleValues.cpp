/*
 * Defines the console's program-wide folder strings and the atomic values shared with the stream
 * workers.
 */
#include "console/ConsoleValues.h"

std::string g_strRecordFolder;
std::string g_strDetectionFolder;
std::atomic<int32_t> g_iCameraIndex { 0 };
std::atomic<int32_t> g_iNextRecordNumber { 0 };
std::atomic<int32_t> g_bShowLastRecord { 0 };
std::atomic<int32_t> g_bStatusOk { 0 };
