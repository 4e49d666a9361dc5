#include "forms/FileListBox.h"

#include "folder/FolderCatalogue.h"

#include <QAbstractListModel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyledItemDelegate>

// The catalogue's entries, read from it as the list paints them: a folder
// of many names is shown without a string of each held twice.
class CatalogueEntries final : public QAbstractListModel
{
public:
    CatalogueEntries(const FolderCatalogue &catalogue, QObject *parent)
        : QAbstractListModel(parent), catalogue_(catalogue)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : catalogue_.entryCount();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= rowCount())
            return {};
        return catalogue_.entry(index.row());
    }

    // The catalogue has just been filled again.
    void refilled()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const FolderCatalogue &catalogue_;
};

namespace {

class FixedRowDelegate final : public QStyledItemDelegate
{
public:
    FixedRowDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

FileListBox::FileListBox(FolderCatalogue &catalogue, QWidget *parent)
    : QListView(parent), catalogue_(catalogue), model_(new CatalogueEntries(catalogue, this))
{
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    connect(&catalogue_, &FolderCatalogue::filled, this, &FileListBox::showEntries);
    // a choice made elsewhere, as a found result picks its base, shows as well
    connect(&catalogue_, &FolderCatalogue::click, this, &FileListBox::showSelection);
    showEntries();
}

void FileListBox::setRowHeight(int pixels)
{
    setItemDelegate(new FixedRowDelegate(pixels, this));
}

// Only a left click on an entry chooses; a right click or a click below the
// entries leaves the shown selection on the catalogue's.
void FileListBox::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex entry = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && entry.isValid()) {
        setCurrentIndex(entry);
        catalogue_.choose(entry.row());
    }
    showSelection();
}

void FileListBox::mouseMoveEvent(QMouseEvent *event)
{
    // dragging would select entries without choosing them
    if (event->buttons() == Qt::NoButton)
        QListView::mouseMoveEvent(event);
}

void FileListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = catalogue_.selectedIndex();
    QListView::keyPressEvent(event);
    // the focus alone makes an entry current without selecting it: that is no choice
    const QModelIndex current = currentIndex();
    const int after = selectionModel()->isSelected(current) ? current.row() : FolderCatalogue::noEntry;
    if (after != before && after != FolderCatalogue::noEntry)
        catalogue_.choose(after);
    showSelection();
}

// QListView paints every entry within the bounding box of what is dirty, and
// a step past the last shown entry dirties a strip at each end, which would
// paint every shown entry again. Each band of whole rows is painted on its
// own, so no entry is painted twice over itself.
void FileListBox::paintEvent(QPaintEvent *event)
{
    const int width = viewport()->width();
    QRegion bands;
    for (const QRect &dirty : event->region()) {
        const QModelIndex first = indexAt(QPoint(0, dirty.top()));
        const QModelIndex last = indexAt(QPoint(0, dirty.bottom()));
        const int top = first.isValid() ? visualRect(first).top() : dirty.top();
        const int bottom = last.isValid() ? visualRect(last).bottom() : dirty.bottom();
        bands += QRect(0, top, width, bottom - top + 1);
    }
    for (const QRect &band : bands) {
        QPaintEvent bandEvent(band);
        QListView::paintEvent(&bandEvent);
    }
}

void FileListBox::showEntries()
{
    model_->refilled();
    showSelection();
}

void FileListBox::showSelection()
{
    const int selected = catalogue_.selectedIndex();
    if (selected == FolderCatalogue::noEntry) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex entry = model_->index(selected);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
}
