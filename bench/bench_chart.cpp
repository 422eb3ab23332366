// The chart: a redraw's computation (target under 5 ms), painting it, and
// start-up to the first finished frame (target under 1 s).
#include "app/context.h"
#include "chart/chartpainter.h"
#include "chart/form2.h"
#include "chart/formcurve.h"
#include "model/clock.h"
#include "shell/mdimain.h"
#include "support/scripteddesktop.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace revo;

namespace {
const QSizeF SurfaceSize(1024, 760); // the surface on a 1280 x 1024 screen
}

// Readouts of both people and every curve point of both bands at speed 1.
static void BM_RedrawComputation(benchmark::State &state)
{
    const ChartGeometry g = ChartGeometry::forSize(SurfaceSize);
    const QDate chart(2006, 1, 1);
    for (auto _ : state) {
        const PersonReading man = readPerson(QDate(1979, 4, 26), chart);
        const PersonReading woman = readPerson(QDate(1979, 6, 6), chart);
        CurveSweep sweep = computeSweep(g, 1, man.angles, woman.angles);
        benchmark::DoNotOptimize(sweep.x.data());
    }
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_RedrawComputation)->Unit(benchmark::kMillisecond);

// The whole picture painted at once (printing does this at printer size).
static void BM_PaintWholeChart(benchmark::State &state)
{
    ChartScene scene;
    scene.size = SurfaceSize;
    scene.scheme = blackScheme();
    scene.axis = buildDateAxis(QDate(2006, 1, 1));
    scene.manName = QStringLiteral("小明");
    scene.womanName = QStringLiteral("小红");
    const QDate chart(2006, 1, 1);
    scene.sweep = computeSweep(scene.geometry(), 1, readPerson(QDate(1979, 4, 26), chart).angles,
                               readPerson(QDate(1979, 6, 6), chart).angles);
    QImage img(SurfaceSize.toSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        paintChart(p, scene, QRectF(QPointF(0, 0), SurfaceSize));
    }
}
BENCHMARK(BM_PaintWholeChart)->Unit(benchmark::kMillisecond);

// Frame built and shown, start-up run, first redraw swept to its end.
static void BM_StartUpToFirstFinishedFrame(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(9, 0)));
        ScriptedDesktop desktop;
        ProgramContext context(dir.path(), clock, desktop);
        MDImain frame(context);
        frame.resize(1280, 1024);
        frame.show();
        frame.startUp();
        QCoreApplication::processEvents();
        frame.formCurve()->Redraw();
        frame.formCurve()->finishSweep();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame.formCurve()->image().constBits());
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_StartUpToFirstFinishedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
