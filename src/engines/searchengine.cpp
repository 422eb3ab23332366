// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/searchengine.h"

#include "model/calendar.h"
#include "storage/textfile.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace revo {

namespace {

// Cycle bits: intellectual, emotional, physical.
constexpr int Z = 1, Q = 2, T = 4;

int maskOf(const std::array<bool, 3> &cycles)
{
    return (cycles[0] ? Z : 0) | (cycles[1] ? Q : 0) | (cycles[2] ? T : 0);
}

struct Combination
{
    const char *label;
    int mask;
};

// The order in which the one-person combinations are tried.
constexpr Combination OnePerson[] = {{"Z1+Q1", Z | Q}, {"Z1+T1", Z | T}, {"Q1+T1", Q | T},       {"Z1", Z},
                                     {"Q1", Q},        {"T1", T},        {"Z1+Q1+T1", Z | Q | T}};
constexpr Combination ManParts[] = {{"Z1+Q1+T1", Z | Q | T}, {"T1", T},        {"Q1", Q},       {"Z1", Z},
                                    {"Q1+T1", Q | T},        {"Z1+T1", Z | T}, {"Z1+Q1", Z | Q}};
// Her combinations in the one order used both beside his and alone.
constexpr Combination WomanParts[] = {{"Z2+Q2", Z | Q}, {"Z2+T2", Z | T}, {"Q2+T2", Q | T},       {"Z2", Z},
                                      {"Q2", Q},        {"T2", T},        {"Z2+Q2+T2", Z | Q | T}};

// Where on the circle sin r >= c, for r in [0, 2 pi): [a, pi - a], wrapping past 0 when a < 0.
struct Arc
{
    explicit Arc(double c) : a(std::asin(std::clamp(c, -1.0, 1.0))), empty(c > 1.0), full(c < -1.0) {}
    bool holds(double r) const
    {
        if (empty || full)
            return full;
        return a >= 0 ? r >= a && r <= Pi - a : r <= Pi - a || r >= 2 * Pi + a;
    }
    static constexpr double Pi = 3.141592653589793;
    double a;
    bool empty, full;
};

// Whether the single-precision sine of an angle lies at or above a bound, told from the
// angle alone where the sine is more than Margin away from the bound: no rounding of the
// sine to single precision can then carry it across. Closer, nothing is told.
class BoundTest
{
public:
    explicit BoundTest(float bound) : m_above(double(bound) + Margin), m_below(double(bound) - Margin) {}
    // true: sin >= bound certainly; false: sin < bound certainly.
    std::optional<bool> atOrAbove(double r) const
    {
        if (m_above.holds(r))
            return true;
        if (!m_below.holds(r))
            return false;
        return std::nullopt;
    }

private:
    static constexpr double Margin = 1e-6; // far above a float's rounding near any bound
    Arc m_above, m_below;
};

// The angle brought into [0, 2 pi) with 2 pi in two parts, the first with 30 bits after
// the point, so k times it is exact for every k the searches reach (angles below a
// million): the result is true to about 1e-15.
double reducedAngle(double theta)
{
    constexpr double TwoPiHigh = 0x1.921fb544p+2, TwoPiLow = 2.430840202602477e-10;
    constexpr double TwoPi = TwoPiHigh + TwoPiLow;
    const double k = std::floor(theta * (1.0 / TwoPi));
    double r = (theta - k * TwoPiHigh) - k * TwoPiLow;
    if (r < 0)
        r += TwoPi;
    else if (r >= TwoPi)
        r -= TwoPi;
    return r;
}

// One person's state on the current day.
struct Reading
{
    Reading(const std::array<float, 3> &phases, const CycleBand &band)
        : x(phases), lower(band.lowerValue()), upper(band.upperValue()), lowerTest(lower), upperTest(upper)
    {}

    std::array<float, 3> x{};
    float lower, upper; // the band's bounds, rounded once for the whole loop
    BoundTest lowerTest, upperTest;

    // searchValue(d, x, w) in the band. Most days are decided by the angle alone, which
    // spares the sine (the searches' main cost); a day near a bound takes the sine itself.
    bool in(int cycle, float d) const
    {
        const double w = angularSteps()[cycle];
        const double r = reducedAngle(static_cast<double>(d + x[cycle]) * w);
        const std::optional<bool> aboveLower = lowerTest.atOrAbove(r);
        if (aboveLower && !*aboveLower)
            return false;
        const std::optional<bool> aboveUpper = upperTest.atOrAbove(r);
        if (aboveLower && aboveUpper)
            return !*aboveUpper;
        const float v = searchValue(d, x[cycle], w);
        return v >= lower && v <= upper;
    }
    bool allIn(int mask, float d) const
    {
        for (int k = 0; k < 3; ++k) {
            if ((mask & (1 << k)) && !in(k, d))
                return false;
        }
        return true;
    }
    int countIn(float d) const { return int(in(0, d)) + int(in(1, d)) + int(in(2, d)); }
    // countIn(d) >= n, computing no more cycles than the answer needs.
    bool atLeastIn(int n, float d) const
    {
        int found = 0;
        for (int k = 0; k < 3 && found < n && found + (3 - k) >= n; ++k)
            found += int(in(k, d));
        return found >= n;
    }
};

// The day loop: d is the search's one offset, shared by every loop of a search.
template<typename Accept>
void dayLoop(float &d, int total, std::vector<int> &offsets, Accept accept)
{
    while (static_cast<float>(total) > d) {
        if (accept(d))
            offsets.push_back(static_cast<int>(d));
        d += 1.0f;
    }
}

} // namespace

int scaleFieldNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? static_cast<int>(std::nearbyint(v)) : 0;
}

std::array<float, 3> startPhases(const QDate &birth, const QDate &start)
{
    const int since = DayCount(birth, start);
    std::array<float, 3> x{};
    for (size_t k = 0; k < AllCycles.size(); ++k)
        x[k] = static_cast<float>(since % period(AllCycles[k]));
    return x;
}

SearchResult runDaySearch(const DaySearch &s)
{
    SearchResult r;
    r.matchLabel = noMatchLabel();
    const int total = DayCount(s.start, s.end);
    const Reading p{startPhases(s.birth, s.start), CycleBand{double(s.lowerN), double(s.upperN)}};
    const int ticked = maskOf(s.cycles);
    float d = 0.0f;
    for (const Combination &c : OnePerson) {
        if (c.mask != ticked)
            continue;
        dayLoop(d, total, r.offsets, [&](float day) { return p.allIn(c.mask, day); });
        r.matchLabel = QString::fromLatin1(c.label);
    }
    if (ticked == 0 && s.modeB)
        dayLoop(d, total, r.offsets, [&](float day) { return p.atLeastIn(s.atLeast, day); });
    return r;
}

namespace {

std::optional<QString> rangeError(const QDate &start, const QDate &end, YearRange years)
{
    if (!start.isValid())
        return QStringLiteral("起始日期不对");
    if (!end.isValid())
        return QStringLiteral("终止日期不对");
    if (!years.contains(start.year()) || !years.contains(end.year()))
        return QStringLiteral("查询日期要在%1年和%2年之间").arg(years.first).arg(years.last);
    return std::nullopt;
}

bool bandFits(int lowerN, int upperN)
{
    return lowerN >= 0 && upperN <= 10 && lowerN <= upperN;
}

const QString BandError = QStringLiteral("状态范围要在0和10之间");

} // namespace

Checked<DaySearch> checkDaySearch(const DaySearch &s)
{
    if (!s.birth.isValid())
        return QStringLiteral("出生日期不对");
    if (auto error = rangeError(s.start, s.end, DaySearchYears))
        return *error;
    if (s.atLeast < 1 || s.atLeast > 2)
        return QStringLiteral("项数要在1和2之间");
    if (!bandFits(s.lowerN, s.upperN))
        return BandError;
    return s;
}

Checked<CoupleSearch> checkCoupleSearch(CoupleSearch s)
{
    const bool manTicked = maskOf(s.man.cycles) != 0;
    const bool womanTicked = maskOf(s.woman.cycles) != 0;
    const bool byMode = !manTicked && !womanTicked && (s.modeB || s.modeC);
    if (((manTicked || byMode) && !s.man.birth.isValid()) || ((womanTicked || byMode) && !s.woman.birth.isValid()))
        return QStringLiteral("出生日期不对");
    if (auto error = rangeError(s.start, s.end, CoupleYears))
        return *error;
    if (s.togetherAtLeast < 3 || s.togetherAtLeast > 5)
        return QStringLiteral("两人共有的项数要在3和5之间");
    if (s.eachAtLeast < 1 || s.eachAtLeast > 2)
        return QStringLiteral("两人各有的项数要在1和2之间");
    if (!bandFits(s.man.lowerN, s.man.upperN) || !bandFits(s.woman.lowerN, s.woman.upperN))
        return BandError;
    if (!s.man.birth.isValid())
        s.man.birth = s.start;
    if (!s.woman.birth.isValid())
        s.woman.birth = s.start;
    return s;
}

CycleBand coupleBand(int lowerN, int upperN)

{
    // A quarter step is 0.05 in value: the same bound in single precision as
    // the value widened by 0.05 was, for every whole number.
    CycleBand b{double(lowerN), double(upperN)};
    if (lowerN > 0 && lowerN == upperN)
        b.lowerN -= 0.25;
    return b;
}

SearchResult runCoupleSearch(const CoupleSearch &s)
{
    SearchResult r;
    r.matchLabel = noMatchLabel();
    const int total = DayCount(s.start, s.end);
    const Reading man{startPhases(s.man.birth, s.start), coupleBand(s.man.lowerN, s.man.upperN)};
    const Reading woman{startPhases(s.woman.birth, s.start), coupleBand(s.woman.lowerN, s.woman.upperN)};
    const int manMask = maskOf(s.man.cycles);
    const int womanMask = maskOf(s.woman.cycles);
    float d = 0.0f;
    auto run = [&](const QString &label, auto accept) {
        const std::size_t before = r.offsets.size();
        dayLoop(d, total, r.offsets, accept);
        if (r.offsets.size() > before)
            r.matchLabel = label;
    };

    for (const Combination &m : ManParts) {
        for (const Combination &w : WomanParts) {
            if (m.mask != manMask || w.mask != womanMask)
                continue;
            const QString label = QString::fromLatin1(m.label) + QStringLiteral(" + ") + QString::fromLatin1(w.label);
            if (label == allSixLabel())
                r.matchLabel = label;
            run(label, [&](float day) { return man.allIn(m.mask, day) && woman.allIn(w.mask, day); });
        }
    }
    for (const Combination &m : OnePerson) {
        if (m.mask == manMask)
            run(QString::fromLatin1(m.label), [&](float day) { return man.allIn(m.mask, day); });
    }
    for (const Combination &w : WomanParts) {
        if (w.mask == womanMask)
            run(QString::fromLatin1(w.label), [&](float day) { return woman.allIn(w.mask, day); });
    }
    if (manMask == 0 && womanMask == 0) {
        if (s.modeC) {
            const int n = s.eachAtLeast;
            run(QStringLiteral("%1+%1").arg(n),
                [&](float day) { return man.countIn(day) >= n && woman.countIn(day) >= n; });
        } else if (s.modeB) {
            const int n = s.togetherAtLeast;
            run(QStringLiteral("+=%1").arg(n), [&](float day) {
                const int his = man.countIn(day);
                const int hers = woman.countIn(day);
                return his + hers >= n && his >= 1 && hers >= 1;
            });
        }
    }
    return r;
}

QString coupleVerdict(qint64 days)
{
    if (days >= 400)
        return QStringLiteral("可以演义出惊天动地的爱情故事！！！");
    if (days >= 200)
        return QStringLiteral("立刻结婚，婚后甜蜜，相互比较依赖，有小打小闹！！");
    if (days >= 50)
        return QStringLiteral("结婚吧，婚后双方比较独立！");
    return QStringLiteral("携手走过有缘分的岁月，做个好朋友！");
}

QString noMatchLabel()
{
    return QStringLiteral("no checked");
}

QString allSixLabel()
{
    return QStringLiteral("Z1+Q1+T1 + Z2+Q2+T2");
}

void appendResultLine(QString &text, qint64 number, const QDate &date)
{
    const qsizetype start = text.size();
    appendNumber(text, number);
    if (const qsizetype digits = text.size() - start; digits < 5)
        text.insert(start, QString(5 - digits, u' '));
    text += u'、';
    appendLongChineseDate(text, date);
}

namespace {

// Year, month and day of a Julian day in the proleptic Gregorian calendar (QDate's),
// by integer arithmetic alone: QDate's own conversion took a tenth of a long list's time.
// Days before year 1 are left to QDate, which has no year 0.
void civilDate(qint64 julianDay, int &year, int &month, int &day)
{
    constexpr qint64 MarchFirstOfYear0 = 1721120; // Julian day of 0000-03-01
    const qint64 z = julianDay - MarchFirstOfYear0;
    if (z < 366) {
        QDate::fromJulianDay(julianDay).getDate(&year, &month, &day);
        return;
    }
    const qint64 era = z / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 marchMonth = (5 * dayOfYear + 2) / 153; // 0 is March
    day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// A mark of the lines (、年月日, the line's end) in the bytes of their encoding, found once.
struct Mark
{
    explicit Mark(const QByteArray &encoded) : size(std::min<size_t>(static_cast<size_t>(encoded.size()), 4))
    {
        std::memcpy(bytes, encoded.constData(), size);
    }
    char bytes[4]{};
    size_t size;
};

char *putMark(char *out, const Mark &mark)
{
    std::memcpy(out, mark.bytes, sizeof mark.bytes); // fixed sizes: no call to a copy routine
    return out + mark.size;
}

char *putNumber(char *out, qint64 number)
{
    return std::to_chars(out, out + 20, number).ptr;
}

// The lines of one list in order, each written from the one before: the number counts up
// in its digits and the date steps on from the last, so most lines need no division.
class ResultLineWriter
{
public:
    explicit ResultLineWriter(LineBytes form)
        : m_comma(mark(form, u"、")), m_year(mark(form, u"年")), m_month(mark(form, u"月")), m_day(mark(form, u"日")),
          m_end(QByteArray(form == LineBytes::GbkCrLf ? "\r\n" : "\n"))
    {}
    // resultLine(number, date) and the line's end in the bytes of the form, written
    // straight into out; numbers and Julian days must rise from line to line.
    static constexpr size_t MaxLineBytes = 64;
    char *put(char *out, qint64 number, qint64 julianDay)
    {
        putNumberColumn(number);
        std::memcpy(out, m_number, sizeof m_number); // fixed sizes: no call to a copy routine
        out += m_numberWidth;
        stepTo(julianDay);
        std::memcpy(out, m_monthText, sizeof m_monthText);
        out += m_monthBytes;
        if (m_dayNumber >= 10)
            *out++ = char('0' + m_dayNumber / 10);
        *out++ = char('0' + m_dayNumber % 10);
        out = putMark(out, m_day);
        return putMark(out, m_end);
    }

private:
    static Mark mark(LineBytes form, const char16_t *character)
    {
        const QString text = QString::fromUtf16(character);
        return Mark(form == LineBytes::GbkCrLf ? encodeGbk(text).value_or(QByteArray()) : text.toUtf8());
    }

    // The number right-aligned in five places, at the start of m_number.
    void putNumberColumn(qint64 number)
    {
        char &last = m_number[m_numberWidth > 0 ? m_numberWidth - 1 : 0];
        if (number == m_lastNumber + 1 && m_lastNumber > 0 && last != '9') {
            ++last;
        } else {
            char digits[24];
            const size_t width = static_cast<size_t>(putNumber(digits, number) - digits);
            const size_t pad = width < 5 ? 5 - width : 0;
            std::memset(m_number, ' ', pad);
            std::memcpy(m_number + pad, digits, width);
            m_numberWidth = pad + width;
        }
        m_lastNumber = number;
    }

    void stepTo(qint64 julianDay)
    {
        const qint64 ahead = julianDay - m_julianDay;
        if (ahead >= 0 && ahead <= 62 && m_yearNumber > 0) {
            m_dayNumber += static_cast<int>(ahead);
            bool newMonth = false;
            for (int length; m_dayNumber > (length = monthLength(m_yearNumber, m_monthNumber));) {
                m_dayNumber -= length;
                newMonth = true;
                if (++m_monthNumber > 12) {
                    m_monthNumber = 1;
                    ++m_yearNumber;
                }
            }
            if (newMonth)
                putMonth();
        } else {
            civilDate(julianDay, m_yearNumber, m_monthNumber, m_dayNumber);
            putMonth();
        }
        m_julianDay = julianDay;
    }
    static int monthLength(int year, int month)
    {
        static constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        return month == 2 && leap ? 29 : Lengths[month - 1];
    }
    // "、Y年M月", the part of a line that stays through a month.
    void putMonth()
    {
        char *out = putMark(m_monthText, m_comma);
        out = putNumber(out, m_yearNumber);
        out = putMark(out, m_year);
        out = putNumber(out, m_monthNumber);
        out = putMark(out, m_month);
        m_monthBytes = static_cast<size_t>(out - m_monthText);
    }

    Mark m_comma, m_year, m_month, m_day, m_end;
    char m_number[24]{};
    size_t m_numberWidth = 0;
    qint64 m_lastNumber = 0;
    qint64 m_julianDay = 0;
    int m_yearNumber = 0, m_monthNumber = 0, m_dayNumber = 0;
    char m_monthText[40]{};
    size_t m_monthBytes = 0;
};

} // namespace

// Several hundred thousand lines in the widest searches: written as bytes by hand, without
// a QString or a conversion per line.
bool resultLineSlices(const QDate &start, const std::vector<int> &offsets,
                      const std::function<bool(const QByteArray &)> &take, LineBytes form)
{
    constexpr size_t Slice = 8192;
    QByteArray slice;
    ResultLineWriter writer(form);
    const qint64 first = start.toJulianDay();
    for (size_t i = 0; i < offsets.size(); i += Slice) {
        const size_t lines = std::min(Slice, offsets.size() - i);
        slice.resize(static_cast<qsizetype>(lines * ResultLineWriter::MaxLineBytes));
        char *const begin = slice.data();
        char *out = begin;
        for (size_t k = i; k < i + lines; ++k)
            out = writer.put(out, static_cast<qint64>(k) + 1, first + offsets[k]);
        slice.truncate(out - begin);
        if (!take(slice))
            return false;
    }
    return true;
}

QString resultLine(qint64 number, const QDate &date)
{
    QString line;
    line.reserve(17);
    appendResultLine(line, number, date);
    return line;
}

QDate dateOfResultLine(const QString &line)
{
    const qsizetype mark = line.indexOf(u'、');
    return mark < 0 ? QDate() : parseLongChineseDate(line.mid(mark + 1));
}

QDate parseLongChineseDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    return dateFromFields(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace revo
