/*
 * Lets the user either upload a profile file from a local folder to the unit, or switch the unit
 * to a profile it already holds. The constructor fills the local list from the folder. When
 * connected, it also fills the device list and the current profile name from the unit's JSON reply
 * to a general command. Each button checks its combo box's choice and returns silently when
 * offline. It then sends one command, shows the result and closes the dialog whether the command
 * worked or not.
 */
#include "settings/engineprofiles/CChangeProfileDlgCustom.h"

#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "platform/UiServices.h"
#include "settings/engineprofiles/EngineProfileForms.h"
#include "ui_CChangeProfileDlgCustom.h"

#include <string>

namespace {

// General JSON command whose reply is parsed as the unit's profile list.
constexpr int kProfileListCommand = 7119;

} // namespace

CChangeProfileDlgCustom::CChangeProfileDlgCustom(
    const UnitContext& unit, std::filesystem::path profileFolder, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CChangeProfileDlgCustom>())
    , m_unit(unit)
    , m_profileFolder(std::move(profileFolder))
{
    m_ui->setupUi(this);
    // The shown path ends in "/" so it reads as a folder; an empty folder stays empty.
    std::string folder = m_profileFolder.string();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    m_ui->editLookupPath->setText(QString::fromStdString(folder));
    for (const std::string& name : ChangeProfileForm::LocalProfiles(m_profileFolder))
        m_ui->comboLocal->addItem(QString::fromStdString(name));
    // Sorting the model orders the names alphabetically whatever order LocalProfiles returned them
    // in.
    m_ui->comboLocal->model()->sort(0);
    connect(m_ui->buttonUpload, &QPushButton::clicked, this, &CChangeProfileDlgCustom::OnUpload);
    connect(m_ui->buttonChange, &QPushButton::clicked, this, &CChangeProfileDlgCustom::OnChange);
    // When offline, the device list stays empty and the current-profile label keeps its designed
    // text.
    if (m_unit.Connected())
        FillDeviceProfiles();
}

CChangeProfileDlgCustom::~CChangeProfileDlgCustom() = default;

void CChangeProfileDlgCustom::FillDeviceProfiles()
{
    LibraryBuffer<char> text;
    if (!zqvOmbrelixClient_CtrlGeneralJsonResponse(m_unit.hClient, kProfileListCommand, text.Out(), text.Count())) {
        Message(EngineProfileTexts::kCannotGetList);
        return;
    }
    // A null buffer or a non-positive count is passed to the parser as an empty reply instead of
    // being read.
    const std::string_view json = text.Get() == nullptr || text.CountValue() <= 0
        ? std::string_view()
        : std::string_view(text.Get(), static_cast<std::size_t>(text.CountValue()));
    const ChangeProfileForm::DeviceProfiles profiles = ChangeProfileForm::ParseDeviceProfiles(json);
    // Names are added before the parse result is checked, so whatever names the parser returned
    // are shown even on failure; the current label is then left unchanged.
    for (const std::string& name : profiles.names)
        m_ui->comboDevice->addItem(QString::fromStdString(name));
    m_ui->comboDevice->model()->sort(0);
    if (!profiles.parsed) {
        Message(EngineProfileTexts::kCannotParseList);
        return;
    }
    // current is read only for a parsed reply.
    m_ui->labelCurrentValue->setText(QString::fromStdString(*profiles.current));
}

void CChangeProfileDlgCustom::OnUpload()
{
    const std::string name = m_ui->comboLocal->currentText().toStdString();
    if (const std::string problem = ChangeProfileForm::CheckChoice(name); !problem.empty()) {
        Message(problem.c_str());
        return;
    }
    if (!m_unit.Connected())
        return;
    // The path joins the folder and the chosen name; data() gives the non-const char pointer the
    // call takes.
    std::string path = (m_profileFolder / name).string();
    Message(zqvOmbrelixClient_CtrlSetQztProfile(m_unit.hClient, path.data()) ? EngineProfileTexts::kUploadSucceeded
                                                                             : EngineProfileTexts::kUploadFailed);
    // The dialog closes after the message whatever the outcome, so retrying a failed upload means
    // opening the dialog again.
    accept();
}

void CChangeProfileDlgCustom::OnChange()
{
    const std::string name = m_ui->comboDevice->currentText().toStdString();
    if (const std::string problem = ChangeProfileForm::CheckChoice(name); !problem.empty()) {
        Message(problem.c_str());
        return;
    }
    if (!m_unit.Connected())
        return;
    // Unlike upload, the switch sends only the profile name as the unit listed it.
    Message(zqvOmbrelixClient_CtrlSwitchingQztEngineProfile(m_unit.hClient, name.c_str())
            ? EngineProfileTexts::kChangeSucceeded
            : EngineProfileTexts::kChangeFailed);
    accept();
}

// All messages go through the shared UI service, with the texts read as UTF-8.
void CChangeProfileDlgCustom::Message(const char* text)
{
    UiServices::Current().ShowMessage(this, QString::fromUtf8(text));
}
