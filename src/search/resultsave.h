// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace revo {

class Desktop;

struct SaveOutcome
{
    enum Kind { NothingToSave, Cancelled, Kept, Saved, Failed };
    Kind kind = Cancelled;
    QString dialogText;    // the trimmed dialog answer, the window's working field
    QString path;          // the file written or meant
    bool calendar = false; // the calendar type was chosen
};

// The save flow of the search windows: "没有结果需要保存" for an empty
// list; the dialog "另存为" in the program's folder; the name rules; a
// question before replacing a file the dialog did not ask about; GBK lines
// with CRLF; a failed write is reported, never taken for saved.
// dialogShowing runs once the dialog is about to show.
// With calendarFile the dialog also offers the calendar type; the text type
// stays first, and a calendar file gets its own name rule and bytes.
SaveOutcome saveResultFile(Desktop &desktop, QWidget *parent, const QString &folder, bool haveResults,
                           const std::function<QStringList()> &fileLines, const std::function<void()> &dialogShowing,
                           const std::function<QByteArray()> &calendarFile = {});

} // namespace revo
