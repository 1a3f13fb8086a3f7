#pragma once

#include "administration/putty/SecretStore.h"

#include <QString>

// The desktop's Secret Service through QtKeychain's asynchronous jobs, under one service name.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service)
        : m_service(std::move(service))
    {
    }

    void Read(const std::string& key, std::function<void(std::optional<std::string>)> done) override;
    void Write(const std::string& key, const std::string& value, std::function<void(bool)> done) override;

private:
    QString m_service;
};
