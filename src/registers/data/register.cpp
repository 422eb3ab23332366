// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/data/register.h"

#include "model/calendar.h"
#include "storage/records.h"

#include <QDir>
#include <QFileInfo>

namespace revo {

QDate Person::birthDate() const
{
    // The result decides Person::valid in both parseLine and recordOf, so a record whose fields
    // name no real day is still kept, only flagged.
    return dateFromFields(year, month, day);
}

QString selectionRefusal(const QString &name, const Person &person, const QDate &chartDate)
{
    const QDate birth = person.birthDate();
    // The validity flag and the parsed date are checked before the chart date, so an empty return
    // means every check passed.
    if (!person.valid || !birth.isValid())
        return name + QStringLiteral("的生日不是有效的日期，请在会员资料中改正");
    // An invalid chart date skips this check; otherwise a negative DayCount from the birth to the
    // chart date is refused.
    if (chartDate.isValid() && DayCount(birth, chartDate) < 0)
        return name + QStringLiteral("好像还没有出生。生日不能在当前日期之后");
    return {};
}

Register::Register(Sex sex) : m_sex(sex)
{
    // Two blank entries give count() == 1 and an empty people(): positions 0 and 1 are only the
    // sentinels around an empty record range.
    m_entries = {Person{}, Person{}};
}

QString Register::fileName(Sex sex)
{
    return sex == Sex::Man ? QStringLiteral("Pupilm.txt") : QStringLiteral("Pupilw.txt");
}

QString Register::fileName() const
{
    return fileName(m_sex);
}

Person Register::defaultPerson(Sex sex)
{
    if (sex == Sex::Man)
        return {QStringLiteral("小明"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")};
    return {QStringLiteral("小红"), QStringLiteral("1979"), QStringLiteral("06"), QStringLiteral("06")};
}

const Person &Register::at(int position) const
{
    // Position 0 and the trailing sentinel also land here. Callers get a reference to this shared
    // static blank, with valid false and blanks of the stored widths.
    static const Person empty{QString(), QStringLiteral("    "), QStringLiteral("  "), QStringLiteral("  "), false};
    if (position <= 0 || position >= count())
        return empty;
    return m_entries.at(position);
}

QList<Person> Register::people() const
{
    // Example: entries [blank, A, B, blank] give count() 3, and mid(1, 2) returns A and B without
    // either sentinel.
    return m_entries.mid(1, count() - 1);
}

int Register::find(const QString &name) const
{
    // The walk starts at 0, whose at() is the blank entry, so an empty name matches position 0; a
    // miss returns count(), the trailing sentinel's position.
    for (int i = 0; i < count(); ++i) {
        if (at(i).name == name)
            return i;
    }
    return count();
}

QString Register::fixedWidth(const QString &value, int width)
{
    // Example: fixedWidth("19790", 4) gives "1979", and fixedWidth("5", 2) gives "5 ".
    if (value.size() >= width)
        return value.left(width);
    return value + QString(width - value.size(), u' ');
}

std::optional<Person> Register::parseLine(const QString &line)
{
    // Anything beyond the four fields would be gone after the next save.
    bool dropped = false;
    const QStringList f = parseRecord(line, &dropped);
    // A line with any other field count, or one whose parse dropped text, is refused, and load
    // then reports it as unreadable.
    if (f.size() != 4 || dropped)
        return std::nullopt;
    Person p;
    p.name = f.at(0);
    // Widths are fixed before the date check, so an over-long field is cut rather than refused.
    p.year = fixedWidth(f.at(1), 4);
    p.month = fixedWidth(f.at(2), 2);
    p.day = fixedWidth(f.at(3), 2);
    // An impossible date still loads, marked invalid, so the editor can show it for correction.
    p.valid = p.birthDate().isValid();
    return p;
}

QString Register::recordLine(const Person &p)
{
    // The date fields are padded again here, so a Person built without fixedWidth is still written
    // with fixed-width fields.
    return quoted(p.name) + u',' + quoted(fixedWidth(p.year, 4)) + u',' + quoted(fixedWidth(p.month, 2)) + u',' +
        quoted(fixedWidth(p.day, 2));
}

void Register::setPeople(const QList<Person> &people)
{
    // Rebuilds the sentinel layout (blank, records in order, blank), so count() becomes
    // people.size() + 1.
    m_entries.clear();
    m_entries.append(Person{});
    m_entries.append(people);
    m_entries.append(Person{});
}

namespace {} // namespace

// "第2、5行", the first ten of a long list and the total.
QString lineNumbers(const QList<int> &lines)
{
    // Example: lines {2, 5} give "第2、5行"; twelve lines list the first ten and end with the total
    // 12.
    constexpr int Shown = 10;
    QStringList numbers;
    for (int i = 0; i < lines.size() && i < Shown; ++i)
        numbers << QString::number(lines.at(i));
    if (lines.size() <= Shown)
        return QStringLiteral("第%1行").arg(numbers.join(u'、'));
    return QStringLiteral("第%1等共%2行").arg(numbers.join(u'、')).arg(lines.size());
}

namespace {

QString loadNotice(const QString &path, const Register::LoadResult &r, const Person &fallback)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString backup =
        QStringLiteral("在编辑窗口中保存时，原文件会先另存为 %1。").arg(QFileInfo(backupPath(path)).fileName());
    // Cases are tested from the most serious down. The last branch returns the plain error, which
    // is empty after a clean load.
    if (!r.ok && r.defaultInMemory)
        return r.error + QStringLiteral("，现在暂用默认的“%1”。").arg(fallback.name);
    // Here r.ok is true, which in load means a file with content but no readable record.
    if (r.defaultInMemory)
        return QStringLiteral("文件 %1 中没有能读出的记录（%2无法读取），它将保持原样，现在暂用默认的“%3”。")
                   .arg(file, lineNumbers(r.unreadableLines), fallback.name) +
            backup;
    if (!r.unreadableLines.isEmpty())
        return QStringLiteral("文件 %1 的%2无法读取，已略过这些行。").arg(file, lineNumbers(r.unreadableLines)) +
            backup;
    return r.error;
}

} // namespace

Register::LoadResult Register::load(const QString &folder, bool readOnly)
{
    LoadResult result;
    const QString path = QDir(folder).filePath(fileName());
    const Person fallback = defaultPerson(m_sex);
    QList<Person> people;
    bool content = false;
    // When existsExactCase is false, nothing is read, so the file counts as missing and, unless
    // readOnly, gets the default record written.
    if (existsExactCase(folder, fileName())) {
        const ReadResult read = readTextLines(path);
        // This path returns before setPeople, so records from an earlier load stay in memory.
        if (!read.ok) {
            // Keep whatever was loaded before; with nothing yet, chart the default person.
            result.ok = false;
            result.error = read.error;
            // Set so that the next save first backs up the file that could not be read.
            m_keepPrevious = true;
            // Only a register holding just its sentinels gets the default person, and only in
            // memory; nothing is written.
            if (count() <= 1 && !readOnly) {
                setPeople({fallback});
                result.defaultInMemory = true;
            }
            result.notice = loadNotice(path, result, fallback);
            return result;
        }
        for (int i = 0; i < read.lines.size(); ++i) {
            const QString &line = read.lines.at(i);
            // Blank lines are neither records nor unreadable, but they still count toward the line
            // numbers reported.
            if (line.trimmed().isEmpty())
                continue;
            content = true;
            // Bytes without a reading would be lost by the next save.
            const auto p = line.contains(QChar::ReplacementCharacter) ? std::nullopt : parseLine(line);
            if (p)
                people.append(*p);
            else
                result.unreadableLines.append(i + 1);
        }
    }
    // At most one branch applies, and only when no record was read: readOnly substitutes nothing,
    // content without records keeps the default in memory so the file is not overwritten, and a
    // missing or blank file has the default written at once.
    if (readOnly) {
        // Nobody stands in for a missing record: a name not in the file is not found.
    } else if (people.isEmpty() && content) {
        people = {fallback};
        result.defaultInMemory = true;
    } else if (people.isEmpty()) {
        // A missing or empty file gets the default record.
        people = {fallback};
        result.created = true;
        // No backup is requested, so a blank file is overwritten directly.
        const SaveResult saved = save(path, people);
        // A failed write still leaves the default person in memory while the result reports the
        // error.
        if (!saved.ok) {
            result.ok = false;
            result.error = saved.error;
        }
    }
    // Recomputed after each successful read, so a clean load clears a flag left by an earlier
    // failed read.
    m_keepPrevious = !result.unreadableLines.isEmpty();
    result.notice = loadNotice(path, result, fallback);
    // In readOnly mode with no records, this leaves only the sentinels, so find() on any real name
    // returns count().
    setPeople(people);
    return result;
}

Register::SaveResult Register::save(const QString &path, const QList<Person> &people, bool keepPrevious)
{
    SaveResult result;
    QStringList lines;
    // Every record is checked before anything touches the disk, so one bad record leaves the file
    // as it was.
    for (int i = 0; i < people.size(); ++i) {
        const Person &p = people.at(i);
        const QString fields = p.name + p.year + p.month + p.day;
        // A line break would split the record in two.
        const bool oneLine = !fields.contains(u'\r') && !fields.contains(u'\n');
        if (!quotable(fields) || !oneLine || !encodeGbk(fields)) {
            // badRecord is zero-based, so the editor can select the matching grid row directly.
            result.badRecord = i;
            result.error =
                QStringLiteral("第%1个人 %2 的姓名或日期含有不能保存的字符（如双引号）").arg(i + 1).arg(p.name);
            return result;
        }
        lines << recordLine(p);
    }
    // A failed backup returns with ok still false, so nothing is written.
    if (keepPrevious && QFileInfo::exists(path)) {
        const WriteResult kept = keepBackup(path);
        if (!kept.ok) {
            result.error = kept.error;
            return result;
        }
    }
    const WriteResult w = writeTextLines(path, lines);
    result.ok = w.ok;
    result.error = w.error;
    return result;
}

} // namespace revo
