#pragma once
// The main window connected with live video to a simulated unit that streams frames, for tests of what
// borrows the main window's live video.

#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimOptions.h"
#include "sim/UnitSimStreamer.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class MainWindowOnSimulatedUnit {
public:
    MainWindowOnSimulatedUnit()
    {
        UnitSimOptions options;
        options.dataFolder = (m_folder / "unit").string();
        options.address = unit.Address();
        options.width = 320;
        options.height = 180;
        options.platesPerSecond = 0;
        m_state = std::make_unique<UnitSimState>(options);
        UnitSimCommands::Install(unit, m_state->Context());
        m_streamer = std::make_unique<UnitSimStreamer>(unit, options, UnitSimStreamer::Settings {});
        m_streamer->Start();
    }
    ~MainWindowOnSimulatedUnit()
    {
        m_window.reset();
        m_streamer->Stop();
        unit.Stop();
    }
    MainWindowOnSimulatedUnit(const MainWindowOnSimulatedUnit&) = delete;
    MainWindowOnSimulatedUnit& operator=(const MainWindowOnSimulatedUnit&) = delete;

    // Opens the window (after the openers it uses are registered) and connects with live video.
    CVarnixHalvoranDlg_Custom& OpenConnected()
    {
        using namespace std::chrono_literals;
        CVarnixHalvoranDlg_Custom::Settings settings;
        settings.startupDelay = 0ms;
        settings.live.pull.idleSleepMs = 10;
        settings.plate.idleSleepMs = 10;
        m_window = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isEnabled(); }, 5000));
        Child<QLineEdit>("editAddress").setText(QString::fromStdString(unit.Address()));
        Child<QCheckBox>("checkDisableVideo").setChecked(false);
        Child<QPushButton>("buttonConnect").click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_window->IsConnecting(); }, 20000));
        EXPECT_TRUE(m_window->IsConnected());
        return *m_window;
    }

    CVarnixHalvoranDlg_Custom& Window() { return *m_window; }
    template <typename T> T& Child(const char* name) { return *m_window->findChild<T*>(name); }

    // New frames are painted into the view, one after the other, within the time-out (generous: the first
    // frame may wait for the stream's reconnect delay on a loaded machine). Two, so that a picture left
    // waiting in a view worker does not pass for a running stream.
    static bool PaintsFrames(CBmpStatic& view, int timeoutMs = 15000)
    {
        for (int frame = 0; frame < 2; ++frame) {
            view.ClearFrame();
            const QImage blank = view.grab().toImage();
            if (!QTest::qWaitFor([&] { return view.grab().toImage() != blank; }, timeoutMs))
                return false;
        }
        return true;
    }

    // Runs open, then act inside the modal dialog of type D that it shows (act runs in the dialog's event
    // loop); true once act ran and the dialog has gone.
    template <class D> static bool WhileModal(const std::function<void()>& open, const std::function<void(D&)>& act)
    {
        bool acted = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            D* dialog = Shown<D>();
            if (dialog == nullptr)
                return;
            poll.stop();
            acted = true;
            act(*dialog);
        });
        poll.start();
        open();
        return QTest::qWaitFor([&] { return acted && Shown<D>() == nullptr; }, 20000);
    }

    // A shown dialog of type D, if any.
    template <class D> static D* Shown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<D*>(widget); dialog != nullptr && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    SimUnit unit;

private:
    TempProgramFolder m_folder;
    std::unique_ptr<UnitSimState> m_state;
    std::unique_ptr<UnitSimStreamer> m_streamer;
    std::unique_ptr<CVarnixHalvoranDlg_Custom> m_window;
};
