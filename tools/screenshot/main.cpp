// screenshot: plays a unit on a loopback address, runs the program's main window on the offscreen platform
// against it, connects, waits for live frames and plate reads and saves a PNG of the window.
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "program/ProgramDialogs.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimOptions.h"
#include "sim/UnitSimStreamer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Nothing is shown on the offscreen platform: messages go to the standard error, questions are answered
// Yes (or OK) and choosers cancelled.
class PrintingUiServices final : public UiServices {
public:
    void ShowMessage(QWidget*, const QString& text, const QString&, Icon) override { Print("message", text); }
    Answer Ask(QWidget*, const Question& question) override
    {
        // Only an OK/Cancel question gets OK; every other button set, Yes/No/Cancel included, gets
        // Yes, so the program goes on as if confirmed.
        const bool ok = question.buttons == Buttons::OkCancel;
        Print(ok ? "question (answered OK)" : "question (answered Yes)", question.text);
        return ok ? Answer::Ok : Answer::Yes;
    }
    // An empty path is how a cancelled chooser answers, and false reports that nothing could be
    // opened or started.
    QString ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QUrl&) override { return false; }
    bool OpenDocument(const QString&) override { return false; }
    bool StartProgram(const QString&, const QStringList&) override { return false; }

private:
    static void Print(const char* kind, const QString& text)
    {
        std::fprintf(stderr, "screenshot: %s: %s\n", kind, text.toLocal8Bit().constData());
    }
};

// Runs the event loop until done() or the time is up; false on time-out.
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    // QTest::qWait keeps processing events between checks, so the window's timers and sockets
    // progress; done() is checked before the clock, so a condition that is already true returns
    // true even with a zero time-out.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot <output.png> [wait seconds] [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string output = argv[1];
    // A non-numeric wait reads as 0 through atoi; with no argument the window gets 4 s more before
    // the grab.
    const int waitSeconds = argc > 2 ? std::atoi(argv[2]) : 4;
    int width = 1480;
    int height = 900;
    // For example "800x600" fills both numbers; "800" alone fills one, so the program exits with
    // 2.
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "screenshot: the window size is WIDTHxHEIGHT\n");
        return 2;
    }
    // The platform has to be set before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterProgramDialogs(DialogOpeners::Program());
    // QApplication sets the locale from the environment on Unix; resetting the numeric part keeps
    // the C decimal point for number formatting and parsing.
    std::setlocale(LC_NUMERIC, "C");

    // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own buffer is
    // passed.
    std::string folder = (std::filesystem::temp_directory_path() / "halvoran-screenshot-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "screenshot: no temporary folder\n");
        return 1;
    }
    // The program folder points into the temporary folder, which remove_all deletes at the end
    // whatever the result.
    g_strAppFolder = folder + "/";
    // Declared outside the try, so it outlives the window, which is destroyed at the end of the
    // try block while these services are still installed.
    PrintingUiServices services;
    UiServices::Install(&services);
    int result = 0;
    try {
        SimSettings settings;
        settings.recordRequests = false;
        SimUnit unit(0, settings);
        UnitSimOptions options;
        options.address = unit.Address();
        // Raised from the default 1.0 plates per second.
        options.platesPerSecond = 2.0;
        UnitSimState state(options);
        UnitSimCommands::Install(unit, state.Context());
        UnitSimStreamer streamer(unit, options, { 1000, 2 });
        streamer.Start();

        CVarnixHalvoranDlg_Custom window;
        window.resize(width, height);
        window.show();
        // The result is not checked: after 5 s the steps go on whether or not the window is
        // enabled.
        WaitFor([&window] { return window.isEnabled(); }, 5000);
        window.findChild<QLineEdit*>("editAddress")->setText(QString::fromStdString(unit.Address()));
        window.findChild<QPushButton*>("buttonConnect")->click();
        WaitFor([&window] { return !window.IsConnecting(); }, 30000);
        const auto* plate = window.findChild<QLabel*>("labelPlateText");
        const auto* status = window.findChild<QLabel*>("labelStatus");
        // Connection and plate failures are only reported; the PNG is still written, and only a
        // failed save makes the exit code 1.
        if (!window.IsConnected())
            std::fprintf(stderr, "screenshot: the window did not connect\n");
        else if (!WaitFor([&] { return !plate->text().isEmpty() && status->text().contains("frame rate"); }, 15000))
            std::fprintf(stderr, "screenshot: no plate read or status within 15 s\n");
        QTest::qWait(waitSeconds * 1000);
        if (!window.grab().save(QString::fromStdString(output))) {
            std::fprintf(stderr, "screenshot: cannot write %s\n", output.c_str());
            result = 1;
        }
        // Same shutdown order as unit-sim's main: the unit stops before the streamer.
        window.Disconnect();
        unit.Stop();
        streamer.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screenshot: %s\n", e.what());
        result = 1;
    }
    UiServices::Install(nullptr);
    std::filesystem::remove_all(folder);
    return result;
}
