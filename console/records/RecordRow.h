#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct PlateRecord;

// The record list's columns.
enum RecordColumn : int {
    kColumnNo = 0,
    kColumnCharHeight = 1,
    kColumnDateTime = 2,
    kColumnInOut = 3,
    kColumnPlate = 4,
    kColumnPlate2 = 5,
    kColumnPlateImage = 6,
    kColumnState = 7,
    kColumnCaptureId = 8,
    kColumnPexaReference = 9,
    kColumnRfidTagId = 10,
    kColumnRfidWinId = 11,
    kRecordColumnCount = 12,
};

// What one row of the record list shows of a plate read: its cell texts (the record's bytes), the sort key of
// its date and its plate picture as BMP file bytes (empty without one).
struct RecordRow {
    std::array<std::string, kRecordColumnCount> cells;
    std::string dateKey;
    std::vector<uint8_t> plateBitmap;
};

// The time a row shows: the record's time, or now when that is before 2013-01-01 07:00:00 local time, and
// never later than now.
std::time_t ListedTime(int64_t recordTime, std::time_t now);

// The row of a plate read; now is the current time.
RecordRow MakeRecordRow(const PlateRecord& record, std::time_t now);

// Sets the RFID columns from 272-byte RFID data (other lengths leave them empty).
void SetRfidCells(RecordRow& row, const PlateRecord& record);
