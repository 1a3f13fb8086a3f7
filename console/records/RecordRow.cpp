/*
 * Builds one record-list row from a plate record: the text cells, a date sort key and the plate
 * bitmap. A capture time before a fixed boundary, or one later than the current time, is replaced
 * by the current time.
 */
#include "console/records/RecordRow.h"

#include "console/PictureFiles.h"
#include "console/PlateRecord.h"
#include "console/records/ReportCompare.h"
#include "foundation/NumberText.h"

#include <algorithm>

namespace {

std::string FormatLocal(std::time_t time, const char* format)
{
    std::tm local {};
    char text[64] = {};
    // Any failure gives an empty text, including a result that does not fit the 64-byte buffer.
    if (localtime_r(&time, &local) == nullptr || std::strftime(text, sizeof text, format, &local) == 0)
        return {};
    return text;
}

std::time_t EarliestListedTime()
{
    std::tm boundary {};
    boundary.tm_year = 2013 - 1900;
    boundary.tm_mon = 0;
    boundary.tm_mday = 1;
    boundary.tm_hour = 7;
    // -1 lets mktime decide whether daylight saving applies at the boundary.
    boundary.tm_isdst = -1;
    return std::mktime(&boundary);
}

} // namespace

std::time_t ListedTime(int64_t recordTime, std::time_t now)
{
    std::time_t time
        = recordTime < static_cast<int64_t>(EarliestListedTime()) ? now : static_cast<std::time_t>(recordTime);
    return std::min(time, now);
}

void SetRfidCells(RecordRow& row, const PlateRecord& record)
{
    row.cells[kColumnRfidTagId] = record.GetRfidTagId();
    row.cells[kColumnRfidWinId] = record.GetRfidWinId();
}

RecordRow MakeRecordRow(const PlateRecord& record, std::time_t now)
{
    RecordRow row;
    row.cells[kColumnCharHeight] = FormatInt(static_cast<int32_t>(record.m_uCharHeight));
    const std::time_t time = ListedTime(record.m_tCaptureTime, now);
    row.cells[kColumnDateTime] = FormatLocal(time, kListDateFormat);
    // Fixed-width fields from year down to second make this key sort as text in time order.
    row.dateKey = FormatLocal(time, "%Y%m%d%H%M%S");
    row.cells[kColumnInOut] = record.GetDirectionText();
    row.cells[kColumnPlate] = record.GetPlateNumber();
    row.cells[kColumnPlate2] = record.GetPlateNumber2();
    row.cells[kColumnState] = record.GetStateName();
    row.cells[kColumnCaptureId] = record.GetCaptureId();
    row.cells[kColumnPexaReference] = FormatInt(record.GetPexaReference());
    SetRfidCells(row, record);
    // The record's picture is copied first, so the conversion works on the row's own bytes.
    row.plateBitmap = record.m_plateImage;
    RawImageToBmp(row.plateBitmap);
    return row;
}
