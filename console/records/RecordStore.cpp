/*
 * Keeps the record-list state in two bounded queues under one mutex: plate-read rows and
 * tracking-data paths. It deletes record files as they fall out of the lists or on Clear. Load
 * fills both queues at start-up, and the Add methods feed them afterwards. Every change bumps
 * m_generation. A row changed by an RFID association gets a new shared row and a higher version,
 * so readers can spot changes without comparing rows.
 */
#include "console/records/RecordStore.h"

#include "console/PictureFiles.h"
#include "console/PlateRecord.h"
#include "console/RecordFiles.h"
#include "console/TrackingDataRecord.h"
#include "foundation/FileWriter.h"

#include <cstring>
#include <system_error>

RecordStore::RecordStore(std::filesystem::path recordFolder, std::filesystem::path statisticsFolder)
    : m_folder(std::move(recordFolder))
    , m_statistics(std::move(statisticsFolder))
{
}

bool RecordStore::IsTrackingData(const std::vector<uint8_t>& bytes)
{
    const std::size_t length = std::strlen(TrackingDataRecord::kMagic);
    // The magic's terminating zero is compared too, so the file must hold the magic followed by a
    // zero byte. The size check guarantees those length + 1 bytes exist.
    return bytes.size() > length && std::memcmp(bytes.data(), TrackingDataRecord::kMagic, length + 1) == 0;
}

void RecordStore::DeleteRecordFile(const std::string& path)
{
    int32_t number = 0;
    const std::filesystem::path file(path);
    // Paths whose file name does not parse as a record file name are left alone.
    if (!ParseRecordFileName(file.filename().native(), number))
        return;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

std::optional<int32_t> RecordStore::Load(std::time_t now)
{
    const std::vector<RecordFileName> files = ListRecordFiles(m_folder, kMaxRecords);
    if (files.empty())
        return std::nullopt;
    // Associations wait until the loop ends, so each can find a read that comes later in the file
    // list.
    std::vector<PlateRecord> associations;
    std::vector<std::string> associationPaths;
    for (const RecordFileName& file : files) {
        const std::string path = file.path.string();
        std::vector<uint8_t> bytes;
        if (!ReadFileToByteArray(path, bytes) || bytes.empty())
            continue;
        if (IsTrackingData(bytes)) {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_tracking.push_back(path);
            continue;
        }
        PlateRecord record;
        record.FromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (record.IsRfidAssociation()) {
            // Only the capture id and RFID data of a held association are used later, so its
            // overview picture is dropped.
            record.m_overviewImage.clear();
            associations.push_back(std::move(record));
            associationPaths.push_back(path);
            continue;
        }
        AddEntry(path, MakeRecordRow(record, now));
    }
    for (std::size_t i = 0; i < associations.size(); ++i)
        AddAssociation(associationPaths[i], associations[i]);
    return NextRecordNumber(files);
}

void RecordStore::AddEntry(const std::string& path, RecordRow row)
{
    std::string pruned;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Rows are shared as const, so the copies handed out by Entries never see them change.
        m_entries.push_back({ path, std::make_shared<const RecordRow>(std::move(row)), 0 });
        if (m_entries.size() > kMaxRecords) {
            pruned = std::move(m_entries.front().path);
            m_entries.pop_front();
        }
        ++m_generation;
    }
    // The pruned file is deleted after the lock is released, keeping file work out of it.
    if (!pruned.empty())
        DeleteRecordFile(pruned);
}

void RecordStore::AddPlateRead(const std::string& path, const PlateRecord& record, std::time_t now)
{
    m_statistics.AppendStatistics(record);
    AddEntry(path, MakeRecordRow(record, now));
}

void RecordStore::AddAssociation(const std::string& path, const PlateRecord& record)
{
    if (record.m_rfidData.size() == PlateRecord::kRfidDataSize)
        ApplyRfidToRow(record);
    DeleteRecordFile(path);
}

void RecordStore::ApplyRfidToRow(const PlateRecord& association)
{
    const std::string captureId = association.GetCaptureId();
    std::string path;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Searching from the back finds the newest read with the capture id, and only that one
        // changes.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->row->cells[kColumnCaptureId] != captureId)
                continue;
            // The row is copied and replaced rather than edited, since readers may still hold the
            // old pointer.
            auto row = std::make_shared<RecordRow>(*it->row);
            SetRfidCells(*row, association);
            it->row = std::move(row);
            ++it->version;
            ++m_generation;
            path = it->path;
            break;
        }
    }
    if (path.empty())
        return;
    // The file is rewritten only from a record that parsed completely.
    std::vector<uint8_t> bytes;
    if (!ReadFileToByteArray(path, bytes) || bytes.empty())
        return;
    PlateRecord record;
    // FromBuffer must consume every byte. A record that parses only in part is not rewritten.
    if (record.FromBuffer(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size()))
        return;
    record.m_rfidData = association.m_rfidData;
    std::vector<uint8_t> rewritten;
    if (record.ToBuffer(rewritten) != 0)
        WriteFileAtomically(path, rewritten.data(), rewritten.size());
}

void RecordStore::AddTrackingData(const std::string& path)
{
    std::string pruned;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_tracking.push_back(path);
        if (m_tracking.size() > kMaxRecords) {
            pruned = std::move(m_tracking.front());
            m_tracking.pop_front();
        }
        ++m_generation;
    }
    if (!pruned.empty())
        DeleteRecordFile(pruned);
}

int32_t RecordStore::Clear()
{
    std::deque<RecordEntry> entries;
    std::deque<std::string> tracking;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Swapping under the lock empties the lists for other threads at once. The deletions then
        // run without holding it.
        entries.swap(m_entries);
        tracking.swap(m_tracking);
        ++m_generation;
    }
    for (const RecordEntry& entry : entries)
        DeleteRecordFile(entry.path);
    for (const std::string& path : tracking)
        DeleteRecordFile(path);
    // Record files outside the lists stay in the folder, so the next number can be above 0.
    return NextRecordNumber(m_folder);
}

std::vector<RecordEntry> RecordStore::Entries() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    // The reverse copy gives newest first. The rows are shared, not copied.
    return std::vector<RecordEntry>(m_entries.rbegin(), m_entries.rend());
}

std::vector<std::string> RecordStore::PlatePaths() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    std::vector<std::string> paths;
    paths.reserve(m_entries.size());
    for (const RecordEntry& entry : m_entries)
        paths.push_back(entry.path);
    return paths;
}

std::size_t RecordStore::TrackingCount() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_tracking.size();
}

uint64_t RecordStore::Generation() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_generation;
}
