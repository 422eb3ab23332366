#pragma once

#include "app/context.h"
#include "chart/form2.h"
#include "chart/formcurve.h"
#include "model/clock.h"
#include "support/scripteddesktop.h"
#include "shell/mdimain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The whole program running in a fresh temporary folder, as main starts it,
// with today pinned, a scripted user in front of it and a frame of the given
// size on a screen of the given size. Ending the program only counts.
struct RunningProgram
{
    explicit RunningProgram(QSize frameSize = QSize(1280, 1024), QSize screen = QSize(1280, 1024),
                            QDate today = QDate(2006, 1, 1))
        : clock(QDateTime(today, QTime(9, 0))), context(dir.path(), clock, desktop)
    {
        desktop.screen = screen;
        frame = std::make_unique<revo::MDImain>(context);
        frame->endProgram = [this] { ++ended; };
        frame->resize(frameSize);
        frame->show();
        frame->startUp();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            qWarning("the frame was never exposed");
        QCoreApplication::processEvents();
    }

    revo::Form2 &panel() { return *frame->form2(); }
    revo::FormCurve &surface() { return *frame->formCurve(); }

    QTemporaryDir dir;
    revo::FixedClock clock;
    revo::ScriptedDesktop desktop;
    revo::ProgramContext context;
    std::unique_ptr<revo::MDImain> frame;
    int ended = 0;
};
