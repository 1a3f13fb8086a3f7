#pragma once

#include <functional>
#include <optional>
#include <string>

// The desktop's store of secrets, by key. Both calls return at once and never block; done runs later on the
// calling thread (or, in a simple implementation, before the call returns). Read gives none when the store is
// unavailable or holds nothing for the key; Write gives false when the value was not stored.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual void Read(const std::string& key, std::function<void(std::optional<std::string>)> done) = 0;
    virtual void Write(const std::string& key, const std::string& value, std::function<void(bool)> done) = 0;
};
