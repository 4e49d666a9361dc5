#pragma once

#include "text/model/EditHistory.h"
#include "text/model/TextListener.h"
#include "text/view/LineLayouts.h"
#include "text/view/PaneEvents.h"
#include "text/view/PaneGeometry.h"
#include "text/view/RowScroll.h"
#include "text/view/TextControl.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <functional>
#include <memory>
#include <optional>

class MatchMarks;
class QAccessibleInterface;
class QMenu;
class TextModel;

// A pane over a text model that lays out only the lines it shows: each line
// wrapped at the width, a long one in stretches of a few KiB cut where its
// rows begin, so that only what is seen is laid out; no horizontal scroll bar; its scroll says which
// rows show. It paints the text, the selection while it has the focus and a
// blinking caret, and hands keys, the mouse, drops and an input method's
// events to its TextControl, which decides the model's selections and edits.
class TextView : public QAbstractScrollArea, public PaneGeometry, private TextListener
{
    Q_OBJECT

public:
    explicit TextView(TextModel &model, QWidget *parent = nullptr);
    // over a model of its own
    explicit TextView(QWidget *parent = nullptr);
    ~TextView() override;

    TextModel &model() const { return model_; }

    // room between the frame and the text, as a plain text edit leaves it
    static constexpr qreal margin = 4;

    // The whole font as given, nothing of it taken from the window's, and
    // the text's colour, as the program sets the look of its panes.
    void setPaneFont(const QFont &font);
    void setTextColour(const QColor &colour);

    // The edit menu of a plain text pane, in the words of Qt's translation.
    QMenu *createStandardContextMenu();

    // Where the character at position shows, in the viewport's coordinates,
    // after a composition shown before it; empty when its row is out of view.
    QRect characterRect(qsizetype position) const;
    // The same, in view or not: a character outside the view has its place
    // above or below it, in the text's order; beyond the stretches that
    // show, estimated from the rows between.
    QRect characterPlace(qsizetype position) const;
    // The position nearest to point in the viewport, or with how set to
    // CursorOnCharacter the one of the character under it; on a composition,
    // the caret's, where it stands.
    qsizetype positionAt(QPointF point, QTextLine::CursorPosition how = QTextLine::CursorBetweenCharacters);
    // The first position of the row that position is in, or with end where
    // End puts the caret in it.
    qsizetype rowEdge(qsizetype position, bool end) const override;
    // Where the row after position's row begins: the row's trailing spaces
    // are its own, and a line's last row ends after its line break.
    qsizetype nextRowStart(qsizetype position) const override;
    // Scrolls position's row to the top unless it shows already.
    void scrollToShow(qsizetype position) override;

    // The user's text in place of [from, to), entering by the rule of every
    // pane; a beep when the text cannot take it.
    void enter(qsizetype from, qsizetype to, const QString &text, EditKind kind = EditKind::Other);

    // Ends a composition in progress as a click does: what the input method
    // composed enters the text, and the method starts afresh.
    void finishComposition();

    // Where a paste or a drop of a text too large for the memory there is
    // reports it, as one too large for the pane; without it, a beep.
    void reportFailuresTo(TextControl::FailureReport report) { control_.reportFailuresTo(std::move(report)); }

    // Ranges to mark beside the text, asked again at each paint; null for none.
    void setMarks(const MatchMarks *marks);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // over the model given, or without one over a model of its own
    TextView(TextModel *given, QWidget *parent);

    // what a screen reader is answered by, for every text view
    static QAccessibleInterface *accessibleFor(const QString &className, QObject *object);
    // the places characterPlace() and positionAt() give, on the screen
    QRect characterBox(qsizetype position) const override;
    std::optional<qsizetype> characterAt(QPoint point) override;

    void textChanging(const TextChange &change) override;
    void textChanged(const TextChange &change) override;
    void selectionChanged() override;

    // Runs what the control decides, showing the caret once as it ends if
    // it asks, however many edits and moves it made.
    TextControl::Outcome decide(const std::function<TextControl::Outcome()> &decide);
    void dragSelection();
    void extendSelection(qsizetype position);
    // X11's primary selection: what the user selects, to paste by a middle
    // click. Its snapshot copies the typed and pasted bytes in it, so keys
    // offer it only where they pause.
    void offerSelection() const;
    void offerSelectionAtPause();
    void offerPendingSelection();
    void ensureCaretVisible();
    void updateScrollRange();
    // The bar and the view as the scroll now stands; within an event, once
    // as it ends, however often its edits and moves ask.
    void showScroll();
    // hands the event to handle, the bar following once after it
    template <typename Handle>
    bool withBarOnce(Handle &&handle);
    void setTop(ViewRow row);
    void scrollRows(int rows);
    // the y in the viewport of the top row's stretch's first row
    qreal topStretchY() const;
    void scrollBarAction(int action);
    void restartBlink();
    // the box of the character at position, shift characters on in its
    // stretch's layout, where a preedit stands before the text after the caret
    QRectF rectAt(qsizetype position, int shift) const;
    // The same in view or not, and whether it shows.
    QRectF placeAt(qsizetype position, int shift, bool &shown) const;
    // The place of a character beyond the view's top or bottom edge, a row's
    // spacing away for each row between it and the stretch anchor, whose
    // first row stands at anchorY, and never on the view's side of it.
    QRectF estimatedPlace(qsizetype position, qsizetype anchor, qreal anchorY, bool below) const;
    // The rows before position, as the bar counts them, a line's rows shared
    // out over its bytes.
    qreal rowsUpTo(qsizetype position) const;
    qsizetype surroundingStart() const;
    // the marks in the stretch [start, end) as its layout draws them
    QList<QTextLayout::FormatRange> markedIn(qsizetype start, qsizetype end) const;

    std::unique_ptr<TextModel> ownModel_;
    TextModel &model_;
    mutable LineLayouts layouts_;
    RowScroll scroll_;
    TextControl control_;
    // while the control decides, the caret waits to be shown until it has
    bool deciding_ = false;
    // the bar moved by showScroll(), not by the user
    bool showingScroll_ = false;
    // events being handled, and whether the bar is to follow the scroll after them
    int handling_ = 0;
    bool barBehind_ = false;
    QBasicTimer blink_;
    // scrolls on while a drag is held beyond the top or the bottom
    QBasicTimer autoScroll_;
    QPointF dragPoint_;
    // a press inside the selection, that drags it once the mouse moves far enough
    std::optional<QPointF> dragFrom_;
    // a press this soon after a double click, near it, selects the line
    QBasicTimer tripleClick_;
    QBasicTimer selectionPause_;
    QPointF tripleClickPoint_;
    bool caretShown_ = true;
    PaneEvents events_;
    const MatchMarks *marks_ = nullptr;
    // what an input method composes at the caret, and its own caret in it
    QString preedit_;
    int preeditCaret_ = 0;
    bool preeditCaretShown_ = true;
};
