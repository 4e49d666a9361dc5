#pragma once

#include <cstddef>

// Fails allocations on this thread as a system out of memory does: malloc,
// calloc and realloc give null, so new throws std::bad_alloc and Qt's
// containers throw it too. The program's own allocator is replaced for
// this, which AddressSanitizer does not allow: its build leaves out the
// tests that use this.
class FailingAllocation
{
public:
    // The nth allocation from now on fails, counted from 0.
    static FailingAllocation nth(long nth);
    // Every allocation of at least bytes fails.
    static FailingAllocation ofAtLeast(std::size_t bytes);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation &) = delete;
    FailingAllocation &operator=(const FailingAllocation &) = delete;

    // Whether an allocation has failed since.
    bool failed() const;

private:
    FailingAllocation() = default;
};
