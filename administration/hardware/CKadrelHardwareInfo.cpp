/*
 * Shows the hardware box's state, held as JSON, and sends its commands. m_state is set from
 * outside through SetStatusJson or by OnRefresh, then turned into texts by DisplayOf and drawn by
 * Display. The first show draws whatever state was set before it, so an opener sets the state
 * before exec. Each delay row toggles between editing and sending. The port tree picks the port
 * that On and Off power, and a successful power command refreshes the whole state.
 */
#include "administration/hardware/CKadrelHardwareInfo.h"

#include "administration/hardware/KadrelHardwareForm.h"
#include "administration/hardware/ui_CKadrelHardwareInfo.h"
#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "platform/UiServices.h"

#include <QShowEvent>

namespace {

// Each port item keeps its index and name under these roles, so a selection needs no lookup into
// m_state.
constexpr int kPortIndexRole = Qt::UserRole;
constexpr int kPortNameRole = Qt::UserRole + 1;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CKadrelHardwareInfo::CKadrelHardwareInfo(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_state(nlohmann::json::object())
    , m_ui(std::make_unique<Ui::CKadrelHardwareInfo>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonIgnEdit, &QPushButton::clicked, this, [this] {
        // The edits are passed in hour, minute, second order, which OnDelayButton relies on when
        // it reads them by index.
        OnDelayButton(m_ui->buttonIgnEdit, { m_ui->editIgnHour, m_ui->editIgnMinute, m_ui->editIgnSecond }, true);
    });
    connect(m_ui->buttonUpsEdit, &QPushButton::clicked, this, [this] {
        OnDelayButton(m_ui->buttonUpsEdit, { m_ui->editUpsHour, m_ui->editUpsMinute, m_ui->editUpsSecond }, false);
    });
    connect(m_ui->treePorts, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* item) { OnPortSelected(item); });
    connect(m_ui->buttonOn, &QPushButton::clicked, this, [this] { OnPower(1); });
    connect(m_ui->buttonOff, &QPushButton::clicked, this, [this] { OnPower(0); });
    connect(m_ui->buttonRefresh, &QPushButton::clicked, this, &CKadrelHardwareInfo::OnRefresh);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
}

CKadrelHardwareInfo::~CKadrelHardwareInfo() = default;

bool CKadrelHardwareInfo::SetStatusJson(const std::string& text, std::string& error)
{
    // On failure m_state is left as it was.
    std::optional<nlohmann::json> state = ParseHardwareStatus(text, error);
    if (!state)
        return false;
    m_state = std::move(*state);
    return true;
}

void CKadrelHardwareInfo::showEvent(QShowEvent* event)
{
    // Only the first show draws the state; later shows leave the fields as they are.
    if (!m_displayed) {
        m_displayed = true;
        Display();
    }
    QDialog::showEvent(event);
}

void CKadrelHardwareInfo::Display()
{
    // DisplayOf stops at the first bad key, so the fields before it are filled and the rest keep
    // their previous text.
    const KadrelHardwareDisplay display = DisplayOf(m_state);
    if (display.mcuVersion)
        m_ui->labelMcuVersion->setText(Text(*display.mcuVersion));
    if (display.inputVoltage)
        m_ui->labelInputVoltage->setText(Text(*display.inputVoltage));
    if (display.ignStatus)
        m_ui->labelIgnStatus->setText(Text(*display.ignStatus));
    if (display.ignDelayOff) {
        m_ui->editIgnHour->setText(Text((*display.ignDelayOff)[0]));
        m_ui->editIgnMinute->setText(Text((*display.ignDelayOff)[1]));
        m_ui->editIgnSecond->setText(Text((*display.ignDelayOff)[2]));
    }
    if (display.upsDelayOff) {
        m_ui->editUpsHour->setText(Text((*display.upsDelayOff)[0]));
        m_ui->editUpsMinute->setText(Text((*display.upsDelayOff)[1]));
        m_ui->editUpsSecond->setText(Text((*display.upsDelayOff)[2]));
    }
    if (display.ports) {
        // The tree is rebuilt only when the port list was reached; an empty list still shows the
        // POE List root.
        m_ui->treePorts->clear();
        auto* root = new QTreeWidgetItem(m_ui->treePorts, QStringList { QStringLiteral("POE List") });
        for (std::size_t i = 0; i < display.ports->size(); ++i) {
            auto* item = new QTreeWidgetItem(root, QStringList { Text((*display.ports)[i].caption) });
            // Index i follows the JSON array's order, and this index is what OnPower sends.
            item->setData(0, kPortIndexRole, static_cast<int>(i));
            item->setData(0, kPortNameRole, Text((*display.ports)[i].name));
        }
        // Selecting the first port sets m_nSelectedPort through the currentItemChanged connection.
        if (root->childCount() > 0)
            m_ui->treePorts->setCurrentItem(root->child(0));
        root->setExpanded(true);
    }
    // A partial state shows its good fields first, and then the error.
    if (!display.error.empty())
        UiServices::Current().ShowMessage(this, QStringLiteral("Error: %1").arg(Text(display.error)));
}

void CKadrelHardwareInfo::OnRefresh()
{
    // Stays disabled until the end, including while a message is shown, so OnRefresh is not
    // entered again meanwhile.
    m_ui->buttonRefresh->setEnabled(false);
    LibraryBuffer<char> text;
    if (!m_unit.Connected()
        || !zqvOmbrelixClient_CtrlGetKadrelHardwareStatus(m_unit.hClient, text.Out(), text.Count())) {
        UiServices::Current().ShowMessage(this, QStringLiteral("Cannot get Kadrel's hardware info."));
    } else {
        // A null buffer becomes empty text, which then fails to parse and is reported.
        const std::string json = text.Get() == nullptr ? std::string() : std::string(text.Get());
        std::string error;
        if (SetStatusJson(json, error))
            Display();
        else
            UiServices::Current().ShowMessage(this, QStringLiteral("Cannot parse json data: %1").arg(Text(error)));
    }
    m_ui->buttonRefresh->setEnabled(true);
}

void CKadrelHardwareInfo::OnDelayButton(QPushButton* button, const std::vector<QLineEdit*>& edits, bool ign)
{
    // Both buttons read "Edit" or "Apply": the name tells their rows apart and follows the caption.
    const auto caption = [button, ign](const QString& text) {
        button->setText(text);
        button->setAccessibleName(QStringLiteral("%1 Delay OFF %2").arg(ign ? "IGN" : "UPS", text));
    };
    // The first edit's enabled state tells the row's mode. Disabled means showing, so this click
    // unlocks all three edits and turns the button into Apply.
    if (!edits.front()->isEnabled()) {
        for (QLineEdit* edit : edits)
            edit->setEnabled(true);
        caption(QStringLiteral("Apply"));
        return;
    }
    for (QLineEdit* edit : edits)
        edit->setEnabled(false);
    caption(QStringLiteral("Edit"));
    // The row is locked again even when nothing is sent.
    if (!m_unit.Connected())
        return;
    // The values are sent in hour, minute, second order; the fields keep what was typed, so only a
    // refresh shows what the box took.
    const std::array<int, 3> delay = DelayValues(
        { edits[0]->text().toStdString(), edits[1]->text().toStdString(), edits[2]->text().toStdString() });
    const bool sent = ign ? zqvOmbrelixClient_CtrlSetIGNDelayOffTime(m_unit.hClient, delay[0], delay[1], delay[2])
                          : zqvOmbrelixClient_CtrlSetUPSDelayOffTime(m_unit.hClient, delay[0], delay[1], delay[2]);
    if (sent)
        UiServices::Current().ShowMessage(this,
            QStringLiteral("Sending command successfully, please refresh the dialog to check the value."), {},
            UiServices::Icon::Information);
    else
        UiServices::Current().ShowMessage(
            this, QStringLiteral("Sending command fails!"), {}, UiServices::Icon::Warning);
}

void CKadrelHardwareInfo::OnPortSelected(QTreeWidgetItem* item)
{
    // Ignores a cleared selection and the root item, which has no parent and carries no port
    // roles.
    if (item == nullptr || item->parent() == nullptr)
        return;
    m_nSelectedPort = item->data(0, kPortIndexRole).toInt();
    m_ui->labelPort->setText(item->data(0, kPortNameRole).toString());
}

void CKadrelHardwareInfo::OnPower(int value)
{
    if (!m_unit.Connected())
        return;
    // m_nSelectedPort is 0 when no port was chosen, so the command then goes to index 0.
    if (!zqvOmbrelixClient_CtrlSetPoePower(m_unit.hClient, m_nSelectedPort, value)) {
        UiServices::Current().ShowMessage(
            this, QStringLiteral("Sending command fails!"), {}, UiServices::Icon::Warning);
        return;
    }
    // Runs only after a successful command, so the port's new reading appears.
    OnRefresh();
}
