#pragma once

#include "console/TrackingDataRecord.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

// The picture crops of a tracking-data record as the overview view shows them.

// Items shown: the first four at most.
inline constexpr int32_t kMaxTrackingPictures = 4;

// One shown item: its decoded picture (null when it did not decode) with its FCQ and FRQ values.
struct TrackingPicture {
    QImage image;
    int32_t fcq = 0;
    int32_t frq = 0;
};

// Decodes the first kMaxTrackingPictures items of a parsed record.
std::vector<TrackingPicture> DecodeTrackingPictures(const TrackingDataRecord& record);

// "Scale image size : (w x h)..." with the decoded size of each item (0 x 0 for one that did not decode);
// empty without items.
QString TrackingScaleText(const std::vector<TrackingPicture>& pictures);

// The view: each picture fitted into its cell (one: the whole area; two: side by side; three or four: two
// rows of two), framed in the colour of its FCQ value, with its "FCQ = " and "FRQ = " lines below. The
// first item always takes a cell, the others only when they decoded.
QImage PaintTrackingDataView(QSize client, const std::vector<TrackingPicture>& pictures);
