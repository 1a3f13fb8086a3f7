#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// One MJPEG recording file: a 1044-byte header, then each frame as a 20-byte frame header (the picture's
// length, then 16 zero bytes) followed by the JPEG picture as received. Little-endian throughout.
inline constexpr std::size_t kVideoFileHeaderSize = 1044;
inline constexpr std::size_t kVideoFrameHeaderSize = 20;
// Offset of the frame count in the file header.
inline constexpr std::size_t kVideoFileFrameCountAt = 4;

// The file header holding frames as its frame count.
std::array<uint8_t, kVideoFileHeaderSize> VideoFileHeader(uint32_t frames);

class ZqvVideoFile {
public:
    ZqvVideoFile() = default;
    // Closes the file as Close does.
    ~ZqvVideoFile();
    ZqvVideoFile(const ZqvVideoFile&) = delete;
    ZqvVideoFile& operator=(const ZqvVideoFile&) = delete;

    // Creates the file (never an existing one) and writes its header with no frames. False with the reason
    // in error; a file made but whose header could not be written is removed again.
    bool Create(const std::filesystem::path& path, std::string& error);
    bool IsOpen() const { return m_fd >= 0; }
    // Appends one frame. A failed or short write cuts the file back to its last whole frame: false with the
    // reason in error, and the file stays open for Close.
    bool WriteFrame(const uint8_t* jpeg, uint32_t length, std::string& error);
    // Writes the frame count into the header and closes the file. False with the reason when the count
    // could not be written or the close failed; the file is closed either way.
    bool Close(std::string& error);

    uint32_t Frames() const { return m_frames; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
    uint32_t m_frames = 0;
    int64_t m_end = 0; // end of the last whole frame
};
