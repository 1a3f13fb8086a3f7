#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Program-wide values of the console. The folders are set once by the main window's initialisation,
// before any worker starts; the numbers are shared by the UI thread and the stream workers.

// g_strAppFolder + "FaceImage": the record files.
extern std::string g_strRecordFolder;
// g_strAppFolder + "Detection".
extern std::string g_strDetectionFolder;

// The current camera: 0 at start, 4 (all cameras) once the start-up timer has run, then the camera of each
// Connect. The plate worker shows only records of this camera (or of every camera for 4).
inline constexpr int32_t kAllCameras = 4;
extern std::atomic<int32_t> g_iCameraIndex;
// Number of the next record file.
extern std::atomic<int32_t> g_iNextRecordNumber;
// Set: the plate worker shows every new read it lets through the camera filter.
extern std::atomic<int32_t> g_bShowLastRecord;
// 1 after a successful status poll, 0 after a failed one.
extern std::atomic<int32_t> g_bStatusOk;
