#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The simulated unit's command set on a loopback address, and a client handle of it.
class SimulatedCamera {
public:
    explicit SimulatedCamera(UnitSimOptions options = {})
    {
        options.dataFolder = (m_folder / "unit").string();
        m_state = std::make_unique<UnitSimState>(options);
        UnitSimCommands::Install(unit, m_state->Context());
        std::string address = unit.Address();
        m_hClient = zqvOmbrelixClient_Create(address.data(), 0);
        EXPECT_NE(m_hClient, nullptr);
    }
    ~SimulatedCamera()
    {
        if (m_hClient != nullptr)
            zqvOmbrelixClient_Destroy(m_hClient);
        unit.Stop(); // before the state it answers from goes
    }
    SimulatedCamera(const SimulatedCamera&) = delete;
    SimulatedCamera& operator=(const SimulatedCamera&) = delete;

    UnitContext Context() const { return { m_hClient, unit.Address(), 0 }; }
    const UnitSimFiles& Files() const { return m_state->Files(); }

    // The commands the unit has received, once it has logged at least count of them.
    std::vector<int32_t> Commands(std::size_t count = 0)
    {
        unit.WaitForRequests(count, 5000);
        std::vector<int32_t> commands;
        for (const SimRequest& request : unit.Requests())
            commands.push_back(request.command);
        return commands;
    }

    // What followed the header of the last request, once every connection has ended.
    std::string LastRequestText()
    {
        const std::vector<SimRequest> requests = unit.Requests();
        return requests.empty() ? std::string()
                                : std::string(requests.back().bytes.begin(), requests.back().bytes.end());
    }

    SimUnit unit;

private:
    TempFolder m_folder;
    std::unique_ptr<UnitSimState> m_state;
    void* m_hClient = nullptr;
};

// Runs act on the next modal dialog of type D once it shows (polled from the event loop of the code
// that opens it); fails the test when none shows within 5 s.
template <class D> void WhenModal(std::function<void(D&)> act)
{
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            dialog != nullptr && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (started->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog showed";
        }
    });
    timer->start(10);
}

template <class W> W& Child(QWidget& parent, const char* name)
{
    W* child = parent.findChild<W*>(name);
    if (child == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *child;
}
