#pragma once

#include "foundation/ZqvThread.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

// The plate-read report: one block per plate read, newest first (its plate text, plate picture and overview
// picture), written as a spreadsheet. The plate picture goes in as PNG scaled into its box of 2000 x 900
// twips, a JPEG overview as it is scaled into its box of 2000 x 1900 twips, which also sets the row height.
class CReportData {
public:
    // Boxes in pixels (a twip is 1/15 pixel at 96 dots per inch).
    static constexpr int kPlateBoxWidth = 133;
    static constexpr int kPlateBoxHeight = 60;
    static constexpr int kOverviewBoxWidth = 133;
    static constexpr int kOverviewBoxHeight = 127;
    static constexpr int kTextColumnWidth = 150;

    // The bytes of the listed record files, newest first; an empty one gives a block with an empty text.
    explicit CReportData(std::vector<std::vector<uint8_t>> records);

    // Writes the spreadsheet through a temporary file in its folder, renamed into place once it is complete.
    // "" when done, else a message naming what failed (the earlier file then stays as it was).
    QString MakeReport(const std::filesystem::path& path) const;

private:
    std::vector<std::vector<uint8_t>> m_records;
};

// The export worker: makes one report and reports the outcome.
class ZqvThreadExport : public QObject, public ZqvThread {
    Q_OBJECT
public:
    ZqvThreadExport(CReportData report, std::filesystem::path path);
    ~ZqvThreadExport() override;

signals:
    // "" when the spreadsheet was written, else what failed.
    void ExportDone(const QString& error);

protected:
    void Run() override;

private:
    // The export: writes the spreadsheet, then reports the outcome.
    void ExportRecords();

    const CReportData m_report;
    const std::filesystem::path m_path;
};
