/*
 * Move assignment takes the other object's handle through Release and passes it to Reset, so one
 * pointer never has two owners.
 */
#include "console/session/ClientHandle.h"

#include "client/include/PelmarondClient64.h"

#include <utility>

ClientHandle& ClientHandle::operator=(ClientHandle&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

void ClientHandle::Reset(void* handle)
{
    void* old = std::exchange(m_handle, handle);
    // Resetting to the pointer already held must not destroy it, and null has nothing to destroy.
    if (old != nullptr && old != handle)
        zqvOmbrelixClient_Destroy(old);
}

void* ClientHandle::Release()
{
    return std::exchange(m_handle, nullptr);
}
