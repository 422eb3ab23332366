// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/resultexport.h"

#include "storage/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace revo {

namespace {

// A leading space, then the state's caption. Callers put it straight after "状态:" or after a name,
// so the space keeps the caption apart from that text.
QString stateWord(CycleState state)
{
    return u' ' + stateCaption(state);
}

// " 智力 情绪 体力" for the ticked ones.
QString cycleWords(const std::array<bool, 3> &cycles)
{
    // Each ticked caption brings its own leading space, in AllCycles order. With the space callers
    // add after a name, a name is followed by two spaces before the first caption. With nothing
    // ticked the result is an empty string.
    QString words;
    for (std::size_t k = 0; k < AllCycles.size(); ++k) {
        if (cycles[k])
            words += u' ' + cycleCaption(AllCycles[k]);
    }
    return words;
}

} // namespace

QString dateRangeText(const DateFields &start, const DateFields &end)
{
    // The fields are joined exactly as typed, with no check or padding. So "2006", "03", "1" gives
    // "2006年03月1日至…".
    return start.year + u'年' + start.month + u'月' + start.day + QStringLiteral("日至") + end.year + u'年' +
        end.month + u'月' + end.day + u'日';
}

QStringList footerLines(const ResultFooter &footer)
{
    // The first, empty line is the bare line before the footer. Whether the author line is written
    // depends on withAuthor alone.
    QStringList lines{QString(), footer.caption};
    if (footer.withAuthor)
        lines << QStringLiteral("作者 ") + footer.author;
    // The site line and the fixed last line are always written, even when site is empty.
    lines << QStringLiteral("软件更新站点:  ") + footer.site << QStringLiteral("Zuzidizirivo");
    return lines;
}

QStringList withoutFooter(QStringList layout, const ResultFooter &footer)
{
    // Cuts as many trailing lines as footerLines gives for this footer. The footer must therefore
    // be the one the layout was built with: with withAuthor flipped, one line too many or too few
    // is cut. A list shorter than the footer becomes empty.
    layout.resize(std::max<qsizetype>(0, layout.size() - footerLines(footer).size()));
    return layout;
}

QStringList dayExportLayout(const DayExport &e, const QStringList &results, const ResultFooter &footer)
{
    QStringList lines;
    // The order is: birth line, range, the optional mode B count, the optional ticked items, the
    // optional state, the heading, the results, the footer.
    lines << e.name + QStringLiteral(" 出生日期:") + e.birth.year + u'年' + e.birth.month + u'月' + e.birth.day + u'日';
    lines << QStringLiteral("查询日期范围:") + dateRangeText(e.start, e.end);
    if (e.modeB)
        lines << QStringLiteral("智力、情绪、体力中有") + QString::number(e.atLeast) + u'项';
    if (anyTicked(e.cycles))
        lines << QStringLiteral("项目：") + tickedCaptions(e.cycles);
    if (e.state)
        lines << QStringLiteral("状态:") + stateWord(*e.state);
    lines << QStringLiteral("以下是符合以上条件的日期:");
    lines += results;
    lines += footerLines(footer);
    return lines;
}

QStringList coupleExportLayout(const CoupleExport &e, const QStringList &results, const ResultFooter &footer)
{
    const QString range = dateRangeText(e.start, e.end);
    // When set, his state carries two trailing spaces so her part follows at a gap. An unset state
    // adds nothing.
    const QString manState = e.manState ? stateWord(*e.manState) + QStringLiteral("  ") : QString();
    const QString womanState = e.womanState ? stateWord(*e.womanState) : QString();
    const QString gap = QStringLiteral("     ");

    QStringList lines;
    // Both boxes give a two-line header, one box gives one line with that person's name, and
    // neither gives no header, so the range is then not written at all.
    if (e.manBox && e.womanBox) {
        lines << QStringLiteral("人物两位:  ") + e.manName + QStringLiteral("   ") + e.womanName;
        lines << QStringLiteral(" 时间:") + range;
    } else if (e.manBox || e.womanBox) {
        lines << QStringLiteral("人物一位: ") + (e.manBox ? e.manName : e.womanName) + QStringLiteral(" 时间:") + range;
    }
    const QString mode = QStringLiteral("智力、情绪、体力组合方式:");
    // When both modeB and modeC are set, mode B's line wins. Neither set writes no mode line.
    if (e.modeB)
        lines << mode + QStringLiteral("两人共有") + QString::number(e.together) + u'项';
    else if (e.modeC)
        lines << mode + QStringLiteral("两人各有") + QString::number(e.each) + u'项';

    const bool his = anyTicked(e.manCycles);
    const bool hers = anyTicked(e.womanCycles);
    // A one-person search names its cycles however many are ticked.
    if (his && hers)
        lines << QStringLiteral("项目:") + e.manName + u' ' + cycleWords(e.manCycles) + gap + e.womanName + u' ' +
                cycleWords(e.womanCycles);
    else if (his)
        lines << QStringLiteral("项目:") + e.manName + u' ' + cycleWords(e.manCycles);
    else if (hers)
        lines << QStringLiteral("项目:") + gap + e.womanName + u' ' + cycleWords(e.womanCycles);

    // With only his box, the state line still ends in the two spaces manState carries.
    if (e.manBox && e.womanBox)
        lines << QStringLiteral("状态:") + e.manName + u' ' + manState + gap + e.womanName + u' ' + womanState;
    else if (e.manBox)
        lines << QStringLiteral("状态:") + manState;
    else if (e.womanBox)
        lines << QStringLiteral("状态:") + womanState;
    lines << QStringLiteral("以下是合格以上条件的日期:");
    lines += results;
    lines += footerLines(footer);
    return lines;
}

std::optional<QString> resultFilePath(const QString &dialogAnswer, const QString &folder)
{
    QString path = dialogAnswer.trimmed();
    // An answer of four characters or fewer after trimming, such as "" or "a.tx", gives no path.
    if (path.size() <= 4)
        return std::nullopt;
    // The check is case-sensitive: "x.Txt" becomes "x.Txt.txt". An absolute answer is returned as
    // it is by absoluteFilePath.
    if (!path.endsWith(QLatin1String(".TXT")) && !path.endsWith(QLatin1String(".txt")))
        path += QStringLiteral(".txt");
    return QDir(folder).absoluteFilePath(path);
}

std::optional<QString> calendarFilePath(const QString &dialogAnswer, const QString &folder)
{
    QString path = dialogAnswer.trimmed();
    if (path.size() <= 4)
        return std::nullopt;
    // Case-insensitive here: "Plan.ICS" is kept as it is.
    if (!path.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive))
        path += QStringLiteral(".ics");
    return QDir(folder).absoluteFilePath(path);
}

} // namespace revo
