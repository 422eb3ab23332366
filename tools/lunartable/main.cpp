// SPDX-License-Identifier: GPL-3.0-or-later
// Expands the per-year lunar data into the day-by-day table the converter
// scans: "yyyy-MM-dd  yyyy-MM-dd" (solar, lunar) per solar day, CRLF.
// Usage: lunartable <lunaryears.txt> <Calendar.bin>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Prints the message and returns exit status 1, so callers can write "return fail(...)".
int fail(const QString &text)
{
    std::fprintf(stderr, "lunartable: %s\n", qPrintable(text));
    return 1;
}

// Pads to at least two digits, so 7 becomes "07"; it never truncates, so 123 stays "123".
QByteArray twoDigits(int n)
{
    return QByteArray::number(n).rightJustified(2, '0');
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return fail(QStringLiteral("usage: lunartable <lunaryears.txt> <Calendar.bin>"));
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(in.fileName()));

    QByteArray out;
    // Invalid until the first year is read; it is only compared once previousYear is nonzero.
    QDate expectedFirst; // the day after the previous year's last day
    int previousYear = 0;
    int lineNumber = 0;
    while (!in.atEnd()) {
        ++lineNumber;
        // trimmed() also strips the line ending, including a CR before the LF.
        const QString line = QString::fromLatin1(in.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("line %1: ").arg(lineNumber);
        // SkipEmptyParts allows several spaces between fields.
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() != 4)
            return fail(where + QStringLiteral("expected four fields"));
        bool yearOk = false, leapOk = false;
        const int year = f[0].toInt(&yearOk);
        const int leap = f[2].toInt(&leapOk);
        const QDate first = QDate::fromString(f[1], QStringLiteral("yyyy-MM-dd"));
        const QString &lengths = f[3];
        if (!yearOk || !leapOk || !first.isValid() || leap < 0 || leap > 12)
            return fail(where + QStringLiteral("bad year, first day or leap month"));
        // One character per lunar month, '1' for 30 days and '0' for 29, with a thirteenth
        // character when there is a leap month.
        if (lengths.size() != (leap ? 13 : 12) || lengths.count(u'0') + lengths.count(u'1') != lengths.size())
            return fail(where + QStringLiteral("month lengths do not fit the leap month"));
        // Years must follow one another without a gap or an overlap.
        if (previousYear && (year != previousYear + 1 || first != expectedFirst))
            return fail(where + QStringLiteral("does not continue the previous year"));

        QDate day = first;
        int month = 1;
        // With leap 4, indexes 0 to 3 are months 1 to 4, index 4 repeats month 4 as the leap
        // month, and index 5 is month 5.
        for (qsizetype i = 0; i < lengths.size(); ++i) {
            const int days = lengths[i] == u'1' ? 30 : 29;
            // The lunar label uses the line's year even for days that fall in the next solar year.
            const QByteArray lunarMonth = QByteArray::number(year) + '-' + twoDigits(month) + '-';
            for (int d = 1; d <= days; ++d) {
                // Each output line is the solar date, two spaces, the lunar date, then CRLF.
                out +=
                    day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + "  " + lunarMonth + twoDigits(d) + "\r\n";
                day = day.addDays(1);
            }
            // The leap month repeats the number of the month before it.
            if (i + 1 != leap)
                ++month;
        }
        previousYear = year;
        // The day after this year's last lunar day, which the next line's first day must equal.
        expectedFirst = day;
    }
    // A file with only blank or comment lines writes nothing.
    if (!previousYear)
        return fail(QStringLiteral("no years in %1").arg(in.fileName()));

    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failure
    // leaves any existing table unchanged.
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !target.commit())
        return fail(QStringLiteral("cannot write %1").arg(target.fileName()));
    return 0;
}
