// A pane's edit whose memory is not to be had: it changes nothing, and the
// user hears a beep or, for text brought from elsewhere, sees the error box.
// (The allocator cannot be replaced under AddressSanitizer.)
#if !defined(__SANITIZE_ADDRESS__)

#include "support/FailingAllocation.h"
#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "text/model/TextModel.h"
#include "text/rules/AppError.h"
#include "text/view/LineLayouts.h"
#include "text/view/RowScroll.h"
#include "text/view/TextControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Done = TextControl::Outcome::Done;

// The application comes before the layouts, which ask for fonts.
struct WithApplication
{
    WithApplication() { needApplication(); }
};

class PaneMemoryFaults : public testing::Test, private WithApplication
{
protected:
    void SetUp() override
    {
        model.load("abcd");
        model.select({1, 3});
        control.reportFailuresTo([this](const std::exception &error) {
            const auto *shown = dynamic_cast<const AppError *>(&error);
            reports.push_back(shown ? shown->kind() : error.what());
        });
    }

    TextModel model;
    LineLayouts layouts{model};
    RowScroll scroll{layouts};
    TextControl control{model, layouts, scroll};
    std::vector<std::string> reports;
};

TEST_F(PaneMemoryFaults, aPasteWithNoMemoryForItShowsTheErrorBoxAndTheKeyIsTaken)
{
    QGuiApplication::clipboard()->setText(QString(32 * 1024 * 1024, QLatin1Char('x')));
    const QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    TextControl::Outcome outcome;
    {
        const FailingAllocation failing = FailingAllocation::ofAtLeast(16 * 1024 * 1024);
        outcome = control.key(paste);
    }
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(outcome.done, Done::Edited);
    EXPECT_TRUE(outcome.showCaret);
    EXPECT_EQ(model.wholeText(), "abcd");
    EXPECT_EQ(model.selection(), (TextSelection{1, 3}));
    EXPECT_EQ(reports, std::vector<std::string>{"EInvalidOperation"});
}

TEST_F(PaneMemoryFaults, aDropFromElsewhereWithNoMemoryForItShowsTheErrorBox)
{
    QMimeData data;
    data.setText(QString(32 * 1024 * 1024, QLatin1Char('x')));
    TextControl::Outcome outcome;
    {
        const FailingAllocation failing = FailingAllocation::ofAtLeast(16 * 1024 * 1024);
        outcome = control.drop(0, data, false, false);
    }
    EXPECT_EQ(outcome.done, Done::Nothing);
    EXPECT_EQ(model.wholeText(), "abcd");
    EXPECT_EQ(reports, std::vector<std::string>{"EInvalidOperation"});
}

// Text moved within the pane is the pane's own: no error box, only a beep.
TEST_F(PaneMemoryFaults, aMoveWithinThePaneWithNoMemoryBeeps)
{
    QMimeData data;
    TextControl::Outcome outcome;
    {
        const FailingAllocation failing = FailingAllocation::nth(0);
        outcome = control.drop(4, data, true, true);
    }
    EXPECT_EQ(outcome.done, Done::Nothing);
    EXPECT_EQ(model.wholeText(), "abcd");
    EXPECT_TRUE(reports.empty());
}

} // namespace

#endif
