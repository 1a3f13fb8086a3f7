/*
 * Edits the centre's enable switch and listen port through a JqwCenterForm and writes the result
 * to the unit on OK, keeping m_record as the last accepted values. The users button fetches the
 * user list as JSON text, parses it and passes it to the injected opener, which builds the users
 * window. The unit context is copied at construction and checked for a connection before each call
 * to the unit.
 */
#include "administration/alertusers/DlgJqwCenterSetting.h"

#include "administration/alertusers/JqwUnitCalls.h"
#include "platform/UiServices.h"
#include "ui_DlgJqwCenterSetting.h"

#include <QRegularExpressionValidator>

namespace {

void Message(QWidget* parent, const std::string& text)
{
    UiServices::Current().ShowMessage(parent, QString::fromStdString(text));
}

} // namespace

DlgJqwCenterSetting::DlgJqwCenterSetting(
    const UnitContext& unit, const JQWCenterConfig& record, UsersOpener openUsers, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_record(record)
    , m_openUsers(std::move(openUsers))
    , m_ui(std::make_unique<Ui::DlgJqwCenterSetting>())
{
    m_ui->setupUi(this);
    // Allows digits only; the 1–65535 range check happens in the form on OK.
    m_ui->editListenPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->editListenPort));
    const JqwCenterForm form(m_record);
    m_ui->checkEnable->setChecked(form.enable);
    m_ui->editListenPort->setText(QString::fromStdString(form.port));
    ApplyEnabling();
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &DlgJqwCenterSetting::ApplyEnabling);
    connect(m_ui->buttonUser, &QPushButton::clicked, this, &DlgJqwCenterSetting::OnUser);
    connect(m_ui->buttonOK, &QPushButton::clicked, this, &DlgJqwCenterSetting::OnOK);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgJqwCenterSetting::~DlgJqwCenterSetting() = default;

void DlgJqwCenterSetting::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    m_ui->editListenPort->setEnabled(enabled);
    m_ui->buttonUser->setEnabled(enabled && m_openUsers != nullptr);
}

void DlgJqwCenterSetting::OnOK()
{
    if (!m_unit.Connected())
        return;
    JqwCenterForm form(m_record);
    form.enable = m_ui->checkEnable->isChecked();
    form.port = m_ui->editListenPort->text().toStdString();
    // The form writes into a copy, so m_record changes only after validation passes. It stays
    // changed even if the unit then refuses the write.
    JQWCenterConfig edited = m_record;
    const std::string problem = form.Apply(edited);
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    m_record = edited;
    if (zqvOmbrelixClient_CtrlSetJQWCenterConfig(m_unit.hClient, m_record)) {
        Message(this, "Successful !");
        accept();
    } else {
        Message(this, "Fail !");
    }
}

void DlgJqwCenterSetting::OnUser()
{
    if (!m_unit.Connected() || !m_openUsers)
        return;
    std::string json;
    if (!GetJqwUserListText(m_unit.hClient, json)) {
        Message(this, "Cannot get JQW Users.");
        return;
    }
    const JqwUserList users = ReadJqwUserList(json);
    // A parse failure is reported, but the users window still opens with whatever the list holds.
    if (!users.parsed)
        Message(this, "Cannot parse json data: " + users.parseError);
    m_openUsers(this, m_unit, users);
}
