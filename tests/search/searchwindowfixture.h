// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "model/clock.h"
#include "support/named.h"
#include "support/scripteddesktop.h"
#include "support/testfiles.h"

#include <QCheckBox>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A program context with two men and two women, today pinned to 2006-03-01.
struct SearchWindowFixture
{
    QTemporaryDir dir;
    revo::FixedClock clock{QDateTime(QDate(2006, 3, 1), QTime(9, 0))};
    revo::ScriptedDesktop desktop;
    std::unique_ptr<revo::ProgramContext> context;

    SearchWindowFixture()
    {
        context = std::make_unique<revo::ProgramContext>(dir.path(), clock, desktop);
        context->men.setPeople(
            {{QStringLiteral("张三"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")},
             {QStringLiteral("王五"), QStringLiteral("1980"), QStringLiteral("1 "), QStringLiteral("31")}});
        context->women.setPeople(
            {{QStringLiteral("李四"), QStringLiteral("1981"), QStringLiteral("02"), QStringLiteral("14")},
             {QStringLiteral("赵六"), QStringLiteral("1975"), QStringLiteral("12"), QStringLiteral("01")}});
        context->currentManIndex = 1;
        context->currentWomanIndex = 2;
    }
};

// Opens a search window on a fresh fixture, shown as the user sees it.
template<typename Window>
void openWindow(std::unique_ptr<SearchWindowFixture> &fixture, Window *&window)
{
    fixture = std::make_unique<SearchWindowFixture>();
    window = new Window(*fixture->context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Closes the window when a test left it open, then drops the fixture.
template<typename Window>
void closeWindow(std::unique_ptr<SearchWindowFixture> &fixture, Window *&window)
{
    if (window)
        window->close();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture.reset();
}

// A click of the mouse, as the coupling rules follow the mouse.
inline void mouseTick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Clicks a result line where the user sees it, scrolled into view first.
inline void clickResultLine(QWidget *window, int row)
{
    auto *list = named<QListView>(window, "List1");
    const QModelIndex line = list->model()->index(row, 0);
    list->scrollTo(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(line).center());
}
