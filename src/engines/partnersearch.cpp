// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/partnersearch.h"

#include "model/calendar.h"
#include "model/cycles.h"

#include <bit>
#include <cmath>

namespace revo {

namespace {

// In step: all six cycles of the two people high.
constexpr CycleBand InStepBand = bandOf(CycleState::High);

constexpr int PeriodZ = period(CycleKind::Intellectual);
constexpr int PeriodQ = period(CycleKind::Emotional);
constexpr int PeriodT = period(CycleKind::Physical);
// Remainders of an age run -(P-1) .. P-1: 2P - 1 slots per cycle.
constexpr int phaseSlots(int period)
{
    return 2 * period - 1;
}

double factorOf(int period)
{
    return TwoPi / period;
}

bool inBand(int argument, double factor)
{
    const float v = static_cast<float>(std::sin(argument * factor));
    return InStepBand.contains(v);
}

// Membership of every argument from `first` on, count of them, bit i for first + i.
// P * (TwoPi / P) is 2 pi less about 1.07e-7, so an argument a = q * P + r has
// the sine of r's angle shifted by q times that: under 1e-4 rad in the whole
// window. Residues whose sine lies farther than 1e-3 from both bounds share one
// answer; only the others need the sine of each argument.
std::vector<std::uint64_t> bandMembership(int period, int first, int count)
{
    constexpr double Margin = 1e-3;
    const double factor = factorOf(period);
    enum Answer : std::uint8_t { Out, In, Exact };
    std::vector<Answer> byResidue(static_cast<size_t>(period));
    for (int r = 0; r < period; ++r) {
        const double v = std::sin(r * factor);
        const bool near =
            std::abs(v - InStepBand.lowerValue()) <= Margin || std::abs(v - InStepBand.upperValue()) <= Margin;
        byResidue[static_cast<size_t>(r)] = near ? Exact : (InStepBand.contains(static_cast<float>(v)) ? In : Out);
    }
    std::vector<std::uint64_t> bits(static_cast<size_t>(count + 63) / 64 + 1, 0);
    int r = ((first % period) + period) % period;
    for (int i = 0; i < count; ++i) {
        const Answer answer = byResidue[static_cast<size_t>(r)];
        if (answer == In || (answer == Exact && inBand(first + i, factor)))
            bits[static_cast<size_t>(i) / 64] |= std::uint64_t(1) << (i % 64);
        if (++r == period)
            r = 0;
    }
    return bits;
}

// Digits only (after trimming); pasted signs or letters make the field wrong.
bool fieldNumber(const QString &text, int *value)
{
    const QString t = text.trimmed();
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    *value = t.toInt(&ok);
    return ok;
}

} // namespace

QString wishCaption(PartnerWish wish)
{
    switch (wish) {
    case PartnerWish::Passionate:
        return QStringLiteral("轰轰烈烈，死去活来");
    case PartnerWish::Sweet:
        return QStringLiteral("甜甜蜜蜜，吵吵闹闹");
    case PartnerWish::Calm:
        break;
    }
    return QStringLiteral("平平淡淡过日子");
}

bool wishAccepts(PartnerWish wish, int inStepDays)
{
    switch (wish) {
    case PartnerWish::Passionate:
        return inStepDays >= 400;
    case PartnerWish::Sweet:
        return inStepDays >= 200 && inStepDays <= 399;
    case PartnerWish::Calm:
        break;
    }
    return inStepDays >= 50 && inStepDays <= 199;
}

QDate partnerReferenceDate()
{
    return QDate(9000, 12, 31);
}

namespace {

[[gnu::always_inline]] inline int countSparse(const InStepCounter::SparseWords &sparse, int phaseSlot,
                                              const std::uint64_t *b, const std::uint64_t *c)
{
    int total = 0;
    const std::uint32_t end = sparse.start[static_cast<size_t>(phaseSlot) + 1];
    for (std::uint32_t k = sparse.start[static_cast<size_t>(phaseSlot)]; k < end; ++k) {
        const std::uint32_t w = sparse.index[k];
        total += std::popcount(sparse.bits[k] & b[w] & c[w]);
    }
    return total;
}

int countPortable(const InStepCounter::SparseWords &sparse, int slot, const std::uint64_t *b, const std::uint64_t *c)
{
    return countSparse(sparse, slot, b, c);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The population count instruction is not in the baseline instruction set;
// every x86-64 processor of the last fifteen years has it.
__attribute__((target("popcnt"))) int countPopcnt(const InStepCounter::SparseWords &sparse, int slot,
                                                  const std::uint64_t *b, const std::uint64_t *c)
{
    return countSparse(sparse, slot, b, c);
}
#endif

InStepCounter::WordCounter fastestWordCounter()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("popcnt"))
        return countPopcnt;
#endif
    return countPortable;
}

} // namespace

InStepCounter::InStepCounter(int userAge) : m_countWords(fastestWordCounter())
{
    constexpr int Bits = PartnerWindowDays;
    constexpr std::uint64_t LastWordMask = (Bits % 64) ? (std::uint64_t(1) << (Bits % 64)) - 1 : ~std::uint64_t(0);
    for (size_t k = 0; k < AllCycles.size(); ++k) {
        Cycle &cycle = m_cycles[k];
        const int p = period(AllCycles[k]);
        // Membership of every argument -(P-1) .. W-1 + P-1, bit i for argument i - (P-1).
        const std::vector<std::uint64_t> all = bandMembership(p, -(p - 1), Bits + 2 * (p - 1));
        // The window seen from each phase is a shifted copy of that set.
        const int phases = phaseSlots(p);
        cycle.period = p;
        cycle.shifted.assign(static_cast<size_t>(phases) * Words, 0);
        for (int o = 0; o < phases; ++o) {
            std::uint64_t *out = cycle.shifted.data() + static_cast<size_t>(o) * Words;
            const int word = o / 64, bit = o % 64;
            for (int w = 0; w < Words; ++w) {
                const std::uint64_t lo = all[static_cast<size_t>(word + w)] >> bit;
                const std::uint64_t hi = bit ? all[static_cast<size_t>(word + w + 1)] << (64 - bit) : 0;
                out[w] = lo | hi;
            }
            out[Words - 1] &= LastWordMask;
        }
    }
    std::vector<std::uint64_t> user(Words);
    const std::uint64_t *a = m_cycles[0].forPhase(userAge % PeriodZ);
    const std::uint64_t *b = m_cycles[1].forPhase(userAge % PeriodQ);
    const std::uint64_t *c = m_cycles[2].forPhase(userAge % PeriodT);
    for (int w = 0; w < Words; ++w)
        user[static_cast<size_t>(w)] = a[w] & b[w] & c[w];
    // Most words are empty once the user's days meet a candidate's intellectual days.
    SparseWords &sparse = m_userIntellectual;
    for (int phase = -(PeriodZ - 1); phase <= PeriodZ - 1; ++phase) {
        sparse.start.push_back(static_cast<std::uint32_t>(sparse.index.size()));
        const std::uint64_t *z = m_cycles[0].forPhase(phase);
        for (int w = 0; w < Words; ++w) {
            if (const std::uint64_t both = user[static_cast<size_t>(w)] & z[w]) {
                sparse.index.push_back(static_cast<std::uint32_t>(w));
                sparse.bits.push_back(both);
            }
        }
    }
    sparse.start.push_back(static_cast<std::uint32_t>(sparse.index.size()));
    m_cache.assign(static_cast<size_t>(phaseSlots(PeriodZ) * phaseSlots(PeriodQ) * phaseSlots(PeriodT)), -1);
}

int InStepCounter::count(int candidateAge)
{
    const int z = candidateAge % PeriodZ, q = candidateAge % PeriodQ, t = candidateAge % PeriodT;
    const int slotZ = z + PeriodZ - 1, slotQ = q + PeriodQ - 1, slotT = t + PeriodT - 1;
    std::int16_t &cached =
        m_cache[static_cast<size_t>((slotZ * phaseSlots(PeriodQ) + slotQ) * phaseSlots(PeriodT) + slotT)];
    if (cached < 0)
        cached = static_cast<std::int16_t>(
            m_countWords(m_userIntellectual, slotZ, m_cycles[1].forPhase(q), m_cycles[2].forPhase(t)));
    return cached;
}

Checked<PartnerDates> checkPartnerFields(const PartnerFields &fields)
{
    std::array<int, 3> years{}, months{}, days{};
    // A pasted non-digit counts as the field's fault, under the rule for that field;
    // so does a longer year, which only typed input (not the window's field) can give.
    for (size_t i = 0; i < 3; ++i) {
        const QString y = fields.year[i].trimmed();
        if (y.size() != 4 || !fieldNumber(y, &years[i]))
            return QStringLiteral("年份要求4位数字");
    }
    for (size_t i = 0; i < 3; ++i) {
        if (fields.month[i].trimmed().isEmpty())
            return QStringLiteral("月份不能为空");
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!fieldNumber(fields.month[i], &months[i]) || months[i] < 1 || months[i] > 12)
            return QStringLiteral("月分要在1和12之间");
    }
    for (size_t i = 0; i < 3; ++i) {
        if (fields.day[i].trimmed().isEmpty())
            return QStringLiteral("日期不能为空");
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!fieldNumber(fields.day[i], &days[i]) || days[i] < 1)
            return QStringLiteral("日期必须大于1");
    }
    static const std::array<QString, 3> wrongDate = {QStringLiteral("您的生日不对"),
                                                     QStringLiteral("对方生日的起始日期不对"),
                                                     QStringLiteral("对方生日的终止日期不对")};
    std::array<QDate, 3> dates;
    for (size_t i = 0; i < 3; ++i) {
        // The calendar knows no year 0.
        dates[i] = dateFromFields(years[i], months[i], days[i]);
        if (days[i] > DaysInMonth(years[i], months[i]) || !dates[i].isValid())
            return wrongDate[i];
    }
    if (dates[2] < dates[1])
        return QStringLiteral("对方生日的终止日期早于起始日期");
    return PartnerDates{dates[0], dates[1], dates[2]};
}

PartnerSearch::PartnerSearch(const PartnerDates &dates, PartnerWish wish)
    : m_engine(DayCount(dates.user, partnerReferenceDate())), m_wish(wish), m_candidateDay(dates.first.toJulianDay()),
      m_referenceDay(partnerReferenceDate().toJulianDay()), m_lastIndex(DayCount(dates.first, dates.last))
{}

bool PartnerSearch::step()
{
    m_lastCount = m_engine.count(static_cast<int>(m_referenceDay - m_candidateDay));
    ++m_candidateDay;
    ++m_counter;
    return wishAccepts(m_wish, m_lastCount);
}

QString PartnerSearch::progressText() const
{
    return QString::number(m_counter) + u'/' + QString::number(total());
}

std::vector<QDate> runPartnerSearch(const PartnerDates &dates, PartnerWish wish)
{
    std::vector<QDate> accepted;
    PartnerSearch search(dates, wish);
    while (!search.finished()) {
        if (search.step())
            accepted.push_back(search.lastCandidate());
    }
    return accepted;
}

QStringList partnerExportLayout(const PartnerExport &e, const QStringList &results, const ResultFooter &footer)
{
    const PartnerFields &f = e.fields;
    QStringList text;
    text << QStringLiteral("希望：") << wishCaption(e.wish)
         << QStringLiteral("我的生日:") + f.year[0] + u'年' + f.month[0] + u'月' + f.day[0] + u'日'
         << QStringLiteral("对方生日：从") + f.year[1] + u'年' + f.month[1] + u'月' + f.day[1] +
            QStringLiteral("日 到") + f.year[2] + u'年' + f.month[2] + u'月' + f.day[2] + u'日'
         << QStringLiteral("以下是合格人选的") + QString::number(results.size()) + QStringLiteral("个出生日期")
         << results;
    ResultFooter withoutAuthor = footer;
    withoutAuthor.withAuthor = false;
    const QStringList closing = footerLines(withoutAuthor); // starts with the empty line
    QStringList out;
    out.reserve(text.size() + closing.size());
    auto quoted = [](const QString &line) { return u'"' + line + u'"'; };
    for (const QString &line : std::as_const(text))
        out << quoted(line);
    for (qsizetype i = 0; i < closing.size(); ++i)
        out << (i == 0 ? closing.at(i) : quoted(closing.at(i)));
    return out;
}

} // namespace revo
