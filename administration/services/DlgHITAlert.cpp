/*
 * Lets the user choose which alarm types e-mail hot-list hits. HITAlertForm holds a copy of the
 * record and the list of rows, and the list widget mirrors it: a Select All row at index 0, then
 * one row per form row. The constructor fetches the unit's alarm types before showing rows. Each
 * tick goes to the form, and the whole list is then re-ticked from it. Save passes the address
 * fields to the form and accepts only when the form reports no problem.
 */
#include "administration/services/DlgHITAlert.h"

#include "administration/services/DialogFields.h"
#include "administration/services/EmailAlertForms.h"
#include "console/session/LibraryBuffer.h"
#include "ui_DlgHITAlert.h"

#include <QSignalBlocker>

using namespace DialogFields;

DlgHITAlert::DlgHITAlert(const UnitContext& unit, const EmailAlertConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_form(std::make_unique<HITAlertForm>(record))
    , m_ui(std::make_unique<Ui::DlgHITAlert>())
{
    m_ui->setupUi(this);
    FetchAlarmTypes();
    ShowRows();
    m_ui->checkAutoSendEmail->setChecked(m_form->autoSendEmail);
    SetText(m_ui->editAddress, m_form->address);
    m_ui->editAddress->setEnabled(m_form->autoSendEmail);
    connect(m_ui->checkAutoSendEmail, &QCheckBox::toggled, m_ui->editAddress, &QWidget::setEnabled);
    connect(m_ui->listTypes, &QListWidget::itemChanged, this, &DlgHITAlert::OnItemChanged);
    connect(m_ui->buttonSave, &QPushButton::clicked, this, &DlgHITAlert::OnSave);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgHITAlert::~DlgHITAlert() = default;

const EmailAlertConfig& DlgHITAlert::Record() const
{
    return m_form->Record();
}

void DlgHITAlert::FetchAlarmTypes()
{
    // The types text is copied by its count, so no terminator is needed. A failed fetch, a null
    // buffer or a zero count gives the form an empty string.
    LibraryBuffer<char> cameras;
    LibraryBuffer<char> types;
    const bool fetched = m_unit.Connected()
        && zqvOmbrelixClient_CtrlGetPermissionList(
            m_unit.hClient, cameras.Out(), cameras.Count(), types.Out(), types.Count());
    const std::string json = fetched && types.Get() != nullptr && types.CountValue() > 0
        ? std::string(types.Get(), static_cast<std::size_t>(types.CountValue()))
        : std::string();
    // The form learns whether the fetch worked and returns a message when it cannot use the
    // result; the dialog still opens either way.
    const std::string problem = m_form->TakeAlarmTypes(fetched, json);
    if (!problem.empty())
        Message(this, problem);
}

void DlgHITAlert::ShowRows()
{
    // Blocks itemChanged while rows are built, since each setCheckState would otherwise reach
    // OnItemChanged.
    const QSignalBlocker blocker(m_ui->listTypes);
    m_ui->listTypes->clear();
    auto add = [this](const QString& text, bool ticked) {
        auto* item = new QListWidgetItem(text, m_ui->listTypes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    };
    add("Select All", m_form->SelectAll());
    for (const HitAlertRow& row : m_form->Rows())
        add(Q(row.name), row.ticked);
}

void DlgHITAlert::OnItemChanged(QListWidgetItem* item)
{
    const int row = m_ui->listTypes->row(item);
    const bool ticked = item->checkState() == Qt::Checked;
    // Row 0 is Select All; every other widget row is one past its form row, so widget row 3 is
    // form row 2.
    if (row == 0)
        m_form->TickSelectAll(ticked);
    else
        m_form->TickRow(static_cast<std::size_t>(row - 1), ticked);
    // A tick can change other rows or Select All in the form, so every check state is rewritten,
    // with signals blocked so this handler is not entered again.
    const QSignalBlocker blocker(m_ui->listTypes);
    m_ui->listTypes->item(0)->setCheckState(m_form->SelectAll() ? Qt::Checked : Qt::Unchecked);
    for (std::size_t i = 0; i < m_form->Rows().size(); ++i)
        m_ui->listTypes->item(static_cast<int>(i) + 1)
            ->setCheckState(m_form->Rows()[i].ticked ? Qt::Checked : Qt::Unchecked);
}

void DlgHITAlert::OnSave()
{
    m_form->autoSendEmail = m_ui->checkAutoSendEmail->isChecked();
    m_form->address = Text(m_ui->editAddress);
    const std::string problem = m_form->Save();
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    accept();
}
