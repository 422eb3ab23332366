// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/checked.h"
#include "engines/resultexport.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace revo {

// The three wishes of the partner search, top to bottom on screen.
enum class PartnerWish { Passionate, Sweet, Calm };
QString wishCaption(PartnerWish wish);
// 400 and more, 200..399, 50..199; fewer than 50 in-step days never match.
bool wishAccepts(PartnerWish wish, int inStepDays);

// Both people are compared over the same fixed stretch of days, far from any
// real birth date, so only the phases matter.
QDate partnerReferenceDate();                   // 9000-12-31
inline constexpr int PartnerWindowDays = 18262; // to 9050-12-31

// The number of days of the window on which all six cycles of the user and a
// candidate are high. Ages are day counts from a birth date to the reference
// date (negative for births after it). Counted without the sines per
// candidate (the tests' literal loop computes them day by day): whether a
// cycle's value is in the band depends only on the argument day + phase, so
// each cycle's membership is computed once as a bit set over all arguments.
// A candidate's count is then the population of an AND of bit sets: the
// user's days with the candidate's intellectual days (kept as its non-empty
// words only), emotional days and physical days. Counts are cached per phase
// triple (only 33 * 28 * 23 of them for births before the reference date).
class InStepCounter
{
public:
    explicit InStepCounter(int userAge);
    int count(int candidateAge);

    struct SparseWords
    {
        std::vector<std::uint32_t> index;
        std::vector<std::uint64_t> bits;
        std::vector<std::uint32_t> start; // per phase, into index and bits
    };
    using WordCounter = int (*)(const SparseWords &, int, const std::uint64_t *, const std::uint64_t *);

private:
    static constexpr int Words = (PartnerWindowDays + 63) / 64;
    struct Cycle
    {
        int period = 0;
        // One window-long bit set per phase -(P-1) .. P-1.
        std::vector<std::uint64_t> shifted;
        const std::uint64_t *forPhase(int phase) const
        {
            return shifted.data() + static_cast<size_t>(phase + period - 1) * Words;
        }
    };
    std::array<Cycle, 3> m_cycles;
    // The user's days AND the intellectual set of each phase -(P-1) .. P-1.
    SparseWords m_userIntellectual;
    std::vector<std::int16_t> m_cache;
    WordCounter m_countWords;
};

// Nine text fields of the window: year, month, day of the user's birth date
// (index 0) and of the first and last birth date of the range (1, 2).
struct PartnerFields
{
    std::array<QString, 3> year, month, day;
};
struct PartnerDates
{
    QDate user, first, last;
};
// The dates, or the message of the first rule that fails. Fields are checked
// rule by rule over all three dates, so several faults report the first rule.
Checked<PartnerDates> checkPartnerFields(const PartnerFields &fields);

// One search, run candidate by candidate so the window can show progress and
// stop between candidates.
class PartnerSearch
{
public:
    PartnerSearch(const PartnerDates &dates, PartnerWish wish);

    // The window's options are read as the search goes.
    void setWish(PartnerWish wish) { m_wish = wish; }
    bool finished() const { return m_counter > m_lastIndex; }
    // Checks the current candidate and moves on; true when it is accepted
    // (it is then lastCandidate()).
    bool step();
    QDate lastCandidate() const { return QDate::fromJulianDay(m_candidateDay - 1); }
    int lastCount() const { return m_lastCount; }
    int counter() const { return m_counter; }
    int total() const { return m_lastIndex + 1; }
    QString progressText() const;

private:
    InStepCounter m_engine;
    PartnerWish m_wish;
    std::int64_t m_candidateDay; // Julian day of the next candidate
    std::int64_t m_referenceDay;
    int m_counter = 0;
    int m_lastIndex;
    int m_lastCount = 0;
};

// Accepted birth dates of a whole search, for tests and measurements.
std::vector<QDate> runPartnerSearch(const PartnerDates &dates, PartnerWish wish);

// Description rows of a saved partner search: each line of the file, results
// and footer included, in double quotes (nothing inside escaped), the empty
// line before the footer bare.
struct PartnerExport
{
    PartnerWish wish = PartnerWish::Passionate;
    PartnerFields fields; // as the fields stand
};
QStringList partnerExportLayout(const PartnerExport &e, const QStringList &results, const ResultFooter &footer);

} // namespace revo
