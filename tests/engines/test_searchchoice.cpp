// SPDX-License-Identifier: GPL-3.0-or-later
// The search windows' tick and mode rules, click by click, without widgets. A choice is
// written "mode cycles state" ("A zq- B:low") or, for a couple, "mode Mzqt w--- armed"
// (a capital: the person's box ticked).
#include "engines/searchchoice.h"

#include <QTest>

using namespace revo;

namespace {

// Cycle letters by position; a dash marks an unticked cycle.
const QString Letters = QStringLiteral("zqt");
const QStringList States{QStringLiteral("high"), QStringLiteral("low"), QStringLiteral("critical")};

// Reads the first three characters only, so the text must hold at least three.
std::array<bool, 3> cyclesOf(QStringView text)
{
    return {text[0] == u'z', text[1] == u'q', text[2] == u't'};
}

QString lettersOf(const std::array<bool, 3> &cycles)
{
    QString text;
    for (size_t k = 0; k < 3; ++k)
        text += cycles[k] ? Letters[k] : u'-';
    return text;
}

// The state word is a row letter, a colon and a name, such as "B:low"; the cast from the name's
// index relies on States listing high, low, critical in the order of CycleState's values.
DaySearchChoice day(const QString &text)
{
    const QStringList parts = text.split(u' ');
    DaySearchChoice c;
    c.mode = parts[0] == u"A" ? DaySearchChoice::Mode::A
        : parts[0] == u"B"    ? DaySearchChoice::Mode::B
                              : DaySearchChoice::Mode::None;
    c.cycles = cyclesOf(parts[1]);
    c.stateInRowB = parts[2].startsWith(u'B');
    c.state = static_cast<CycleState>(States.indexOf(parts[2].mid(2)));
    return c;
}

QString text(const DaySearchChoice &c)
{
    // Indexed by the Mode value, so the order N, A, B must match None, A, B.
    static const char *const modes[] = {"N", "A", "B"};
    return QLatin1StringView(modes[static_cast<int>(c.mode)]) + u' ' + lettersOf(c.cycles) + u' ' +
        (c.stateInRowB ? u'B' : u'A') + u':' + States[static_cast<int>(c.state)];
}

// The mode letter's index in "NABC" is cast to Mode; a capital M or W means that person's box is
// ticked, and any fourth word means mode A is armed.
CoupleSearchChoice couple(const QString &text)
{
    const QStringList parts = text.split(u' ');
    CoupleSearchChoice c;
    c.mode = static_cast<CoupleSearchChoice::Mode>(QStringLiteral("NABC").indexOf(parts[0]));
    c.manBox = parts[1][0] == u'M';
    c.manCycles = cyclesOf(QStringView(parts[1]).mid(1));
    c.womanBox = parts[2][0] == u'W';
    c.womanCycles = cyclesOf(QStringView(parts[2]).mid(1));
    c.modeAArmed = parts.size() > 3;
    return c;
}

QString text(const CoupleSearchChoice &c)
{
    // The inverse of couple(); each test checks that the starting text survives the round trip.
    return QStringLiteral("NABC")[static_cast<int>(c.mode)] + u' ' + (c.manBox ? u'M' : u'm') + lettersOf(c.manCycles) +
        u' ' + (c.womanBox ? u'W' : u'w') + lettersOf(c.womanCycles) +
        (c.modeAArmed ? QStringLiteral(" armed") : QString());
}

} // namespace

class TestSearchChoice : public QObject
{
    Q_OBJECT

private slots:
    // The click's own box or button is already in the choice before it follows the click.
    void daySearch_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("after");
        // Mode A ticks all three cycles and selects high in row A.
        QTest::newRow("mode A ticks all, high") << "B --- B:low"
                                                << "mode A"
                                                << "A zqt A:high";
        // Mode B unticks every cycle and selects high in row B.
        QTest::newRow("mode B clears all, high") << "A z-- A:low"
                                                 << "mode B"
                                                 << "B --- B:high";
        // Choosing a state in B's row moves from A to B and unticks the cycles.
        QTest::newRow("B's state row from A") << "A zqt A:high"
                                              << "state B low"
                                              << "B --- B:low";
        QTest::newRow("A's state row within A keeps the cycles") << "A z-t A:high"
                                                                 << "state A critical"
                                                                 << "A z-t A:critical";
        // A state in A's row with no mode chosen selects mode A and ticks all three cycles.
        QTest::newRow("A's state row from nothing chosen") << "N z-- B:low"
                                                           << "state A low"
                                                           << "A zqt A:low";
        // The cycle has already been unticked; with none left ticked the choice falls to mode B
        // with high.
        QTest::newRow("last cycle unticked: mode B") << "A --- A:low"
                                                     << "cycle"
                                                     << "B --- B:high";
        // Ticking a cycle while in B leaves no mode chosen but keeps the cycles and the state.
        QTest::newRow("a cycle ticked in B gives B up") << "B -q- B:low"
                                                        << "cycle"
                                                        << "N -q- B:low";
        QTest::newRow("a cycle ticked in A stays A") << "A zq- A:low"
                                                     << "cycle"
                                                     << "A zq- A:low";
        // Stepping the count selects mode B, clears the cycles and resets the state to high unless
        // already in B.
        QTest::newRow("N stepped: mode B") << "A zqt A:low"
                                           << "count"
                                           << "B --- B:high";
        QTest::newRow("N stepped in B keeps the state") << "B --- B:critical"
                                                        << "count"
                                                        << "B --- B:critical";
    }
    void daySearch()
    {
        QFETCH(QString, before);
        QFETCH(QString, click);
        QFETCH(QString, after);
        DaySearchChoice c = day(before);
        // The starting text must survive the round trip, so the parsers cannot mask a fault in the
        // rule.
        QCOMPARE(text(c), before);
        const QStringList words = click.split(u' ');
        // The first word picks the action; anything not matched is a count step.
        if (words[0] == u"mode")
            c.clickMode(words[1] == u"A" ? DaySearchChoice::Mode::A : DaySearchChoice::Mode::B);
        else if (words[0] == u"state")
            c.chooseState(words[1] == u"B", static_cast<CycleState>(States.indexOf(words[2])));
        else if (words[0] == u"cycle")
            c.cycleClicked();
        else
            c.countStepped();
        QCOMPARE(text(c), after);
    }

    void coupleSearch_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("after");
        // As the window opens: mode A's first click ticks nothing until armed.
        QTest::newRow("mode A, not armed") << "A Mz-- W--t"
                                           << "mode A"
                                           << "A Mz-- W--t";
        QTest::newRow("mode A, armed, ticks all six") << "A Mz-- W--t armed"
                                                      << "mode A"
                                                      << "A Mzqt Wzqt armed";
        // Mode B ticks both people's boxes, unticks all six cycles and arms mode A.
        QTest::newRow("mode B: both people, no cycles") << "B m--- Wzqt"
                                                        << "mode B"
                                                        << "B M--- W--- armed";
        QTest::newRow("mode C as B") << "C Mzqt w---"
                                     << "mode C"
                                     << "C M--- W--- armed";
        // A ticked cycle of hers moves B to A and arms it, without ticking the rest.
        QTest::newRow("a cycle: mode A without ticking all") << "B M--- Wz--"
                                                             << "cycle woman"
                                                             << "A M--- Wz-- armed";
        // With all his cycles unticked, his box is unticked too.
        QTest::newRow("his last cycle unticked: his box follows") << "A M--- Wzqt"
                                                                  << "cycle man"
                                                                  << "A m--- Wzqt armed";
        // With no cycle and no box left ticked, the choice falls to mode C, both boxes ticked.
        QTest::newRow("nothing left ticked: mode C") << "A M--- w---"
                                                     << "cycle man"
                                                     << "C M--- W--- armed";
        // Ticking his box ticks all his cycles and leaves no mode chosen, not armed.
        QTest::newRow("his box: his cycles follow, B given up") << "B M--- W---"
                                                                << "person man"
                                                                << "N Mzqt W---";
        QTest::newRow("her box unticked in C: C given up") << "C M--- w---"
                                                           << "person woman"
                                                           << "N M--- w---";
        // Unticking his box while hers is already unticked falls to mode C and arms A.
        QTest::newRow("both boxes unticked: mode C") << "A mzqt w---"
                                                     << "person man"
                                                     << "C M--- W--- armed";
        // Stepping the joint control selects B; stepping the separate one selects C, and in C it
        // changes nothing.
        QTest::newRow("together stepped: mode B") << "A Mzqt Wzqt"
                                                  << "together"
                                                  << "B M--- W--- armed";
        QTest::newRow("each stepped: mode C") << "B M--- W--- armed"
                                              << "each"
                                              << "C M--- W--- armed";
        QTest::newRow("each stepped in C changes nothing") << "C Mz-- W---"
                                                           << "each"
                                                           << "C Mz-- W---";
    }
    void coupleSearch()
    {
        QFETCH(QString, before);
        QFETCH(QString, click);
        QFETCH(QString, after);
        CoupleSearchChoice c = couple(before);
        QCOMPARE(text(c), before);
        const QStringList words = click.split(u' ');
        using Mode = CoupleSearchChoice::Mode;
        // As with the day search, an unmatched first word falls through to the last action,
        // eachStepped.
        if (words[0] == u"mode")
            c.clickMode(static_cast<Mode>(QStringLiteral("NABC").indexOf(words[1])));
        else if (words[0] == u"cycle")
            c.cycleClicked(words[1] == u"man");
        else if (words[0] == u"person")
            c.personClicked(words[1] == u"man");
        else if (words[0] == u"together")
            c.togetherStepped();
        else
            c.eachStepped();
        QCOMPARE(text(c), after);
    }

    void coupleBands_data()
    {
        // A negative state stands for no state chosen and is passed as nullopt.
        QTest::addColumn<int>("state"); // -1: none chosen
        QTest::addColumn<bool>("woman");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        // Bands are compared as text; with no state chosen the high band applies, and only her
        // critical band differs from his, ending at 6.4 rather than 6.
        QTest::newRow("his high") << 0 << false << "6"
                                  << "10";
        QTest::newRow("none chosen: high") << -1 << true << "6"
                                           << "10";
        QTest::newRow("his critical") << 2 << false << "4"
                                      << "6";
        QTest::newRow("her critical") << 2 << true << "4"
                                      << "6.4";
        QTest::newRow("her low") << 1 << true << "0"
                                 << "4";
    }
    void coupleBands()
    {
        QFETCH(int, state);
        QFETCH(bool, woman);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        const auto s = state < 0 ? std::nullopt : std::optional(static_cast<CycleState>(state));
        QCOMPARE(coupleBandTexts(s, woman), std::pair(lower, upper));
    }
};

// GUILESS: a core application object is created, with no GUI.
QTEST_GUILESS_MAIN(TestSearchChoice)
#include "test_searchchoice.moc"
