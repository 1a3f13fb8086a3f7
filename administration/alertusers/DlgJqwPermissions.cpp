/*
 * Presents two checkable lists, cameras and alert types, whose check states mirror a
 * JqwPermissionsForm. Each click goes to the form, and the list is then redrawn from the form's
 * checks, so the form may change other rows in response. Update asks the form to write the chosen
 * permissions into the user copy, which the caller reads after acceptance.
 */
#include "administration/alertusers/DlgJqwPermissions.h"

#include "platform/UiServices.h"
#include "ui_DlgJqwPermissions.h"

#include <QSignalBlocker>

DlgJqwPermissions::DlgJqwPermissions(const JQWUserInfo& user, const std::vector<std::string>& cameraNames,
    const std::vector<std::string>& alarmNames, QWidget* parent)
    : QDialog(parent)
    , m_form(user, cameraNames, alarmNames)
    , m_user(user)
    , m_ui(std::make_unique<Ui::DlgJqwPermissions>())
{
    m_ui->setupUi(this);
    Fill(m_ui->listCameras, List::Cameras);
    Fill(m_ui->listAlarmTypes, List::AlarmTypes);
    connect(m_ui->listCameras, &QListWidget::itemChanged, this,
        [this](QListWidgetItem* item) { OnItemChanged(m_ui->listCameras, List::Cameras, item); });
    connect(m_ui->listAlarmTypes, &QListWidget::itemChanged, this,
        [this](QListWidgetItem* item) { OnItemChanged(m_ui->listAlarmTypes, List::AlarmTypes, item); });
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgJqwPermissions::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgJqwPermissions::~DlgJqwPermissions() = default;

void DlgJqwPermissions::Fill(QListWidget* widget, List list)
{
    // Signals are blocked while items are created and checked, so itemChanged does not feed the
    // initial states back into the form.
    const QSignalBlocker blocker(widget);
    for (const std::string& text : m_form.Items(list)) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), widget);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    ShowChecks(widget, list);
}

void DlgJqwPermissions::ShowChecks(QListWidget* widget, List list)
{
    // Blocking is needed here too, because this runs inside OnItemChanged. A changed setCheckState
    // would otherwise emit itemChanged and re-enter that handler.
    const QSignalBlocker blocker(widget);
    const std::vector<bool>& checks = m_form.Checks(list);
    // Stops at the shorter of the widget and the form's list, so mismatched lengths leave the
    // extra rows as they are.
    for (int row = 0; row < widget->count() && static_cast<std::size_t>(row) < checks.size(); ++row)
        widget->item(row)->setCheckState(checks[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
}

void DlgJqwPermissions::OnItemChanged(QListWidget* widget, List list, QListWidgetItem* item)
{
    const int row = widget->row(item);
    if (row < 0)
        return;
    m_form.SetChecked(list, static_cast<std::size_t>(row), item->checkState() == Qt::Checked);
    ShowChecks(widget, list);
}

void DlgJqwPermissions::OnUpdate()
{
    const std::string problem = m_form.Apply(m_user);
    if (!problem.empty()) {
        UiServices::Current().ShowMessage(this, QString::fromStdString(problem));
        return;
    }
    accept();
}
