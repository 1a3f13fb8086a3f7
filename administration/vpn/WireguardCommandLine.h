#pragma once

#include "administration/shell/ShellWindowRunner.h"

// The WireGuard dialog's runner: its notifications go to the dialog's queue.
class WireguardCommandLine : public ShellWindowRunner {
public:
    using ShellWindowRunner::ShellWindowRunner;
};
