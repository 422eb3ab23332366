// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/resultlistmodel.h"

#include "engines/searchengine.h"

namespace revo {

ResultListModel::ResultListModel(QObject *parent) : QAbstractListModel(parent)
{}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows: a valid parent gets 0, as a flat list model must.
    return parent.isValid() ? 0 : count();
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end give an empty QVariant instead of reading beyond m_days.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    return line(index.row());
}

void ResultListModel::clear()
{
    beginResetModel();
    m_days.clear();
    endResetModel();
}

void ResultListModel::setDays(const QDate &start, const std::vector<int> &offsets)
{
    beginResetModel();
    m_days.clear();
    m_days.reserve(offsets.size());
    // Each day is start's Julian day plus its offset. Offsets {0, 31} from 2006-03-01 give 03-01
    // and 04-01.
    const qint64 first = start.toJulianDay();
    for (int offset : offsets)
        m_days.push_back(first + offset);
    endResetModel();
}

void ResultListModel::append(const QDate &date)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_days.push_back(date.toJulianDay());
    endInsertRows();
}

void ResultListModel::append(const std::vector<QDate> &dates)
{
    // Returns early, because a begin/end insertion with its last row before its first is not
    // valid.
    if (dates.empty())
        return;
    const int row = count();
    beginInsertRows({}, row, row + static_cast<int>(dates.size()) - 1);
    for (const QDate &date : dates)
        m_days.push_back(date.toJulianDay());
    endInsertRows();
}

QDate ResultListModel::dateAt(int row) const
{
    // A row outside the list gives an invalid QDate.
    return row >= 0 && row < count() ? QDate::fromJulianDay(m_days[static_cast<size_t>(row)]) : QDate();
}

QString ResultListModel::line(int row) const
{
    // Lines are numbered from row + 1, so the first line reads 1.
    return row >= 0 && row < count() ? resultLine(row + 1, dateAt(row)) : QString();
}

QStringList ResultListModel::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int row = 0; row < count(); ++row)
        out.append(line(row));
    return out;
}

QString ResultListModel::text() const
{
    QString out;
    // The reservation is an estimate of a line and its line feed. Longer lines simply grow the
    // string.
    out.reserve(qsizetype(count()) * 18);
    for (int row = 0; row < count(); ++row) {
        appendResultLine(out, row + 1, dateAt(row));
        out += u'\n';
    }
    return out;
}

std::vector<QDate> ResultListModel::dates() const
{
    std::vector<QDate> out;
    out.reserve(m_days.size());
    for (qint64 day : m_days)
        out.push_back(QDate::fromJulianDay(day));
    return out;
}

} // namespace revo
