#pragma once

#include "console/CDlgProgressBar.h"
#include "console/records/RecordStore.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

class CBmpStatic;
class CReportCtrlEx;
class CTransStatic;
class QCheckBox;
class QLabel;
class QPushButton;
class ZqvThreadExport;
class ZqvThreadVarnixRecvPlate;
struct PlateRecord;

// The main window's widgets of the record list and the record display.
struct RecordListWidgets {
    QWidget* window = nullptr;
    CReportCtrlEx* list = nullptr;
    QLabel* plateText = nullptr;
    QLabel* charHeight = nullptr;
    QLabel* overviewResolution = nullptr;
    CBmpStatic* overview = nullptr;
    CBmpStatic* plate = nullptr;
    CTransStatic* overlay = nullptr;
    QCheckBox* showLastRecord = nullptr;
    QPushButton* clearImage = nullptr;
    QPushButton* clearStatistic = nullptr;
    QPushButton* exportButton = nullptr;
};

// The main window's list of the newest plate reads: it keeps the record files (RecordStore) as the plate
// worker writes them, shows them as rows of the list, shows a record when its row is chosen, clears the
// records and the first camera's statistics, and exports the listed reads to a spreadsheet.
class RecordListController : public QObject {
    Q_OBJECT
public:
    // Width the other columns leave to the plate picture's; the thumbnail height.
    static constexpr int kPlateImageReserve = 355;
    static constexpr int kThumbHeight = 110;
    static constexpr const char* kExportFile = "ExportFaceImage.xlsx";

    // The folders are g_strRecordFolder and g_strAppFolder, which must be set.
    RecordListController(const RecordListWidgets& widgets, QObject* parent = nullptr);
    ~RecordListController() override;

    // The start-up load of the stored records; sets the next record number.
    void LoadExistingRecords();
    // The worker's new record files go to the store on the worker's own thread, so the record folder stays
    // bounded whatever the rate; the list follows on the UI thread.
    void AttachWorker(ZqvThreadVarnixRecvPlate* worker);
    // A new record file (any thread).
    void OnNewRecordFile(const QString& path, int association, std::shared_ptr<const PlateRecord> record);
    // Brings the rows up to the store's reads. Adds at most rowLimit rows and queues a pass for the rest, so a
    // burst of reads never holds the UI thread for long.
    void Refresh(int rowLimit = kRowsPerRefresh);
    static constexpr int kRowsPerRefresh = 20;

    // Shows the record of a row; nothing for an invalid row or while the records are cleared.
    void ShowRecordAt(int row);
    // Shows a record file in the record display; an empty path or a file that cannot be read shows nothing.
    void ShowRecord(const std::string& path);

    void OnClearImage();
    void OnClearStatistic();
    void OnExport();
    bool IsExporting() const { return m_pExport != nullptr; }

    RecordStore& Store() { return m_store; }
    std::filesystem::path ExportPath() const;

signals:
    // An export ended; error is empty when the spreadsheet was written.
    void ExportFinished(const QString& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupList();
    void FitPlateImageColumn();
    // Inserts a row for the read at the index and fills it.
    void AddRecordRow(int row, const RecordEntry& entry);
    int RowOf(const std::string& path) const;
    void OnExportDone(const QString& error);
    void ScheduleRefresh();

    RecordListWidgets m_ui;
    RecordStore m_store;
    // The listed paths with the version of the row each shows.
    std::unordered_map<std::string, uint64_t> m_shown;
    std::atomic<bool> m_refreshPending { false };
    bool m_bRowsAdded = false; // rows added since the newest record was last shown
    bool m_bClearing = false;
    CDlgProgressBar m_dlgBusy;
    std::unique_ptr<ZqvThreadExport> m_pExport;
};
