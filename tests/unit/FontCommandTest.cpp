/*
 * Runs FontCommand with a scripted dialog and a viewer that only records, to check that a
 * confirmed font reaches the viewer and a cancelled one leaves it alone.
 */
#include "support/WidgetFakes.h"
#include "viewer/FontCommand.h"
#include "viewer/FontDialog.h"
#include "viewer/ViewerLook.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Records what the command did to the viewer, in order.
class RecordingViewer final : public ViewerLook
{
public:
    void setLook(const TextLook &look) override
    {
        looks.append(look);
        // Both calls go into one list, so their order can be checked: a repaint before the new
        // look is set would draw the old one.
        steps.append(QStringLiteral("look"));
    }
    void repaint() override { steps.append(QStringLiteral("repaint")); }
    void finishComposition() override {}

    QList<TextLook> looks;
    QStringList steps;
};

// Sets face, size, effects and colour, so that losing one of them on the way shows in the
// comparison.
TextLook chosenLook()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(13);
    font.setItalic(true);
    font.setStrikeOut(true);
    return {font, QColor(0x80, 0, 0)};
}

TEST(FontCommand, ViewerTakesTheConfirmedLookAndRepaintsAtOnce)
{
    ScriptedFontDialog dialog;
    dialog.answers = {chosenLook()};
    RecordingViewer viewer;
    FontCommand(dialog, viewer).Fonty1Click();

    EXPECT_EQ(dialog.runs, 1);
    ASSERT_EQ(viewer.looks.size(), 1);
    EXPECT_EQ(viewer.looks.constFirst(), chosenLook());
    EXPECT_EQ(viewer.steps, (QStringList{QStringLiteral("look"), QStringLiteral("repaint")}));
}

TEST(FontCommand, CancelChangesNothing)
{
    // With no answer scripted, the dialog's run ends as cancelled.
    ScriptedFontDialog dialog;
    RecordingViewer viewer;
    FontCommand(dialog, viewer).Fonty1Click();

    EXPECT_EQ(dialog.runs, 1);
    EXPECT_TRUE(viewer.steps.isEmpty());
}

} // namespace
