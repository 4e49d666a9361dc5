/*
 * Joins a text model to a Qt scroll area: it paints the text and passes on what happens to it.
 * Commands from the edit menu run through decide(), which lets the control act and then moves the
 * view at most once. Changes come back from the model as listener calls, which update the layouts
 * first, then the scroll and its bar, then the event listeners. Painting reads the scroll's top
 * stretch, the layouts, the model's selection and the marks, and changes none of them. A selection
 * made by keys reaches the primary selection through a short timer.
 */
#include "text/view/TextView.h"

#include "text/model/TextModel.h"
#include "text/view/MatchMarks.h"
#include "text/view/PaneAccessible.h"
#include "text/view/SnapshotMimeData.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>

namespace {

// The shortcut Qt's text panes show beside an entry of their edit menu.
QString shortcutShown(QKeySequence::StandardKey key)
{
    // UnknownKey gives an empty sequence, so the Delete entry shows no shortcut.
    const QKeySequence shortcut(key);
    if (shortcut.isEmpty() || QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    return u'\t' + shortcut.toString(QKeySequence::NativeText);
}

} // namespace

TextView::TextView(TextModel &model, QWidget *parent)
    : TextView(&model, parent)
{
}

TextView::TextView(QWidget *parent)
    : TextView(nullptr, parent)
{
}

// With no model given, the view makes and owns one; otherwise it only refers to the caller's,
// which must outlive the view because the destructor still calls it. model_ binds to what
// ownModel_ holds, so ownModel_ has to be initialised first.
TextView::TextView(TextModel *given, QWidget *parent)
    : QAbstractScrollArea(parent)
    , ownModel_(given ? nullptr : std::make_unique<TextModel>())
    , model_(given ? *given : *ownModel_)
    , layouts_(model_)
    , scroll_(layouts_)
    , control_(model_, layouts_, scroll_)
    , events_(*this)
{
    // A static's initialiser runs once, so the first view built installs the factory and later
    // ones do not add it again. The comma expression only gives the call a value to store.
    static const bool accessible = (QAccessible::installFactory(&TextView::accessibleFor), true);
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_InputMethodEnabled);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
    layouts_.setFont(font());
    model_.addListener(this);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &TextView::scrollBarAction);
    updateScrollRange();
}

TextView::~TextView()
{
    // A model given by the caller lives on after the view and would otherwise go on calling a
    // destroyed listener.
    model_.removeListener(this);
}

// Qt asks with the class names of an object in turn, from its own class up to its bases. Null for
// other names lets Qt go on to other factories.
QAccessibleInterface *TextView::accessibleFor(const QString &className, QObject *object)
{
    auto *view = qobject_cast<TextView *>(object);
    if (className != QLatin1String("TextView") || !view)
        return nullptr;
    return new PaneAccessible(view, view->model_, *view, view->control_);
}

void TextView::setPaneFont(const QFont &font)
{
    // Marking every property as set keeps the widget from filling some in from its parent's or the
    // application's font. setFont() then leads to changeEvent(), which hands the font to the
    // layouts.
    QFont complete = font;
    complete.setResolveMask(QFont::AllPropertiesResolved);
    setFont(complete);
}

void TextView::setTextColour(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Text, colour);
    setPalette(colours);
}

QMenu *TextView::createStandardContextMenu()
{
    using Edit = TextControl::MenuEdit;
    // What is enabled is worked out here, once, so a menu has to be made anew for each showing.
    // The texts are looked up in the context of Qt's own text control, whose translations then
    // serve here too.
    auto *menu = new QMenu(this);
    const auto add = [&](const char *text, QKeySequence::StandardKey key, const char *name, Edit edit) {
        QAction *action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text) + shortcutShown(key));
        action->setObjectName(QLatin1String(name));
        action->setIcon(QIcon::fromTheme(QLatin1String(name)));
        action->setEnabled(control_.offers(edit));
        connect(action, &QAction::triggered, this, [this, edit] { decide([&] { return control_.menuEdit(edit); }); });
    };
    add("&Undo", QKeySequence::Undo, "edit-undo", Edit::Undo);
    add("&Redo", QKeySequence::Redo, "edit-redo", Edit::Redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", Edit::Cut);
    add("&Copy", QKeySequence::Copy, "edit-copy", Edit::Copy);
    add("&Paste", QKeySequence::Paste, "edit-paste", Edit::Paste);
    add("Delete", QKeySequence::UnknownKey, "edit-delete", Edit::Delete);
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "select-all", Edit::SelectAll);
    return menu;
}

// The window's shortcuts come before the pane's own keys, so Ctrl+Z runs
// the window's command instead of undoing; left unaccepted, the key goes to
// the shortcut. Any other shortcut gives way to the pane's keys.
// One key edits, moves the caret and shows it, each asking for the bar:
// the bar's range and value, which count the rows, are worked out once.
template <typename Handle>
bool TextView::withBarOnce(Handle &&handle)
{
    // Events nest, as when handling one sends another. With two levels open the inner exit brings
    // the count from 2 to 1 and leaves the bar alone; the outer one reaches 0 and updates it if it
    // is behind. The guard runs after handle() has its result, and also when it throws.
    ++handling_;
    const auto done = qScopeGuard([this] {
        if (--handling_ == 0 && barBehind_)
            showScroll();
    });
    return handle();
}

bool TextView::viewportEvent(QEvent *event)
{
    return withBarOnce([&] { return QAbstractScrollArea::viewportEvent(event); });
}

bool TextView::event(QEvent *event)
{
    return withBarOnce([&] {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QKeySequence pressed(key->keyCombination());
            for (const QAction *action : window()->actions()) {
                // A disabled action does not claim its key, which the pane may then take for
                // itself.
                if (action->isEnabled() && action->shortcuts().contains(pressed))
                    return true;
            }
            if (TextControl::isOwnKey(*key)) {
                key->accept();
                return true;
            }
        }
        return QAbstractScrollArea::event(event);
    });
}

TextControl::Outcome TextView::decide(const std::function<TextControl::Outcome()> &decide)
{
    using Done = TextControl::Outcome::Done;
    TextControl::Outcome outcome;
    {
        // While this is set, selectionChanged() does not scroll to the caret, so an action of
        // several steps moves the view once, below. The inner block ends before that, and the old
        // value returns even if the action throws.
        const QScopedValueRollback deciding(deciding_, true);
        outcome = decide();
    }
    // A double click, for one, reports Moved without showCaret: the bar is brought up to date but
    // the view stays where it is.
    if (outcome.showCaret)
        ensureCaretVisible();
    else if (outcome.done == Done::Scrolled || outcome.done == Done::Moved)
        showScroll();
    return outcome;
}

void TextView::setMarks(const MatchMarks *marks)
{
    // Only the pointer is kept: the marks must stay alive until others, or null for none, are set.
    marks_ = marks;
    viewport()->update();
}

void TextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const TextSelection selection = model_.selection();
    const qsizetype caretStretch = layouts_.stretchOf(selection.caret);
    const QColor text = palette().color(QPalette::Text);
    qreal y = topStretchY();
    for (std::optional<qsizetype> stretch = scroll_.top().stretch; stretch && y < viewport()->height(); stretch = layouts_.nextStretch(*stretch)) {
        const qsizetype start = *stretch;
        const qsizetype end = layouts_.endOf(start);
        const qreal height = layouts_.heightOf(start);
        QList<QTextLayout::FormatRange> selected;
        if (marks_)
            selected = markedIn(start, end);
        // The start may equal the stretch's end, so that a selection beginning at the line break
        // still shows there.
        if (hasFocus() && !selection.isEmpty() && selection.start() <= end && selection.end() > start) {
            // a place in the layout, past a composition shown before it
            const auto inLayout = [&](qsizetype position) {
                // The position can be one past the stretch's end, for a line break, so the
                // composition is looked up no further than the end.
                return int(position - start) + layouts_.preeditBefore(std::min(position, end));
            };
            QTextLayout::FormatRange range;
            range.start = inLayout(std::max(selection.start(), start));
            // a selected line break shows as a space's width past the line's end
            const bool lineEnd = end == model_.lineEnd(model_.lineOf(end));
            // For a line at 0 to 5 and a selection from 3 to 7, over a two-byte break, the range
            // runs from 3 to 6: two characters and one space's width. Where a stretch ends inside
            // a line, it stops at the end.
            range.length = inLayout(std::min(selection.end(), lineEnd ? end + 1 : end)) - range.start;
            range.format.setBackground(palette().highlight());
            range.format.setForeground(palette().highlightedText());
            selected.append(range);
        }
        const bool caret = start == caretStretch && hasFocus() && caretShown_ && (preedit_.isEmpty() || preeditCaretShown_);
        // The model's caret stays put during a composition, so the composition's own caret is
        // added: 4 into the stretch and 2 into the composition draws at 6.
        const int caretAt = int(selection.caret - start) + (preedit_.isEmpty() ? 0 : preeditCaret_);
        const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
        painter.setPen(text);
        // the row past the stretch's own, that the next stretch shows, stays unpainted here
        const QRectF own = QRectF(0, y, viewport()->width(), height).intersected(event->rect());
        // Clips intersect, so without restoring, the next stretch would be cut down to this one's
        // area.
        painter.save();
        painter.setClipRect(own, Qt::IntersectClip);
        layouts_.with(start, [&](const QTextLayout &layout) {
            layout.draw(&painter, {margin, y}, selected, own);
            if (caret)
                layout.drawCursor(&painter, {margin, y}, caretAt, caretWidth);
        });
        painter.restore();
        y += height;
    }
}

// Needs marks_ to be set. A mark running over several stretches is cut to each: with a stretch
// from 100 to 150, a mark from 140 to 160 gives start 40 and length 10.
QList<QTextLayout::FormatRange> TextView::markedIn(qsizetype start, qsizetype end) const
{
    QList<QTextLayout::FormatRange> marked;
    for (const MatchMarks::Range &mark : marks_->marksIn(start, end)) {
        const qsizetype from = std::max(mark.start, start);
        const qsizetype to = std::min(mark.end, end);
        if (from >= to)
            continue;
        QTextLayout::FormatRange range;
        range.start = int(from - start) + layouts_.preeditBefore(from);
        // Both ends are moved past a composition separately, so one standing inside the mark
        // widens it.
        range.length = int(to - start) + layouts_.preeditBefore(to) - range.start;
        range.format.setBackground(mark.current ? QColor(255, 150, 50) : QColor(255, 230, 0));
        range.format.setForeground(QColor(0, 0, 0));
        marked.append(range);
    }
    return marked;
}

void TextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The margin is taken off both sides. A new width breaks lines into other rows, so the bar's
    // range is worked out after it.
    layouts_.setWidth(viewport()->width() - 2 * margin);
    updateScrollRange();
}

void TextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layouts_.setFont(font());
        updateScrollRange();
        viewport()->update();
    }
}

void TextView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Another program may be about to paste, so a waiting selection is offered now and not when
    // its timer ends.
    offerPendingSelection();
    blink_.stop();
    viewport()->update();
}

void TextView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == autoScroll_.timerId()) {
        // With the mouse above the view, at y -12 say, this scrolls up a row and extends the
        // selection to the top edge; otherwise it scrolls down and uses the last pixel row.
        scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        const QPointF inView(dragPoint_.x(), dragPoint_.y() < 0 ? 0 : viewport()->height() - 1);
        extendSelection(positionAt(inView));
    } else if (event->timerId() == selectionPause_.timerId()) {
        offerPendingSelection();
    } else if (event->timerId() == tripleClick_.timerId()) {
        // A basic timer repeats until stopped; this one is to run out once.
        tripleClick_.stop();
    } else if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextView::textChanging(const TextChange &change)
{
    layouts_.textChanging(change);
    events_.textChanging(change);
}

void TextView::textChanged(const TextChange &change)
{
    // The scroll works on the layouts, so they take the change first; event listeners come last
    // and find the view up to date.
    layouts_.textChanged(change);
    const bool small = change.removed < LineCuts::most && change.inserted < LineCuts::most;
    const bool inLastLine = model_.lineOf(change.position) == model_.lineCount() - 1;
    scroll_.edited(change, small && inLastLine);
    showScroll();
    events_.textChanged(change);
}

void TextView::selectionChanged()
{
    // the preedit stands at the caret, also where an edit from elsewhere put it
    if (!preedit_.isEmpty())
        layouts_.movePreedit(model_.selection().caret);
    if (!deciding_)
        ensureCaretVisible();
    viewport()->update();
    updateMicroFocus();
    events_.selectionChanged();
}

void TextView::enter(qsizetype from, qsizetype to, const QString &text, EditKind kind)
{
    control_.enter(from, to, text, kind);
}

void TextView::restartBlink()
{
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0 && hasFocus())
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    viewport()->update();
}

// A run of keys that select offers the selection once, where it pauses, or
// before the selection can go: a key that edits, a click, the focus leaving.
void TextView::offerSelectionAtPause()
{
    if (QApplication::clipboard()->supportsSelection())
        selectionPause_.start(300, this);
}

void TextView::offerPendingSelection()
{
    if (!selectionPause_.isActive())
        return;
    selectionPause_.stop();
    offerSelection();
}

// Offered as the user selects, never asked for: with no memory for it the
// primary selection keeps what it held, and nothing is lost.
void TextView::offerSelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection() || model_.selection().isEmpty())
        return;
    try {
        clipboard->setMimeData(new SnapshotMimeData(model_.selectedSnapshot()), QClipboard::Selection);
    } catch (const std::bad_alloc &) {
    }
}
