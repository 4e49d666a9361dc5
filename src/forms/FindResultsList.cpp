/*
 * Paints search results with their match highlighted and turns Enter, Esc and double clicks into
 * signals that carry at most a row number. For a row with a match, the delegate reads its bounds
 * from the model's roles, has the style draw the row without text, then draws the text over it.
 */
#include "forms/FindResultsList.h"

#include "viewer/FindResults.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace {

// Draws a row's text with its match on the colour the viewer marks it with.
class MarkedRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant markStart = index.data(FindResults::MarkStartRole);
        if (!markStart.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        // With the text left in, the style would draw it too, under the marked copy.
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

        QTextLayout layout(text, option.font);
        layout.beginLayout();
        // A single line, so a long text is not wrapped but cut off by the clip below.
        layout.createLine();
        layout.endLayout();
        QTextLayout::FormatRange mark;
        mark.start = markStart.toInt();
        // The end role is exclusive: a match from 4 to 9 is 5 characters long.
        mark.length = index.data(FindResults::MarkEndRole).toInt() - mark.start;
        mark.format.setBackground(QColor(255, 230, 0));
        mark.format.setForeground(QColor(0, 0, 0));
        const QRect room = plain.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &plain, plain.widget);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(room);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Centres the line: in a room 20 pixels high, a line of 16 starts 2 pixels down.
        const qreal top = room.top() + (room.height() - layout.lineAt(0).height()) / 2;
        layout.draw(painter, QPointF(room.left() + 2, top), {mark});
        painter->restore();
    }
};

} // namespace

FindResultsList::FindResultsList(QWidget *parent)
    : QListView(parent)
{
    setAccessibleName(QStringLiteral("Wyniki we wszystkich bazach"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setItemDelegate(new MarkedRowDelegate(this));
}

void FindResultsList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a current row Enter does nothing, and it never reaches the base class.
        if (currentIndex().isValid())
            emit openAsked(currentIndex().row());
        return;
    case Qt::Key_Escape:
        emit closeAsked();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void FindResultsList::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    // The row under the pointer counts, not the current one; a double click below the last row
    // opens nothing.
    const QModelIndex row = indexAt(event->position().toPoint());
    if (row.isValid())
        emit openAsked(row.row());
}
