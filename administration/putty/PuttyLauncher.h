#pragma once

#include "administration/putty/PuttyCommand.h"
#include "administration/putty/PuttyPasswordPipe.h"
#include "console/session/UnitContext.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QWidget;
class SecretStore;

// Starts PuTTY for the connected unit. The login comes from PuttyInformation.ini, the password from the
// secret store (a clear password found in the file is moved into the store and blanked in the file), and
// from the login prompt when either is missing. PuTTY gets an argument vector and reads the password from
// a pipe that a worker writes once (PuttyPasswordPipe).
class PuttyLauncher final : public QObject {
    Q_OBJECT
public:
    struct Settings {
        // Where PuttyInformation.ini lies and where putty is looked for first.
        std::filesystem::path programFolder;
        // Where putty is looked for next (":"-separated, as $PATH).
        std::string searchPath;
        // Where the pipe's private folder is made.
        std::filesystem::path pipeBase = PuttyPasswordPipe::DefaultBase();
        PuttyPasswordPipe::Settings pipe;
    };
    // The login for this start only; none when the user cancelled.
    using AskLogin = std::function<std::optional<PuttyLogin>(QWidget* parent)>;

    static constexpr const char* kStoreKey = "PuttyInformation/Password";

    PuttyLauncher(Settings settings, SecretStore& store, AskLogin askLogin, QObject* parent = nullptr);
    ~PuttyLauncher() override;

    // Does nothing without a client handle.
    void Launch(QWidget* parent, const UnitContext& unit);

    // Pipes whose worker has not finished yet.
    std::size_t PendingPipes() const { return m_pipes.size(); }

private:
    void Start(QWidget* parent, const std::string& address, const std::filesystem::path& program, PuttyLogin login);
    void Reap(int id);

    Settings m_settings;
    SecretStore& m_store;
    AskLogin m_askLogin;
    int m_nextPipe = 0;
    std::map<int, std::unique_ptr<PuttyPasswordPipe>> m_pipes;
};
