#pragma once

#include "client/ZqvVarnixQztFullClient.h"

// The guards every export runs its body in.

// No exception leaves the library: an export that fails inside gives its failure result.
template <typename Result, typename Body> Result Guarded(Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Runs body on the handle's client; failure for a null handle.
template <typename Result, typename Body> Result WithClient(void* handle, Result failure, Body body) noexcept
{
    if (handle == nullptr)
        return failure;
    return Guarded(failure, [&] { return body(*static_cast<ZqvVarnixQztFullClient*>(handle)); });
}
