/*
 * Starts PuTTY in stages: Launch checks the unit, finds the program and asks the secret store for
 * the password; the store's callback calls Start, which prompts when needed, makes a password pipe
 * and starts PuTTY; the pipe's finished callback queues Reap, which drops the pipe. Running pipes
 * are held by id in m_pipes until then, and the destructor stops any still there.
 */
#include "administration/putty/PuttyLauncher.h"

#include "administration/putty/SecretStore.h"
#include "platform/UiServices.h"

#include <QStringList>
#include <QWidget>

namespace {

constexpr uint32_t kStopTimeoutMs = 1000;

void Refuse(QWidget* parent, const std::string& text)
{
    UiServices::Current().ShowMessage(parent, QString::fromStdString(text), {}, UiServices::Icon::Warning);
}

} // namespace

PuttyLauncher::PuttyLauncher(Settings settings, SecretStore& store, AskLogin askLogin, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_store(store)
    , m_askLogin(std::move(askLogin))
{
}

PuttyLauncher::~PuttyLauncher()
{
    for (auto& [id, pipe] : m_pipes)
        pipe->Stop(kStopTimeoutMs);
}

void PuttyLauncher::Launch(QWidget* parent, const UnitContext& unit)
{
    if (!unit.Connected())
        return;
    // The address is checked with an empty user name, so a bad address is refused before the store
    // or the file is touched.
    if (const std::string problem = PuttyLaunchProblem(unit.address, {}); !problem.empty()) {
        Refuse(parent, problem);
        return;
    }
    const std::optional<std::filesystem::path> program = FindPutty(m_settings.programFolder, m_settings.searchPath);
    if (!program) {
        Refuse(parent, kPuttyNotFound);
        return;
    }
    const std::filesystem::path file = m_settings.programFolder / kPuttyInformationFile;
    const PuttyLogin login = ReadPuttyInformation(file);
    // The store answers later; the window or this launcher may be gone by then.
    auto carryOn = [self = QPointer(this), owner = QPointer(parent), address = unit.address, program = *program,
                       user = login.userName](std::string password) {
        if (self)
            self->Start(owner, address, program, { user, std::move(password) });
    };
    // An empty password in the file means the store is asked.
    if (login.password.empty()) {
        m_store.Read(kStoreKey, [carryOn](std::optional<std::string> stored) { carryOn(stored.value_or("")); });
        return;
    }
    // The clear password is blanked in the file only after the store took it, and is used for this
    // start either way.
    m_store.Write(kStoreKey, login.password, [carryOn, file, password = login.password](bool stored) {
        if (stored)
            BlankPuttyPassword(file);
        carryOn(password);
    });
}

void PuttyLauncher::Start(
    QWidget* parent, const std::string& address, const std::filesystem::path& program, PuttyLogin login)
{
    // A prompted login replaces both fields, even when only one was missing; the user name is
    // checked only after this, since it may come from the prompt.
    if (login.userName.empty() || login.password.empty()) {
        std::optional<PuttyLogin> entered = m_askLogin(parent);
        if (!entered)
            return;
        login = std::move(*entered);
    }
    if (const std::string problem = PuttyLaunchProblem(address, login.userName); !problem.empty()) {
        Refuse(parent, problem);
        return;
    }
    const int id = m_nextPipe++;
    auto pipe = std::make_unique<PuttyPasswordPipe>(
        m_settings.pipeBase, std::move(login.password), m_settings.pipe, [this, id](PuttyPasswordPipe::Outcome) {
            QMetaObject::invokeMethod(
                this, [this, id] { Reap(id); }, Qt::QueuedConnection);
        });
    // An empty path means the folder or the pipe could not be made.
    if (pipe->Path().empty()) {
        Refuse(parent, "Cannot start PuTTY: the password could not be handed over.");
        return;
    }
    QStringList arguments;
    for (const std::string& argument : PuttyArguments(address, login.userName, pipe->Path()))
        arguments << QString::fromStdString(argument);
    // A failed start is not reported; the pipe goes with it.
    if (!UiServices::Current().StartProgram(QString::fromStdString(program.string()), arguments) || !pipe->Start())
        return;
    // Only a pipe whose worker started is kept; Reap finds it by id when the worker ends.
    m_pipes.emplace(id, std::move(pipe));
}

void PuttyLauncher::Reap(int id)
{
    const auto pipe = m_pipes.find(id);
    // An id not in the map was never stored, so there is nothing to stop.
    if (pipe == m_pipes.end())
        return;
    // The worker is given up to kStopTimeoutMs before the pipe is destroyed.
    pipe->second->Stop(kStopTimeoutMs);
    m_pipes.erase(pipe);
}
