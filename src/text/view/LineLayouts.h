#pragma once

#include "text/model/TextListener.h"
#include "text/view/LineCuts.h"
#include "text/view/LineRows.h"
#include "text/view/RowHeights.h"

#include <QFont>
#include <QScopedValueRollback>
#include <QTextLayout>

#include <map>
#include <memory>

class TextModel;

// The layouts of what a view shows, a stretch of a line each, wrapped at the
// view's width and made only when first asked for. A line of a few KiB is
// one stretch; a longer one is cut where its rows begin (LineCuts), so that
// a line of any length costs only the stretches seen and still wraps as a
// whole. It counts the rows of every stretch it lays out, for the scroll
// bar, until the font or the width changes; that change drops the layouts
// and the cuts too.
class LineLayouts : public RowHeights
{
public:
    explicit LineLayouts(const TextModel &model);

    void setFont(const QFont &font);
    void setWidth(qreal width);
    void forget();
    // Heard before and after each change of the model's text: it keeps the
    // layouts and the cuts of every line but those the change touched, and
    // moves them with the text.
    void textChanging(const TextChange &change);
    void textChanged(const TextChange &change);
    // How many layouts it has made: what an edit or a scroll cost.
    qsizetype made() const { return made_; }

    // The stretch that shows the caret at position: at a cut, the later one.
    qsizetype stretchOf(qsizetype position) override;
    // Where the next stretch of the stretch's line begins, or the line's end.
    qsizetype endOf(qsizetype stretch);
    std::optional<qsizetype> nextStretch(qsizetype stretch) override;
    std::optional<qsizetype> previousStretch(qsizetype stretch) override;
    qsizetype lastStretch() override;

    // Text an input method is composing at position, shown there in the
    // formats given, counted from the preedit's start, but no part of the
    // text; empty text shows none. It moves with the text's changes before it.
    void setPreedit(qsizetype position, const QString &text, const QList<QTextLayout::FormatRange> &formats);
    // The preedit as it is, at another position.
    void movePreedit(qsizetype position) { setPreedit(position, preedit_, preeditFormats_); }
    // How many characters of the preedit its stretch's layout holds before
    // the character at position: all from the preedit's position on.
    int preeditBefore(qsizetype position);
    // The position of a place in the stretch's layout; a place within the
    // preedit is the preedit's position.
    qsizetype fromLayout(qsizetype stretch, int place);

    // Hands use the stretch's layout, its first row at (0, 0), and returns
    // what use returns. The layout may hold rows past the stretch's own
    // (rowCount() says how many are its own). It is lent for the call only:
    // the cache may drop it at its next change, so use asks nothing else of
    // the layouts.
    template <typename Use>
    decltype(auto) with(qsizetype stretch, Use &&use)
    {
        const QTextLayout &layout = *laidOut(stretch).layout;
        const QScopedValueRollback lending(lent_, true);
        return use(layout);
    }
    qreal heightOf(qsizetype stretch);

    int rowCount(qsizetype stretch) override;
    qreal rowHeight(ViewRow row) override;
    // A line's first row at the edge; a row after another of its line lower
    // by what that row's height was rounded up to whole pixels, and by the
    // fraction a plain text edit's scroll by whole pixels leaves there.
    qreal topGap(ViewRow row) override;
    qsizetype rowsBefore(qsizetype position) override;
    qsizetype rowsInAll() override;
    qsizetype positionAtRow(qsizetype row) override;
    qsizetype stretchesBefore(qsizetype position) const override;
    qsizetype stretchesInAll() const override;
    // The row's top in its stretch.
    qreal rowY(ViewRow row);
    // The row that shows the caret at position, shift characters on in its
    // stretch's layout (past a preedit).
    ViewRow rowOf(qsizetype position, int shift = 0);

private:
    // A stretch's layout: its own rows, and the bytes it was made of, which
    // reach one row past the stretch's end where the line goes on.
    struct Laid
    {
        std::unique_ptr<QTextLayout> layout;
        int rows = 1;
        qsizetype limit = 0;
        bool goesOn = false;

        // where the next stretch begins, or limit when the stretch shows every row
        qsizetype end(qsizetype start) const
        {
            return rows < layout->lineCount() ? start + layout->lineAt(rows).textStart() : limit;
        }
    };
    const Laid &laidOut(qsizetype stretch);
    Laid layOut(qsizetype start, qsizetype limit, bool goesOn, bool withPreedit);
    const Laid &keep(qsizetype start, Laid laid);
    bool holdsPreedit(qsizetype stretch);
    // null for a line short enough to be one stretch
    LineCuts *cutsOf(qsizetype line);
    LineCuts::Measuring measuring(qsizetype lineStart);
    LineCuts::Anchoring anchoring(qsizetype lineStart) const;
    void countRowsPerStretch();
    // what a long line's cuts count beyond the estimate of its bytes, for the sums
    void countRows(qsizetype line, const LineCuts &cuts);
    void moveLayouts(const TextChange &change);
    void moveCuts(const TextChange &change);

    const TextModel &model_;
    QFont font_;
    qreal width_ = 0;
    qsizetype rowsPerStretch_ = 1;
    qsizetype made_ = 0;
    // by the stretch's start
    std::map<qsizetype, Laid> layouts_;
    // of the long lines cut so far, by line
    std::map<qsizetype, LineCuts> cuts_;
    // of every line laid out, its rows beyond the estimate of its bytes: for
    // a short line its rows past the first, for a long one what its cuts add
    LineRows extraRows_;
    // the line where a change being made ends, and its start, as they were before it
    qsizetype changingLine_ = 0;
    qsizetype changingLineStart_ = 0;
    qsizetype preeditPosition_ = 0;
    QString preedit_;
    QList<QTextLayout::FormatRange> preeditFormats_;
    // while a layout is lent, nothing may drop it
    bool lent_ = false;
};
