#pragma once

#include "folder/BaseFindings.h"

#include <QAbstractListModel>
#include <QTimer>

#include <optional>
#include <vector>

// The rows of a search in every base, as they are found: first the count in
// all, then for each base a row with its count (or its error) and a row for
// each match: the base, the line's number and the line. Bases come in
// batches and show once a frame, however fast they come.
class FindResults final : public QAbstractListModel
{
    Q_OBJECT

public:
    // where the match lies in the row's text, in characters
    enum Role { MarkStartRole = Qt::UserRole, MarkEndRole };

    explicit FindResults(QObject *parent = nullptr);

    // A new search: no rows but the count.
    void clear();
    void add(const QList<BaseFindings> &bases);
    // Every base is done.
    void finish();

    // The match a row shows, and its base.
    struct Result
    {
        int entry;
        QString name;
        // the match's line, from 1, and where it starts in it, in bytes
        qsizetype line;
        qsizetype column;
    };
    std::optional<Result> resultAt(int row) const;
    // The first match row of the base after (or, back, before) the one of
    // row; none past the last base.
    std::optional<int> firstOfNextBase(int row, bool back) const;

    qsizetype matches() const { return matches_; }
    qsizetype bases() const { return basesWithMatches_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row
    {
        // the base's findings, and which match of it, or -1 for its own row
        qsizetype base;
        qsizetype match;
    };
    void flush();
    QString summary() const;

    std::vector<BaseFindings> findings_;
    std::vector<Row> rows_;
    QList<BaseFindings> waiting_;
    QTimer frame_;
    qsizetype matches_ = 0;
    qsizetype basesWithMatches_ = 0;
    bool finished_ = false;
};
