#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class DlgRTSPStream;
}

// Edits the RTSP stream setting of the camera board fetched by the opener.
class DlgRTSPStream : public QDialog {
    Q_OBJECT
public:
    DlgRTSPStream(const UnitContext& unit, const RTSPStreamSetting& record, QWidget* parent = nullptr);
    ~DlgRTSPStream() override;

private:
    void ApplyEnabling();
    void OnUpdate();

    std::unique_ptr<Ui::DlgRTSPStream> m_ui;
    UnitContext m_unit;
    RTSPStreamSetting m_record;
    std::array<QLineEdit*, 6> m_numbers {};
};
