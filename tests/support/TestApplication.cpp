#include "support/TestApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Ends the application when the tests end, while main still runs: Qt's own
// statics are gone after it, and the font database frees its memory only
// with the application.
class ApplicationEnd final : public testing::Environment
{
public:
    void TearDown() override { delete QApplication::instance(); }
};

} // namespace

void needApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zartex_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    testing::AddGlobalTestEnvironment(new ApplicationEnd);
}
