// SPDX-License-Identifier: GPL-3.0-or-later
// The widest one-person search the spinners allow: mode B, N = 1, over
// 1000-01-01 .. 2989-12-31 (about 727,000 days), engine alone and through the
// window with its list filled, and scrolling the full list.
#include "app/context.h"
#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "model/clock.h"
#include "platform/datespinners.h"
#include "platform/spinner.h"
#include "search/daysearchwindow.h"
#include "search/searchwindowparts.h"
#include "support/named.h"
#include "support/scripteddesktop.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace revo;

namespace {

DaySearch widest()
{
    DaySearch s;
    s.birth = QDate(1979, 4, 26);
    s.start = QDate(1000, 1, 1);
    s.end = QDate(2989, 12, 31);
    s.cycles = {false, false, false};
    s.modeB = true;
    s.atLeast = 1;
    return s;
}

struct Window
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2006, 3, 1), QTime(9, 0))};
    ScriptedDesktop desktop;
    ProgramContext context{dir.path(), clock, desktop};
    DaySearchWindow *window;

    Window()
    {
        context.men.setPeople(
            {{QStringLiteral("张三"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")}});
        context.women.setPeople(
            {{QStringLiteral("李四"), QStringLiteral("1981"), QStringLiteral("02"), QStringLiteral("14")}});
        context.currentManIndex = context.currentWomanIndex = 1;
        window = new DaySearchWindow(context);
        window->show();
        named<QRadioButton>(window, "Option7")->click();
        named<Spinner>(window, "VScroll11")->setSpinValue(1);
        window->startDate()->setDate(1000, 1, 1);
        window->endDate()->setDate(2989, 12, 31);
        QApplication::processEvents();
    }
    ~Window() { delete window; }
};

} // namespace

// Alone, before any painting, this runs several times slower on some machines
// than the same call made from the window (seen here: 340 ms against 55 ms of
// CPU); the window figure below is what the user meets.
static void BM_EngineModeBN1(benchmark::State &state)
{
    const DaySearch s = widest();
    std::size_t lines = 0;
    for (auto _ : state)
        lines = runDaySearch(s).offsets.size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_EngineModeBN1)->Unit(benchmark::kMillisecond);

// Search and list filling together, as the start button does them, with the list painted.
static void BM_WindowSearchAndFill(benchmark::State &state)
{
    Window w;
    QPushButton *search = named<QPushButton>(w.window, "Command2");
    QListView *list = named<QListView>(w.window, "List1");
    for (auto _ : state) {
        search->click();
        list->repaint();
    }
    state.counters["lines"] = double(w.window->results()->count());
}
BENCHMARK(BM_WindowSearchAndFill)->Unit(benchmark::kMillisecond);

// Paging through the filled list: one page step and a repaint.
static void BM_ScrollFullList(benchmark::State &state)
{
    Window w;
    named<QPushButton>(w.window, "Command2")->click();
    QListView *list = named<QListView>(w.window, "List1");
    QScrollBar *bar = list->verticalScrollBar();
    for (auto _ : state) {
        bar->triggerAction(bar->value() >= bar->maximum() ? QAbstractSlider::SliderToMinimum
                                                          : QAbstractSlider::SliderPageStepAdd);
        list->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollFullList)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
