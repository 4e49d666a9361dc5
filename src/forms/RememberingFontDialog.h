#pragma once

#include "viewer/FontDialog.h"

#include <optional>

class QWidget;

// The font dialog: Qt's own, listing every font, with underline and
// strike-out, and a list of the sixteen basic colours added to its effects.
// It opens with the font and colour confirmed at its last use, at first with
// the windows' own font at 8 points in the window text colour, never with
// the viewer's. Sizes are chosen in points and handed on in pixels.
class RememberingFontDialog final : public FontDialog
{
public:
    RememberingFontDialog();

    // The window the dialog belongs to and stays above.
    void belongTo(const QWidget *window) { window_ = window; }

    std::optional<TextLook> run() override;

private:
    const QWidget *window_ = nullptr;
    // empty until the first use: finding the face's regular style at start-up
    // would cost the program's start a search of every font
    std::optional<QFont> lastFont_;
    QColor lastColour_;
};
