/*
 * Runs a modal map picker: a local HTML page from the program folder is shown in a CWebBrowser and
 * driven through its script calls, with the place, position and the map addresses read from
 * Config.ini passed in the page's query. The page reports nothing on its own, so timers poll it: a
 * repeating load check until the page reports it is loaded, a search-result poll, a marker read
 * after a search, click, wheel turn or typed position, and a position read while dragging. An
 * event filter on the children records in m_tracked where the mouse or keys last worked, and Enter
 * and F5 are routed from there.
 */
#include "administration/browser/CDlgGeoTag.h"

#include "administration/browser/CWebBrowser.h"
#include "administration/browser/GeoTagForm.h"
#include "ui_CDlgGeoTag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrlQuery>
#include <QWebEngineView>

namespace {

constexpr int kCoordinateDecimals = 8;
constexpr int kResultButtonHeight = 18;
constexpr int kResultButtonLeft = 12;
constexpr int kResultPanelPercent = 30;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CDlgGeoTag::CDlgGeoTag(std::string placeName, double latitude, double longitude, std::filesystem::path programFolder,
    QWidget* parent, Timers timers)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgGeoTag>())
    , m_strPlaceName(std::move(placeName))
    , m_dLatitude(latitude)
    , m_dLongitude(longitude)
    , m_programFolder(std::move(programFolder))
    , m_timers(timers)
{
    m_ui->setupUi(this);
    // The results button sits over the browser area, so it is raised above it.
    m_ui->buttonResults->raise();
    for (CFloatEdit* edit : { m_ui->editLatitude, m_ui->editLongitude })
        edit->m_nDecimals = kCoordinateDecimals;

    // These three timers fire once per start and are restarted by events; the load timer keeps
    // repeating until OnLoaded(true) or ShowFailure stops it.
    for (QTimer* timer : { &m_timerSearch, &m_timerMarker, &m_timerDrag })
        timer->setSingleShot(true);
    connect(&m_timerLoad, &QTimer::timeout, this, &CDlgGeoTag::CheckLoaded);
    connect(&m_timerSearch, &QTimer::timeout, this, &CDlgGeoTag::CheckSearchResult);
    connect(&m_timerMarker, &QTimer::timeout, this, &CDlgGeoTag::ReadMarker);
    // Each drag read can retry up to dragRereads times while the page reports a zero coordinate.
    connect(&m_timerDrag, &QTimer::timeout, this, [this] { ReadDragPosition(m_timers.dragRereads); });

    connect(m_ui->buttonSearch, &QPushButton::clicked, this, &CDlgGeoTag::Search);
    connect(m_ui->buttonResults, &QPushButton::clicked, this, &CDlgGeoTag::ToggleResultPanel);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, [this] {
        // The typed values replace m_dLatitude and m_dLongitude before accept, so the accepted
        // position is what the fields show.
        m_dLatitude = m_ui->editLatitude->GetValue();
        m_dLongitude = m_ui->editLongitude->GetValue();
        m_ui->browser->Stop();
        accept();
    });
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
    for (CFloatEdit* edit : { m_ui->editLatitude, m_ui->editLongitude })
        connect(edit, &QLineEdit::textChanged, this, &CDlgGeoTag::UpdateEnabling);
    // The browser's input widget can change after construction, so WatchInput puts the filter on
    // each new one.
    connect(m_ui->browser, &CWebBrowser::InputWidgetChanged, this, &CDlgGeoTag::WatchInput);
    connect(m_ui->browser, &CWebBrowser::EngineFailed, this, [this] { ShowFailure(GeoTagForm::kEngineFailed); });
    connect(m_ui->browser, &CWebBrowser::PageLoadFailed, this, [this] { ShowFailure(GeoTagForm::kPageFailed); });
    // Mouse and keys are seen before the controls handle them.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    m_ui->editCamera->setText(Text(m_strPlaceName));
    // This runs before navigation; its answer only sets the status text and enables the controls,
    // and the load timer keeps asking afterwards.
    CheckLoaded();

    QUrlQuery query;
    const GeoTagForm::MapAddresses addresses = GeoTagForm::ReadMapAddresses(m_programFolder / "Config.ini");
    // Keys and values are percent-encoded before they are added, so characters such as & or = in
    // the place name stay inside their value.
    for (const auto& [key, value] : GeoTagForm::PageQuery(m_strPlaceName, m_dLatitude, m_dLongitude, addresses))
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(Text(key))),
            QString::fromLatin1(QUrl::toPercentEncoding(Text(value))));
    // The page is kPageFile in the program folder, opened as a file URL with the query attached.
    m_pageAddress = QUrl::fromLocalFile(QString::fromStdString((m_programFolder / GeoTagForm::kPageFile).string()));
    m_pageAddress.setQuery(query);
    m_ui->browser->Navigate(m_pageAddress);
    m_ui->editLatitude->SetValue(m_dLatitude);
    m_ui->editLongitude->SetValue(m_dLongitude);

    m_ui->buttonResults->hide();
    // Update stays disabled until a field differs from the starting position, see UpdateEnabling.
    m_ui->buttonUpdate->setEnabled(false);
    m_timerLoad.start(m_timers.loadCheck);
}

CDlgGeoTag::~CDlgGeoTag() = default;

QUrl CDlgGeoTag::PageAddress() const
{
    return m_pageAddress;
}

void CDlgGeoTag::CheckLoaded()
{
    // The pending flag keeps a single IsLoaded call in flight when the timer fires faster than the
    // page answers; after a failure the checks stop until F5 in the map clears m_bFailed.
    if (m_bLoadCheckPending || m_bFailed)
        return;
    m_bLoadCheckPending = true;
    m_ui->browser->CallJScript0(QStringLiteral("IsLoaded"), [this](bool ok, const QVariant& result) {
        m_bLoadCheckPending = false;
        if (!m_bFailed)
            OnLoaded(ok && result.typeId() == QMetaType::Bool && result.toBool());
    });
}

void CDlgGeoTag::OnLoaded(bool ready)
{
    if (ready) {
        m_bResultShown = false;
        PlaceResultButton();
        m_ui->editSearch->setFocus();
        m_ui->labelStatus->setText(Text(GeoTagForm::PositionText(m_dLatitude, m_dLongitude)));
        m_ui->editLatitude->SetValue(m_dLatitude);
        m_ui->editLongitude->SetValue(m_dLongitude);
        // Loading stops the repeating check; until then each tick calls CheckLoaded again.
        m_timerLoad.stop();
    } else {
        m_ui->labelStatus->setText(QString::fromLatin1(GeoTagForm::kLoading));
    }
    // Both outcomes enable the controls, so they can be used while the page is still loading.
    for (QWidget* control : std::initializer_list<QWidget*> { m_ui->editSearch, m_ui->editCamera, m_ui->editLatitude,
             m_ui->editLongitude, m_ui->buttonResults, m_ui->buttonUpdate, m_ui->buttonSearch })
        control->setEnabled(true);
}

void CDlgGeoTag::ShowFailure(const char* text)
{
    m_bFailed = true;
    m_timerLoad.stop();
    m_ui->labelStatus->setText(QString::fromLatin1(text));
}

void CDlgGeoTag::Search()
{
    const QString text = m_ui->editSearch->text();
    // An empty search field sends nothing.
    if (text.isEmpty())
        return;
    m_ui->browser->CallJScript1(QStringLiteral("Search"), text, [this](bool ok, const QVariant&) {
        if (!ok)
            return;
        // Once the page takes the search, the marker is read after markerAfterSearch, results are
        // polled from firstSearchCheck on, and Search stays disabled until polling ends.
        m_timerMarker.start(m_timers.markerAfterSearch);
        // m_nSearchChecks is nonzero from the first poll until polling ends; OnKey uses this to
        // tell whether a search is running.
        m_nSearchChecks = 0;
        m_timerSearch.start(m_timers.firstSearchCheck);
        m_ui->buttonSearch->setEnabled(false);
        m_bResultShown = true;
        PlaceResultButton();
        m_ui->buttonResults->show();
        m_ui->buttonResults->setEnabled(true);
    });
}

void CDlgGeoTag::CheckSearchResult()
{
    ++m_nSearchChecks;
    m_ui->browser->GetSearchResult([this](int result) {
        // A result of 0 is polled again after nextSearchCheck, up to searchChecks polls in all;
        // with searchChecks 5 the fifth zero ends polling, and any other result ends it at once.
        if (result == 0 && m_nSearchChecks < m_timers.searchChecks) {
            m_timerSearch.start(m_timers.nextSearchCheck);
            return;
        }
        m_nSearchChecks = 0;
        m_ui->buttonSearch->setEnabled(true);
    });
}

void CDlgGeoTag::ToggleResultPanel()
{
    m_bResultShown = !m_bResultShown;
    // The page's result panel and the button's position both follow m_bResultShown.
    m_ui->browser->CallJScript0(m_bResultShown ? QStringLiteral("ShowResult") : QStringLiteral("HideResult"));
    PlaceResultButton();
}

void CDlgGeoTag::PlaceResultButton()
{
    QPushButton* button = m_ui->buttonResults;
    const QRect browser = m_ui->browser->geometry();
    // Shown: the button's right edge sits at 30% of the browser width from its left edge, so a
    // browser at x 10 and 600 wide with a 40-wide button gives x 150. Hidden: it sits at x 12. It
    // always sits at y 0 and is 18 pixels tall.
    const int x = m_bResultShown ? browser.x() + browser.width() * kResultPanelPercent / 100 - button->width()
                                 : kResultButtonLeft;
    button->setGeometry(x, 0, button->width(), kResultButtonHeight);
}

void CDlgGeoTag::ReadMarker()
{
    m_ui->browser->Stop();
    m_ui->browser->GetCurrentLocation([this](std::optional<std::pair<double, double>> position) {
        // When the page gives no position, the status and fields stay as they are.
        if (!position)
            return;
        m_ui->labelStatus->setText(Text(GeoTagForm::PositionText(position->first, position->second)));
        m_ui->editLatitude->SetValue(position->first);
        m_ui->editLongitude->SetValue(position->second);
    });
}

void CDlgGeoTag::ReadDragPosition(int rereads)
{
    m_ui->browser->GetCurrentLocation([this, rereads](std::optional<std::pair<double, double>> position) {
        if (!position)
            return;
        // A zero latitude or longitude is treated as not yet settled and read again; with rereads
        // 2 the page is asked at most three times, and the last answer is shown even if it is
        // zero. Only the status changes during a drag, not the fields.
        if ((position->first == 0 || position->second == 0) && rereads > 0) {
            ReadDragPosition(rereads - 1);
            return;
        }
        m_ui->labelStatus->setText(Text(GeoTagForm::PositionText(position->first, position->second)));
    });
}

void CDlgGeoTag::MoveMarkerToFields()
{
    const double latitude = m_ui->editLatitude->GetValue();
    const double longitude = m_ui->editLongitude->GetValue();
    // The fields are compared with the starting position, so values equal to it send nothing.
    if (latitude == m_dLatitude && longitude == m_dLongitude)
        return;
    // The coordinates reach the page as text from FormatCoordinate; on success the marker is read
    // back after markerAfterSet to show where the page placed it.
    m_ui->browser->CallJScript2(QStringLiteral("SetLocation"), Text(GeoTagForm::FormatCoordinate(latitude)),
        Text(GeoTagForm::FormatCoordinate(longitude)), [this](bool ok, const QVariant&) {
            if (ok)
                m_timerMarker.start(m_timers.markerAfterSet);
        });
}

void CDlgGeoTag::UpdateEnabling()
{
    // Update is enabled exactly when either field differs from the starting position.
    m_ui->buttonUpdate->setEnabled(
        m_ui->editLatitude->GetValue() != m_dLatitude || m_ui->editLongitude->GetValue() != m_dLongitude);
}

void CDlgGeoTag::WatchInput(QWidget* widget)
{
    widget->installEventFilter(this);
}

CDlgGeoTag::Tracked CDlgGeoTag::TrackedOf(const QObject* widget) const
{
    // The browser widget, its view and its current input widget all count as the map.
    if (widget == m_ui->browser->InputWidget() || widget == m_ui->browser || widget == m_ui->browser->View())
        return Tracked::Browser;
    if (widget == m_ui->editSearch)
        return Tracked::Search;
    if (widget == m_ui->editCamera)
        return Tracked::Camera;
    if (widget == m_ui->editLatitude)
        return Tracked::Latitude;
    if (widget == m_ui->editLongitude)
        return Tracked::Longitude;
    return Tracked::None;
}

bool CDlgGeoTag::OnKey(QWidget* focused, int key)
{
    if (key == Qt::Key_F5) {
        // F5 is never consumed, so the focused control still receives it; only with focus in the
        // map does it reload, clear m_bFailed and restart the load checks.
        m_tracked = TrackedOf(focused);
        if (m_tracked == Tracked::Browser) {
            m_bFailed = false;
            m_ui->browser->Reload();
            m_timerLoad.start(m_timers.loadCheck);
        }
        return false;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (focused == nullptr)
        return false;
    m_tracked = TrackedOf(focused);
    if (m_tracked == Tracked::Latitude || m_tracked == Tracked::Longitude) {
        MoveMarkerToFields();
    } else if (m_tracked == Tracked::Search || focused == m_ui->buttonSearch) {
        // Enter in the search field or on Search starts a search, or toggles the results while a
        // search is being polled.
        if (m_nSearchChecks == 0)
            Search();
        else
            ToggleResultPanel();
    } else if (focused == m_ui->buttonResults) {
        ToggleResultPanel();
    } else if (focused == m_ui->buttonUpdate || focused == m_ui->buttonClose) {
        // focused equals one of the two buttons here, so the cast holds.
        static_cast<QPushButton*>(focused)->click();
    }
    // Every Enter with a focused widget is consumed, even on fields with no action such as the
    // place name, so the dialog's own default-button handling never sees it.
    return true;
}

bool CDlgGeoTag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Only left presses record where the user is working.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        m_tracked = TrackedOf(watched);
        // A press gives focus to the dialog's fields; the map handles its own focus.
        if (m_tracked != Tracked::None && m_tracked != Tracked::Browser)
            static_cast<QWidget*>(watched)->setFocus(Qt::MouseFocusReason);
        break;
    }
    case QEvent::MouseMove:
        if (m_tracked == Tracked::Browser && TrackedOf(watched) == Tracked::Browser
            && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            m_timerDrag.start(m_timers.dragFeedback);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        if (m_tracked == Tracked::Browser && TrackedOf(watched) == Tracked::Browser
            && (event->type() == QEvent::Wheel || static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton))
            m_timerMarker.start(m_timers.markerAfterClick);
        break;
    case QEvent::KeyPress: {
        // Each key reaches the focused widget's filter once; its parents do not see it again here.
        if (watched != focusWidget() && TrackedOf(watched) != Tracked::Browser)
            break;
        if (OnKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)->key()))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgGeoTag::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The button is placed after the base resize so that it follows the browser's new width.
    PlaceResultButton();
}
