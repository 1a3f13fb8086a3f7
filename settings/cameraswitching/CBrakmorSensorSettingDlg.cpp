/*
 * Drives the sensor registers of one connected unit through the Ombrelix client calls. There are
 * two groups, IR and Color, and each pairs a sensor number with a register combo and a value edit.
 * The constructor picks the register table from the unit's video source type, fills both combos
 * from it and binds each group's eight buttons to the handlers with a copy of the group.
 * Single-register actions read or write the register chosen in the combo. Export reads every
 * register of the table into a register file; import writes a file's entries back and then saves
 * the current profile.
 */
#include "settings/cameraswitching/CBrakmorSensorSettingDlg.h"

#include "client/include/PelmarondClient64.h"
#include "platform/UiServices.h"
#include "settings/cameraswitching/RegisterFile.h"
#include "settings/cameraswitching/SensorSettingForm.h"
#include "ui_CBrakmorSensorSettingDlg.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

namespace F = SensorSettingForm;

CBrakmorSensorSettingDlg::CBrakmorSensorSettingDlg(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CBrakmorSensorSettingDlg>())
    , m_unit(unit)
{
    m_ui->setupUi(this);
    // Without a connection m_table keeps its default, the Standard table, so the combos still list
    // registers.
    if (m_unit.Connected()) {
        tagVideoSource source {};
        // The source type is preset before the query, and ForSourceType reads whatever iSourceType
        // holds afterwards, so this preset is what picks the table if the call leaves the field
        // unchanged.
        source.iSourceType = 3;
        zqvOmbrelixClient_CtrlGetVideoSource(m_unit.hClient, source, m_unit.cameraIndex);
        m_table = &SensorRegisterTable::ForSourceType(source.iSourceType);
    }

    // Index 0 is the IR group and index 1 the Color group. The buttons array below lists their
    // buttons in the same order, so groups[i] and buttons[i] belong together.
    const Group groups[] = {
        { F::kIR, m_ui->comboIR, m_ui->editValueIR },
        { F::kColor, m_ui->comboColor, m_ui->editValueColor },
    };
    const struct {
        QPushButton* read;
        QPushButton* write;
        QPushButton* saveCurrent;
        QPushButton* saveDefault;
        QPushButton* restoreCurrent;
        QPushButton* restoreDefault;
        QPushButton* exportFile;
        QPushButton* importFile;
    } buttons[] = {
        { m_ui->buttonReadIR, m_ui->buttonWriteIR, m_ui->buttonSaveCurrentIR, m_ui->buttonSaveDefaultIR,
            m_ui->buttonRestoreCurrentIR, m_ui->buttonRestoreDefaultIR, m_ui->buttonExportIR, m_ui->buttonImportIR },
        { m_ui->buttonReadColor, m_ui->buttonWriteColor, m_ui->buttonSaveCurrentColor, m_ui->buttonSaveDefaultColor,
            m_ui->buttonRestoreCurrentColor, m_ui->buttonRestoreDefaultColor, m_ui->buttonExportColor,
            m_ui->buttonImportColor },
    };
    // The lambdas capture group by value because groups is a local array that ends with the
    // constructor, while the connections last as long as the dialog.
    for (std::size_t i = 0; i < 2; ++i) {
        const Group group = groups[i];
        {
            // Filling the combo and resetting it to no selection happen with its signals blocked
            // and before currentIndexChanged is connected, so building the dialog reads no
            // register from the unit.
            const QSignalBlocker blocker(group.combo);
            group.combo->SetSorted(true);
            for (const auto& [id, name] : m_table->names)
                group.combo->AddItem(QString::fromStdString(name), id);
            // Index -1 leaves no register chosen; the first read happens only once the user picks
            // one.
            group.combo->setCurrentIndex(-1);
        }
        group.value->setText("0");
        connect(group.combo, &QComboBox::currentIndexChanged, this, [this, group] { OnRegisterChosen(group); });
        connect(buttons[i].read, &QPushButton::clicked, this, [this, group] { OnRead(group); });
        connect(buttons[i].write, &QPushButton::clicked, this, [this, group] { OnWrite(group); });
        connect(
            buttons[i].saveCurrent, &QPushButton::clicked, this, [this, group] { OnSave(group, F::kCurrentProfile); });
        connect(
            buttons[i].saveDefault, &QPushButton::clicked, this, [this, group] { OnSave(group, F::kDefaultProfile); });
        connect(buttons[i].restoreCurrent, &QPushButton::clicked, this,
            [this, group] { OnRestore(group, F::kCurrentProfile); });
        connect(buttons[i].restoreDefault, &QPushButton::clicked, this,
            [this, group] { OnRestore(group, F::kDefaultProfile); });
        connect(buttons[i].exportFile, &QPushButton::clicked, this, [this, group] { OnExport(group); });
        connect(buttons[i].importFile, &QPushButton::clicked, this, [this, group] { OnImport(group); });
    }
}

CBrakmorSensorSettingDlg::~CBrakmorSensorSettingDlg() = default;

void CBrakmorSensorSettingDlg::Message(const QString& text)
{
    UiServices::Current().ShowMessage(this, text);
}

// Callers treat the returned 0 as a signal to stop. The message has already been shown here, so
// they return silently.
int32_t CBrakmorSensorSettingDlg::ChosenRegister(const Group& group)
{
    if (group.combo->currentIndex() < 0) {
        Message(F::kChooseRegister);
        return 0;
    }
    return group.combo->GetSelectedData();
}

// Runs on every combo change. It shows the help text kept for the selected register id, or clears
// the hints when the table has none, then reads that register's current value from the unit.
void CBrakmorSensorSettingDlg::OnRegisterChosen(const Group& group)
{
    const auto help = m_table->helps.find(group.combo->GetSelectedData());
    // The help texts separate their lines with "\r\n".
    m_ui->editHints->setPlainText(
        help != m_table->helps.end() ? QString::fromStdString(help->second).replace("\r\n", "\n") : QString());
    OnRead(group);
}

void CBrakmorSensorSettingDlg::OnRead(const Group& group)
{
    if (!m_unit.Connected())
        return;
    const int32_t id = ChosenRegister(group);
    if (id == 0)
        return;
    // The setting is zero-initialised and only the register id is filled. On success the edit
    // shows setting.dValue through FormatValue; on failure the edit keeps its old text.
    BrakmorSensorSetting setting {};
    setting.iRegisterId = id;
    if (zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(m_unit.hClient, setting, group.sensor))
        group.value->setText(QString::fromStdString(F::FormatValue(setting.dValue)));
    else
        Message("Cannot Read Setting.");
}

void CBrakmorSensorSettingDlg::OnWrite(const Group& group)
{
    if (!m_unit.Connected())
        return;
    const int32_t id = ChosenRegister(group);
    if (id == 0)
        return;
    // ParseValue gives an empty result for text that is not a number. In that case nothing is
    // sent, and focus returns to the edit so the user can correct the text.
    const auto value = F::ParseValue(group.value->text().toStdString());
    if (!value) {
        Message(F::kNotANumber);
        group.value->setFocus();
        return;
    }
    BrakmorSensorSetting setting {};
    setting.iRegisterId = id;
    setting.dValue = *value;
    Message(zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(m_unit.hClient, setting, group.sensor)
            ? "Write Setting Successfully."
            : "Write Setting Failed!");
}

// profile comes from the buttons as F::kCurrentProfile or F::kDefaultProfile. Any value other than
// kCurrentProfile is reported as the default profile in the success message.
void CBrakmorSensorSettingDlg::OnSave(const Group& group, int32_t profile)
{
    if (!m_unit.Connected())
        return;
    if (!zqvOmbrelixClient_CtrlBrakmor_SaveSensorSetting(m_unit.hClient, group.sensor, profile))
        Message("Cannot Save Setting.");
    else
        Message(profile == F::kCurrentProfile ? "Saved to Current Profile." : "Saved to Default Profile.");
}

// Same shape as OnSave, but asks the unit to restore the group's sensor from the chosen profile.
void CBrakmorSensorSettingDlg::OnRestore(const Group& group, int32_t profile)
{
    if (!m_unit.Connected())
        return;
    if (!zqvOmbrelixClient_CtrlBrakmor_RestoreSensorSetting(m_unit.hClient, group.sensor, profile))
        Message("Cannot Restore Setting.");
    else
        Message(profile == F::kCurrentProfile ? "Restored from Current Profile." : "Restored from Default Profile.");
}

void CBrakmorSensorSettingDlg::OnExport(const Group& group)
{
    if (!m_unit.Connected())
        return;
    // Every register named in the table is read one by one. A register whose read fails is left
    // out of the file without notice, so the file can hold fewer entries than the table.
    std::vector<SensorRegisterValue> values;
    for (const auto& [id, name] : m_table->names) {
        BrakmorSensorSetting setting {};
        setting.iRegisterId = id;
        if (zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(m_unit.hClient, setting, group.sensor))
            values.push_back({ id, setting.dValue });
    }
    // The file is chosen only after all reads, so cancelling here discards the values already
    // read. The suggested name comes from FileName for this sensor.
    const QString path
        = UiServices::Current().ChooseSaveFile(this, "Export to File", F::FileName(group.sensor), "Text Files (*.txt)");
    if (path.isEmpty())
        return;
    // leftOut is filled by WriteRegisterFile. ExportLeftOutText turns it into an extra line, and
    // an empty text means nothing is added to the success message.
    int32_t leftOut = 0;
    if (!WriteRegisterFile(values, path.toStdString(), leftOut)) {
        Message("Cannot open file");
        return;
    }
    const std::string leftOutText = F::ExportLeftOutText(leftOut);
    Message(leftOutText.empty() ? QString("Export Successfully.")
                                : QString("Export Successfully.\n") + QString::fromStdString(leftOutText));
}

void CBrakmorSensorSettingDlg::OnImport(const Group& group)
{
    if (!m_unit.Connected())
        return;
    const QString path = UiServices::Current().ChooseOpenFile(this, "Import from File", {}, "Text Files (*.txt)");
    if (path.isEmpty())
        return;
    RegisterFile::ReadResult read;
    if (!ReadRegisterFile(read, path.toStdString())) {
        Message("Cannot open file");
        return;
    }
    // Each file entry is written as it stands, in file order. A failed write is counted and the
    // loop goes on to the next entry, so one bad register never stops the import.
    int32_t written = 0;
    int32_t failed = 0;
    for (const SensorRegisterValue& entry : read.entries) {
        BrakmorSensorSetting setting {};
        setting.iRegisterId = entry.id;
        setting.dValue = entry.value;
        if (zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(m_unit.hClient, setting, group.sensor))
            ++written;
        else
            ++failed;
    }
    // The summary text is built from the written and failed counts together with read.longLines
    // from the file reader.
    Message(QString::fromStdString(F::ImportText(written, failed, read.longLines)));
    // When the file had entries, the current profile is saved even if some writes failed, and
    // OnSave shows a second message. An empty file saves nothing.
    if (read.entries.empty())
        return;
    OnSave(group, F::kCurrentProfile);
}
