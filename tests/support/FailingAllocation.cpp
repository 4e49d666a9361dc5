/*
 * Puts malloc, calloc and realloc in front of glibc's own and lets a FailingAllocation decide
 * which requests get null. The object holds no data: its factories arm thread-local state that
 * failsNow checks at each request, and its destructor disarms it. A second object on the same
 * thread would overwrite the first one's setting.
 */
#include "support/FailingAllocation.h"

#if !defined(__SANITIZE_ADDRESS__)

#include <cerrno>
#include <cstdlib>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void __libc_free(void *block);
}

namespace {

// initial-exec, so reading them never allocates
thread_local long countdown = -1;
thread_local size_t largest = 0;
thread_local bool failedHere = false;

bool failsNow(size_t size)
{
    // With nth(2), two requests count 2 down to 0 and pass; the third fails and leaves -1, so
    // later ones pass again.
    if ((largest != 0 && size >= largest) || (countdown >= 0 && countdown-- == 0)) {
        failedHere = true;
        errno = ENOMEM;
        return true;
    }
    return false;
}

} // namespace

extern "C" {

void *malloc(size_t size)
{
    return failsNow(size) ? nullptr : __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    return failsNow(count * size) ? nullptr : __libc_calloc(count, size);
}

void *realloc(void *block, size_t size)
{
    return failsNow(size) ? nullptr : __libc_realloc(block, size);
}

void free(void *block)
{
    __libc_free(block);
}

} // extern "C"

FailingAllocation FailingAllocation::nth(long nth)
{
    countdown = nth;
    largest = 0;
    failedHere = false;
    return {};
}

FailingAllocation FailingAllocation::ofAtLeast(size_t bytes)
{
    countdown = -1;
    largest = bytes;
    failedHere = false;
    return {};
}

FailingAllocation::~FailingAllocation()
{
    countdown = -1;
    largest = 0;
}

bool FailingAllocation::failed() const
{
    return failedHere;
}

#endif
