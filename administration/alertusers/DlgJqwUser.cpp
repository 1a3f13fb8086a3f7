/*
 * Shows the centre's users in a report list backed by a JqwUserForm, and turns each button into a
 * round trip to the unit. The steps are: pick the selected user, check the action in the form, run
 * an edit dialog where needed, send the user as compact JSON, then reload the whole list from the
 * unit. Each row stores its user's position in the form, so lookups still work when rows are
 * sorted. Import sends each user from a file through a callback, while export and the template
 * writer save JSON files the user chooses. Every button handler returns at once without a
 * connection.
 */
#include "administration/alertusers/DlgJqwUser.h"

#include "administration/alertusers/DlgJqwAddUser.h"
#include "administration/alertusers/DlgJqwPermissions.h"
#include "administration/alertusers/JqwUnitCalls.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "ui_DlgJqwUser.h"

#include <QHeaderView>

#include <algorithm>
#include <array>
#include <system_error>

namespace {

struct Column {
    const char* title;
    int width;
};
// The column order must match the cells JqwUserForm::Cells returns, since cells are indexed by
// column. A width of 0 keeps the No column at zero instead of widening it for its title.
constexpr std::array<Column, kJqwUserColumns> kColumns = { {
    { "No", 0 },
    { "UserID", 70 },
    { "UserName", 160 },
    { "Active/Inactive", 100 },
    { "Force Receiver Comment", 150 },
    { "Permission by Camera", 140 },
    { "Permission by Alert Type", 143 },
} };

// Extra pixels added to a title's measured width. Example: the 70-wide UserID column grows only if
// its title's width plus 16 exceeds 70.
constexpr int kTitleMargin = 16;

constexpr const char* kNoSelection = "Please select at least 1 record.";

void Message(QWidget* parent, const std::string& text)
{
    UiServices::Current().ShowMessage(parent, QString::fromStdString(text));
}

// g_strAppFolder followed by "*.json", used as the starting point of both file choosers.
QString UserFileStart()
{
    return QString::fromStdString(g_strAppFolder) + QStringLiteral("*.json");
}

const QString kUserFileFilter = QStringLiteral("Json Files (*.json)");

} // namespace

DlgJqwUser::DlgJqwUser(const UnitContext& unit, JqwUserList users, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_form(std::move(users))
    , m_ui(std::make_unique<Ui::DlgJqwUser>())
{
    m_ui->setupUi(this);
    CReportCtrlEx* list = m_ui->listUsers;
    list->setShowGrid(true);
    const QFontMetrics metrics = list->horizontalHeader()->fontMetrics();
    for (int column = 0; column < kJqwUserColumns; ++column) {
        const Column& c = kColumns[static_cast<std::size_t>(column)];
        const QString title = QString::fromUtf8(c.title);
        // Wide enough for its title in the font in use.
        const int width = c.width == 0 ? 0 : std::max(c.width, metrics.horizontalAdvance(title) + kTitleMargin);
        list->InsertColumn(column, title, Qt::AlignLeft | Qt::AlignVCenter, width);
    }
    std::string cameras;
    std::string alarms;
    // Permission names are read here and not again on Reload. Whether or not the read succeeded
    // goes to the form, which returns the messages to show.
    const bool received = GetJqwPermissionTexts(m_unit.hClient, cameras, alarms);
    ShowMessages(m_form.ReadPermissionNames(received, cameras, alarms));
    FillRows();

    connect(m_ui->buttonAdd, &QPushButton::clicked, this, &DlgJqwUser::OnAdd);
    connect(m_ui->buttonEdit, &QPushButton::clicked, this, &DlgJqwUser::OnEdit);
    connect(m_ui->buttonDelete, &QPushButton::clicked, this, &DlgJqwUser::OnDelete);
    connect(m_ui->buttonPermissions, &QPushButton::clicked, this, &DlgJqwUser::OnPermissions);
    connect(m_ui->buttonImport, &QPushButton::clicked, this, &DlgJqwUser::OnImport);
    connect(m_ui->buttonExport, &QPushButton::clicked, this, &DlgJqwUser::OnExport);
    connect(m_ui->buttonExportTemplate, &QPushButton::clicked, this, &DlgJqwUser::OnExportTemplate);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::accept);
}

DlgJqwUser::~DlgJqwUser() = default;

void DlgJqwUser::FillRows()
{
    CReportCtrlEx* list = m_ui->listUsers;
    // Rebuilds every row from the form, so any sort order or selection is lost. The selection and
    // current index are cleared afterwards so that no stale row stays current.
    list->DeleteAllItems();
    const std::vector<JqwUserEntry>& users = m_form.Users();
    for (std::size_t position = 0; position < users.size(); ++position) {
        const int row = list->InsertItem(static_cast<int>(position));
        const std::vector<std::string> cells = JqwUserForm::Cells(users[position].user);
        for (int column = 0; column < kJqwUserColumns; ++column)
            list->SetItemText(row, column, QString::fromStdString(cells[static_cast<std::size_t>(column)]));
        // Rows may be sorted; each keeps the position of its user.
        list->GetRowData(row)->dwItemData = position;
    }
    list->clearSelection();
    list->setCurrentIndex({});
}

int DlgJqwUser::SelectedRow() const
{
    return m_ui->listUsers->GetFirstSelectedItem();
}

const JqwUserEntry* DlgJqwUser::EntryOf(int row) const
{
    const ReportRowData* rowData = m_ui->listUsers->GetRowData(row);
    // Null when the row has no data. Otherwise this is whatever the form's At returns for the
    // stored position.
    return rowData == nullptr ? nullptr : m_form.At(static_cast<std::size_t>(rowData->dwItemData));
}

void DlgJqwUser::Reselect(int row)
{
    CReportCtrlEx* list = m_ui->listUsers;
    list->clearSelection();
    list->SetItemStates(row, CReportCtrl::kSelected | CReportCtrl::kFocused);
    list->setFocus();
}

std::optional<JQWUserInfo> DlgJqwUser::SelectedUser(JqwUserAction action)
{
    const int row = SelectedRow();
    if (row < 0) {
        Message(this, kNoSelection);
        return std::nullopt;
    }
    const JqwUserEntry* entry = EntryOf(row);
    // No message is shown for a row without a user. The row is reselected except for Delete, where
    // it is left as it is.
    if (entry == nullptr) {
        if (action != JqwUserAction::Delete)
            Reselect(row);
        return std::nullopt;
    }
    // The form decides whether this user may take the action; its text is shown and the row stays
    // selected.
    const std::string problem = m_form.ChangeProblem(*entry, action);
    if (!problem.empty()) {
        Message(this, problem);
        Reselect(row);
        return std::nullopt;
    }
    return entry->user;
}

bool DlgJqwUser::Send(JqwUserAction action, const JQWUserInfo& user, const char* failText)
{
    std::string text;
    // A user that cannot be serialised is reported with the same text as a refused send. The list
    // is reloaded only after success.
    if (!user.ExportToString(text) || !EditJqwUser(m_unit.hClient, action, std::move(text))) {
        Message(this, failText);
        return false;
    }
    Reload();
    return true;
}

void DlgJqwUser::Reload()
{
    std::string text;
    const bool received = GetJqwUserListText(m_unit.hClient, text);
    ShowMessages(m_form.Reload(received, text));
    // On a failed read the rows keep showing the old list, while the form's messages are still
    // shown.
    if (received)
        FillRows();
}

void DlgJqwUser::ShowMessages(const std::vector<std::string>& messages)
{
    for (const std::string& text : messages)
        Message(this, text);
}

std::optional<std::filesystem::path> DlgJqwUser::ChooseExportPath()
{
    UiServices& ui = UiServices::Current();
    const QString chosen = ui.ChooseSaveFile(this, {}, UserFileStart(), kUserFileFilter);
    if (chosen.isEmpty())
        return std::nullopt;
    const std::filesystem::path typed = chosen.toStdString();
    const std::filesystem::path path = WithJsonSuffix(typed);
    // The chooser asked about the name it returned; a name the suffix changed is asked about here.
    std::error_code error;
    // An error from exists counts as "not existing", so no question is asked in that case.
    if (path != typed && std::filesystem::exists(path, error)
        && ui.AskYesNo(
               this, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QString::fromStdString(path)))
            != UiServices::Answer::Yes)
        return std::nullopt;
    return path;
}

void DlgJqwUser::OnAdd()
{
    if (m_unit.Connected())
        EditAndSend(JqwUserAction::Add, JqwAddUserForm(m_form.TakenNames()), "Add User fail !");
}

void DlgJqwUser::OnEdit()
{
    if (!m_unit.Connected())
        return;
    if (const std::optional<JQWUserInfo> user = SelectedUser(JqwUserAction::Edit))
        EditAndSend(JqwUserAction::Edit, JqwAddUserForm(*user), "Edit User fail !");
}

void DlgJqwUser::EditAndSend(JqwUserAction action, JqwAddUserForm form, const char* failure)
{
    // The row is taken before the modal dialog runs so that Cancel can reselect it.
    const int row = SelectedRow();
    DlgJqwAddUser dialog(std::move(form), this);
    if (dialog.exec() != QDialog::Accepted) {
        Reselect(row);
        return;
    }
    Send(action, dialog.Record(), failure);
}

void DlgJqwUser::OnDelete()
{
    if (!m_unit.Connected())
        return;
    const int row = SelectedRow();
    const std::optional<JQWUserInfo> user = SelectedUser(JqwUserAction::Delete);
    // Only a failed send reselects. A successful one reloads, and FillRows clears the selection.
    if (user && !Send(JqwUserAction::Delete, *user, "Delete User fail !"))
        Reselect(row);
}

void DlgJqwUser::OnPermissions()
{
    if (!m_unit.Connected())
        return;
    const int row = SelectedRow();
    const std::optional<JQWUserInfo> user = SelectedUser(JqwUserAction::Edit);
    if (!user)
        return;
    // The form can refuse before the permissions dialog opens; its text is shown and the row
    // reselected.
    const std::string problem = m_form.PermissionsProblem();
    if (!problem.empty()) {
        Message(this, problem);
        Reselect(row);
        return;
    }
    DlgJqwPermissions dialog(*user, m_form.CameraNames(), m_form.AlarmNames(), this);
    if (dialog.exec() != QDialog::Accepted) {
        Reselect(row);
        return;
    }
    // The user with its new permissions goes back to the unit as an Edit.
    Send(JqwUserAction::Edit, dialog.User(), "Update permission user fail !");
}

void DlgJqwUser::OnImport()
{
    if (!m_unit.Connected())
        return;
    const QString chosen = UiServices::Current().ChooseOpenFile(this, {}, UserFileStart(), kUserFileFilter);
    if (chosen.isEmpty())
        return;
    // The form calls back with JSON texts, each sent to the unit as an Add. The report carries the
    // messages to show and whether the list must be read again.
    const JqwUserForm::ImportReport report = m_form.Import(chosen.toStdString(),
        [this](const std::string& text) { return EditJqwUser(m_unit.hClient, JqwUserAction::Add, text); });
    ShowMessages(report.messages);
    if (report.reload)
        Reload();
}

void DlgJqwUser::OnExport()
{
    if (!m_unit.Connected())
        return;
    if (const auto path = ChooseExportPath()) {
        const std::string problem = m_form.Export(*path);
        if (!problem.empty())
            Message(this, problem);
    }
}

void DlgJqwUser::OnExportTemplate()
{
    if (!m_unit.Connected())
        return;
    if (const auto path = ChooseExportPath()) {
        // The template's password comes from the current settings, not from any listed user.
        const std::string problem = JqwUserForm::ExportTemplate(*path, CurrentJqwUserSettings().templatePassword);
        if (!problem.empty())
            Message(this, problem);
    }
}
