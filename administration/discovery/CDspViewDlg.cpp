/*
 * Lists the units that reply to a broadcast discovery request and can send one of them a reset-IP
 * request. A receiver thread hands each raw reply to a signal queued to the GUI thread, where it
 * is parsed, deduplicated through m_list and added as a table row. Messages raised during
 * construction are queued so that they appear once the dialog is running.
 */
#include "administration/discovery/CDspViewDlg.h"

#include "platform/UiServices.h"

#include "ui_CDspViewDlg.h"

#include <QHeaderView>
#include <QTableWidgetItem>

CDspViewDlg::CDspViewDlg(QWidget* parent, Discovery::Endpoints endpoints)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDspViewDlg>())
    , m_endpoints(std::move(endpoints))
{
    m_ui->setupUi(this);
    m_ui->listUnits->setColumnWidth(0, 120);
    m_ui->listUnits->setColumnWidth(1, 106);
    m_ui->listUnits->setColumnWidth(2, 106);
    m_ui->listUnits->horizontalHeader()->setStretchLastSection(true);
    connect(m_ui->buttonRefresh, &QPushButton::clicked, this, &CDspViewDlg::OnRefresh);
    connect(m_ui->buttonResetIp, &QPushButton::clicked, this, &CDspViewDlg::OnResetIp);
    // The row the user selects (the current cell alone, which focus may set, selects nothing).
    connect(m_ui->listUnits, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> selected = m_ui->listUnits->selectedItems();
        // The first selected item's row, or -1 when nothing is selected; OnResetIp reads it.
        m_nSelected = selected.isEmpty() ? -1 : selected.front()->row();
    });
    // Queued because the reporter's callbacks run on the receiver's thread; the datagram is copied
    // into a QByteArray for the crossing.
    connect(this, &CDspViewDlg::deviceFound, this, &CDspViewDlg::OnDeviceFound, Qt::QueuedConnection);
    connect(
        this, &CDspViewDlg::receiverFailed, this, [this] { UiServices::Current().ShowMessage(this, kCannotReceive); },
        Qt::QueuedConnection);

    ZqvUDPRecvIPAddr::Reporter reporter;
    reporter.found = [this](const Discovery::Datagram& reply) {
        emit deviceFound(QByteArray(reinterpret_cast<const char*>(reply.data()), static_cast<int>(reply.size())));
    };
    reporter.bindFailed = [this] { emit receiverFailed(); };
    // Created before Open, so m_pRecv is set even when binding fails and the destructor can always
    // call Stop on it.
    m_pRecv = std::make_unique<ZqvUDPRecvIPAddr>(reporter, m_endpoints);
    // On failure nothing is started or broadcast, and the dialog stays open with an empty list.
    if (!m_pRecv->Open()) {
        ShowLater(kCannotReceive);
        return;
    }
    m_pRecv->Start();
    Broadcast();
}

CDspViewDlg::~CDspViewDlg()
{
    m_pRecv->Stop(100);
}

void CDspViewDlg::ShowLater(const char* text)
{
    // Shown once the window is up, not from inside its constructor.
    QMetaObject::invokeMethod(
        this, [this, text] { UiServices::Current().ShowMessage(this, text); }, Qt::QueuedConnection);
}

void CDspViewDlg::Broadcast()
{
    if (!Discovery::BroadcastDiscoveryRequest(m_endpoints))
        ShowLater(kCannotSend);
}

void CDspViewDlg::OnDeviceFound(const QByteArray& reply)
{
    const auto parsed = Discovery::ParseReply(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(reply.constData()), static_cast<std::size_t>(reply.size())));
    if (!parsed)
        return;
    // Kept even when the row below turns out not to be new.
    m_lastReply = *parsed;
    const Discovery::Row row = Discovery::RowOf(m_lastReply);
    // When Add returns false, no row is added.
    if (!m_list.Add(row))
        return;
    QTableWidget* list = m_ui->listUnits;
    const int at = list->rowCount();
    list->insertRow(at);
    // The columns hold MAC, address and mask, matching the widths set in the constructor.
    list->setItem(at, 0, new QTableWidgetItem(QString::fromStdString(row.mac)));
    list->setItem(at, 1, new QTableWidgetItem(QString::fromStdString(row.address)));
    list->setItem(at, 2, new QTableWidgetItem(QString::fromStdString(row.mask)));
}

void CDspViewDlg::OnRefresh()
{
    Broadcast();
}

void CDspViewDlg::OnResetIp()
{
    // With no selection, or a selected row lacking a column-0 item, nothing is sent and no message
    // is shown.
    QTableWidgetItem* item = m_nSelected >= 0 ? m_ui->listUnits->item(m_nSelected, 0) : nullptr;
    if (item == nullptr)
        return;
    // The MAC text shown in column 0 is what identifies the unit to reset.
    switch (Discovery::ResetIp(item->text().toStdString(), m_endpoints)) {
    case Discovery::ResetIpResult::Sent:
        UiServices::Current().ShowMessage(this, kResetSent);
        break;
    case Discovery::ResetIpResult::NoMac:
        UiServices::Current().ShowMessage(this, kResetNoMac, {}, UiServices::Icon::Warning);
        break;
    case Discovery::ResetIpResult::NotSent:
        UiServices::Current().ShowMessage(this, kResetNotSent, {}, UiServices::Icon::Warning);
        break;
    }
}
