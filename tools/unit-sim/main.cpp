// unit-sim: plays one unit on a loopback address until SIGINT or SIGTERM.
#include "sim/SimDiscoveryResponder.h"
#include "sim/SimUnit.h"
#include "sim/SimUpdatePort.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimStreamer.h"
#include "tools/unit-sim/UnitSimCommandLine.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include <pthread.h>

int main(int argc, char** argv)
{
    std::string error;
    // argv[0] is the program name, so the span starts after it.
    const auto options
        = ParseUnitSimCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), error);
    if (!options) {
        // A refused command line prints the reason and the usage and exits with 2, before any
        // socket or thread exists.
        std::fprintf(stderr, "unit-sim: %s\n%s\n", error.c_str(), kUnitSimUsage);
        return 2;
    }

    // Every thread inherits the blocked signals; only sigwait below takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        SimSettings settings;
        settings.recordRequests = false;
        // The state is declared before the unit, so it is destroyed after it: the installed
        // handlers keep a reference to its context.
        UnitSimState state(*options);
        SimUnit unit(options->address, options->index, settings);
        UnitSimCommands::Install(unit, state.Context());
        SimUpdateSettings update;
        update.boardName = options->boardName;
        update.operatingSystem = options->operatingSystem;
        update.machineHardware = options->machineHardware;
        SimUpdatePort updatePort(update);
        updatePort.Install(unit);
        std::unique_ptr<SimDiscoveryResponder> discovery;
        // Port 0, the default, starts no responder.
        if (options->discoveryPort != 0) {
            SimDiscoverySettings discoverySettings;
            discoverySettings.address = options->address;
            discoverySettings.replyPort = options->discoveryReplyPort;
            discovery
                = std::make_unique<SimDiscoveryResponder>(options->address, options->discoveryPort, discoverySettings);
            std::printf(
                "unit-sim: discovery on UDP %u, replies to port %u\n", discovery->Port(), options->discoveryReplyPort);
        }
        // The streamer starts only after the commands and the update port are installed; its frame
        // and plate package counts are printed at shutdown.
        UnitSimStreamer streamer(unit, *options, {});
        streamer.Start();
        std::printf("unit-sim: camera %d on %s: control %u, second board %u, live %u, plate %u; %dx%d at %d fps, "
                    "%.2f plates/s\n",
            unit.Index(), unit.Address().c_str(), unit.ControlPort(SimBoard::Main), unit.ControlPort(SimBoard::Second),
            unit.Live().Port(), unit.Plate().Port(), options->width, options->height, options->fps,
            options->platesPerSecond);
        std::printf("unit-sim: data folder %s\n", state.Files().Folder().c_str());
        // stdout is fully buffered when it is not a terminal, so the ports are flushed before the
        // thread blocks in sigwait.
        std::fflush(stdout);

        int received = 0;
        // Blocks until SIGINT or SIGTERM arrives; which one arrived does not change the shutdown.
        sigwait(&signals, &received);
        unit.Stop(); // ends a send that waits on a stalled receiver
        streamer.Stop();
        std::printf("unit-sim: stopped (%llu frames, %llu plate packages sent)\n",
            static_cast<unsigned long long>(streamer.FramesSent()),
            static_cast<unsigned long long>(streamer.PlatePackagesSent()));
    } catch (const std::exception& e) {
        // Failures while building the unit, its ports or the streamer end here with exit code 1.
        std::fprintf(stderr, "unit-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
