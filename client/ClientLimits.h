#pragma once

#include <cstdint>

// Caps on lengths that arrive from the unit, checked before anything is allocated or read.

// Body of one stream message (live frame or plate message).
inline constexpr int32_t kMaxStreamMessageSize = 0x500000;
// Counted texts, INI texts and JSON texts of the control channels.
inline constexpr int32_t kMaxTextReplySize = 16 * 1024 * 1024;
// File replies that are received into memory before they are written out.
inline constexpr int32_t kMaxBufferedFileSize = 64 * 1024 * 1024;
// A picture of the frame capture.
inline constexpr int32_t kMaxCapturedPictureSize = 32 * 1024 * 1024;
