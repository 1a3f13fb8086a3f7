#pragma once
// The program's dialogs as the program registers them, a program folder of the test's own, and the main
// window shown as the program shows it and connected to a simulated unit without live video.

#include "console/CVarnixHalvoranApp.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/DialogOpeners.h"
#include "program/ProgramDialogs.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/console/MainWindowOnSimulatedUnit.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

class ConnectedProgram : public ::testing::Test {
public:
    // A shown top-level window of type T, if any.
    template <class T> static T* Shown() { return MainWindowOnSimulatedUnit::Shown<T>(); }

    static QPushButton* ButtonCaptioned(const QWidget& window, const QString& caption)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == caption)
                return button;
        }
        return nullptr;
    }

protected:
    static void SetUpTestSuite() { RegisterProgramDialogs(DialogOpeners::Program()); }

    ~ConnectedProgram() override { main.reset(); } // before its program folder goes

    CVarnixHalvoranDlg_Custom& OpenConnected()
    {
        CVarnixHalvoranDlg_Custom::Settings settings;
        settings.startupDelay = std::chrono::milliseconds(0);
        main = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
        CVarnixHalvoranApp::ShowMainWindow(*main);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        EXPECT_TRUE(QTest::qWaitFor([this] { return main->isEnabled(); }, 5000));
        main->findChild<QLineEdit*>("editAddress")->setText(QString::fromStdString(sim.unit.Address()));
        main->findChild<QCheckBox*>("checkDisableVideo")->setChecked(true);
        main->findChild<QPushButton*>("buttonConnect")->click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main->IsConnecting(); }, 20000));
        EXPECT_TRUE(main->IsConnected());
        return *main;
    }

    UnitUnderTest sim;
    std::unique_ptr<CVarnixHalvoranDlg_Custom> main;

private:
    TempProgramFolder m_folder;
};
