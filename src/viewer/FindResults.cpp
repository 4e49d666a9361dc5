/*
 * Turns the findings of a search over many bases into the rows of a Qt list model. Batches gather
 * in waiting_ until the timer or finish() calls flush(), which moves the bases to findings_ and
 * adds their rows to rows_. Row 0 is the summary and has no entry in rows_, so model row n is read
 * from rows_ at n - 1. Each entry there points into findings_ by index.
 */
#include "viewer/FindResults.h"

#include "viewer/ResultCount.h"

namespace {

QString matchPrefix(const BaseFindings &base, const FolderMatch &match)
{
    return QStringLiteral("%1, wiersz %2: ").arg(base.name).arg(match.line);
}

} // namespace

FindResults::FindResults(QObject *parent)
    : QAbstractListModel(parent)
{
    frame_.setSingleShot(true);
    frame_.setInterval(16);
    connect(&frame_, &QTimer::timeout, this, &FindResults::flush);
}

void FindResults::clear()
{
    beginResetModel();
    findings_.clear();
    rows_.clear();
    waiting_.clear();
    frame_.stop();
    matches_ = 0;
    basesWithMatches_ = 0;
    finished_ = false;
    endResetModel();
}

void FindResults::add(const QList<BaseFindings> &bases)
{
    waiting_.append(bases);
    // A timer already running is not started again: steady batches would otherwise keep putting
    // the flush off.
    if (!frame_.isActive())
        frame_.start();
}

void FindResults::finish()
{
    // Waiting bases are counted first, so the summary cannot say "Brak wyników" while matches
    // still wait.
    flush();
    finished_ = true;
    emit dataChanged(index(0), index(0));
}

// A base with no match and no error takes no row.
void FindResults::flush()
{
    frame_.stop();
    std::vector<Row> coming;
    const qsizetype firstBase = qsizetype(findings_.size());
    for (BaseFindings &base : waiting_) {
        if (base.count == 0 && base.error.isEmpty())
            continue;
        const qsizetype at = qsizetype(findings_.size());
        // A base stored at index 2 with two matches gives the rows {2, -1}, {2, 0} and {2, 1}.
        coming.push_back({at, -1});
        for (qsizetype m = 0; m < qsizetype(base.matches.size()); ++m)
            coming.push_back({at, m});
        matches_ += base.count;
        basesWithMatches_ += base.count > 0 ? 1 : 0;
        // Moved last, since the lines above still read its matches and count.
        findings_.push_back(std::move(base));
    }
    waiting_.clear();
    if (!coming.empty()) {
        const int first = rowCount();
        // The last row is inclusive: 3 rows coming to a model of 5 are announced as 5 to 7, before
        // rows_ grows.
        beginInsertRows({}, first, first + int(coming.size()) - 1);
        rows_.insert(rows_.end(), coming.begin(), coming.end());
        endInsertRows();
    }
    if (qsizetype(findings_.size()) != firstBase)
        emit dataChanged(index(0), index(0));
}

int FindResults::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + int(rows_.size());
}

QString FindResults::summary() const
{
    if (finished_ && matches_ == 0)
        return QStringLiteral("Brak wyników");
    const QString bases = basesWithMatches_ == 1 ? QStringLiteral("w 1 bazie") : QStringLiteral("w %1 bazach").arg(basesWithMatches_);
    return QStringLiteral("Razem: %1 %2").arg(resultCount(matches_), bases);
}

QVariant FindResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (index.row() == 0)
        return role == Qt::DisplayRole ? QVariant(summary()) : QVariant();
    const Row &row = rows_.at(index.row() - 1);
    const BaseFindings &base = findings_.at(row.base);
    if (row.match < 0) {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1: %2").arg(base.name, base.error.isEmpty() ? resultCount(base.count) : base.error);
    }
    const FolderMatch &match = base.matches.at(row.match);
    // Marks count from the match's text, so the prefix is added: "A, wiersz 12: " has 14
    // characters, and a mark at 3 becomes 17.
    const qsizetype prefix = matchPrefix(base, match).size();
    switch (role) {
    case Qt::DisplayRole:
        return matchPrefix(base, match) + match.text;
    case MarkStartRole:
        return prefix + match.markStart;
    case MarkEndRole:
        return prefix + match.markEnd;
    default:
        return {};
    }
}

std::optional<FindResults::Result> FindResults::resultAt(int row) const
{
    // The summary, a base's own row and a row out of range hold no match.
    if (row < 1 || row > int(rows_.size()) || rows_.at(row - 1).match < 0)
        return std::nullopt;
    const Row &at = rows_.at(row - 1);
    const BaseFindings &base = findings_.at(at.base);
    const FolderMatch &match = base.matches.at(at.match);
    return Result{base.entry, base.name, match.line, match.column};
}

std::optional<int> FindResults::firstOfNextBase(int row, bool back) const
{
    // From the summary or a row out of range, going forward begins at the first base and going
    // back at the last.
    const qsizetype from = row >= 1 && row <= int(rows_.size()) ? rows_.at(row - 1).base : (back ? qsizetype(findings_.size()) : -1);
    for (qsizetype base = from + (back ? -1 : 1); base >= 0 && base < qsizetype(findings_.size()); base += back ? -1 : 1) {
        // A base listed only for its error or count has no match row to go to.
        if (findings_.at(base).matches.empty())
            continue;
        for (int r = 0; r < int(rows_.size()); ++r) {
            if (rows_.at(r).base == base && rows_.at(r).match == 0)
                return r + 1;
        }
    }
    return std::nullopt;
}
