#include "support/PlainTextPane.h"

#include "text/rules/CodePage.h"
#include "text/rules/EntryRule.h"
#include "text/rules/HugePages.h"
#include "viewer/TextLook.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// The document separates lines with U+2029; the pane's bytes with CR LF.
// Each line goes through the code page in one piece.
QByteArray toPaneBytes(QStringView documentText, int lineBreaks)
{
    QByteArray bytes(documentText.size() + lineBreaks, Qt::Uninitialized);
    preferHugePages(bytes.data(), size_t(bytes.size()));
    char *out = bytes.data();
    for (qsizetype from = 0; from <= documentText.size();) {
        qsizetype to = documentText.indexOf(QChar::ParagraphSeparator, from);
        if (to < 0)
            to = documentText.size();
        out = codepage::fromUnicode(documentText.sliced(from, to - from), out);
        if (to < documentText.size()) {
            *out++ = '\r';
            *out++ = '\n';
        }
        from = to + 1;
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

// The pane's entry rule, in the characters that the document takes: each
// line break as one '\n'.
QString holdableText(const QString &text)
{
    QString characters = codepage::toUnicode(toEnteredText(enteredBytes(text)));
    characters.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return characters;
}

} // namespace

PlainTextPane::PlainTextPane(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hideSelectionWhileUnfocused();
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!programChangesText_ && (removed != 0 || added != 0))
            modified_ = true;
    });
}

// An unfocused pane paints its selection in the inactive colours: made the
// plain ones, the selection stays in place for the commands but shows only
// while the pane has the focus.
void PlainTextPane::hideSelectionWhileUnfocused()
{
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, colours.brush(QPalette::Inactive, QPalette::Text));
    if (colours != palette())
        setPalette(colours);
}

void PlainTextPane::changeEvent(QEvent *event)
{
    // a new text colour makes new plain colours for the selection
    if (event->type() == QEvent::PaletteChange)
        hideSelectionWhileUnfocused();
    QPlainTextEdit::changeEvent(event);
}

// A menu takes the keyboard for a while but leaves the focus where it is, so
// the selection that its commands take stays in sight.
void PlainTextPane::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason)
        QPlainTextEdit::focusOutEvent(event);
}

// The window's shortcuts come before the pane's own editing keys, so Ctrl+Z
// runs the window's command instead of undoing and Ctrl+K never deletes to
// the end of the line. Left unaccepted, the key goes to the shortcut.
bool PlainTextPane::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *action : window()->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed))
                return true;
        }
    }
    return QPlainTextEdit::event(event);
}

QByteArray PlainTextPane::wholeText() const
{
    return toPaneBytes(document()->toRawText(), document()->blockCount() - 1);
}

QByteArray PlainTextPane::selectedText() const
{
    const QString text = textCursor().selectedText();
    return toPaneBytes(text, int(text.count(QChar::ParagraphSeparator)));
}

SelectedRange PlainTextPane::selection() const
{
    const QTextCursor cursor = textCursor();
    return {bytePosition(cursor.selectionStart()), bytePosition(cursor.selectionEnd())};
}

void PlainTextPane::repaint()
{
    viewport()->repaint();
}

void PlainTextPane::setPaneFont(const QFont &font)
{
    const QScopedValueRollback guard(programChangesText_, true);
    // the whole font as given: nothing of it comes from the window's font
    QFont complete = font;
    complete.setResolveMask(QFont::AllPropertiesResolved);
    setFont(complete);
}

void PlainTextPane::setLook(const TextLook &look)
{
    setPaneFont(look.font);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, look.colour);
    setPalette(colours);
}

void PlainTextPane::loadText(const QByteArray &text)
{
    const QScopedValueRollback guard(programChangesText_, true);
    // one layout and one paint for the whole text, and none while the pane is hidden
    setUpdatesEnabled(false);
    document()->setPlainText(codepage::toUnicode(text));
    setUpdatesEnabled(true);
    verticalScrollBar()->setValue(0);
    select({0, 0});
    modified_ = false;
}

void PlainTextPane::select(SelectedRange selection)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(characterPosition(selection.start));
    cursor.setPosition(characterPosition(selection.end), QTextCursor::KeepAnchor);
    // Placing the caret lays out all text up to it, to scroll it into view.
    // A hidden pane has no view: the caret that the document moved stays.
    if (!isVisible() && cursor == textCursor())
        return;
    setTextCursor(cursor);
}

void PlainTextPane::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = holdableText(event->text());
    if (!(enter && event->modifiers() & Qt::ShiftModifier) && text == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Shift+Enter would put a line separator inside a line: make it a line break
    const Qt::KeyboardModifiers modifiers = enter ? event->modifiers() & ~Qt::ShiftModifier : event->modifiers();
    QKeyEvent clean(event->type(), event->key(), modifiers, text, event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&clean);
    event->setAccepted(clean.isAccepted());
}

void PlainTextPane::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = holdableText(event->commitString());
    if (commit == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent clean(event->preeditString(), event->attributes());
    clean.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&clean);
    event->setAccepted(clean.isAccepted());
}

void PlainTextPane::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    QMimeData clean;
    clean.setText(holdableText(source->text()));
    QPlainTextEdit::insertFromMimeData(&clean);
}

qsizetype PlainTextPane::bytePosition(int characterPosition) const
{
    return characterPosition + document()->findBlock(characterPosition).blockNumber();
}

int PlainTextPane::characterPosition(qsizetype bytePosition) const
{
    // the block whose first byte is the last one at or before bytePosition
    int low = 0;
    int high = document()->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const QTextBlock block = document()->findBlockByNumber(middle);
        if (block.position() + middle <= bytePosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document()->findBlockByNumber(low);
    const qsizetype intoBlock = std::max<qsizetype>(0, bytePosition - (block.position() + low));
    return block.position() + int(std::min<qsizetype>(intoBlock, block.length() - 1));
}
