#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

// Where a pane shows its text, as a screen reader asks it, on the screen:
// the boxes of characters, the character at a point, the edges of rows, and
// a scroll that brings a position into view.
class PaneGeometry
{
public:
    // The box of the character at position; one out of view has its place
    // above or below the view, in the text's order.
    virtual QRect characterBox(qsizetype position) const = 0;
    // The position of the character under point, or none outside the view.
    virtual std::optional<qsizetype> characterAt(QPoint point) = 0;
    // The first position of the row that position is in, or with end where
    // End puts the caret in it.
    virtual qsizetype rowEdge(qsizetype position, bool end) const = 0;
    // Where the row after position's row begins: the row's trailing spaces
    // are its own, and a line's last row ends after its line break.
    virtual qsizetype nextRowStart(qsizetype position) const = 0;
    // Scrolls position's row to the top unless it shows already.
    virtual void scrollToShow(qsizetype position) = 0;

protected:
    ~PaneGeometry() = default;
};
