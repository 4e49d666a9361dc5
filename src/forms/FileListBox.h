#pragma once

#include <QListView>

class CatalogueEntries;
class FolderCatalogue;

// Shows a folder catalogue and hands the user's choices to it: every click
// on an entry, and every key that moves the selection.
class FileListBox final : public QListView
{
    Q_OBJECT

public:
    FileListBox(FolderCatalogue &catalogue, QWidget *parent = nullptr);

    // Every entry's row is this high, whatever the font's line.
    void setRowHeight(int pixels);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showEntries();
    void showSelection();

    FolderCatalogue &catalogue_;
    CatalogueEntries *model_;
};
