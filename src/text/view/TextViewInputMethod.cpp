// The pane as an input method sees it: compositions shown in place at the
// caret, commits entering as typed text does.
#include "text/view/TextView.h"

#include "text/rules/DesktopText.h"
#include "text/model/TextModel.h"
#include "text/view/LineSurrounding.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QScopedValueRollback>

// The control makes the event's edits; the preedit shows at the caret,
// underlined unless the input method formats it otherwise.
void TextView::inputMethodEvent(QInputMethodEvent *event)
{
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ || event->replacementLength() > 0;
    TextControl::Outcome outcome;
    {
        const QScopedValueRollback deciding(deciding_, true);
        outcome = control_.inputMethod(*event, input);
    }
    if (outcome.done == TextControl::Outcome::Done::Nothing) {
        event->ignore();
        return;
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
    control_.setComposingCaret(preedit_.isEmpty() ? 0 : preeditCaret_);
    layouts_.setPreedit(model_.selection().caret, preedit_, formats);
    event->accept();
    // the caret shown once, in the composition as it now stands
    ensureCaretVisible();
    restartBlink();
}

// An input method commits what it composes at once, as Qt's own do. One that
// commits nothing would leave a composition behind, to enter later wherever
// the caret then is, perhaps in another file's text: the pane enters it
// itself, and the method forgets it.
void TextView::finishComposition()
{
    if (preedit_.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    if (preedit_.isEmpty())
        return;
    const QString composed = preedit_;
    preedit_.clear();
    control_.setComposingCaret(0);
    layouts_.setPreedit(model_.selection().caret, preedit_, {});
    QGuiApplication::inputMethod()->reset();
    const TextSelection selection = model_.selection();
    enter(selection.start(), selection.end(), composed, EditKind::Typing);
    viewport()->update();
    updateMicroFocus();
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
    case Qt::ImSurroundingText:
        return LineSurrounding::around(model_, selection.caret).text;
    case Qt::ImCurrentSelection:
        return toDesktopText(model_.selectedText());
    case Qt::ImMaximumTextLength:
        return {};
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

qsizetype TextView::surroundingStart() const
{
    const qsizetype caret = model_.selection().caret;
    return LineSurrounding::startAround(model_, caret);
}
