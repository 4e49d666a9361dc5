#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

// Ends a test that this machine cannot run (no root, no mount rights). Run by
// hand that is a skip; under ./test.sh (ZARTEX_REQUIRE_ALL=1) it is a failure,
// since a skip there would pass green a test that never ran.
#define NOT_RUN_HERE(reason)                                                                                           \
    do {                                                                                                               \
        if (qEnvironmentVariable("ZARTEX_REQUIRE_ALL") == QLatin1String("1"))                                          \
            GTEST_FAIL() << "./test.sh runs every test, but this one cannot run here: " << (reason);                   \
        GTEST_SKIP() << (reason);                                                                                      \
    } while (false)
