#include "text/view/TextView.h"

#include "text/CodePage.h"
#include "text/HoldableText.h"
#include "text/model/TextModel.h"
#include "text/view/PaneAccessible.h"
#include "text/view/WordBounds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

// room between the frame and the text, as a plain text edit leaves it
constexpr qreal margin = 4;

// An input method sees this much of the caret's line either side of it.
constexpr qsizetype surroundingReach = 4096;

// Typed or pasted text as the code page's bytes, by the rule of every pane.
QByteArray enteredBytes(const QString &text)
{
    QString held = holdableText(text);
    held.replace(QChar::ParagraphSeparator, u'\n');
    return codepage::fromUnicode(held);
}

// An insertion the model refuses, the text at its most characters already,
// is heard, not silently lost.
void beepUnless(bool done)
{
    if (!done)
        QApplication::beep();
}

// The shortcut Qt's text panes show beside an entry of their edit menu.
QString shortcutShown(QKeySequence::StandardKey key)
{
    const QKeySequence shortcut(key);
    if (shortcut.isEmpty() || QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    return u'\t' + shortcut.toString(QKeySequence::NativeText);
}

} // namespace

TextView::TextView(TextModel &model, QWidget *parent)
    : QAbstractScrollArea(parent)
    , model_(model)
    , layouts_(model)
    , events_(*this)
{
    PaneAccessible::install();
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
    model_.removeListener(this);
}

void TextView::setPaneFont(const QFont &font)
{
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
    const bool selected = !model_.selection().isEmpty();
    auto *menu = new QMenu(this);
    const auto add = [&](const char *text, QKeySequence::StandardKey key, const char *name, bool enabled, auto act) {
        QAction *action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text) + shortcutShown(key));
        action->setObjectName(QLatin1String(name));
        action->setIcon(QIcon::fromTheme(QLatin1String(name)));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, act] {
            act();
            ensureCaretVisible();
        });
    };
    add("&Undo", QKeySequence::Undo, "edit-undo", model_.canUndo(), [this] { model_.undo(); });
    add("&Redo", QKeySequence::Redo, "edit-redo", model_.canRedo(), [this] { model_.redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] {
        copy();
        model_.replaceSelection({});
    });
    add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    add("&Paste", QKeySequence::Paste, "edit-paste", clipboard && clipboard->hasText(), [this] { paste(); });
    add("Delete", QKeySequence::UnknownKey, "edit-delete", selected, [this] { model_.replaceSelection({}); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "select-all", !model_.isEmpty(), [this] { model_.select({0, model_.size()}); });
    return menu;
}

// The window's shortcuts come before the pane's own keys, so Ctrl+Z runs
// the window's command instead of undoing; left unaccepted, the key goes to
// the shortcut. Any other shortcut gives way to the pane's keys.
bool TextView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : window()->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed))
                return true;
        }
        if (isOwnKey(key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const TextSelection selection = model_.selection();
    const qsizetype caretStretch = layouts_.stretchOf(selection.caret);
    const QColor text = palette().color(QPalette::Text);
    // rows scrolled past stay out of the margin
    painter.setClipRect(QRectF(0, margin, viewport()->width(), viewport()->height() - margin));
    qreal y = topStretchY();
    for (qsizetype stretch = shownTop().stretch; stretch < model_.stretchCount() && y < viewport()->height(); ++stretch) {
        QTextLayout &layout = layouts_.of(stretch);
        const qsizetype start = layouts_.startOf(stretch);
        const qsizetype end = start + layout.text().size();
        QList<QTextLayout::FormatRange> selected;
        if (hasFocus() && !selection.isEmpty() && selection.start() <= end && selection.end() > start) {
            QTextLayout::FormatRange range;
            range.start = int(std::max(selection.start(), start) - start);
            // a selected line break shows as a space's width past the line's end
            const bool lineEnd = end == model_.lineStart(model_.lineOf(end)) + model_.lineLength(model_.lineOf(end));
            range.length = int(std::min(selection.end(), lineEnd ? end + 1 : end) - start) - range.start;
            range.format.setBackground(palette().highlight());
            range.format.setForeground(palette().highlightedText());
            selected.append(range);
        }
        painter.setPen(text);
        layout.draw(&painter, {margin, y}, selected);
        if (stretch == caretStretch && hasFocus() && caretShown_ && (preedit_.isEmpty() || preeditCaretShown_)) {
            const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
            const int at = int(selection.caret - start) + (preedit_.isEmpty() ? 0 : preeditCaret_);
            layout.drawCursor(&painter, {margin, y}, at, caretWidth);
        }
        y += layout.boundingRect().height();
    }
}

void TextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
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

// The bar names a stretch: moved to another, the view shows it from its
// first row, or at the bar's end the last page.
void TextView::scrollContentsBy(int, int)
{
    const qsizetype value = verticalScrollBar()->value();
    if (value != top_.stretch)
        top_ = {value, value == verticalScrollBar()->maximum() ? endTop_.row : 0};
    viewport()->update();
}

void TextView::wheelEvent(QWheelEvent *event)
{
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    scrollRows(-notches * QApplication::wheelScrollLines());
    event->accept();
}

// The bar's arrows and its trough step by rows, as the wheel does.
void TextView::scrollBarAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub: {
        const bool page = action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
        const bool down = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
        const int rows = page ? std::max(1, rowsPerPage() - 1) : 1;
        scrollRows(down ? rows : -rows);
        verticalScrollBar()->setSliderPosition(int(top_.stretch));
        break;
    }
    default:
        break;
    }
}

void TextView::scrollRows(int rows)
{
    ViewRow row = layouts_.existing(top_);
    for (; rows > 0 && row < endTop_ && layouts_.next(row); --rows) {
    }
    for (; rows < 0 && layouts_.previous(row); ++rows) {
    }
    setTop(row);
}

void TextView::setTop(ViewRow row)
{
    top_ = layouts_.existing(std::min(row, endTop_));
    verticalScrollBar()->setValue(int(top_.stretch));
    viewport()->update();
}

ViewRow TextView::shownTop() const
{
    return layouts_.existing(top_);
}

qreal TextView::topStretchY() const
{
    return margin - layouts_.lineOf(shownTop()).y();
}

void TextView::keyPressEvent(QKeyEvent *event)
{
    const bool moved = moveByKey(event);
    if (!moved)
        offerPendingSelection();
    if (!moved && !editByKey(event)) {
        event->ignore();
        return;
    }
    if (moved)
        offerSelectionAtPause();
    event->accept();
    ensureCaretVisible();
    restartBlink();
}

bool TextView::isOwnKey(const QKeyEvent *event)
{
    static constexpr QKeySequence::StandardKey editKeys[] = {QKeySequence::Undo, QKeySequence::Redo,  QKeySequence::Copy,
                                                             QKeySequence::Cut,  QKeySequence::Paste, QKeySequence::SelectAll,
                                                             QKeySequence::DeleteEndOfLine};
    for (const QKeySequence::StandardKey standard : editKeys) {
        if (event->matches(standard))
            return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return !(modifiers & ~Qt::ShiftModifier) && !event->text().isEmpty() && QChar::isPrint(event->text().toUcs4().front());
    }
}

bool TextView::moveByKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        model_.select({0, model_.size()});
        return true;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const TextSelection selection = model_.selection();
    const qsizetype caret = selection.caret;
    const bool collapse = !shift && !selection.isEmpty();
    switch (event->key()) {
    case Qt::Key_Left:
        moveCaret(control ? previousWordStart(model_, caret) : collapse ? selection.start() : model_.previousPosition(caret), shift);
        break;
    case Qt::Key_Right:
        moveCaret(control ? nextWordStart(model_, caret) : collapse ? selection.end() : model_.nextPosition(caret), shift);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ? 1 : rowsPerPage();
        const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
        const qsizetype position = positionRowsAway(up ? -rows : rows);
        const qreal x = wantedX_;
        moveCaret(position, shift);
        wantedX_ = x;
        return true;
    }
    case Qt::Key_Home:
        moveCaret(control ? 0 : rowEdge(caret, false), shift);
        break;
    case Qt::Key_End: {
        qsizetype end = control ? model_.size() : rowEdge(caret, true);
        // at a cut inside a line the caret would show on the next stretch's first row
        if (!control && layouts_.stretchOf(end) != layouts_.stretchOf(caret))
            end = model_.previousPosition(end);
        moveCaret(end, shift);
        break;
    }
    default:
        return false;
    }
    return true;
}

bool TextView::editByKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        model_.undo();
    } else if (event->matches(QKeySequence::Redo)) {
        model_.redo();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        copy();
        model_.replaceSelection({}, EditKind::Other);
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // to the line's end, or the line break when the caret stands there
        const qsizetype caret = model_.selection().caret;
        const qsizetype line = model_.lineOf(caret);
        const qsizetype end = model_.lineStart(line) + model_.lineLength(line);
        model_.replace(caret, caret == end ? model_.nextPosition(caret) : end, {}, EditKind::Other);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        const bool back = event->key() == Qt::Key_Backspace;
        const bool control = event->modifiers() & Qt::ControlModifier;
        const qsizetype caret = model_.selection().caret;
        if (!model_.selection().isEmpty())
            model_.replaceSelection({}, EditKind::Deleting);
        else if (back)
            model_.replace(control ? previousWordStart(model_, caret) : model_.previousPosition(caret), caret, {}, EditKind::Deleting);
        else
            model_.replace(caret, control ? nextWordStart(model_, caret) : model_.nextPosition(caret), {}, EditKind::Deleting);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        beepUnless(model_.replaceSelection("\r\n", EditKind::Typing));
    } else {
        const QString text = event->text();
        if (text.isEmpty() || !QChar::isPrint(text.toUcs4().front()) || event->modifiers() & Qt::ControlModifier)
            return false;
        beepUnless(model_.replaceSelection(enteredBytes(text), EditKind::Typing));
    }
    wantedX_ = -1;
    return true;
}

void TextView::mousePressEvent(QMouseEvent *event)
{
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    offerPendingSelection();
    const qsizetype position = positionAt(event->position());
    const bool tripleClick = tripleClick_.isActive()
                             && (event->position() - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    if (event->button() == Qt::LeftButton && tripleClick) {
        // the whole line with its line break
        const qsizetype line = model_.lineOf(position);
        const qsizetype end = model_.lineStart(line) + model_.lineLength(line);
        model_.select({model_.lineStart(line), model_.nextPosition(end)});
        offerSelection();
    } else if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)
               && position >= model_.selection().start() && position < model_.selection().end()) {
        dragFrom_ = event->position();
    } else if (event->button() == Qt::LeftButton) {
        moveCaret(position, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        model_.select({position, position});
        beepUnless(model_.replaceSelection(enteredBytes(QApplication::clipboard()->text(QClipboard::Selection))));
    }
    restartBlink();
}

void TextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (dragFrom_) {
        if ((event->position() - *dragFrom_).manhattanLength() >= QApplication::startDragDistance())
            dragSelection();
        return;
    }
    dragPoint_ = event->position();
    moveCaret(positionAt(dragPoint_), true);
    if (dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height())
        autoScroll_.start(50, this);
    else
        autoScroll_.stop();
}

void TextView::mouseReleaseEvent(QMouseEvent *event)
{
    autoScroll_.stop();
    if (event->button() != Qt::LeftButton)
        return;
    // a press in the selection that dragged nothing places the caret
    if (dragFrom_)
        moveCaret(positionAt(event->position()), false);
    dragFrom_.reset();
    offerSelection();
}

void TextView::dragSelection()
{
    dragFrom_.reset();
    const TextSelection dragged = model_.selection();
    auto *data = new QMimeData;
    data->setText(codepage::toUnicode(model_.selectedText()));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // a move into this pane is made by its drop; a move elsewhere takes the text out
    if (drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction) == Qt::MoveAction && drag->target() != viewport()
        && model_.selection() == dragged)
        model_.replaceSelection({});
}

void TextView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    qsizetype position = positionAt(event->position());
    const TextSelection selection = model_.selection();
    const bool fromHere = event->source() == this;
    if (fromHere && position >= selection.start() && position <= selection.end())
        return;
    QByteArray bytes = fromHere ? model_.selectedText() : enteredBytes(event->mimeData()->text());
    if (fromHere && event->dropAction() == Qt::MoveAction) {
        model_.replaceSelection({});
        if (position > selection.end())
            position -= selection.end() - selection.start();
    }
    if (!model_.replace(position, position, bytes)) {
        QApplication::beep();
        return;
    }
    // the caret stands after the bytes as they entered
    model_.select({position, model_.selection().caret});
    event->acceptProposedAction();
    setFocus();
}

void TextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const WordSpan word = wordAt(model_, positionAt(event->position()));
    model_.select({word.start, word.end});
    offerSelection();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickPoint_ = event->position();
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
    offerPendingSelection();
    blink_.stop();
    viewport()->update();
}

void TextView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == autoScroll_.timerId()) {
        scrollRows(dragPoint_.y() < 0 ? -1 : 1);
        const QPointF inView(dragPoint_.x(), dragPoint_.y() < 0 ? 0 : viewport()->height() - 1);
        moveCaret(positionAt(inView), true);
    } else if (event->timerId() == selectionPause_.timerId()) {
        offerPendingSelection();
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextView::textChanged(const TextChange &change)
{
    layouts_.textChanged(change);
    // A small edit in a long last line, before its last page, moves that
    // page's text by a few bytes: it keeps its measure while the number of
    // stretches stays, instead of being laid out again at every key.
    const qsizetype count = model_.stretchCount();
    const bool small = change.removed < TextModel::stretchBytes && change.inserted < TextModel::stretchBytes;
    const bool beforeLastPage = model_.lineOf(change.position) == model_.lineCount() - 1
                                && layouts_.stretchOf(change.position) < count - pageAtEnd_ - 1;
    if (!(small && beforeLastPage && count == measuredCount_))
        updateScrollRange();
    viewport()->update();
    events_.textChanged(change);
}

void TextView::selectionChanged()
{
    // the preedit stands at the caret, also where an edit from elsewhere put it
    if (!preedit_.isEmpty())
        layouts_.movePreedit(model_.selection().caret);
    ensureCaretVisible();
    viewport()->update();
    updateMicroFocus();
    events_.selectionChanged();
}

// As a plain text edit takes it: what is selected gives way to any input,
// the commit replaces its span around the caret, and the preedit shows
// at the caret, underlined unless the input method formats it otherwise.
void TextView::inputMethodEvent(QInputMethodEvent *event)
{
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ || event->replacementLength() > 0;
    if (!input && event->attributes().isEmpty()) {
        event->ignore();
        return;
    }
    const TextSelection selection = model_.selection();
    const bool replacing = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (input && replacing && event->replacementStart() == 0 && event->replacementLength() == 0) {
        enter(selection.start(), selection.end(), event->commitString(), EditKind::Typing);
    } else if (input) {
        model_.replaceSelection({}, EditKind::Typing);
        if (replacing) {
            const qsizetype caret = model_.characterOf(model_.selection().caret);
            const qsizetype from = model_.positionOfCharacter(std::max<qsizetype>(0, caret + event->replacementStart()));
            const qsizetype to = model_.positionOfCharacter(model_.characterOf(from) + event->replacementLength());
            enter(from, std::max(from, to), event->commitString(), EditKind::Typing);
        }
    }

    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const qsizetype start = surroundingStart();
            model_.select({start + attribute.start, start + attribute.start + attribute.length});
        }
    }

    preedit_ = event->preeditString();
    preeditCaret_ = int(preedit_.size());
    preeditCaretShown_ = true;
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    QList<QTextLayout::FormatRange> formats;
    if (!preedit_.isEmpty())
        formats.append({0, int(preedit_.size()), underlined});
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCaret_ = attribute.start;
            preeditCaretShown_ = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat && !preedit_.isEmpty()) {
            QTextCharFormat format = underlined;
            format.merge(qvariant_cast<QTextFormat>(attribute.value).toCharFormat());
            formats.append({attribute.start, attribute.length, format});
        }
    }
    layouts_.setPreedit(model_.selection().caret, preedit_, formats);
    event->accept();
    ensureCaretVisible();
    restartBlink();
}

// Positions and the surrounding text count from surroundingStart(): within
// a line one byte is one character.
QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TextSelection selection = model_.selection();
    const QPointF viewportAt = viewport()->pos();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRectF(rectAt(selection.caret, preedit_.isEmpty() ? 0 : preeditCaret_).topLeft() + viewportAt, QSizeF(1, fontMetrics().height()));
    case Qt::ImAnchorRectangle:
        return QRectF(rectAt(selection.anchor, 0).topLeft() + viewportAt, QSizeF(1, fontMetrics().height()));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return qlonglong(selection.caret - surroundingStart());
    case Qt::ImAnchorPosition:
        return qlonglong(selection.anchor - surroundingStart());
    case Qt::ImSurroundingText: {
        const qsizetype line = model_.lineOf(selection.caret);
        const qsizetype end = std::min(model_.lineStart(line) + model_.lineLength(line), selection.caret + surroundingReach);
        return codepage::toUnicode(model_.bytes(surroundingStart(), end));
    }
    case Qt::ImCurrentSelection:
        return codepage::toUnicode(model_.selectedText()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    case Qt::ImMaximumTextLength:
        return {};
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextView::moveCaret(qsizetype position, bool keepAnchor)
{
    model_.select({keepAnchor ? model_.selection().anchor : position, position});
    wantedX_ = -1;
    ensureCaretVisible();
}

qsizetype TextView::positionRowsAway(int rows)
{
    const qsizetype caret = model_.selection().caret;
    qsizetype stretch = layouts_.stretchOf(caret);
    qsizetype start = layouts_.startOf(stretch);
    QTextLine row = layouts_.of(stretch).lineForTextPosition(int(caret - start));
    int rowNumber = row.isValid() ? row.lineNumber() : 0;
    if (wantedX_ < 0)
        wantedX_ = row.isValid() ? row.cursorToX(int(caret - start)) : 0;
    for (; rows < 0; ++rows) {
        if (rowNumber > 0) {
            --rowNumber;
        } else if (stretch > 0) {
            --stretch;
            rowNumber = layouts_.of(stretch).lineCount() - 1;
        } else {
            break;
        }
    }
    for (; rows > 0; --rows) {
        if (rowNumber + 1 < layouts_.of(stretch).lineCount()) {
            ++rowNumber;
        } else if (stretch + 1 < model_.stretchCount()) {
            ++stretch;
            rowNumber = 0;
        } else {
            break;
        }
    }
    start = layouts_.startOf(stretch);
    return start + layouts_.of(stretch).lineAt(rowNumber).xToCursor(wantedX_);
}

qsizetype TextView::rowEdge(qsizetype position, bool end) const
{
    const qsizetype stretch = layouts_.stretchOf(position);
    const qsizetype start = layouts_.startOf(stretch);
    const QTextLine row = layouts_.of(stretch).lineForTextPosition(int(position - start));
    if (!row.isValid())
        return position;
    if (!end)
        return start + row.textStart();
    // a wrapped row ends before the space it broke at
    const bool last = row.lineNumber() + 1 == layouts_.of(stretch).lineCount();
    const qsizetype rowEnd = start + row.textStart() + row.textLength();
    return last || rowEnd == start ? rowEnd : model_.previousPosition(rowEnd);
}

qsizetype TextView::positionAt(QPointF point, QTextLine::CursorPosition how)
{
    qreal y = topStretchY();
    qsizetype stretch = shownTop().stretch;
    for (; stretch + 1 < model_.stretchCount() && y < viewport()->height(); ++stretch) {
        const qreal height = layouts_.heightOf(stretch);
        if (point.y() < y + height)
            break;
        y += height;
    }
    QTextLayout &layout = layouts_.of(stretch);
    const qreal inStretch = std::max(point.y(), margin) - y;
    int rowNumber = 0;
    while (rowNumber + 1 < layout.lineCount() && inStretch >= layout.lineAt(rowNumber).rect().bottom())
        ++rowNumber;
    return layouts_.startOf(stretch) + layout.lineAt(rowNumber).xToCursor(point.x() - margin, how);
}

QRectF TextView::rectAt(qsizetype position, int shift) const
{
    const qsizetype stretch = layouts_.stretchOf(position);
    const qsizetype top = shownTop().stretch;
    if (stretch < top)
        return {};
    qreal y = topStretchY();
    for (qsizetype shown = top; shown < stretch; ++shown) {
        y += layouts_.heightOf(shown);
        if (y >= viewport()->height())
            return {};
    }
    const int at = int(position - layouts_.startOf(stretch)) + shift;
    const QTextLine row = layouts_.of(stretch).lineForTextPosition(at);
    // a stretch can begin above the view and end below it
    if (!row.isValid() || y + row.y() >= viewport()->height() || y + row.y() < margin - 0.5)
        return {};
    const qreal x = row.cursorToX(at);
    // a line break, or a row's end, is as wide as a space
    const bool inRow = at < row.textStart() + row.textLength();
    const qreal next = inRow ? row.cursorToX(at + 1) : x + fontMetrics().horizontalAdvance(QLatin1Char(' '));
    return {margin + x, y + row.y(), next - x, row.height()};
}

int TextView::rowsPerPage() const
{
    return std::max(1, int(viewport()->height() / fontMetrics().lineSpacing()));
}

void TextView::copy() const
{
    if (!model_.selection().isEmpty())
        QApplication::clipboard()->setText(codepage::toUnicode(model_.selectedText()));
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

void TextView::offerSelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection() && !model_.selection().isEmpty())
        clipboard->setText(codepage::toUnicode(model_.selectedText()), QClipboard::Selection);
}

void TextView::paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        beepUnless(model_.replaceSelection(enteredBytes(data->text())));
}

// Scrolls by rows until the caret's is in view, counting only the rows
// between the caret and the edge it went past.
void TextView::ensureCaretVisible()
{
    const ViewRow caret = layouts_.rowOf(model_.selection().caret, preedit_.isEmpty() ? 0 : preeditCaret_);
    const ViewRow top = shownTop();
    if (caret < top) {
        setTop(caret);
        return;
    }
    const qreal room = viewport()->height() - 2 * margin;
    qreal height = 0;
    ViewRow row = caret;
    for (;;) {
        height += layouts_.lineOf(row).height();
        if (height > room)
            break;
        if (row == top || !layouts_.previous(row))
            return;
    }
    if (row != caret)
        layouts_.next(row);
    setTop(row);
}

// The view scrolls as far as shows the text's end at the bottom: the bar's
// range ends at the stretch of that top row, and as many whole stretches as
// fit below it make a page.
void TextView::updateScrollRange()
{
    const qreal room = viewport()->height() - margin - 1;
    qreal height = 0;
    ViewRow row = layouts_.lastRow();
    endTop_ = row;
    while (true) {
        height += layouts_.lineOf(row).height();
        if (height > room)
            break;
        endTop_ = row;
        if (!layouts_.previous(row))
            break;
    }
    const qsizetype count = model_.stretchCount();
    pageAtEnd_ = std::max<qsizetype>(1, count - endTop_.stretch - (endTop_.row > 0 ? 1 : 0));
    measuredCount_ = count;
    QScrollBar *bar = verticalScrollBar();
    // a range that ends before the top puts the top at the end
    bar->setRange(0, int(endTop_.stretch));
    top_ = std::min(shownTop(), endTop_);
    bar->setPageStep(int(pageAtEnd_));
    bar->setSingleStep(1);
    bar->setValue(int(top_.stretch));
}

void TextView::enter(qsizetype from, qsizetype to, const QString &text, EditKind kind)
{
    beepUnless(model_.replace(from, to, enteredBytes(text), kind));
}

void TextView::scrollToShow(qsizetype position)
{
    if (characterRect(position).isEmpty())
        setTop(layouts_.rowOf(position));
}

qsizetype TextView::surroundingStart() const
{
    const qsizetype caret = model_.selection().caret;
    return std::max(model_.lineStart(model_.lineOf(caret)), caret - surroundingReach);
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
