#pragma once

#include <cstdio>
#include <cstdlib>

// A property that fails is a finding like a crash: libFuzzer keeps the input.
[[noreturn]] inline void propertyFailed(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    std::abort();
}

#define PROPERTY(condition) ((condition) ? void() : propertyFailed(#condition, __FILE__, __LINE__))
