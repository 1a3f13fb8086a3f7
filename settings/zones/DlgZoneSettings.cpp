/*
 * Runs the zone editor for two sensors, each bound to one SideWidgets entry that pairs a view, a
 * list and buttons with a ZoneSideForm. The constructor wires every side, fetches its zones from
 * the unit and starts a timer that polls the views' sizes. CheckGeometry rebuilds a side's mapping
 * when the frame or client size changes, which enables drawing and Set. Edits go through the form,
 * which keeps zones in frame pixels, and Send pushes the form's whole list to the unit. The
 * borrowed live video is shown in both views and handed back at most once, on closing or
 * destruction.
 */
#include "settings/zones/DlgZoneSettings.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoHandOver.h"
#include "console/ProgramIcon.h"
#include "console/session/LibraryBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "ui_DlgZoneSettings.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Drawn in a view until its first frame: the program folder's picture, else the console's placeholder.
QPixmap ZonePlaceholder(QSize size)
{
    // Loaded once for every dialog; a missing or unreadable file leaves it null, and each call
    // then falls back to the console's placeholder at the asked size.
    static const QPixmap picture(QString::fromStdString(g_strAppFolder + "ViewNotEnabled.bmp"));
    if (picture.isNull())
        return ViewPlaceholder(size);
    // Stretched to fill the view, so the aspect ratio is not kept.
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

DlgZoneSettings::DlgZoneSettings(const UnitContext& unit, LiveVideoLoan& liveVideo, QWidget* parent, Settings settings)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgZoneSettings>())
    , m_unit(unit)
    , m_liveVideo(liveVideo)
{
    m_ui->setupUi(this);
    m_ui->layoutMain->setColumnStretch(0, 1);
    m_ui->layoutMain->setColumnStretch(1, 1);
    m_sides[0].sensor = ZoneSensor::Infrared;
    m_sides[0].view = m_ui->viewInfrared;
    m_sides[0].list = m_ui->listInfrared;
    m_sides[0].set = m_ui->buttonSetInfrared;
    m_sides[1].sensor = ZoneSensor::Colour;
    m_sides[1].view = m_ui->viewColour;
    m_sides[1].list = m_ui->listColour;
    m_sides[1].set = m_ui->buttonSetColour;
    const std::array<std::pair<QPushButton*, QPushButton*>, 2> deletes {
        std::pair { m_ui->buttonDeleteZoneInfrared, m_ui->buttonDeleteAllInfrared },
        std::pair { m_ui->buttonDeleteZoneColour, m_ui->buttonDeleteAllColour },
    };

    // The lambdas capture side by reference into the member array m_sides, so the reference stays
    // valid as long as the dialog; i also picks that side's pair of delete buttons from deletes.
    for (std::size_t i = 0; i < m_sides.size(); ++i) {
        SideWidgets& side = m_sides[i];
        side.view->SetPlaceholder(&ZonePlaceholder);
        // Filtered so ClampClick can move a release in the bars onto the picture before the view
        // handles it.
        side.view->installEventFilter(this);
        // The list is filled even when the fetch fails, so each side starts with a matching list.
        Fetch(side);
        connect(side.view, &CBmpStatic::ZoneClosed, this, [this, &side] { OnZoneClosed(side); });
        connect(side.list, &QListWidget::itemClicked, this,
            [&side](QListWidgetItem* item) { side.view->SelectZone(side.list->row(item)); });
        connect(side.set, &QPushButton::clicked, this, [this, &side] { OnSet(side); });
        connect(deletes[i].first, &QPushButton::clicked, this, [this, &side] { OnDeleteCurrent(side); });
        connect(deletes[i].second, &QPushButton::clicked, this, [this, &side] { OnDeleteAll(side); });
    }
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
    // Without the live video the handle goes too: nothing more is sent.
    connect(&m_liveVideo, &LiveVideoLoan::Withdrawn, this, [this] {
        // m_bShowingLive is cleared so LetGoOfTheLiveVideo does not hand back a loan that was
        // already withdrawn.
        m_unit.hClient = nullptr;
        m_bShowingLive = false;
        reject();
    });

    // The first check runs before the timer's first tick; later ticks catch the first frame and
    // any resize.
    CheckGeometry();
    m_timerGeometry.setInterval(settings.geometryCheck);
    connect(&m_timerGeometry, &QTimer::timeout, this, &DlgZoneSettings::CheckGeometry);
    m_timerGeometry.start();

    // Stream 0 goes to the infrared view and 1 to the colour view, in the same order as m_sides.
    if (m_liveVideo.Active()) {
        m_bShowingLive = true;
        m_liveVideo.Show(0, m_ui->viewInfrared);
        m_liveVideo.Show(1, m_ui->viewColour);
    }
}

DlgZoneSettings::~DlgZoneSettings()
{
    LetGoOfTheLiveVideo();
}

void DlgZoneSettings::done(int result)
{
    LetGoOfTheLiveVideo();
    QDialog::done(result);
}

// Called from both done and the destructor; std::exchange clears the flag before LetGo, so the
// loan is returned at most once, and never if it was not active or was withdrawn.
void DlgZoneSettings::LetGoOfTheLiveVideo()
{
    m_timerGeometry.stop();
    if (std::exchange(m_bShowingLive, false))
        m_liveVideo.LetGo();
}

void DlgZoneSettings::Fetch(SideWidgets& side)
{
    // A failed fetch is silent: the sensor starts without zones.
    LibraryBuffer<ZqvZone> zones;
    // The library fills the buffer through Out and Count; only on success are the zones loaded as
    // frame pixels, otherwise the form keeps what it had.
    if (m_unit.Connected()
        && zqvOmbrelixClient_CtrlGetZoneList(m_unit.hClient, static_cast<int>(side.sensor), zones.Out(), zones.Count()))
        side.form.Load(ZoneList::FromArray(zones.Get(), zones.CountValue()));
    FillList(side);
}

void DlgZoneSettings::CheckGeometry()
{
    for (SideWidgets& side : m_sides) {
        const PixelSize frame { side.view->FrameWidth(), side.view->FrameHeight() };
        const PixelSize client { side.view->width(), side.view->height() };
        // A side is skipped only when both sizes are unchanged and the Set button already matches
        // CanEdit. For example, when a view's first frame arrives, its frame size differs from the
        // stored one, the mapping is built and editing turns on.
        if (frame == side.frame && client == side.client && side.set->isEnabled() == side.form.CanEdit())
            continue;
        side.frame = frame;
        side.client = client;
        side.form.SetGeometry(frame, client);
        const bool canEdit = side.form.CanEdit();
        side.set->setEnabled(canEdit);
        side.view->SetZoneEditing(canEdit);
        // Redrawn through the new mapping, so the zones follow the picture when the view is
        // resized.
        ShowZones(side);
    }
}

void DlgZoneSettings::ShowZones(SideWidgets& side)
{
    side.view->SetZones(side.form.ViewZones());
}

void DlgZoneSettings::FillList(SideWidgets& side)
{
    side.list->clear();
    for (const std::string& text : side.form.ListTexts())
        side.list->addItem(QString::fromStdString(text));
}

void DlgZoneSettings::OnZoneClosed(SideWidgets& side)
{
    const ZoneList& drawn = side.view->Zones();
    // The view's last zone is the one just closed. It is converted to frame pixels and appended,
    // and a row is added only on success, numbered by the new count (a third zone gives "Zone 3").
    // On failure no row is added, and the redraw below replaces the view's zones with the form's,
    // so the rejected polygon disappears.
    if (!drawn.Empty() && side.form.AddFromView(drawn[drawn.Count() - 1]))
        side.list->addItem(QString::fromStdString(ZoneSettingsTexts::ListItem(side.form.Zones().Count(), true)));
    ShowZones(side); // the new zone as it will be sent, points in the bars moved onto the picture
}

void DlgZoneSettings::OnSet(SideWidgets& side)
{
    if (side.form.CanEdit())
        Send(side, ZoneSettingsTexts::Report::Set);
}

void DlgZoneSettings::OnDeleteCurrent(SideWidgets& side)
{
    const int index = side.list->currentRow();
    // Nothing is deleted when there is no current row, or when the current row is not selected.
    if (index < 0 || !side.list->currentItem()->isSelected())
        return;
    UiServices& ui = UiServices::Current();
    if (ui.AskYesNo(this, QString::fromUtf8(ZoneSettingsTexts::kAskDeleteZone)) != UiServices::Answer::Yes)
        return;
    // The form decides; the view and the list change only after it has removed the zone.
    if (!side.form.Remove(index))
        return;
    side.view->DeleteZone(index);
    ShowZones(side);
    // Refilled rather than edited row by row, so the remaining rows are renumbered from 1.
    FillList(side);
    Send(side, ZoneSettingsTexts::Report::Delete);
}

void DlgZoneSettings::OnDeleteAll(SideWidgets& side)
{
    UiServices& ui = UiServices::Current();
    if (ui.AskYesNo(this, QString::fromUtf8(ZoneSettingsTexts::kAskDeleteAll)) != UiServices::Answer::Yes)
        return;
    // Unlike Set, this needs no mapping, and the emptied list is sent at once.
    side.form.Clear();
    side.view->DeleteZone(-1);
    FillList(side);
    Send(side, ZoneSettingsTexts::Report::Delete);
}

void DlgZoneSettings::Send(SideWidgets& side, ZoneSettingsTexts::Report report)
{
    // Stays false while disconnected, so the report then says the send failed.
    bool ok = false;
    if (m_unit.Connected()) {
        ZoneList zones = side.form.Zones(); // the library takes a caller-owned array
        ok = zqvOmbrelixClient_CtrlSetZoneList(
            m_unit.hClient, static_cast<int>(side.sensor), zones.Data(), zones.Count());
    }
    // A report is shown for every send, whether or not it succeeded.
    UiServices::Current().ShowMessage(
        this, QString::fromStdString(ZoneSettingsTexts::ReportText(report, side.sensor, ok)));
}

bool DlgZoneSettings::eventFilter(QObject* watched, QEvent* event)
{
    for (SideWidgets& side : m_sides) {
        // Only mouse releases on the two views are handled here; every other event goes to the
        // base filter.
        if (watched == side.view && event->type() == QEvent::MouseButtonRelease)
            return ClampClick(side, event);
    }
    return QDialog::eventFilter(watched, event);
}

bool DlgZoneSettings::ClampClick(SideWidgets& side, QEvent* event)
{
    // A point clicked in the bars beside the picture goes onto the picture's nearest pixel.
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Releases of other buttons, and any release before the mapping exists, pass through
    // unchanged.
    if (mouse->button() != Qt::LeftButton || !side.form.Mapping())
        return false;
    const PictureBox& picture = side.form.Mapping()->Picture();
    const QPoint point = mouse->position().toPoint();
    // For example, with the picture at x 80 and 480 wide, x is held to 80..559, so a click at x 20
    // becomes 80.
    const QPoint inside(std::clamp(point.x(), picture.x, picture.x + picture.width - 1),
        std::clamp(point.y(), picture.y, picture.y + picture.height - 1));
    if (inside == point)
        return false;
    QMouseEvent clamped(mouse->type(), QPointF(inside), mouse->globalPosition(), mouse->button(), mouse->buttons(),
        mouse->modifiers(), mouse->pointingDevice());
    // sendEvent runs the event filters again, and the copy, now inside the picture, passes
    // through; returning true drops the original release.
    QCoreApplication::sendEvent(side.view, &clamped);
    return true;
}
