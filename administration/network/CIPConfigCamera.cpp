/*
 * Dialog for the camera board's network settings. The constructor fetches the board's record into
 * an IPConfigCameraForm, which checks the edits and builds the record to send. Ticking DHCP puts
 * the static texts aside in m_kept and shows placeholders, and unticking brings them back. Check
 * IP and OK may ping the typed address on a PingWorker thread while a local event loop keeps the
 * dialog responsive, and m_pinging blocks reject in the meantime. OK sends the built record and
 * then offers to reset the board.
 */
#include "administration/network/CIPConfigCamera.h"

#include "administration/network/ui_CIPConfigCamera.h"
#include "client/include/PelmarondClient64.h"
#include "foundation/ZqvThread.h"
#include "platform/UiServices.h"

#include <QEventLoop>
#include <QLineEdit>

#include <functional>

namespace {

// Shared by Check IP's report and by OK's question whether to continue when no echo could be sent.
constexpr const char* kCannotCheck = "Could not check whether the IP address is in use.";

// Thread that runs one ping and passes the result to a callback, which is called on the worker
// thread.
class PingWorker final : public ZqvThread {
public:
    PingWorker(Pinger& pinger, std::string address, std::function<void(IcmpEchoResult)> done)
        : m_pinger(pinger)
        , m_address(std::move(address))
        , m_done(std::move(done))
    {
        SetName("PingWorker");
    }
    // Waits for the thread to end, so m_done and m_pinger are not used after destruction.
    ~PingWorker() override { Stop(kInfinite); }

protected:
    // One echo, bounded by its own time-out.
    void Run() override { m_done(m_pinger.Ping(m_address)); }

private:
    Pinger& m_pinger;
    const std::string m_address;
    const std::function<void(IcmpEchoResult)> m_done;
};

} // namespace

CIPConfigCamera::CIPConfigCamera(const UnitContext& unit, QWidget* parent, std::shared_ptr<Pinger> pinger)
    : QDialog(parent)
    , m_unit(unit)
    , m_pinger(pinger ? std::move(pinger) : std::make_shared<IcmpPinger>())
    , m_ui(std::make_unique<Ui::CIPConfigCamera>())
{
    m_ui->setupUi(this);
    tagIP_STRUCT fetched {};
    // If the fetch fails, m_form stays empty: the edits show blank fields and exec reports the
    // failure instead of showing the dialog.
    if (m_unit.Connected() && zqvOmbrelixClient_CtrlBrakmor_GetNetworkInfo(m_unit.hClient, fetched))
        m_form.emplace(fetched);

    const CameraIPFields fields = m_form ? m_form->Fields() : CameraIPFields {};
    // Typed turns the edited host name back into bytes through this.
    m_hostname = ShownText(fields.hostname);
    // Seeds the saved texts so that the first switch from DHCP to Static restores the fetched
    // values.
    m_kept = fields;
    ShowFields(fields);
    m_ui->radioDhcp->setChecked(fields.dhcp);
    m_ui->radioStatic->setChecked(!fields.dhcp);
    // Applies the DHCP view for a board that is already in DHCP mode.
    if (fields.dhcp)
        OnModeChosen(true);

    connect(m_ui->radioDhcp, &QRadioButton::clicked, this, [this] { OnModeChosen(true); });
    connect(m_ui->radioStatic, &QRadioButton::clicked, this, [this] { OnModeChosen(false); });
    connect(m_ui->buttonCheck, &QPushButton::clicked, this, &CIPConfigCamera::OnCheckIp);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &CIPConfigCamera::OnOk);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CIPConfigCamera::reject);
}

CIPConfigCamera::~CIPConfigCamera() = default;

int CIPConfigCamera::exec()
{
    // Without a fetched record there is nothing to edit, so the dialog is never shown.
    if (!Loaded()) {
        Message("Cannot get IP address from camera.");
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void CIPConfigCamera::reject()
{
    // Escape and window close come here too; while a ping runs they are ignored, so the dialog
    // cannot finish inside Ping's nested loop.
    if (!m_pinging)
        QDialog::reject();
}

void CIPConfigCamera::Message(const char* text)
{
    UiServices::Current().ShowMessage(this, QString::fromUtf8(text));
}

void CIPConfigCamera::ShowFields(const CameraIPFields& fields)
{
    m_ui->editHostname->setText(WireText::FromWire(fields.hostname));
    m_ui->editAddress->setText(QString::fromStdString(fields.address));
    m_ui->editNetmask->setText(QString::fromStdString(fields.netmask));
    m_ui->editGateway->setText(QString::fromStdString(fields.gateway));
    m_ui->editDns->setText(QString::fromStdString(fields.dns));
}

CameraIPFields CIPConfigCamera::Typed() const
{
    // The host name goes through m_hostname to get its bytes; the other fields are plain address
    // texts.
    return { m_hostname.Bytes(m_ui->editHostname->text().trimmed()), m_ui->editAddress->text().trimmed().toStdString(),
        m_ui->editNetmask->text().trimmed().toStdString(), m_ui->editGateway->text().trimmed().toStdString(),
        m_ui->editDns->text().trimmed().toStdString(), m_ui->radioDhcp->isChecked() };
}

void CIPConfigCamera::OnModeChosen(bool dhcp)
{
    if (dhcp) {
        // Enabled edits mean the static texts are showing, so they are saved; a repeated DHCP
        // click leaves m_kept untouched.
        if (m_ui->editAddress->isEnabled())
            m_kept = Typed();
        const QString dhcpText = QString::fromUtf8(IPConfigCameraForm::kDhcpText);
        // Every edit, the host name included, shows kDhcpText.
        ShowFields({ dhcpText.toStdString(), dhcpText.toStdString(), dhcpText.toStdString(), dhcpText.toStdString(),
            dhcpText.toStdString(), true });
    } else if (!m_ui->editAddress->isEnabled()) {
        ShowFields(m_kept);
    }
    // Check IP is disabled along with the edits, since in DHCP mode there is no static address to
    // check.
    for (QWidget* widget : { static_cast<QWidget*>(m_ui->editHostname), static_cast<QWidget*>(m_ui->editAddress),
             static_cast<QWidget*>(m_ui->editNetmask), static_cast<QWidget*>(m_ui->editGateway),
             static_cast<QWidget*>(m_ui->editDns), static_cast<QWidget*>(m_ui->buttonCheck) })
        widget->setEnabled(!dhcp);
}

IcmpEchoResult CIPConfigCamera::Ping(const std::string& address)
{
    QEventLoop loop;
    std::optional<IcmpEchoResult> result;
    // The callback runs on the worker thread; it queues the result to the loop's thread and quits
    // the loop there, so result is written only on the GUI thread.
    PingWorker worker(*m_pinger, address, [&loop, &result](IcmpEchoResult answer) {
        QMetaObject::invokeMethod(
            &loop,
            [&loop, &result, answer] {
                result = answer;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    m_pinging = true;
    // OK's enabled state is restored to what it was before, not simply turned on.
    const bool wasEnabled = m_ui->buttonOk->isEnabled();
    for (QPushButton* button : { m_ui->buttonCheck, m_ui->buttonOk, m_ui->buttonCancel })
        button->setEnabled(false);
    // If the thread cannot start, the loop is skipped and result stays empty, which gives
    // CannotSend.
    if (worker.Start())
        loop.exec();
    // Makes sure the worker has ended before loop and result go out of scope.
    worker.Stop(ZqvThread::kInfinite);
    m_ui->buttonOk->setEnabled(wasEnabled);
    m_ui->buttonCancel->setEnabled(true);
    // Check IP follows the mode, just as OnModeChosen sets it.
    m_ui->buttonCheck->setEnabled(!m_ui->radioDhcp->isChecked());
    m_pinging = false;
    return result.value_or(IcmpEchoResult::CannotSend);
}

void CIPConfigCamera::OnCheckIp()
{
    // Without a fetched record, Check IP and OK do nothing.
    if (!m_form)
        return;
    const std::string address = Typed().address;
    switch (m_form->CheckAddress(address)) {
    case IPConfigCameraForm::Check::Invalid:
        Message("Invalid IP Address");
        return;
    case IPConfigCameraForm::Check::Current:
        Message("You can use this IP address.");
        return;
    case IPConfigCameraForm::Check::Ping:
        break;
    }
    switch (Ping(address)) {
    case IcmpEchoResult::Reply:
        Message("The IP address is in conflict with another on the network.");
        break;
    case IcmpEchoResult::NoReply:
        Message("You can use this IP address.");
        break;
    case IcmpEchoResult::CannotSend:
        Message(kCannotCheck);
        break;
    }
}

void CIPConfigCamera::OnOk()
{
    if (!m_form)
        return;
    const CameraIPFields typed = Typed();
    // In DHCP mode the edits hold placeholders, so the checks and the ping are skipped and Build
    // decides.
    if (!typed.dhcp) {
        const std::string problem = m_form->AddressProblem(typed.address);
        if (!problem.empty()) {
            Message(problem.c_str());
            return;
        }
        // An unchanged address belongs to the board itself, where a reply would not mean a
        // conflict, so it is not pinged.
        if (m_form->NeedsPing(typed.address)) {
            const IcmpEchoResult answer = Ping(typed.address);
            if (answer == IcmpEchoResult::Reply) {
                Message("Conflict IP Address");
                return;
            }
            // When no echo could be sent, only a Yes answer goes on to Build.
            if (answer == IcmpEchoResult::CannotSend
                && UiServices::Current().AskYesNo(
                       this, QString::fromUtf8(kCannotCheck) + QStringLiteral("\nDo you want to continue?"))
                    != UiServices::Answer::Yes)
                return;
        }
    }
    // Close comes back when the record would not change, for example when DHCP is ticked on a
    // board already in DHCP.
    const IPConfigCameraForm::Outcome outcome = m_form->Build(typed);
    switch (outcome.kind) {
    case IPConfigCameraForm::Outcome::Close:
        accept();
        return;
    case IPConfigCameraForm::Outcome::Problem:
        Message(outcome.problem.c_str());
        return;
    case IPConfigCameraForm::Outcome::Send:
        Send(outcome.record);
        return;
    }
}

void CIPConfigCamera::Send(tagIP_STRUCT record)
{
    if (!m_unit.Connected())
        return;
    // A failed send closes the dialog as cancelled after the message.
    if (!zqvOmbrelixClient_CtrlBrakmor_SetNetworkInfo(m_unit.hClient, record)) {
        Message("Failure sending IP configuration to the DSP.");
        reject();
        return;
    }
    Message("Success configuring the IP address.");
    // The new settings are already on the board; the reset is optional, its result is only
    // reported, and the dialog accepts either way.
    if (UiServices::Current().AskYesNo(
            this, QStringLiteral("Do you want to reset the DSP to apply the new configuration?"))
        == UiServices::Answer::Yes) {
        Message(zqvOmbrelixClient_CtrlBrakmor_ResetBoard(m_unit.hClient) ? "Success resetting the DSP."
                                                                         : "Failure resetting the DSP.");
    }
    accept();
}
