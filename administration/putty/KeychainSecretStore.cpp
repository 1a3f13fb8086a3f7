/*
 * Wraps QtKeychain's read and write jobs: each call makes a job under the store's service name,
 * hands the result to done from the job's finished signal, and returns before that happens.
 */
#include "administration/putty/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

void KeychainSecretStore::Read(const std::string& key, std::function<void(std::optional<std::string>)> done)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service); // deletes itself once finished
    // Without the insecure fallback, a desktop with no secret service makes the job fail instead
    // of keeping the secret in a plain file.
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
        const auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
        // Any error, including a key with no entry, is reported as none.
        if (read->error() != QKeychain::NoError)
            done(std::nullopt);
        else
            done(read->textData().toStdString());
    });
    job->start();
}

void KeychainSecretStore::Write(const std::string& key, const std::string& value, std::function<void(bool)> done)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    QObject::connect(job, &QKeychain::Job::finished,
        [done = std::move(done)](QKeychain::Job* finished) { done(finished->error() == QKeychain::NoError); });
    job->start();
}
