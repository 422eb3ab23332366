// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "model/clock.h"
#include "shell/mainframe.h"
#include "support/scripteddesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The whole program running in a folder, as main starts it, with today
// pinned, a scripted user in front of it and a frame of the given size on a
// screen of the given size. Ending the program only counts.
struct RunningProgram
{
    struct Setup
    {
        QString folder = {}; // empty: a fresh temporary folder of its own
        QDate today = QDate(2006, 1, 1);
        QSize screen = QSize(1280, 1024);
        QSize frame = {};                              // empty: the whole screen
        QStringList shipped = {};                      // files copied in from those installed next to the program
        std::function<void(const QDir &)> before = {}; // what the folder holds before start-up
        bool settled = true;                           // the foreground watch's first redraw behind it, its sweep ended
        bool inFront = true;                           // the frame is the foreground window
    };

    RunningProgram() : RunningProgram(Setup()) {}
    explicit RunningProgram(const Setup &setup)
        : clock(QDateTime(setup.today, QTime(9, 0))), context(prepare(setup), clock, desktop)
    {
        desktop.screen = setup.screen;
        // The guide the build made beside the program.
        context.guideFolders = {qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/guide")};
        desktop.foreground = setup.inFront;
        frame = std::make_unique<revo::MainFrame>(context);
        frame->endProgram = [this] { ++ended; };
        frame->setGeometry(QRect(QPoint(0, 0), setup.frame.isEmpty() ? setup.screen : setup.frame));
        frame->show();
        frame->startUp();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            qWarning("the frame was never exposed");
        QCoreApplication::processEvents();
        if (setup.settled)
            settle();
    }

    revo::ChartPanel &panel() { return *frame->panel(); }
    revo::ChartSurface &surface() { return *frame->surface(); }
    QString file(const QString &name) const { return QDir(folder).filePath(name); }

    // Waits for the foreground watch's first redraw, then ends whatever sweep runs.
    void settle()
    {
        if (!QTest::qWaitFor([this] { return frame->foregroundRedrawn(); }, 5000))
            qWarning("the foreground watch never redrew");
        surface().finishSweep();
        QCoreApplication::processEvents();
    }

    // The eight index readouts, the man's four then the woman's.
    QStringList readouts()
    {
        QStringList r;
        for (const char *n : {"LManIndexR", "LManIndexY", "LManIndexB", "LManIndexA", "LWomenIndexR", "LWomenIndexY",
                              "LWomenIndexB", "LWomenIndexA"})
            r << panel().findChild<QLabel *>(QString::fromLatin1(n))->text();
        return r;
    }

    QTemporaryDir dir;
    QString folder;
    revo::FixedClock clock;
    revo::ScriptedDesktop desktop;
    revo::ProgramContext context;
    std::unique_ptr<revo::MainFrame> frame;
    int ended = 0;

private:
    QString prepare(const Setup &setup)
    {
        folder = setup.folder.isEmpty() ? dir.path() : setup.folder;
        const QDir to(folder);
        const QDir bin(qEnvironmentVariable("REVO_BIN_DIR"));
        for (const QString &name : setup.shipped)
            if (!to.exists(name) && !QFile::copy(bin.filePath(name), to.filePath(name)))
                qWarning("%s was not copied from REVO_BIN_DIR", qPrintable(name));
        if (setup.before)
            setup.before(to);
        return folder;
    }
};
