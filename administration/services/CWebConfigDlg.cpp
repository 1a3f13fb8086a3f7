/*
 * Edits the unit's web-upload configuration through a WebConfigForm that owns the working record.
 * The constructor fetches the record from the unit and builds the form only when that read
 * succeeds. ShowFields copies the form's fields into the widgets, and each widget's signal hands
 * its new value back to the form and then calls ApplyEnabling. While ShowFields runs, m_showing is
 * set, so the textChanged handlers ignore the edits it causes instead of feeding them back into
 * the form. Apply, OK, the connection test and the file import each first call TakeFieldsOver,
 * which lets the form check and absorb its pending fields; only Apply sends the record to the
 * unit.
 */
#include "administration/services/CWebConfigDlg.h"

#include "administration/services/DialogFields.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesSettings.h"
#include "administration/services/StandaloneConfig.h"
#include "administration/services/WebConfigForm.h"
#include "console/controls/CDropdownSelect.h"
#include "console/DialogOpeners.h"
#include "foundation/ZqvIniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "ui_CWebConfigDlg.h"

#include <filesystem>
#include <system_error>

using namespace DialogFields;

namespace {

// Digits after the decimal point shown by the longitude and latitude edits.
constexpr int kCoordinateDecimals = 6;
// Name under which the program's position picker is looked up; the GPS button is enabled only when
// a picker with this name exists, and OnGetGps opens it by the same name.
constexpr const char* kMapPicker = "CDlgGeoTag";

} // namespace

CWebConfigDlg::CWebConfigDlg(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_ui(std::make_unique<Ui::CWebConfigDlg>())
{
    m_ui->setupUi(this);
    tagWebConfig record;
    InitWebConfig(record, CurrentServicesSettings());
    // The record starts from defaults built from the current services settings, and the unit's
    // copy then overwrites it. On a disconnected unit or a failed read the constructor returns
    // before m_form exists, so Fetched() reports false and no signal is connected; every handler
    // dereferences m_form.
    if (!m_unit.Connected() || !zqvOmbrelixClient_CtrlGetWebConfig(m_unit.hClient, record)) {
        Message(parent, "Cannot get Web Config from camera.");
        return;
    }
    m_form = std::make_unique<WebConfigForm>(record);

    // Each combo entry carries its own index as data, so SelectByData and GetSelectedData map
    // between the form's SSL version number and the shown name.
    for (int32_t value = 0; value < WebConfigForm::kSslVersions; ++value)
        m_ui->comboSSLVersion->AddItem(WebConfigForm::kSslNames[value], value);
    DigitsOnly(m_ui->editNumBuffer);
    DigitsOnly(m_ui->editTimeCheckHotList);
    m_ui->editLongitude->m_nDecimals = kCoordinateDecimals;
    m_ui->editLatitude->m_nDecimals = kCoordinateDecimals;
    // The camera name and the QMD address exist but are not shown.
    for (QWidget* hidden : std::initializer_list<QWidget*> {
             m_ui->label_editCameraName, m_ui->editCameraName, m_ui->label_editQMDAddress, m_ui->editQMDAddress })
        hidden->hide();
    m_ui->buttonGetGPS->SetSkin();
    m_ui->buttonGetGPS->setToolTip("Configure Geo Tag");
    m_ui->buttonGetGPS->setEnabled(DialogOpeners::Program().HasPositionPicker(kMapPicker));

    // The widgets are filled and enabled before Connect runs, so filling them cannot reach any
    // handler.
    ShowFields();
    ApplyEnabling();
    Connect();
}

CWebConfigDlg::~CWebConfigDlg() = default;

void CWebConfigDlg::Connect()
{
    // Each text edit paired with the form field it writes; the hidden camera name and QMD address
    // edits are connected too.
    const std::pair<QLineEdit*, WebText> texts[] = {
        { m_ui->editServerAddress, WebText::ServerAddress },
        { m_ui->editUsername, WebText::Username },
        { m_ui->editPassword, WebText::Password },
        { m_ui->editAgency, WebText::Agency },
        { m_ui->editSystem, WebText::SystemName },
        { m_ui->editCameraName, WebText::CameraName },
        { m_ui->editQMDAddress, WebText::QmdAddress },
    };
    // Copies edit and field into the capture, so each connection keeps its own pair after the loop
    // ends; the m_showing guard skips changes made by ShowFields.
    for (const auto& [edit, field] : texts)
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, field = field] {
            if (m_showing)
                return;
            m_form->EditText(field, Text(edit));
            ApplyEnabling();
        });
    const std::pair<QLineEdit*, WebNumber> numbers[] = {
        { m_ui->editNumBuffer, WebNumber::BufferCount },
        { m_ui->editTimeCheckHotList, WebNumber::TimeCheckHotList },
    };
    // Number fields pass their raw text to EditNumber; the edits admit digits only.
    for (const auto& [edit, field] : numbers)
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, field = field] {
            if (m_showing)
                return;
            m_form->EditNumber(field, Text(edit));
            ApplyEnabling();
        });
    // Coordinates pass the edit's parsed value rather than its text.
    connect(m_ui->editLongitude, &QLineEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_form->EditLongitude(m_ui->editLongitude->GetValue());
        ApplyEnabling();
    });
    connect(m_ui->editLatitude, &QLineEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_form->EditLatitude(m_ui->editLatitude->GetValue());
        ApplyEnabling();
    });
    // activated fires only on a user pick, not when ShowFields sets the selection, so this handler
    // needs no m_showing guard.
    connect(m_ui->comboSSLVersion, &QComboBox::activated, this, [this] {
        m_form->SelectSsl(m_ui->comboSSLVersion->GetSelectedData());
        ApplyEnabling();
    });
    // The five boxes share OnTick, which finds the clicked one through sender().
    for (QCheckBox* box :
        { m_ui->checkMultiCamera, m_ui->checkHotList, m_ui->checkPlate2, m_ui->checkQMD, m_ui->checkAmazonS3 })
        connect(box, &QCheckBox::clicked, this, &CWebConfigDlg::OnTick);
    connect(m_ui->checkQVZIndia, &QCheckBox::clicked, this, &CWebConfigDlg::OnQvzIndia);
    connect(m_ui->checkUploadToKovas, &QCheckBox::clicked, this, &CWebConfigDlg::OnUploadToKovas);
    connect(m_ui->buttonApply, &QPushButton::clicked, this, &CWebConfigDlg::OnApply);
    connect(m_ui->buttonOK, &QPushButton::clicked, this, &CWebConfigDlg::OnOK);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->buttonTestConnect, &QPushButton::clicked, this, &CWebConfigDlg::OnTestConnect);
    connect(m_ui->buttonFileIni, &QPushButton::clicked, this, &CWebConfigDlg::ImportStandaloneFile);
    connect(m_ui->buttonGetGPS, &QPushButton::clicked, this, &CWebConfigDlg::OnGetGps);
}

void CWebConfigDlg::OnGetGps()
{
    // The picker starts from the camera name and the current coordinates and writes the chosen
    // point back into position only when it returns true.
    DialogOpeners::MapPosition position { m_ui->editCameraName->text().toStdString(),
        m_ui->editLatitude->GetValue(), m_ui->editLongitude->GetValue() };
    if (!DialogOpeners::Program().PickPosition(kMapPicker, this, position))
        return;
    // A field whose text changes marks the dialog changed.
    m_ui->editLatitude->SetValue(position.latitude);
    m_ui->editLongitude->SetValue(position.longitude);
}

void CWebConfigDlg::ShowFields()
{
    // Raised for the whole fill so the textChanged handlers return early; without it each SetText
    // would write back into the form and could mark it changed.
    m_showing = true;
    const WebConfigFields& f = m_form->Fields();
    m_ui->checkUploadToKovas->setChecked(f.uploadToKovas);
    SetText(m_ui->editServerAddress, f.serverAddress);
    SetText(m_ui->editUsername, f.username);
    SetText(m_ui->editPassword, f.password);
    SetText(m_ui->editAgency, f.agency);
    SetText(m_ui->editSystem, f.systemName);
    SetText(m_ui->editCameraName, f.cameraName);
    SetText(m_ui->editNumBuffer, f.bufferCount);
    m_ui->editLongitude->SetValue(f.longitude);
    m_ui->editLatitude->SetValue(f.latitude);
    // A negative version, or one that no entry carries, leaves the combo with no selection instead
    // of a stale entry.
    if (f.sslVersion < 0 || m_ui->comboSSLVersion->SelectByData(f.sslVersion) < 0)
        m_ui->comboSSLVersion->setCurrentIndex(-1);
    m_ui->checkMultiCamera->setChecked(f.multiCamera);
    m_ui->checkHotList->setChecked(f.hotList);
    SetText(m_ui->editTimeCheckHotList, f.timeCheckHotList);
    m_ui->checkPlate2->setChecked(f.checkPlate2);
    m_ui->checkQMD->setChecked(f.separateImageToQmd);
    SetText(m_ui->editQMDAddress, f.qmdAddress);
    m_ui->checkAmazonS3->setChecked(f.separateImageToAmazonS3);
    m_ui->checkQVZIndia->setChecked(f.qvzIndia);
    m_showing = false;
}

void CWebConfigDlg::ApplyEnabling()
{
    // With upload off, the connection fields and the test button are disabled; Apply follows the
    // form's changed flag whatever the upload state.
    const bool upload = m_form->Fields().uploadToKovas;
    m_ui->buttonApply->setEnabled(m_form->Changed());
    m_ui->buttonTestConnect->setEnabled(upload);
    for (QWidget* field : std::initializer_list<QWidget*> { m_ui->editServerAddress, m_ui->editUsername,
             m_ui->editPassword, m_ui->editAgency, m_ui->editSystem, m_ui->editCameraName, m_ui->editNumBuffer,
             m_ui->comboSSLVersion, m_ui->checkMultiCamera })
        field->setEnabled(upload);
    // The hot-list time and the plate-2 box follow the hot-list box, and the QMD address follows
    // the QMD box, whether upload is on or off.
    m_ui->editTimeCheckHotList->setEnabled(m_ui->checkHotList->isChecked());
    m_ui->checkPlate2->setEnabled(m_ui->checkHotList->isChecked());
    m_ui->editQMDAddress->setEnabled(m_ui->checkQMD->isChecked());
}

void CWebConfigDlg::OnUploadToKovas()
{
    // The whole set of widgets is refilled from the form after this click, so any other field the
    // form changes along with the upload flag is shown too.
    m_form->ClickUploadToKovas(m_ui->checkUploadToKovas->isChecked());
    ShowFields();
    ApplyEnabling();
}

void CWebConfigDlg::OnTick()
{
    const std::pair<QCheckBox*, WebTick> ticks[] = {
        { m_ui->checkMultiCamera, WebTick::MultiCamera },
        { m_ui->checkHotList, WebTick::HotList },
        { m_ui->checkPlate2, WebTick::CheckPlate2 },
        { m_ui->checkQMD, WebTick::SeparateImageToQmd },
        { m_ui->checkAmazonS3, WebTick::SeparateImageToAmazonS3 },
    };
    // Only the box that sent the signal is passed to the form.
    for (const auto& [box, tick] : ticks)
        if (box == sender())
            m_form->Tick(tick, box->isChecked());
    // Both separate-image boxes are reset from the form after every tick, so what the dialog shows
    // is what the form decided for them, not just what was clicked.
    m_ui->checkQMD->setChecked(m_form->Fields().separateImageToQmd);
    m_ui->checkAmazonS3->setChecked(m_form->Fields().separateImageToAmazonS3);
    ApplyEnabling();
}

void CWebConfigDlg::OnQvzIndia()
{
    // Only turning the box on asks for confirmation. Any answer other than Ok unticks it and
    // returns before the form hears of the click, so the form keeps its old value.
    if (m_ui->checkQVZIndia->isChecked()
        && UiServices::Current().Ask(this,
               { .text = "This feature use for KOVAS India and QVZ. Are you sure to enable it ?",
                   .title = "Caution!",
                   .buttons = UiServices::Buttons::OkCancel,
                   .icon = UiServices::Icon::Information })
            != UiServices::Answer::Ok) {
        m_ui->checkQVZIndia->setChecked(false);
        return;
    }
    m_form->Tick(WebTick::QvzIndia, m_ui->checkQVZIndia->isChecked());
    ApplyEnabling();
}

bool CWebConfigDlg::TakeFieldsOver()
{
    // An empty string means the form took the fields over; anything else is the message shown.
    const std::string problem = m_form->TakeFieldsOver();
    if (!problem.empty())
        Message(this, problem);
    return problem.empty();
}

bool CWebConfigDlg::OnApply()
{
    if (!TakeFieldsOver())
        return false;
    // Sent tells the form the outcome, so its changed and saved states follow it; ApplyEnabling
    // then reads the changed state for the Apply button.
    tagWebConfig record = m_form->Record();
    const bool sent = zqvOmbrelixClient_CtrlSetWebConfig(m_unit.hClient, record);
    m_form->Sent(sent);
    if (!sent)
        Message(this, "Cannot send Web Config to camera");
    ApplyEnabling();
    return sent;
}

void CWebConfigDlg::OnOK()
{
    // Closes only when this press saved: a refused take-over leaves an earlier "Apply"'s saved state.
    if (!m_form->Changed())
        m_form->NothingToSend();
    else if (!OnApply())
        return;
    if (m_form->Saved())
        accept();
}

void CWebConfigDlg::OnTestConnect()
{
    // The address is checked before TakeFieldsOver, so an invalid address stops the test without
    // the form taking any field.
    if (!WebConfigForm::IsWebSchemeAddress(Text(m_ui->editServerAddress))) {
        Message(this, "Server address is invalid.");
        return;
    }
    if (!TakeFieldsOver())
        return;
    tagWebConfig record = m_form->Record();
    int result = 0;
    // result is read only when the call succeeded; TestResultMessage turns it into the shown text.
    if (!zqvOmbrelixClient_CtrlTestKovasConnection(m_unit.hClient, &record, result))
        Message(this, "Cannot send data to camera.");
    else
        Message(this, WebConfigForm::TestResultMessage(result));
}

void CWebConfigDlg::ImportStandaloneFile()
{
    // Pending edits are taken over first, so an invalid field stops the import before any file is
    // chosen.
    if (!TakeFieldsOver())
        return;
    const std::filesystem::path defaultPath = std::filesystem::path(g_strAppFolder) / kStandaloneFileName;
    const QString chosen = UiServices::Current().ChooseOpenFile(
        this, "File Ini", QString::fromStdString(defaultPath.string()), "All files (*)");
    if (chosen.isEmpty())
        return;
    const std::filesystem::path path = chosen.toStdString();
    ZqvIniFile file;
    std::error_code error;
    // A load failure is accepted when the path is an existing empty regular file, so an empty file
    // reads as having no values. The error_code overloads keep these filesystem checks from
    // throwing.
    if (!file.LoadFromFile(path)
        && !(std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)) {
        Message(this, "Cannot read the file " + path.string() + ".");
        return;
    }
    // Values are read with the settings' scrambler key; a failed read shows its message and leaves
    // the form untouched.
    const StandaloneRead read = ReadStandaloneValues(file, CurrentServicesSettings().scramblerKey);
    if (!read.ok) {
        Message(this, read.message);
        return;
    }
    std::optional<std::string> user;
    // The user is asked to pick only when the file holds at least two distinct names. With fewer
    // names, or when the picker is cancelled, user stays empty and ImportStandalone gets no
    // choice.
    if (read.values.distinctNames >= 2) {
        CDropdownSelect select(this);
        select.m_strTitle = "Please Select Username.";
        for (const std::string& name : read.values.offeredNames)
            select.m_arrItems << Q(name);
        if (select.exec() == Accepted)
            user = select.m_strSelected.toStdString();
    }
    // The form takes in the values, then the widgets are refilled and re-enabled from it.
    m_form->ImportStandalone(read.values, user);
    ShowFields();
    ApplyEnabling();
}
