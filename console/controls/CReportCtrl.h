#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTableView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the list keeps for each row besides its cell texts.
struct ReportRowData {
    uint64_t dwItemData = 0;
    std::vector<QColor> arrTextColors;
    std::vector<QColor> arrBkColors;
    // Sort key of the row's date cells in the extended list.
    std::string szDateKey;
    // The record file the row shows.
    std::string szRecordPath;
};

// The rows and columns of a report list.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        QImage image;
    };
    struct Row {
        std::vector<Cell> cells;
        std::unique_ptr<ReportRowData> data;
        bool checked = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(m_rows.size()); }
    bool IsCell(int row, int column) const { return IsRow(row) && column >= 0 && column < columnCount(); }
    Row& RowAt(int row) { return m_rows[static_cast<std::size_t>(row)]; }
    const Row& RowAt(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    const QString& Heading(int column) const { return m_headings[static_cast<std::size_t>(column)]; }

    int InsertColumn(int column, const QString& heading, Qt::Alignment format);
    int InsertRow(int row);
    void RemoveRow(int row);
    void RemoveAllRows();
    void SetCell(int row, int column, const QString& text);
    void SetCellImage(int row, int column, const QImage& image);
    // Puts the rows in the given order: new row i is old row order[i].
    void Reorder(const std::vector<int>& order);
    void SwapRows(int a, int b);

    // Default colours of a new row's cells.
    QColor m_defaultText;
    QColor m_defaultBack;

private:
    std::vector<QString> m_headings;
    std::vector<Qt::Alignment> m_formats;
    std::vector<Row> m_rows;
};

// The program's multi-column list: per-row records with per-cell colours, a sort on a header click, columns
// that are fixed or resizable, the full cell text as tool tip.
class CReportCtrl : public QTableView {
    Q_OBJECT
public:
    // State bits of GetItemStates and SetItemStates.
    enum ItemState : uint32_t {
        kSelected = 2,
        kNotSelected = 4,
        kChecked = 8,
        kNotChecked = 16,
        kFocused = 32,
        kNotFocused = 64,
    };
    // Narrowest width a resizable column can be dragged to.
    static constexpr int kMinColumnWidth = 15;
    // Widest a tool tip's text runs before it wraps.
    static constexpr int kToolTipWidth = 500;

    explicit CReportCtrl(QWidget* parent = nullptr);
    ~CReportCtrl() override;

    // A width of at least 1 makes a resizable column, 0 a fixed, hidden one. The new index, or -1.
    int InsertColumn(int column, const QString& heading, Qt::Alignment format, int width);
    // The new row's index, or -1.
    int InsertItem(int row);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    // Null for an invalid row.
    ReportRowData* GetRowData(int row);
    virtual bool DeleteItem(int row);
    // The number of rows there were.
    virtual int DeleteAllItems();
    int GetItemCount() const { return m_model->rowCount(); }
    int GetColumnCount() const { return m_model->columnCount(); }
    // The first selected row, or -1.
    int GetFirstSelectedItem() const;

    void SortItems(int column, bool ascending);
    // 1 when done (also for a == b), 0 for an invalid row.
    int SwapRows(int a, int b);
    uint32_t GetItemStates(int row) const;
    void SetItemStates(int row, uint32_t states);

    ReportModel& Model() { return *m_model; }

    int32_t m_nSortColumn = -1;
    int32_t m_bSortAscending = 1;
    int32_t m_bSortable = 1;
    std::vector<uint8_t> m_arrResizable;

signals:
    // After every sort of SortItems: the column and the direction (1 ascending).
    void ReportSorted(int column, int ascending);

protected:
    // Home and End go to the first and the last row, as Ctrl+Home and Ctrl+End do.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A click on a column header.
    virtual void OnHeaderClicked(int column);
    void ResetSortState();
    // Sets up the current horizontal header: clickable, its clicks and resizes handled here.
    void ConnectHeader();

private:
    void OnSectionResized(int column, int oldWidth, int newWidth);

    ReportModel* m_model;
};
