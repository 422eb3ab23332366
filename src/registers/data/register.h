// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/textfile.h"

#include <QDate>
#include <QList>
#include <QString>

namespace revo {

enum class Sex { Man, Woman };

struct Person
{
    QString name;
    QString year;      // 4 characters
    QString month;     // 2 characters
    QString day;       // 2 characters
    bool valid = true; // false when the fields name no real date

    QDate birthDate() const;
};

// Why the chart panel refuses a person chosen by name (the text of its list),
// or empty: a birth that is no real date, or one after the chart date.
QString selectionRefusal(const QString &name, const Person &person, const QDate &chartDate);

// "第2、5行": lines counted from 1, the first ten of a long list and the total.
QString lineNumbers(const QList<int> &lines);

// One register in memory: positions 0 to count, where 0 and count are empty
// entries and the file's records sit at 1 .. count - 1 in file order.
class Register
{
public:
    explicit Register(Sex sex = Sex::Man);

    Sex sex() const { return m_sex; }
    QString fileName() const; // Pupilm.txt / Pupilw.txt
    static QString fileName(Sex sex);
    static Person defaultPerson(Sex sex);

    int count() const { return static_cast<int>(m_entries.size()) - 1; }
    const Person &at(int position) const; // out-of-range positions give an empty person
    QList<Person> people() const;         // positions 1 .. count - 1

    // First exact match walking 0 .. count - 1; count when none.
    int find(const QString &name) const;

    // Reads the register file from the folder, creating it with the default
    // record only when it is missing or empty. Lines that hold no record are
    // skipped; a file with content but no record is left as it is, and the
    // default person is held in memory only.
    struct LoadResult
    {
        bool ok = true;
        bool created = false;
        QString error;
        QList<int> unreadableLines; // counted from 1
        bool defaultInMemory = false;
        QString notice; // for the user, once; empty when all went well
    };
    // readOnly: the file is never written, and nobody is held in place of a
    // missing or unreadable file (for revo-calc, which only looks).
    LoadResult load(const QString &folder, bool readOnly = false);
    // The last load left lines unread (or could not read the file): a save
    // keeps the previous file beside it first.
    bool keepsPreviousOnSave() const { return m_keepPrevious; }
    void setPeople(const QList<Person> &people);

    // Writes the records in order; refuses, writing nothing, a record the
    // file format cannot carry (a double quote, or a character outside GBK).
    // keepPrevious: the file as it was is copied to backupPath() first, and
    // nothing is written when that fails.
    struct SaveResult
    {
        bool ok = false;
        int badRecord = -1; // counted from 0
        QString error;
    };
    static SaveResult save(const QString &path, const QList<Person> &people, bool keepPrevious = false);
    static QString recordLine(const Person &person);
    static std::optional<Person> parseLine(const QString &line);

    // Cut to width when longer, blanks on the right when shorter.
    static QString fixedWidth(const QString &value, int width);

private:
    Sex m_sex;
    QList<Person> m_entries;
    bool m_keepPrevious = false;
};

} // namespace revo
