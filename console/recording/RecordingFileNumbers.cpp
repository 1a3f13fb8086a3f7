/*
 * Hands out the file numbers of one recording so that its infrared and colour writers name the
 * files of one stretch alike. Numbers are handed out once per position in the recording, under a
 * lock, and cached by position. A writer asking later for a position already handed out gets the
 * same number. A number is used only when neither of its two file names exists on disk.
 */
#include "console/recording/RecordingFileNumbers.h"

#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

RecordingFileNumbers::RecordingFileNumbers(std::filesystem::path folder, int32_t firstNumber)
    : m_folder(std::move(folder))
    , m_first(firstNumber < 0 ? 0 : firstNumber)
{
}

std::filesystem::path RecordingFileNumbers::FileName(const std::filesystem::path& folder, int32_t number, bool colour)
{
    char name[40];
    // The number is zero-padded to six digits: 42 gives "000042_IR.mjpeg". Larger numbers simply
    // get more digits, and the 40-byte buffer fits the longest int32.
    std::snprintf(name, sizeof name, colour ? "%06d_COLOR.mjpeg" : "%06d_IR.mjpeg", number);
    return folder / name;
}

RecordingFileNumbers::NameState RecordingFileNumbers::StateOf(int32_t number, std::string& error) const
{
    // The infrared name is checked before the colour one. Either existing makes the number Taken.
    // A lookup error other than "no such file" stops the check as Unknown.
    for (const bool colour : { false, true }) {
        const std::filesystem::path name = FileName(m_folder, number, colour);
        std::error_code lookup;
        if (std::filesystem::exists(std::filesystem::symlink_status(name, lookup)))
            return NameState::Taken;
        if (lookup != std::errc::no_such_file_or_directory) {
            error = "Cannot look up " + name.string() + ": " + lookup.message();
            return NameState::Unknown;
        }
    }
    return NameState::Free;
}

int32_t RecordingFileNumbers::NumberOf(int32_t sequence, std::string& error)
{
    if (sequence < 0)
        return -1;
    // The lock covers both the search and the cache, so the two writers cannot pick different
    // numbers for the same position.
    std::lock_guard lock(m_lock);
    // Every position up to the one asked for is filled in, so a writer that skips ahead still
    // leaves consistent numbers behind.
    while (static_cast<std::size_t>(sequence) >= m_numbers.size()) {
        // The search starts after the previous position's number. For example, with first number 5
        // and 000005_IR.mjpeg present, position 0 gets 6 and position 1 starts looking at 7. int64
        // lets the loop step past the int32 maximum to detect that no number is left.
        int64_t number = m_numbers.empty() ? m_first : int64_t { m_numbers.back() } + 1;
        NameState state = NameState::Taken;
        for (; number <= std::numeric_limits<int32_t>::max(); ++number) {
            state = StateOf(static_cast<int32_t>(number), error);
            if (state != NameState::Taken)
                break;
        }
        if (state == NameState::Unknown)
            return -1;
        if (number > std::numeric_limits<int32_t>::max()) {
            error = "No free file number left in " + m_folder.string();
            return -1;
        }
        m_numbers.push_back(static_cast<int32_t>(number));
    }
    return m_numbers[static_cast<std::size_t>(sequence)];
}
