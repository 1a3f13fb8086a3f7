#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimIni.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A simulated unit playing its whole command set, a client connected to it, the scripted UiServices and
// a program folder of the test's own.
class ServicesDialogTest : public ::testing::Test {
protected:
    ServicesDialogTest()
        : m_state(Options(unit))
    {
        UnitSimCommands::Install(unit, m_state.Context());
        std::string address = unit.Address();
        m_handle = zqvOmbrelixClient_Create(address.data(), unit.Index());
    }
    ~ServicesDialogTest() override
    {
        zqvOmbrelixClient_Destroy(m_handle);
        unit.Stop(); // before the state it answers from goes
    }

    UnitContext Unit() const { return { m_handle, unit.Address(), unit.Index() }; }

    // Sets the unit's record to INI text (or any bytes its command returns).
    void SetRecord(UnitSimRecord record, const std::string& text)
    {
        m_state.Context().records.Set(record, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // What followed the header of the last request of a command; none when the unit got none in time.
    std::optional<std::string> Sent(int32_t command, int waitMs = 3000) const
    {
        std::optional<std::string> last;
        (void)QTest::qWaitFor(
            [&] {
                for (const SimRequest& request : unit.Requests())
                    if (request.command == command)
                        last = std::string(request.bytes.begin(), request.bytes.end());
                return last.has_value();
            },
            waitMs);
        return last;
    }
    bool Received(int32_t command) const { return Sent(command, 300).has_value(); }

    // The control of a window whose accessible name is name.
    template <typename T> static T* Find(const QWidget* window, const QString& name)
    {
        for (T* child : window->findChildren<T*>())
            if (child->accessibleName() == name)
                return child;
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }
    static void Click(const QWidget* window, const QString& name) { Find<QAbstractButton>(window, name)->click(); }

    // Runs act on the next modal dialog once it is shown (for dialogs that open other dialogs modally).
    static void OnNextModal(std::function<void(QWidget*)> act)
    {
        QTimer::singleShot(0, [act] {
            QWidget* modal = nullptr;
            (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 3000);
            if (modal)
                act(modal);
        });
    }

    // One "key=value" of an INI text.
    static std::string Value(const std::string& text, const char* section, const char* key)
    {
        return UnitSimIni::Value(text, section, key).value_or("<absent>");
    }

    TempProgramFolder folder;
    SimUnit unit;
    ScriptedUiServices ui;

private:
    static UnitSimOptions Options(const SimUnit& unit)
    {
        UnitSimOptions options;
        options.address = unit.Address();
        options.index = unit.Index();
        return options;
    }

    UnitSimState m_state;
    void* m_handle = nullptr;
};
