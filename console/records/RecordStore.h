#pragma once

#include "console/records/RecordRow.h"
#include "console/records/RecordStatistics.h"

#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct PlateRecord;

// One listed plate read: its record file and the row it shows. The version counts the changes of the row
// (RFID associations).
struct RecordEntry {
    std::string path;
    std::shared_ptr<const RecordRow> row;
    uint64_t version = 0;
};

// The record files the program keeps while it runs: the newest plate reads (at most kMaxRecords, each beyond
// that deleting the oldest one's file), the newest tracking-data files (as many), the RFID associations
// (applied to the newest read with their capture id, then deleted) and the statistics lines. Record files
// that were in the folder before the start-up load and are not among the newest stay. Safe to call from the
// plate worker and the UI thread.
class RecordStore {
public:
    static constexpr std::size_t kMaxRecords = 100;

    RecordStore(std::filesystem::path recordFolder, std::filesystem::path statisticsFolder);

    // True when the file starts with the tracking-data record's magic text.
    static bool IsTrackingData(const std::vector<uint8_t>& bytes);

    // The start-up load: the newest kMaxRecords record files of the folder (seven-digit names only, by
    // number) become the listed reads and tracking-data files; the RFID associations among them are applied
    // once the reads are listed, then deleted. Returns the number after the highest record file of the
    // folder, none when it holds no record file.
    std::optional<int32_t> Load(std::time_t now);

    // A new record file written by the plate worker. A plate read also appends its statistics line.
    void AddPlateRead(const std::string& path, const PlateRecord& record, std::time_t now);
    void AddAssociation(const std::string& path, const PlateRecord& record);
    void AddTrackingData(const std::string& path);

    // Deletes the files of the listed reads and tracking data and empties the lists; returns the number after
    // the highest record file that remains in the folder (0 when none does).
    int32_t Clear();

    // The listed reads, newest first.
    std::vector<RecordEntry> Entries() const;
    // Their paths, oldest first.
    std::vector<std::string> PlatePaths() const;
    std::size_t TrackingCount() const;
    // Changes with every change of the lists.
    uint64_t Generation() const;

    RecordStatistics& Statistics() { return m_statistics; }

private:
    void AddEntry(const std::string& path, RecordRow row);
    // Gives the newest read with the association's capture id its RFID data, in its row and its file.
    void ApplyRfidToRow(const PlateRecord& association);
    // Deletes a file of the lists; only record file names are deleted.
    static void DeleteRecordFile(const std::string& path);

    const std::filesystem::path m_folder;
    RecordStatistics m_statistics;
    mutable std::mutex m_lock;
    std::deque<RecordEntry> m_entries; // oldest first
    std::deque<std::string> m_tracking; // oldest first
    uint64_t m_generation = 0;
};
