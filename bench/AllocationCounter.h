#pragma once

#include <cstdint>

// Calls of malloc, calloc and realloc in this process so far (the bench binary replaces them with
// counting wrappers around the C library's allocator).
uint64_t AllocationCount();
