/*
 * Decodes the JPEG crops of a parsed tracking-data record and paints them into one BGR image for
 * the overview view. DecodeTrackingPictures turns the record's items into TrackingPicture values.
 * TrackingScaleText and PaintTrackingDataView both read those values. The painter lays out cells
 * with TrackingCells, fits each picture with FitInto and frames it with FcqColour. The record's
 * picture pointers lead into the buffer it was parsed from, so decoding must happen while that
 * buffer lives.
 */
#include "console/TrackingDataView.h"

#include "console/BgrJpegDecoder.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Below 20 gives red, 20 to 40 inclusive gives yellow, above 40 gives green. For example, 20 is
// yellow and 41 is green.
QColor FcqColour(int32_t fcq)
{
    if (fcq < 20)
        return QColor(255, 0, 0);
    if (fcq <= 40)
        return QColor(255, 255, 0);
    return QColor(0, 255, 0);
}

// The cells of count pictures in a client of the given size, text lines of lineHeight under each.
std::vector<QRect> TrackingCells(QSize client, int count, int lineHeight)
{
    const int width = client.width();
    const int height = client.height();
    // A single cell spans the whole client and leaves two text lines free at the bottom.
    if (count <= 1)
        return { QRect(0, 0, width, height - 2 * lineHeight) };
    // Each column is half the width less 12, which leaves a 6-pixel margin on both sides. For
    // width 800, the cells run from x 6 to 394 and from x 406 to 794.
    const int cellWidth = width / 2 - 12;
    if (count == 2) {
        const int cellHeight = height - (2 * lineHeight + 12);
        return { QRect(6, 6, cellWidth, cellHeight), QRect(width / 2 + 6, 6, cellWidth, cellHeight) };
    }
    // The upper row leaves room for its two text lines; the lower row runs from height/2+6 to
    // height-6. For height 600 and lineHeight 15, the upper cells are 258 high and the lower cells
    // 288 high.
    const int upper = height / 2 - (2 * lineHeight + 12);
    const int lower = height / 2 - 12;
    std::vector<QRect> cells;
    for (int i = 0; i < count; ++i) {
        // Even indices go to the left column and odd ones to the right; indices 0 and 1 form the
        // top row.
        const int x = (i % 2 == 0) ? 6 : width / 2 + 6;
        cells.push_back(i < 2 ? QRect(x, 6, cellWidth, upper) : QRect(x, height / 2 + 6, cellWidth, lower));
    }
    return cells;
}

QRect FitInto(QRect cell, QSize picture)
{
    // A null picture, meaning one that did not decode, yields a zero-size place at the cell
    // corner. The caller then skips the picture and frame but still writes the texts.
    if (picture.isEmpty() || cell.isEmpty())
        return QRect(cell.topLeft(), QSize(0, 0));
    // The picture is scaled to the largest size with its aspect ratio that fits, then centred. A
    // 200x100 picture in a 388x258 cell becomes 388x194, placed 32 pixels down.
    const QSize fitted = picture.scaled(cell.size(), Qt::KeepAspectRatio);
    return QRect(cell.x() + (cell.width() - fitted.width()) / 2, cell.y() + (cell.height() - fitted.height()) / 2,
        fitted.width(), fitted.height());
}

} // namespace

std::vector<TrackingPicture> DecodeTrackingPictures(const TrackingDataRecord& record)
{
    std::vector<TrackingPicture> pictures;
    // Negative counts give no items, and at most four items are decoded.
    const int32_t count = std::clamp(record.m_nItemCount, 0, kMaxTrackingPictures);
    BgrJpegDecoder decoder;
    for (int32_t i = 0; i < count; ++i) {
        // FCQ and FRQ are kept even when the picture fails to decode, so the item still gets its
        // texts.
        TrackingPicture item { QImage(), record.m_nFcq[i], record.m_nFrq[i] };
        BgrPicture picture;
        if (decoder.Decode(record.m_pPicture[i], record.m_nPictureSize[i], picture)) {
            // Each row is padded to a multiple of 4 bytes, and 64-bit arithmetic keeps the product
            // from overflowing. A width of 101 gives 303 bytes of pixels and a stride of 304.
            const QImage rows(picture.bits, picture.width, picture.height,
                static_cast<qsizetype>((static_cast<int64_t>(picture.width) * 24 + 31) / 32 * 4),
                QImage::Format_BGR888);
            // mirrored() flips the rows top to bottom and returns a copy that owns its pixels. The
            // rows image only wraps picture.bits, which goes away at the end of this pass.
            item.image = rows.mirrored(false, true);
        }
        pictures.push_back(std::move(item));
    }
    return pictures;
}

QString TrackingScaleText(const std::vector<TrackingPicture>& pictures)
{
    if (pictures.empty())
        return {};
    // Four items are joined with " , " and fewer with ", ". Two items give "Scale image size :
    // (320 x 240), (160 x 120)"; a null image counts as 0 x 0.
    const QString separator = pictures.size() >= 4 ? QStringLiteral(" , ") : QStringLiteral(", ");
    QString text = QStringLiteral("Scale image size : ");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0)
            text += separator;
        text += QStringLiteral("(%1 x %2)").arg(pictures[i].image.width()).arg(pictures[i].image.height());
    }
    return text;
}

QImage PaintTrackingDataView(QSize client, const std::vector<TrackingPicture>& pictures)
{
    QImage view(client, QImage::Format_BGR888);
    view.fill(QColor(0xF0, 0xF0, 0xF0));
    // Without pictures or without area, the view is plain light grey.
    if (pictures.empty() || client.isEmpty())
        return view;
    // The first item always gets a cell, even when its image is null, so there are between 1 and 4
    // cells.
    std::vector<const TrackingPicture*> shown { &pictures[0] };
    for (std::size_t i = 1; i < pictures.size(); ++i)
        if (!pictures[i].image.isNull())
            shown.push_back(&pictures[i]);

    QPainter painter(&view);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFontMetrics metrics(painter.font());
    // The line height comes from the painter's font, using a sample FCQ line.
    const int lineHeight = metrics.boundingRect(QStringLiteral("FCQ = %d")).height();
    const std::vector<QRect> cells = TrackingCells(client, static_cast<int>(shown.size()), lineHeight);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TrackingPicture& item = *shown[i];
        const QRect place = FitInto(cells[i], item.image.size());
        if (!place.isEmpty()) {
            painter.drawImage(place, item.image);
            painter.setPen(QPen(FcqColour(item.fcq), 3.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(place));
        }
        painter.setPen(Qt::black);
        // The width is at least 1, so a null item still has a line to centre on; TextDontClip lets
        // the text run past that width.
        const QRect line(place.x(), place.bottom() + 4, std::max(place.width(), 1), lineHeight);
        painter.drawText(line, Qt::AlignHCenter | Qt::TextDontClip, QStringLiteral("FCQ = %1").arg(item.fcq));
        painter.drawText(line.translated(0, lineHeight), Qt::AlignHCenter | Qt::TextDontClip,
            QStringLiteral("FRQ = %1").arg(item.frq));
    }
    return view;
}
