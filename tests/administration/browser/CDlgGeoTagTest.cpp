/*
 * Drives the geotag dialog end to end in a real Qt WebEngine view, with no outside network.
 * SetUpTestSuite sets the engine's environment before any view exists. SetUp skips the test when
 * the one-time EngineUnavailable probe fails. Otherwise it copies the map page and its leaflet
 * folder into a program folder whose name needs URL encoding, and writes a Config.ini that sends
 * tiles to a dead loopback port and searches to SearchServer. Open builds the dialog with short
 * timers and waits until the status line shows the start position. Tests then act through
 * RunScript and the Qt controls, and check the status line, the fields and what the server
 * recorded.
 */
#include "administration/browser/CDlgGeoTag.h"
#include "administration/browser/CWebBrowser.h"
#include "administration/browser/GeoTagForm.h"
#include "console/controls/CFloatEdit.h"
#include "tests/support/gui/ScreenReader.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Upper bound in milliseconds for every poll in this file, 20 s, so a hung engine fails a check
// instead of blocking the run.
constexpr int kWaitMs = 20000;

// Answers every request with the configured JSON, as the place-search service does, and keeps the requests.
class SearchServer {
public:
    // Listens on port 0 so the system picks a free port, which Address reads back. Each accepted
    // socket answers through Answer and deletes itself once the peer disconnects.
    SearchServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // Drains every pending connection, since one newConnection signal can stand for
            // several clients.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/search").arg(m_server.serverPort()); }

    // Body sent for every request. The default empty JSON array means a search finds no place
    // unless a test sets it before searching.
    QByteArray reply = "[]";
    // Raw header text of each complete request, in arrival order, for checks on the request line
    // and user agent.
    QList<QByteArray> requests;

private:
    // Data can arrive in pieces, so it is gathered per socket until the blank line that ends the
    // headers. Only then is the request recorded and answered. A body is never read, which suits
    // the GET requests the page sends. The allow-origin header lets the page's script read the
    // answer, and Connection: close with disconnectFromHost ends each exchange after one reply.
    void Answer(QTcpSocket* socket)
    {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        requests << pending;
        // Drops the buffer so the hash does not keep sockets that deleteLater will free.
        m_pending.remove(socket);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nAccess-Control-Allow-Origin: *\r\n"
                      "Connection: close\r\nContent-Length: "
            + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// runJavaScript answers asynchronously, so the callback fills an optional and qWaitFor spins the
// event loop until it is set. On timeout the marker string "<no answer>" is returned, which no
// check in this file expects, so the check fails visibly.
QVariant RunScript(CWebBrowser& browser, const QString& script)
{
    std::optional<QVariant> result;
    browser.View()->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, kWaitMs))
        return QStringLiteral("<no answer>");
    return *result;
}

class CDlgGeoTagTest : public ::testing::Test {
protected:
    // Runs once before any test creates a view. The engine reads these variables at startup, so
    // setting them later would have no effect.
    static void SetUpTestSuite()
    {
        // Tests run as root, where the engine's sandbox cannot start.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }

    void SetUp() override
    {
        if (const std::optional<QString> reason = EngineUnavailable())
            GTEST_SKIP() << "Qt WebEngine cannot run here: " << reason->toStdString();
        // A program folder whose name needs encoding in a URL.
        folder = temp / "maps #1 100% done";
        fs::create_directories(folder);
        // Copies the page file and the whole leaflet folder from the build-time page folder, so
        // the dialog loads them from the encoded folder name.
        fs::copy(fs::path(HALVORAN_MAP_PAGE_FOLDER) / GeoTagForm::kPageFile, folder);
        fs::copy(fs::path(HALVORAN_MAP_PAGE_FOLDER) / "leaflet", folder / "leaflet", fs::copy_options::recursive);
        // No network here: tiles go nowhere, searches to the loopback server.
        TempFolder::WriteFile(folder / "Config.ini",
            "[Map]\r\nTileAddress=http://127.0.0.1:9/{z}/{x}/{y}.png\r\nSearchAddress=" + server.Address().toStdString()
                + "\r\n");
    }

    // Why the engine cannot show a local page, or none when it can; asked once.
    static std::optional<QString> EngineUnavailable()
    {
        // A function-local static runs the lambda only once per process, so later tests reuse its
        // answer. It loads a tiny local page and waits up to 60 s for either loadFinished or
        // EngineFailed.
        static const std::optional<QString> reason = []() -> std::optional<QString> {
            TempFolder probeFolder;
            TempFolder::WriteFile(probeFolder / "probe.htm", "<html><body>probe</body></html>");
            CWebBrowser probe;
            QSignalSpy loaded(probe.View(), &QWebEngineView::loadFinished);
            QSignalSpy failed(&probe, &CWebBrowser::EngineFailed);
            probe.Navigate(QUrl::fromLocalFile(QString::fromStdString((probeFolder / "probe.htm").string())));
            if (!QTest::qWaitFor([&] { return !loaded.isEmpty() || !failed.isEmpty(); }, 60000))
                return QStringLiteral("a local page did not load within 60 s");
            // The first argument of the first loadFinished is its success flag. A failure signal
            // or a false flag both count as unusable.
            if (!failed.isEmpty() || !loaded.first().first().toBool())
                return QStringLiteral("the engine failed to show a local page");
            return std::nullopt;
        }();
        return reason;
    }

    // Shortens the dialog's timers so a test takes seconds, for example 100 search checks at 20 ms
    // each is the 2 s search window. It then waits until the status line reads the start position
    // as PositionText formats it, the sign that the page loaded and the marker was read. EXPECT
    // rather than ASSERT lets the dialog be returned even on timeout.
    std::unique_ptr<CDlgGeoTag> Open(const std::string& name, double latitude, double longitude)
    {
        CDlgGeoTag::Timers timers;
        timers.loadCheck = 20ms;
        timers.firstSearchCheck = 50ms;
        timers.nextSearchCheck = 20ms;
        timers.searchChecks = 100; // 2 s
        timers.markerAfterSearch = 1500ms;
        timers.markerAfterSet = 100ms;
        auto dialog = std::make_unique<CDlgGeoTag>(name, latitude, longitude, folder, nullptr, timers);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const QString ready = QString::fromStdString(GeoTagForm::PositionText(latitude, longitude));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Status(*dialog) == ready; }, kWaitMs))
            << Status(*dialog).toStdString();
        return dialog;
    }

    // The status line as a screen reader reads it.
    static QString Status(CDlgGeoTag& dialog) { return ScreenReaderName(dialog.findChild<QLabel*>("labelStatus")); }
    // Looks a child up by object name and dereferences it, so callers must name a child that
    // exists.
    template <typename T> static T& Control(CDlgGeoTag& dialog, const char* name)
    {
        return *dialog.findChild<T*>(name);
    }
    static CWebBrowser& Browser(CDlgGeoTag& dialog) { return Control<CWebBrowser>(dialog, "browser"); }

    // Members are built in this order, so server is listening before SetUp writes its address into
    // Config.ini.
    TempFolder temp;
    fs::path folder;
    SearchServer server;
    ScriptedUiServices ui;
};

// Each name mixes URL-special, non-ASCII or HTML characters. The test checks that the query
// decodes to the exact name, that the local path resolves to the encoded folder, and that both
// item2 values stay in order. It also checks that the page shows the name as plain text.
TEST_F(CDlgGeoTagTest, TheAddressCarriesEveryNameWhole)
{
    for (const std::string name : { "Gate 7 & Yard #2 at 100%", "Zürich Straße – Øst", "<b>Main</b>" }) {
        SCOPED_TRACE(name);
        auto dialog = Open(name, 47.37, 8.54);
        const QUrl address = dialog->PageAddress();
        EXPECT_EQ(fs::path(address.toLocalFile().toStdString()), folder / GeoTagForm::kPageFile);
        const QUrlQuery query(address);
        EXPECT_EQ(query.queryItemValue("Name", QUrl::FullyDecoded).toStdString(), name);
        EXPECT_EQ(query.allQueryItemValues("item2"), (QStringList { "Zoom In", "Center Pin" }));
        // Coordinates go into the query with eight decimals, so 47.37 becomes "47.37000000".
        EXPECT_EQ(query.queryItemValue("latitude"), "47.37000000");
        // The page shows the name as text and takes the first "item2".
        CWebBrowser& browser = Browser(*dialog);
        EXPECT_EQ(RunScript(browser, "document.querySelector('.leaflet-tooltip').textContent").toString().toStdString(),
            name);
        // No b element in the tooltip shows that "<b>Main</b>" was inserted as text, not markup.
        EXPECT_EQ(RunScript(browser, "document.querySelectorAll('.leaflet-tooltip b').length").toInt(), 0);
        EXPECT_EQ(RunScript(browser, "document.getElementById('item2').textContent").toString(), "Zoom In");
        EXPECT_EQ(Control<QLineEdit>(*dialog, "editCamera").text().toStdString(), name);
        EXPECT_TRUE(Control<QPushButton>(*dialog, "buttonUpdate").isEnabled());
    }
}

// Return in a coordinate field sends the value to the page without closing the dialog. The page's
// CurrLocation field then holds "lat;lon", and the status line and the field reformat to eight
// decimals. Return on Update accepts with the new values.
TEST_F(CDlgGeoTagTest, EnterInACoordinateMovesTheMarkerAndTheFieldsFollowThePage)
{
    auto dialog = Open("Camera 1", 52.5, 13.4);
    CWebBrowser& browser = Browser(*dialog);
    auto& latitude = Control<CFloatEdit>(*dialog, "editLatitude");
    EXPECT_EQ(latitude.text(), "52.50000000");
    latitude.setFocus();
    latitude.setText("48.25");
    QTest::keyClick(&latitude, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter in a field keeps the dialog open";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // CurrLocation is the page's hidden field that the dialog reads the marker from,
            // written as latitude and longitude joined by ';'.
            return RunScript(browser, "document.getElementsByName('CurrLocation')[0].value")
                == "48.25000000;13.40000000";
        },
        kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(*dialog) == "48.25000000, 13.40000000"; }, kWaitMs))
        << Status(*dialog).toStdString();
    EXPECT_EQ(latitude.text(), "48.25000000");

    // A value the page will not take is left where it is.
    latitude.setText("not a place");
    // Calls the page's SetLocation directly with a non-number to show it refuses the value and
    // returns false.
    EXPECT_EQ(RunScript(browser, "SetLocation('abc', '1')").toBool(), false);

    // Restores a valid value before accepting, so Latitude reads 48.25 rather than the text left
    // above.
    latitude.setText("48.25");
    auto& update = Control<QPushButton>(*dialog, "buttonUpdate");
    ASSERT_TRUE(update.isEnabled());
    update.setFocus();
    QTest::keyClick(&update, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog->Latitude(), 48.25);
    EXPECT_DOUBLE_EQ(dialog->Longitude(), 13.4);
}

// SetLocation moves the marker the way a drag would, without the dialog noticing. The click on the
// engine's input widget is what makes the dialog read the marker. Killing the renderer then must
// show kEngineFailed in the status line.
TEST_F(CDlgGeoTagTest, AClickInTheMapReadsTheMarkerAndAnEngineThatStopsIsSaid)
{
    auto dialog = Open("Camera 1", 5, 6);
    CWebBrowser& browser = Browser(*dialog);
    ASSERT_TRUE(RunScript(browser, "SetLocation('7.5', '8.5')").toBool()); // as a drag in the page would
    QWidget* input = browser.InputWidget();
    ASSERT_NE(input, nullptr);
    QTest::mousePress(input, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(input, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(*dialog) == "7.50000000, 8.50000000"; }, kWaitMs));
    EXPECT_EQ(Control<CFloatEdit>(*dialog, "editLatitude").text(), "7.50000000");

    // renderProcessPid is positive only while a renderer runs. SIGKILL stands in for a crash the
    // dialog cannot intercept.
    const qint64 renderer = browser.View()->page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    kill(static_cast<pid_t>(renderer), SIGKILL);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(*dialog) == GeoTagForm::kEngineFailed; }, kWaitMs))
        << Status(*dialog).toStdString();
}

// The service's place name carries HTML. The marker must move to the returned coordinates and the
// list must show the name as text, with no img element created.
TEST_F(CDlgGeoTagTest, ASearchAnsweredByTheServiceMovesTheMarkerAndListsPlacesAsText)
{
    server.reply = R"([{"lat":"40.68925","lon":"-74.04450","display_name":"<img src=x onerror=alert(1)> Liberty"}])";
    auto dialog = Open("Camera 1", 1, 2);
    auto& search = Control<QPushButton>(*dialog, "buttonSearch");
    Control<QLineEdit>(*dialog, "editSearch").setText("Statue & Liberty");
    search.click();
    // Search is disabled while a search runs and enabled again once the dialog stops checking for
    // its result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !search.isEnabled(); }, kWaitMs));
    auto& results = Control<QPushButton>(*dialog, "buttonResults");
    EXPECT_TRUE(results.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(*dialog) == "40.68925000, -74.04450000"; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.isEnabled(); }, kWaitMs));
    EXPECT_EQ(Control<CFloatEdit>(*dialog, "editLongitude").text(), "-74.04450000");

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests[0];
    // The query is percent-encoded, so the space becomes %20 and & becomes %26. The space after it
    // ends the request target.
    EXPECT_TRUE(request.startsWith("GET /search?format=json&limit=10&q=Statue%20%26%20Liberty ")) << request.data();
    EXPECT_TRUE(request.contains("Halvoran/")) << "an identifying user agent";

    CWebBrowser& browser = Browser(*dialog);
    EXPECT_EQ(RunScript(browser, "document.getElementById('results').style.display").toString(), "block");
    EXPECT_EQ(RunScript(browser, "document.getElementById('results').textContent").toString(),
        "<img src=x onerror=alert(1)> Liberty");
    EXPECT_EQ(RunScript(browser, "document.querySelectorAll('#results img').length").toInt(), 0);
    // Saves a picture of the dialog for viewing; nothing checks it.
    std::filesystem::create_directories("/work/shots/browser");
    dialog->grab().save("/work/shots/browser/CDlgGeoTag.png");
    results.click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return RunScript(browser, "document.getElementById('results').style.display") == "none"; }, kWaitMs));
    EXPECT_EQ(results.x(), 12);
}

// The default empty reply finds no place. The position must stay as opened, search must come back,
// and Close must reject with the start latitude kept.
TEST_F(CDlgGeoTagTest, ASearchThatFindsNothingLeavesThePositionAndFreesSearch)
{
    auto dialog = Open("Camera 1", 10, 20);
    auto& search = Control<QPushButton>(*dialog, "buttonSearch");
    Control<QLineEdit>(*dialog, "editSearch").setText("nowhere at all");
    search.click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !search.isEnabled(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.isEnabled(); }, kWaitMs));
    // The page writes "2" for a search without a result, which ParseSearchResult reads as -1.
    EXPECT_EQ(RunScript(Browser(*dialog), "document.getElementsByName('SearchSuccess')[0].value").toString(), "2");
    QTest::qWait(1700); // past the marker read after the search
    EXPECT_EQ(Status(*dialog), "10.00000000, 20.00000000");
    Control<QPushButton>(*dialog, "buttonClose").click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(dialog->Latitude(), 10);
}

// The first half checks that window.open yields null and that no global qt object reaches the
// page. The second half checks that a missing page file shows kPageFailed in the status line
// rather than a loading state.
TEST_F(CDlgGeoTagTest, ThePageOpensNoWindowsAndAMissingPageIsSaidInsteadOfLoading)
{
    auto dialog = Open("Camera 1", 0, 0);
    EXPECT_EQ(RunScript(Browser(*dialog), "window.open('about:blank') === null").toBool(), true);
    EXPECT_EQ(RunScript(Browser(*dialog), "typeof qt === 'undefined'").toBool(), true);
    // Destroys the first dialog before its page file is removed.
    dialog.reset();

    fs::remove(folder / GeoTagForm::kPageFile);
    // Uses the constructor without a Timers argument, so the dialog's default timers apply.
    CDlgGeoTag missing("Camera 1", 1, 2, folder);
    missing.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(missing) == GeoTagForm::kPageFailed; }, kWaitMs))
        << Status(missing).toStdString();
}

} // namespace
