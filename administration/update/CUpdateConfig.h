#pragma once

#include "administration/update/BoardCommands.h"
#include "administration/update/DspInfo.h"
#include "administration/update/ZqvThreadUpdate.h"
#include "console/session/UnitContext.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

namespace Ui {
class CUpdateConfig;
}

// "Update Engine": picks an update file, shows what it holds, and updates the connected unit's camera
// board on the worker, showing its log as it grows. While a run goes, "Close" and Escape are refused; a
// close request asks first and, confirmed, ends the run at its next stop point and then closes.
class CUpdateConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kQuitDuringRun
        = "An update is running. Stop it after the current step and close the window?";

    explicit CUpdateConfig(const UnitContext& unit, QWidget* parent = nullptr, BoardCommands::Timeouts timeouts = {});
    ~CUpdateConfig() override;

    bool IsRunning() const { return m_bRunning; }

signals:
    // Emitted on the worker thread; delivered queued on the window's thread.
    void workerLog(const QString& line);
    void workerMessage(const QString& text);
    void workerFinished();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnBrowse();
    void OnUpdate();
    void OnFinished();
    void AppendLog(const QString& text);
    void SetRunning(bool running);

    std::unique_ptr<Ui::CUpdateConfig> m_ui;
    const UnitContext m_unit;
    const BoardCommands::Timeouts m_timeouts;
    std::vector<int32_t> m_arrSelected;
    ZqvDspInfoManager m_targets;
    bool m_bRunning = false;
    bool m_bCloseAfterRun = false;
    QString m_strPath;
    std::unique_ptr<ZqvThreadUpdate> m_pThread;
};
