#pragma once

#include "console/controls/CReportCtrl.h"
#include "console/records/ThumbnailFitter.h"

#include <QHeaderView>

#include <cstdint>
#include <vector>

// The extended list's header: a vertical gradient, separators beside each titled column (none beside
// "Action") and the sort arrow of the sorted column.
class CHeaderCtrlEx : public QHeaderView {
    Q_OBJECT
public:
    explicit CHeaderCtrlEx(QWidget* parent = nullptr);

    int32_t m_nSortItem = -1;
    int32_t m_bSortUp = 0;
    int32_t m_bShowSortArrow = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// The report list the main window and the dialogs embed: one fixed look for every cell, the painted header
// with its sort arrow, its own sort on a header click, and picture thumbnails in one column.
class CReportCtrlEx : public CReportCtrl {
    Q_OBJECT
public:
    static constexpr int32_t kThumbColumn = 6;
    static constexpr int32_t kThumbSlots = 105;
    static inline const QColor kBackground { 231, 238, 246 };

    explicit CReportCtrlEx(QWidget* parent = nullptr);
    ~CReportCtrlEx() override;

    // The thumbnail size, the cell font (14 pixels high) and hover selection.
    void Init(QWidget* owner, int32_t thumbWidth, int32_t thumbHeight);
    // Thumbnails of width x height; all slots free.
    void SetupThumbnails(int32_t width, int32_t height);
    // A new thumbnail size; the thumbnails shown are fitted again from their pictures.
    void ResizeThumbnails(int32_t width, int32_t height);
    // The picture (BMP file bytes) fitted into a thumbnail shown in the row's thumbnail cell. The slot taken,
    // -1 when none is free, 0 when the bytes are no picture.
    int SetItemThumbnail(int row, const std::vector<uint8_t>& bytes);
    bool DeleteItem(int row) override;
    int DeleteAllItems() override;
    // Sorts by the column, reversing the one direction flag of the header.
    void SortByColumn(int column);

    CHeaderCtrlEx& Header() { return *m_header; }
    int32_t ThumbWidth() const { return m_nThumbWidth; }
    int32_t ThumbHeight() const { return m_nThumbHeight; }
    int32_t UsedSlots() const;

    int32_t m_nThumbColumn = -1;
    int32_t m_nImagesPerSlot = 0;
    // The row under the pointer is selected; the current row stays.
    bool m_bHoverSelect = false;

protected:
    void OnHeaderClicked(int column) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int32_t TakeSlot();
    void FreeSlot(int32_t slot);
    // The picture (a BMP file image) fitted into the thumbnail box, null when it is none.
    QImage MakeThumbnailBitmap(const std::vector<uint8_t>& bytes);
    void ApplyRowHeight();

    CHeaderCtrlEx* m_header;
    ThumbnailFitter m_fitter;
    int32_t m_nThumbWidth = 96;
    int32_t m_nThumbHeight = 72;
    std::vector<uint8_t> m_arrSlotUsed;
    // Per slot: its picture and the row record that holds it, so the thumbnail can be fitted again.
    struct Slot {
        std::vector<uint8_t> picture;
        const ReportRowData* row = nullptr;
    };
    std::vector<Slot> m_slots;
};
