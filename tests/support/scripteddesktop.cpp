// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripteddesktop.h"

namespace revo {

// Each call is recorded before it is passed on, so a test sees the box in calls even when
// realBoxes puts up a real one.
void ScriptedDesktop::message(QWidget *parent, const QString &title, const QString &text)
{
    calls.append({QStringLiteral("message"), title, text});
    if (realBoxes)
        realBoxes->message(parent, title, text);
}

bool ScriptedDesktop::question(QWidget *parent, const QString &title, const QString &text, bool defaultYes,
                               QuestionIcon icon)
{
    calls.append({QStringLiteral("question"), title, text, defaultYes, icon});
    if (realBoxes)
        return realBoxes->question(parent, title, text, defaultYes, icon);
    // Scripted answers are used up from the front. Once none are left, the box's default button is
    // the answer, so an unscripted question never blocks a test.
    return questionAnswers.isEmpty() ? defaultYes : questionAnswers.takeFirst();
}

QString ScriptedDesktop::openFileName(QWidget *, const QString &title, const QString &filters,
                                      const QString &startFolder)
{
    calls.append({QStringLiteral("open"), title, filters});
    // Every open and save dialog overwrites this, so a test can check only the most recent start
    // folder.
    lastStartFolder = startFolder;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedDesktop::saveFileName(QWidget *, const QString &title, const QString &filters,
                                      const QString &startFolder, QString *chosenFilter)
{
    calls.append({QStringLiteral("save"), title, filters});
    lastStartFolder = startFolder;
    // With no scripted filter, the first entry of the ";;"-separated list is reported. For
    // example, "Text (*.txt);;All (*)" gives "Text (*.txt)".
    const QString filter =
        filterAnswers.isEmpty() ? filters.section(QStringLiteral(";;"), 0, 0) : filterAnswers.takeFirst();
    if (chosenFilter)
        *chosenFilter = filter;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

bool ScriptedDesktop::openUrl(const QUrl &url)
{
    calls.append({QStringLiteral("url"), QString(), url.toString()});
    // Nothing is opened and success is always reported. The address is kept in the call's text
    // field.
    return true;
}

void ScriptedDesktop::beep()
{
    calls.append({QStringLiteral("beep"), QString(), QString()});
}

QList<ScriptedDesktop::Call> ScriptedDesktop::callsOf(const QString &kind) const
{
    QList<Call> out;
    // The recorded order is kept, so index 0 is the earliest call of that kind.
    for (const Call &c : calls) {
        if (c.kind == kind)
            out.append(c);
    }
    return out;
}

} // namespace revo
