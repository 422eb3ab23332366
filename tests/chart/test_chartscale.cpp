// SPDX-License-Identifier: GPL-3.0-or-later
// The chart surface's pictures on a screen scaled to 200 %.
#include "app/context.h"
#include "chart/chartsurface.h"
#include "model/clock.h"
#include "support/scripteddesktop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

// The expected pixel sizes hold only under the scale factor that main sets before the application
// starts.
class TestChartScale : public QObject
{
    Q_OBJECT

private slots:
    // "与屏幕相同" is the pixels the screen shows, twice the surface's size here;
    // the larger sizes are multiples of it.
    void picturesHaveTheScreensPixels_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("caption");
        QTest::newRow("as on the screen") << 1 << "与屏幕相同（1640×1000）";
        QTest::newRow("twice") << 2 << "2倍（3280×2000）";
    }
    void picturesHaveTheScreensPixels()
    {
        QFETCH(int, scale);
        QFETCH(QString, caption);
        QTemporaryDir dir;
        FixedClock clock{QDateTime(QDate(2006, 3, 1), QTime(9, 0))};
        ScriptedDesktop desktop;
        ProgramContext context(dir.path(), clock, desktop);
        ChartSurface surface(context);
        surface.resize(820, 500);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        // Guards the setting made in main: if the platform ignored QT_SCALE_FACTOR, every size
        // below would be wrong, so the test stops here instead.
        QCOMPARE(surface.devicePixelRatioF(), 2.0);
        surface.findChild<QAction *>(QStringLiteral("pictureScale%1").arg(scale))->trigger();
        auto *sizes = surface.findChild<QMenu *>(QStringLiteral("pictureSizes"));
        // The caption is read after aboutToShow, the signal a menu gets just before it opens, so
        // labels worked out at that moment are the ones compared.
        emit sizes->aboutToShow();
        QCOMPARE(surface.findChild<QAction *>(QStringLiteral("pictureScale%1").arg(scale))->text(), caption);
        // Cleared first so an image left on the clipboard earlier cannot satisfy the size check.
        QGuiApplication::clipboard()->clear();
        surface.findChild<QAction *>(QStringLiteral("copyPicture"))->trigger();
        // For scale 2: 1640×1000 × 2 = 3280×2000, the size named in that row's caption.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(1640, 1000) * scale);
    }
};

int main(int argc, char *argv[])
{
    // Set before QApplication is built, since Qt reads the scale factor when the application
    // object starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestChartScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_chartscale.moc"
