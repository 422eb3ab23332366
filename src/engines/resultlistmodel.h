// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QStringList>

#include <vector>

namespace revo {

// The numbered result dates of a search. Lines are formed when shown, so a
// list of several hundred thousand days fills at once and scrolls freely.
class ResultListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ResultListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void clear();
    // The days start + offset, replacing the list.
    void setDays(const QDate &start, const std::vector<int> &offsets);
    void append(const QDate &date);
    // Many rows in one insertion, as a search slice finds them.
    void append(const std::vector<QDate> &dates);

    int count() const { return static_cast<int>(m_days.size()); }
    QDate dateAt(int row) const;
    QString line(int row) const;
    QStringList lines() const;
    // The lines as one text, each ended by a line feed.
    QString text() const;
    std::vector<QDate> dates() const;

private:
    std::vector<qint64> m_days; // Julian day numbers
};

} // namespace revo
