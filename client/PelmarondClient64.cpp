/*
 * Wraps malloc and free so that buffers crossing the boundary use the library's heap.
 */
#include "PelmarondClient64.h"

#include <cstdlib>

void* zqvOmbrelixClient_Malloc(int size)
{
    // A zero or negative size returns null without calling malloc.
    return size > 0 ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
}

void zqvOmbrelixClient_Free(void* p)
{
    std::free(p);
}
