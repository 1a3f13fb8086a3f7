/*
 * Wraps a web view whose page stays on local files, and turns script calls and input reads into
 * self-contained scripts whose results come back through callbacks on the GUI thread. Load and
 * render-process signals become the widget's failure signals. The engine's input widget is picked
 * up whenever it appears, so its keys pass through the same filter as the view's. Replies that
 * arrive once the destructor has begun are dropped.
 */
#include "administration/browser/CWebBrowser.h"

#include "administration/browser/GeoTagForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A page that keeps to its own local file: no new windows, no navigation to other schemes.
class LocalPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    // Subframes may load anything; the main frame may go only to local files or "about" pages, so
    // a link cannot replace the map page.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || url.isLocalFile() || url.scheme() == QLatin1String("about");
    }
    // The page's console messages are discarded.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override { }
};

// Turns any text into a JavaScript string literal with quotes and escapes, e.g. a"b gives
// ["a\"b"], which is cut to "a\"b".
QString JsonString(const QString& text)
{
    // A one-element array serialised compactly is ["..."]; the brackets go.
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

CWebBrowser::CWebBrowser(QWidget* parent)
    : QWidget(parent)
{
    m_profile = new QWebEngineProfile(this); // off the record: nothing of the page stays on disk
    // Appends the application's version and a map-picker tag to the engine's own agent string, so
    // the map services' requests carry them.
    m_profile->setHttpUserAgent(m_profile->httpUserAgent() + QStringLiteral(" Halvoran/")
        + QCoreApplication::applicationVersion() + QStringLiteral(" (map picker)"));
    m_view = new QWebEngineView(this);
    auto* page = new LocalPage(m_profile, m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // The page is a local file but must fetch tiles and search results from the network, and may
    // read other local files.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Focusing the browser widget focuses the view.
    setFocusProxy(m_view);

    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_bLoading = true;
        m_bStopped = false;
        // The engine may create its input widget during a load, so it is looked for here and again
        // when the load ends.
        WatchInputWidget();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_bLoading = false;
        WatchInputWidget();
        // A load ended by Stop is not reported; m_bStopped is cleared at the next loadStarted.
        if (!ok && !m_bStopped)
            emit PageLoadFailed();
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
        [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            // Only an abnormal end of the render process, such as a crash or a kill, counts as an
            // engine failure.
            if (status != QWebEnginePage::NormalTerminationStatus)
                emit EngineFailed();
        });
    // Lets the filter see the engine adding its input widget as a child of the view.
    m_view->installEventFilter(this);
}

CWebBrowser::~CWebBrowser()
{
    // The page goes before its profile; answers it gives while it goes reach nobody.
    m_bClosing = true;
    // Deleting the view here removes its child page before the QWidget destructor deletes the
    // profile child.
    delete m_view;
    m_view = nullptr;
}

void CWebBrowser::Navigate(const QUrl& url)
{
    m_view->setUrl(url);
}

void CWebBrowser::Stop()
{
    // Stop outside a load does nothing, so it cannot mark the next load's failure as a stop.
    if (!m_bLoading)
        return;
    m_bStopped = true;
    m_view->stop();
}

void CWebBrowser::Reload()
{
    m_view->reload();
}

void CWebBrowser::CallJScript(const QString& function, const QStringList& arguments, ScriptDone done)
{
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A name outside the pattern fails at once and never reaches the page.
    if (!kName.match(function).hasMatch()) {
        if (done)
            done(false, {});
        return;
    }
    QStringList literals;
    for (const QString& argument : arguments)
        literals << JsonString(argument);
    // The name is passed as a string literal to window[...], so it cannot inject code. For
    // example, CallJScript2("f", "1", "2") runs window["f"]("1","2") inside a try. A missing
    // function or an exception gives ok false.
    const QString script
        = QStringLiteral("(function () { try { var f = window[%1];"
                         " if (typeof f !== 'function') return { ok: false };"
                         " return { ok: true, result: f(%2) }; } catch (e) { return { ok: false }; } })()")
              .arg(JsonString(function), literals.join(QLatin1Char(',')));
    m_view->page()->runJavaScript(script, [self = QPointer(this), done = std::move(done)](const QVariant& reply) {
        // A reply after the widget is gone or closing is dropped. A reply that is not an object
        // gives an empty map, so ok reads as false.
        if (!self || self->m_bClosing || !done)
            return;
        const QVariantMap map = reply.toMap();
        done(map.value(QStringLiteral("ok")).toBool(), map.value(QStringLiteral("result")));
    });
}

void CWebBrowser::ReadInput(const QString& name, std::function<void(std::optional<QString>)> done)
{
    // Both sides are lowercased, so the match ignores letter case; the first matching input wins,
    // and its value is forced to a string.
    const QString script = QStringLiteral(
        "(function () { var inputs = document.getElementsByTagName('input');"
        " for (var i = 0; i < inputs.length; ++i) {"
        " var name = inputs[i].getAttribute('name');"
        " if (name !== null && name.toLowerCase() === %1) return { found: true, value: String(inputs[i].value) }; }"
        " return { found: false }; })()")
                               .arg(JsonString(name.toLower()));
    m_view->page()->runJavaScript(script, [self = QPointer(this), done = std::move(done)](const QVariant& reply) {
        if (!self || self->m_bClosing)
            return;
        const QVariantMap map = reply.toMap();
        if (!map.value(QStringLiteral("found")).toBool())
            done(std::nullopt);
        else
            done(map.value(QStringLiteral("value")).toString());
    });
}

void CWebBrowser::GetCurrentLocation(std::function<void(std::optional<std::pair<double, double>>)> done)
{
    ReadInput(QStringLiteral("CurrLocation"), [done = std::move(done)](std::optional<QString> value) {
        // A missing input and an unparsable value both give none.
        done(value ? GeoTagForm::ParseCurrentLocation(value->toStdString()) : std::nullopt);
    });
}

void CWebBrowser::GetSearchResult(std::function<void(int)> done)
{
    ReadInput(QStringLiteral("SearchSuccess"), [done = std::move(done)](std::optional<QString> value) {
        // A missing input gives 0, the same as "still searching".
        done(value ? GeoTagForm::ParseSearchResult(value->toStdString()) : 0);
    });
}

QWidget* CWebBrowser::InputWidget() const
{
    return m_view->focusProxy();
}

void CWebBrowser::WatchInputWidget()
{
    QWidget* input = InputWidget();
    // A widget seen before gets no second filter and no second signal.
    if (input == nullptr || input == m_inputWidget)
        return;
    m_inputWidget = input;
    input->installEventFilter(this);
    emit InputWidgetChanged(input);
}

bool CWebBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Queued so that the check runs after the child-added event returns, not while the child is
    // being inserted.
    if (watched == m_view && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &CWebBrowser::WatchInputWidget, Qt::QueuedConnection);
    // No new browser window from the keyboard.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The filter is on both the view and its input widget; returning true swallows Ctrl+N as a
        // shortcut override and as a key press.
        if (key->key() == Qt::Key_N && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
