// SPDX-License-Identifier: GPL-3.0-or-later
// The chart: a redraw's computation (target under 5 ms), painting it,
// start-up to the first finished frame (target under 1 s), and the size of the
// default 1024x600 chart as SVG (at most 150 KB) and PDF (at most 300 KB).
#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "chart/drawing/chartpainter.h"
#include "chart/drawing/chartpicture.h"
#include "model/clock.h"
#include "shell/mainframe.h"
#include "support/scripteddesktop.h"

#include <QApplication>
#include <QFileInfo>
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
        MainFrame frame(context);
        frame.resize(1280, 1024);
        frame.show();
        frame.startUp();
        QCoreApplication::processEvents();
        frame.surface()->redraw();
        frame.surface()->finishSweep();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame.surface()->image().constBits());
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_StartUpToFirstFinishedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The picture revo-calc chart writes by default, both people drawn; the figure is its size.
static void pictureSize(benchmark::State &state, PictureType type, double targetKb)
{
    const QDate chart(2006, 1, 3);
    const ChartScene scene =
        chartSceneFor(QSizeF(1024, 600), blackScheme(), chart, ChartPerson{QStringLiteral("小明"), QDate(1979, 4, 26)},
                      ChartPerson{QStringLiteral("小红"), QDate(1981, 2, 14)}, 1, 3);
    const ChartPicture picture{scene, {}, 0};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.") + pictureSuffix(type));
    for (auto _ : state) {
        if (!writeChartPicture(path, type, picture, QSize(1024, 600)).ok)
            state.SkipWithError("the picture was not written");
    }
    const double kb = static_cast<double>(QFileInfo(path).size()) / 1024.0;
    state.counters["size_kb"] = kb;
    state.counters["target_kb"] = targetKb;
    state.counters["ratio"] = kb / targetKb;
}
static void BM_PictureSvg1024x600(benchmark::State &state)
{
    pictureSize(state, PictureType::Svg, 150);
}
BENCHMARK(BM_PictureSvg1024x600)->Unit(benchmark::kMillisecond)->Iterations(3);
static void BM_PicturePdf1024x600(benchmark::State &state)
{
    pictureSize(state, PictureType::Pdf, 300);
}
BENCHMARK(BM_PicturePdf1024x600)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
