#pragma once

#include "text/model/TextListener.h"
#include "text/view/RowHeights.h"

#include <QFont>
#include <QScopedValueRollback>
#include <QTextLayout>

#include <map>
#include <memory>

class TextModel;

// The layouts of what a view shows, a line's stretch each (a line is cut
// every few KiB, so a line of any length costs only the stretches seen),
// wrapped at the view's width and made only when first asked for. The
// stretches are the model's, numbered over the whole text. It counts the
// rows of every stretch it lays out, for the scroll bar, until the font or
// the width changes; that change drops the layouts too.
class LineLayouts : public RowHeights
{
public:
    explicit LineLayouts(const TextModel &model);

    void setFont(const QFont &font);
    void setWidth(qreal width);
    void forget();
    // Heard after each change of the model's text: it keeps the layouts of
    // every line but those the change touched.
    void textChanged(const TextChange &change);
    // How many layouts it has made: what an edit or a scroll cost.
    qsizetype made() const { return made_; }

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

    // Hands use the stretch's layout, its first row at (0, 0), and returns
    // what use returns. The layout is lent for the call only: the cache may
    // drop it at its next change, so use asks nothing else of the layouts.
    template <typename Use>
    decltype(auto) with(qsizetype stretch, Use &&use)
    {
        const QTextLayout &layout = laidOut(stretch);
        const QScopedValueRollback lending(lent_, true);
        return use(layout);
    }
    qreal heightOf(qsizetype stretch)
    {
        return with(stretch, [](const QTextLayout &layout) { return layout.boundingRect().height(); });
    }

    qsizetype stretchCount() const override;
    int rowCount(qsizetype stretch) override;
    qreal rowHeight(ViewRow row) override;
    qsizetype rowsBefore(qsizetype stretch) override;
    qsizetype stretchAtRow(qsizetype row) override;
    // The row's top in its stretch.
    qreal rowY(ViewRow row);
    // The row that shows the caret at position, shift characters on in its
    // stretch's layout (past a preedit).
    ViewRow rowOf(qsizetype position, int shift = 0);

private:
    const QTextLayout &laidOut(qsizetype stretch);
    qsizetype estimatedRows(qsizetype stretch) const;
    qsizetype rowsOfWholeStretch() const;

    const TextModel &model_;
    QFont font_;
    qreal width_ = 0;
    // the model's as the layouts were made
    qsizetype stretches_ = 0;
    qsizetype made_ = 0;
    std::map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    // how many rows more than estimated each stretch ever laid out holds,
    // kept when its layout goes to make room
    std::map<qsizetype, qsizetype> rowsMissed_;
    qsizetype preeditPosition_ = 0;
    QString preedit_;
    QList<QTextLayout::FormatRange> preeditFormats_;
    // while a layout is lent, nothing may drop it
    bool lent_ = false;
};
