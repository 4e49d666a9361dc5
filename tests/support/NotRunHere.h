#pragma once

#include <QString>

// Whether ./test.sh runs the tests (ZARTEX_REQUIRE_ALL=1), where a test that
// cannot run here fails, since a skip there would pass green a test that never ran.
inline bool everyTestMustRun()
{
    return qEnvironmentVariable("ZARTEX_REQUIRE_ALL") == QLatin1String("1");
}

// Ends a GoogleTest test that this machine cannot run (no root, no mount
// rights): run by hand that is a skip, under ./test.sh a failure.
#define NOT_RUN_HERE(reason)                                                                                           \
    do {                                                                                                               \
        if (everyTestMustRun())                                                                                        \
            GTEST_FAIL() << "./test.sh runs every test, but this one cannot run here: " << (reason);                   \
        GTEST_SKIP() << (reason);                                                                                      \
    } while (false)

// The same for a Qt Test function.
#define QT_NOT_RUN_HERE(reason)                                                                                        \
    do {                                                                                                               \
        if (everyTestMustRun())                                                                                        \
            QFAIL("./test.sh runs every test, but this one cannot run here: " reason);                                 \
        QSKIP(reason);                                                                                                 \
    } while (false)
