#pragma once

#include "text/model/TextListener.h"

#include <QFont>
#include <QTextLayout>

#include <map>
#include <memory>

class TextModel;

// A row the view shows: a stretch and a row of its layout.
struct ViewRow
{
    qsizetype stretch = 0;
    int row = 0;

    friend auto operator<=>(const ViewRow &, const ViewRow &) = default;
};

// The layouts of what a view shows, a line's stretch each (a line is cut
// every few KiB, so a line of any length costs only the stretches seen),
// wrapped at the view's width and made only when first asked for. The
// stretches are the model's, numbered over the whole text as the scroll bar
// counts them. The font or the width changing drops them all.
class LineLayouts
{
public:
    explicit LineLayouts(const TextModel &model);

    void setFont(const QFont &font);
    void setWidth(qreal width);
    void forget() { layouts_.clear(); }
    // Heard after each change of the model's text: an edit inside one line
    // keeps the layouts of every other line, one across lines those before.
    void textChanged(const TextChange &change);

    // The stretch that shows the caret at position: at a cut, the later one.
    qsizetype stretchOf(qsizetype position) const;
    qsizetype startOf(qsizetype stretch) const;

    // Text an input method is composing at position, shown there in the
    // formats given, counted from the preedit's start, but no part of the
    // text; empty text shows none. It moves with the text's changes before it.
    void setPreedit(qsizetype position, const QString &text, const QList<QTextLayout::FormatRange> &formats);
    // The preedit as it is, at another position.
    void movePreedit(qsizetype position) { setPreedit(position, preedit_, preeditFormats_); }
    // How many characters of the preedit its stretch's layout holds before
    // the character at position: all from the preedit's position on.
    int preeditBefore(qsizetype position) const;
    // The position of a place in the stretch's layout; a place within the
    // preedit is the preedit's position.
    qsizetype fromLayout(qsizetype stretch, int place) const;

    // The stretch's layout, its first row at (0, 0).
    QTextLayout &of(qsizetype stretch);
    qreal heightOf(qsizetype stretch) { return of(stretch).boundingRect().height(); }

    // The row that shows the caret at position, shift characters on in its
    // stretch's layout (past a preedit).
    ViewRow rowOf(qsizetype position, int shift = 0);
    QTextLine lineOf(ViewRow row) { return of(row.stretch).lineAt(row.row); }
    // The row as it is now, or the nearest that is: rows go with edits.
    ViewRow existing(ViewRow row);
    // One row on or back across stretches; false, leaving row, at the text's ends.
    bool next(ViewRow &row);
    bool previous(ViewRow &row);
    ViewRow lastRow();

private:
    const TextModel &model_;
    QFont font_;
    qreal width_ = 0;
    // the model's as the layouts were made
    qsizetype lines_ = 0;
    qsizetype stretches_ = 0;
    std::map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    qsizetype preeditPosition_ = 0;
    QString preedit_;
    QList<QTextLayout::FormatRange> preeditFormats_;
};
