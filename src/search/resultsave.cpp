// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/resultsave.h"

#include "engines/resultexport.h"
#include "platform/desktop.h"
#include "storage/textfile.h"

#include <QDir>

namespace revo {

// The dialog, the format choice, the replace question and the write happen in that order. Each
// exit sets kind, and dialogText is set on every exit past the empty check.
SaveOutcome saveResultFile(Desktop &desktop, QWidget *parent, const QString &folder, bool haveResults,
                           const std::function<QStringList()> &fileLines, const std::function<void()> &dialogShowing,
                           const std::function<QByteArray()> &calendarFile)
{
    SaveOutcome out;
    // With an empty list the user gets a message and no dialog, and kind becomes NothingToSave.
    if (!haveResults) {
        desktop.message(parent, QStringLiteral("提示"), QStringLiteral("没有结果需要保存"));
        out.kind = SaveOutcome::NothingToSave;
        return out;
    }
    if (dialogShowing)
        dialogShowing();
    // The calendar type is offered only with calendarFile, and the text type stays first in the
    // list.
    const QString filters = calendarFile ? TextFileFilter + QStringLiteral(";;") + CalendarFileFilter : TextFileFilter;
    QString chosenFilter;
    QString answer = desktop.saveFileName(parent, QStringLiteral("另存为"), filters, folder, &chosenFilter);
    // Anything from the first NUL on is dropped before trimming.
    const qsizetype nul = answer.indexOf(QChar(u'\0'));
    if (nul >= 0)
        answer.truncate(nul);
    // Suffix rules: ".txt" or ".TXT" (not ".Txt") forces text; ".ics" in any case means calendar,
    // but only when one can be made; otherwise the chosen filter decides.
    out.dialogText = answer.trimmed();
    // A typed suffix chooses the format, as in the picture save.
    if (out.dialogText.endsWith(QLatin1String(".txt")) || out.dialogText.endsWith(QLatin1String(".TXT")))
        out.calendar = false;
    else if (out.dialogText.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive))
        out.calendar = bool(calendarFile);
    else
        out.calendar = calendarFile && chosenFilter == CalendarFileFilter;
    const std::optional<QString> path =
        out.calendar ? calendarFilePath(out.dialogText, folder) : resultFilePath(out.dialogText, folder);
    // No path from the name rules is reported as Cancelled, and nothing is written.
    if (!path) {
        out.kind = SaveOutcome::Cancelled;
        return out;
    }
    out.path = *path;

    // The dialog asks about the name it returns; a name we changed is ours to ask about.
    const bool dialogAsked = QDir(folder).absoluteFilePath(out.dialogText) == out.path;
    // If the name rules changed the answer, the dialog never asked about the final path, so the
    // user is asked here; a no gives Kept.
    if (!dialogAsked && !mayReplace(desktop, parent, QStringLiteral("另存为"), out.path)) {
        out.kind = SaveOutcome::Kept;
        return out;
    }
    const WriteResult written =
        out.calendar ? writeBytes(out.path, calendarFile()) : writeTextLines(out.path, fileLines());
    // A failed write shows its error and is reported as Failed, never as Saved.
    if (!written.ok) {
        desktop.message(parent, QStringLiteral("提示"), written.error);
        out.kind = SaveOutcome::Failed;
        return out;
    }
    out.kind = SaveOutcome::Saved;
    return out;
}

} // namespace revo
