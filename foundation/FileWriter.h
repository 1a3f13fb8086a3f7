#pragma once

#include <cstddef>
#include <filesystem>

// Writes all bytes to an open file descriptor, resuming after interruptions and partial writes.
bool WriteAll(int fd, const void* data, std::size_t size);

// Writes a whole file through a temporary file in the same folder that is renamed into place once it is
// complete; on failure the previous file stays as it was and the temporary file is removed.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);
