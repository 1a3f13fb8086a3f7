#pragma once

#include "administration/shell/ShellWindowRunner.h"

// The Wi-Fi dialog's runner: its notifications go to the dialog's queue.
class WifiCommandLine : public ShellWindowRunner {
public:
    using ShellWindowRunner::ShellWindowRunner;
};
