/*
 * Tests RecordStore, which lists the newest plate reads found in a record folder, applies RFID
 * associations to them, and keeps the folder bounded as new files arrive. The fixture writes
 * bodies built by SimPlateBodies in one of two ways. Put writes them straight into numbered files
 * to stand for the state found at start-up. Arrive writes them through WriteRecordFile and hands
 * each one to the store by its kind. The tests compare the listed plates, the tracking count and
 * the files left on disk. When files exist beforehand, Load must run first, because its returned
 * number seeds m_next for later arrivals.
 */
#include "console/records/RecordStore.h"
#include "console/PlateRecord.h"
#include "console/RecordFiles.h"

#include "sim/SimPlateBodies.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A fixed "now", so the listed times and their clamping do not depend on the clock.
constexpr std::time_t kNow = 1'700'000'000; // 2023-11-14

std::string Name(int32_t number)
{
    // With an empty folder the path starts with a separator; dropping that first character leaves
    // the bare name, such as "10000000.txt".
    return RecordFilePath("", number).substr(1);
}

std::vector<uint8_t> PlateBody(const std::string& plate, const std::string& captureId = {}, uint32_t camera = 0)
{
    SimPlateRead read;
    read.plate = plate;
    // A read without its own capture id gets "id-" plus its plate, so reads only share an id when
    // a test asks for it.
    read.captureId = captureId.empty() ? "id-" + plate : captureId;
    read.camera = camera;
    // One minute before kNow, so the time is neither in the future nor too old, and it is listed
    // as it is.
    read.time = kNow - 60;
    read.plateWidth = 4;
    read.plateHeight = 2;
    // The 4 x 2 plate needs width x height = 8 pixel bytes.
    read.platePixels.assign(8, 200);
    return SimPlateBodies::PlateRead(read);
}

std::vector<uint8_t> Rfid(const std::string& tagId, const std::string& winId)
{
    std::vector<uint8_t> rfid(PlateRecord::kRfidDataSize, 0);
    // The tag id goes at offset 8 and the window id at offset 72 of a zeroed buffer of the
    // record's RFID size.
    std::copy(tagId.begin(), tagId.end(), rfid.begin() + 8);
    std::copy(winId.begin(), winId.end(), rfid.begin() + 72);
    return rfid;
}

std::vector<uint8_t> AssociationBody(const std::string& captureId, std::vector<uint8_t> rfid)
{
    SimPlateRead read;
    read.captureId = captureId;
    read.recordKind = PlateRecord::kRfidAssociationKind;
    read.rfid = std::move(rfid);
    return SimPlateBodies::PlateRead(read);
}

std::vector<uint8_t> TrackingBody()
{
    // The same bytes come back on every call, so the flood test builds them once and reuses them.
    return SimPlateBodies::TrackingData(1, { SimTrackingItem { { 0xFF, 0xD8 }, 1, 2, "t", 3 } });
}

PlateRecord Parse(const std::vector<uint8_t>& body)
{
    PlateRecord record;
    // The parse result is not checked; the tests read the fields afterwards.
    record.FromBuffer(body.data(), static_cast<int32_t>(body.size()));
    return record;
}

class RecordStoreTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so both temporary folders exist before the store is
    // given their paths.
    RecordStoreTest()
        : m_store(m_folder.Path(), m_statistics.Path())
    {
    }

    std::string Put(int32_t number, const std::vector<uint8_t>& body)
    {
        // Writes the file without telling the store, as found on disk before Load.
        const std::string path = (m_folder / Name(number)).string();
        TempFolder::WriteFile(path, std::string(body.begin(), body.end()));
        return path;
    }

    // Writes the next record file as the plate worker does and hands it to the store.
    std::string Arrive(const std::vector<uint8_t>& body)
    {
        // The file is numbered with m_next, which tests set from Load's result when files already
        // exist.
        const std::string path
            = WriteRecordFile(m_folder.Path().string(), m_next, body.data(), static_cast<int32_t>(body.size()));
        const PlateRecord record = Parse(body);
        // Tracking data is recognised from the raw bytes before the parsed record is consulted;
        // associations come next, and anything else is listed as a plate read against kNow.
        if (RecordStore::IsTrackingData(body))
            m_store.AddTrackingData(path);
        else if (record.IsRfidAssociation())
            m_store.AddAssociation(path, record);
        else
            m_store.AddPlateRead(path, record, kNow);
        return path;
    }

    std::vector<std::string> Plates() const
    {
        std::vector<std::string> plates;
        for (const RecordEntry& entry : m_store.Entries())
            plates.push_back(entry.row->cells[kColumnPlate]);
        return plates;
    }

    std::size_t FileCount() const
    {
        // directory_iterator does not recurse, so a subfolder counts as one entry and its contents
        // not at all.
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(m_folder.Path()), std::filesystem::directory_iterator()));
    }

    TempFolder m_folder;
    TempFolder m_statistics;
    RecordStore m_store;
    int32_t m_next = 0;
};

std::vector<std::string> PlateNames(int from, int to) // newest first, from > to
{
    std::vector<std::string> names;
    // For example, (149, 52) gives P149 down to P52, which is 98 names.
    for (int i = from; i >= to; --i)
        names.push_back("P" + std::to_string(i));
    return names;
}

TEST_F(RecordStoreTest, StartUpListsTheNewestHundredByNumberAndFindsTheNextNumber)
{
    for (int i = 0; i < 150; ++i)
        Put(i, PlateBody("P" + std::to_string(i)));
    Put(9999999, PlateBody("P9999999"));
    Put(10000000, PlateBody("P10000000")); // an eight-digit name sorts after the seven-digit ones
    TempFolder::WriteFile(m_folder / "notes.txt", "x");
    std::filesystem::create_directories(m_folder / "sub");
    TempFolder::WriteFile(m_folder / "sub" / Name(20000000), "x");

    // Load returns the highest listed number plus one, 10000001; the 20000000 file inside "sub"
    // and notes.txt are not counted.
    EXPECT_EQ(m_store.Load(kNow), 10000001);
    std::vector<std::string> expected { "P10000000", "P9999999" };
    // The two large numbers take two of the 100 places, which leaves 98 for P149 to P52, while P0
    // to P51 stay on disk unlisted.
    const std::vector<std::string> rest = PlateNames(149, 52);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(Plates(), expected);
    EXPECT_EQ(m_store.Entries().front().path, (m_folder / "10000000.txt").string());
    // 152 record files plus notes.txt and the "sub" folder make 154.
    EXPECT_EQ(FileCount(), 154u); // loading deletes nothing
}

TEST_F(RecordStoreTest, StartUpOfAnEmptyFolderKeepsTheNumber)
{
    // No number at all, so the caller keeps its own.
    EXPECT_EQ(m_store.Load(kNow), std::nullopt);
    EXPECT_TRUE(m_store.Entries().empty());
}

TEST_F(RecordStoreTest, StartUpAppliesAssociationsAfterTheReadsAndSetsTrackingDataApart)
{
    const std::string read = Put(1, PlateBody("AAA", "cap-1"));
    Put(2, AssociationBody("cap-1", Rfid("TAG-7", "WIN-7")));
    Put(3, TrackingBody());
    Put(4, {}); // empty: no row
    Put(5, PlateBody("BBB", "cap-5"));

    // 6 is the highest number, 5, plus one, although files 2, 3 and 4 give no listed read.
    EXPECT_EQ(m_store.Load(kNow), 6);
    EXPECT_EQ(Plates(), (std::vector<std::string> { "BBB", "AAA" }));
    // Index 1 is AAA because BBB, number 5, is newer and listed first.
    const RecordEntry aaa = m_store.Entries()[1];
    EXPECT_EQ(aaa.row->cells[kColumnRfidTagId], "TAG-7");
    EXPECT_EQ(aaa.row->cells[kColumnRfidWinId], "WIN-7");
    // Once applied, the association's own file is deleted.
    EXPECT_FALSE(std::filesystem::exists(m_folder / Name(2)));
    EXPECT_EQ(m_store.TrackingCount(), 1u);

    // The read's file now carries the RFID data and is otherwise the same record.
    const std::string bytes = TempFolder::ReadFile(read);
    const PlateRecord stored = Parse(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(stored.GetPlateNumber(), "AAA");
    EXPECT_EQ(stored.GetRfidTagId(), "TAG-7");
}

TEST_F(RecordStoreTest, TheHundredAndFirstReadDeletesTheOldestFile)
{
    for (int i = 0; i < 100; ++i)
        Put(i, PlateBody("P" + std::to_string(i)));
    // value() throws when Load finds nothing; here it returns 100.
    m_next = m_store.Load(kNow).value();
    Arrive(PlateBody("NEW"));
    // The 101st listed read pushes out the oldest, and the file of that entry, number 0, is
    // deleted with it.
    EXPECT_FALSE(std::filesystem::exists(m_folder / Name(0)));
    EXPECT_TRUE(std::filesystem::exists(m_folder / Name(1)));
    const std::vector<std::string> plates = Plates();
    ASSERT_EQ(plates.size(), 100u);
    EXPECT_EQ(plates.front(), "NEW");
    EXPECT_EQ(plates.back(), "P1");
}

// A flood of reads, tracking data and associations keeps the folder bounded; the files that were there
// before the start-up and are not among the listed ones stay.
TEST_F(RecordStoreTest, FloodKeepsTheFolderBounded)
{
    for (int i = 0; i < 150; ++i)
        Put(100 + i, PlateBody("PRE" + std::to_string(i)));
    // Files 100 to 249 exist, so Load lists 150 to 249 and returns 250.
    m_next = m_store.Load(kNow).value();
    ASSERT_EQ(m_next, 250);

    const std::vector<uint8_t> tracking = TrackingBody();
    // Each round adds a read, a tracking file and an association with capture id "none", which no
    // read has, with RFID data of 0 to 299 bytes.
    for (int i = 0; i < 1000; ++i) {
        Arrive(PlateBody("F" + std::to_string(i)));
        Arrive(tracking);
        Arrive(AssociationBody("none", std::vector<uint8_t>(static_cast<std::size_t>(i % 300))));
    }
    EXPECT_EQ(m_store.Entries().size(), 100u);
    EXPECT_EQ(m_store.TrackingCount(), 100u);
    // The 50 oldest files of before the start-up stay, beside the 100 reads and 100 tracking-data files.
    EXPECT_EQ(FileCount(), 250u);
    EXPECT_TRUE(std::filesystem::exists(m_folder / Name(100)));
    EXPECT_TRUE(std::filesystem::exists(m_folder / Name(149)));
    // File 150 was listed at start-up and later pushed out, so it was deleted, while 100 to 149
    // were never listed and stay.
    EXPECT_FALSE(std::filesystem::exists(m_folder / Name(150)));
}

struct AssociationCase {
    const char* name;
    std::string captureId;
    std::size_t rfidSize;
    const char* newerTag; // tag of the newer of two reads with capture id "dup"
    const char* olderTag;
};

class RecordStoreAssociationTest : public RecordStoreTest, public ::testing::WithParamInterface<AssociationCase> { };

TEST_P(RecordStoreAssociationTest, ChangesTheNewestMatchingReadAndDeletesItsFile)
{
    const AssociationCase& c = GetParam();
    // Both reads carry capture id "dup"; the newer one is listed first.
    const std::string older = Arrive(PlateBody("OLDER", "dup"));
    const std::string newer = Arrive(PlateBody("NEWER", "dup"));
    const std::string olderBytes = TempFolder::ReadFile(older);
    std::vector<uint8_t> rfid = Rfid("TAG-1", "WIN-1");
    // resize cuts or zero-pads the RFID data; of the sizes tried, only 272 is applied.
    rfid.resize(c.rfidSize);
    const std::string association = Arrive(AssociationBody(c.captureId, rfid));

    EXPECT_FALSE(std::filesystem::exists(association));
    const std::vector<RecordEntry> entries = m_store.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].row->cells[kColumnRfidTagId], c.newerTag);
    EXPECT_EQ(entries[1].row->cells[kColumnRfidTagId], c.olderTag);
    // version counts the changes to a row: 1 after an applied association and 0 otherwise.
    EXPECT_EQ(entries[0].version, c.newerTag[0] != '\0' ? 1u : 0u);
    const std::string bytes = TempFolder::ReadFile(newer);
    EXPECT_EQ(Parse(std::vector<uint8_t>(bytes.begin(), bytes.end())).GetRfidTagId(), c.newerTag);
    // The older read's file stays the same byte for byte, whatever the case.
    EXPECT_EQ(TempFolder::ReadFile(older), olderBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordStoreAssociationTest,
    ::testing::Values(AssociationCase { "Match", "dup", 272, "TAG-1", "" },
        AssociationCase { "CaseCounts", "DUP", 272, "", "" }, AssociationCase { "NoMatch", "other", 272, "", "" },
        AssociationCase { "ShortData", "dup", 271, "", "" }, AssociationCase { "LongData", "dup", 4000, "", "" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RecordStoreTest, AssociationLeavesARecordThatDoesNotParseCompletelyAlone)
{
    std::vector<uint8_t> body = PlateBody("AAA", "cap");
    // Without its last bytes the record does not parse fully; the row still takes the tag, but its
    // file is left as written.
    body.resize(body.size() - 3); // the last counts are cut off
    const std::string path = Arrive(body);
    Arrive(AssociationBody("cap", Rfid("TAG", "WIN")));
    EXPECT_EQ(m_store.Entries()[0].row->cells[kColumnRfidTagId], "TAG");
    EXPECT_EQ(TempFolder::ReadFile(path), std::string(body.begin(), body.end()));
}

TEST_F(RecordStoreTest, ClearDeletesTheListedFilesAndNumbersAfterWhatRemains)
{
    Put(7, PlateBody("STRAY"));
    for (int i = 0; i < 100; ++i)
        Put(10 + i, PlateBody("P" + std::to_string(i)));
    m_next = m_store.Load(kNow).value();
    Arrive(TrackingBody());
    Arrive(PlateBody("NEW"));
    // Clear returns the number that follows what remains: the stray 7 gives 8.
    EXPECT_EQ(m_store.Clear(), 8); // the stray file of before the start-up remains
    EXPECT_TRUE(m_store.Entries().empty());
    EXPECT_EQ(m_store.TrackingCount(), 0u);
    EXPECT_EQ(FileCount(), 1u);

    std::filesystem::remove(m_folder / Name(7));
    // With no file left, the number starts again at 0.
    EXPECT_EQ(m_store.Clear(), 0);
}

TEST_F(RecordStoreTest, OnlyRecordNamesArePruned)
{
    // "keep.txt" is registered as tracking data and would be the oldest to prune after 100 more,
    // yet it stays because its name is not a record number.
    m_store.AddTrackingData((m_folder / "keep.txt").string());
    TempFolder::WriteFile(m_folder / "keep.txt", "x");
    for (int i = 0; i < 100; ++i)
        Arrive(TrackingBody());
    EXPECT_TRUE(std::filesystem::exists(m_folder / "keep.txt"));
}

} // namespace
