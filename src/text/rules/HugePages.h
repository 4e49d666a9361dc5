#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

// The first touch of fresh memory costs a page fault for every 4 KiB page,
// microseconds each on a virtual machine: a buffer of many megabytes asks the
// kernel for 2 MiB pages before anything is written to it. Only the whole
// huge pages inside the buffer are named, so nothing else is affected.
inline void preferHugePages(const void *data, std::size_t bytes)
{
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}
