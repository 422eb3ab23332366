// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc's output formats: text, csv, json and ics, and the windows' saved files.
#include "cli/calcshared.h"

#include "engines/icalendar.h"
#include "engines/resultlistmodel.h"
#include "model/calendar.h"
#include "model/version.h"
#include "web/site/siteconfig.h"

#include <QDateTime>

namespace revo::calc {

// Only commands whose answer is a list of dates are offered ics. Table answers get text, csv and
// json.
OptionDefinition formatOption(bool withCalendar)
{
    return {QStringLiteral("format"),
            withCalendar ? QStringLiteral("text|csv|json|ics") : QStringLiteral("text|csv|json"),
            withCalendar ? QStringLiteral("输出格式（默认 text：与窗口列出的行相同；ics：日历文件）")
                         : QStringLiteral("输出格式（默认 text）")};
}

Checked<Format> formatOf(const Options &o, bool withCalendar)
{
    // Case is ignored, so "CSV" and "Csv" both pick Csv. When --format is not given, the answer is
    // text.
    const QString f = o.value(QStringLiteral("format"), QStringLiteral("text")).toLower();
    if (f == u"text")
        return Format::Text;
    if (f == u"csv")
        return Format::Csv;
    if (f == u"json")
        return Format::Json;
    // Without withCalendar, "ics" falls through to the refusal, so a table command rejects it with
    // the same message as any unknown word.
    if (f == u"ics" && withCalendar)
        return Format::Ics;
    return Bad{withCalendar ? QStringLiteral("输出格式要是 text、csv、json 或 ics")
                            : QStringLiteral("输出格式要是 text、csv 或 json")};
}

// Whether the window's saved file is asked for.
Checked<bool> gbkOf(const Options &o, Format format)
{
    // Both utf8 and utf-8 mean ordinary UTF-8 output. gbk is accepted only with the text format,
    // since it asks for the window's saved text layout.
    const QString e = o.value(QStringLiteral("encoding"), QStringLiteral("utf-8")).toLower();
    if (e == u"utf-8" || e == u"utf8")
        return false;
    if (e != u"gbk")
        return Bad{QStringLiteral("编码要是 utf-8 或 gbk")};
    if (format != Format::Text)
        return Bad{QStringLiteral("gbk 编码只用于 text 格式")};
    return true;
}


// Checks format, then encoding, then remind, and returns the first refusal. The fourth field,
// withAuthor, is always true here.
Checked<ListOutput> listOutputOf(const Options &o, const QString &command)
{
    const Checked<Format> format = formatOf(o, true);
    if (const Bad *bad = badOf(format))
        return *bad;
    const Checked<bool> gbk = gbkOf(o, std::get<Format>(format));
    if (const Bad *bad = badOf(gbk))
        return *bad;
    const Checked<std::optional<int>> remind = remindOf(o, std::get<Format>(format));
    if (const Bad *bad = badOf(remind))
        return *bad;
    return ListOutput{command, std::get<Format>(format), std::get<bool>(gbk), true,
                      std::get<std::optional<int>>(remind)};
}

ResultFooter footerOf(const Options &o, const Environment &env, bool withAuthor)
{
    // A folder refusal is not passed on here. readSiteConfig then gets an empty path, and the
    // footer still carries the program's caption.
    const Checked<QString> folder = dataFolder(o, env, SiteFileName);
    const SiteConfig site =
        readSiteConfig(std::holds_alternative<QString>(folder) ? std::get<QString>(folder) : QString());
    ResultFooter footer{programCaption(), site.author, site.makerPage()};
    // The caller decides whether the author line is part of the footer.
    footer.withAuthor = withAuthor;
    return footer;
}

int emitList(const Options &o, Environment &env, const ListOutput &how, const ResultListModel &results,
             const ListNotes &notes, const ListLayouts &layouts)
{
    // The notes go to stderr before the answer is built. So even a refused empty gbk list still
    // shows its status and verdict lines first.
    const ResultFooter footer = footerOf(o, env, how.withAuthor);
    note(env, notes.status);
    if (!notes.verdict.isEmpty())
        note(env, notes.verdict);
    QByteArray bytes;
    switch (how.format) {
    case Format::Text:
        // gbk writes the window's saved file: the result lines laid out by layouts.file with the
        // footer, then encoded. An empty list or an encoding failure exits 1, not 2.
        if (how.gbk) {
            // The window refuses to save an empty list.
            if (results.count() == 0)
                return refuse(env, {QStringLiteral("没有结果需要保存"), ExitFailed});
            const WriteResult encoded = encodeTextLines(layouts.file(results.lines(), footer), bytes);
            if (!encoded.ok)
                return refuse(env, {encoded.error, ExitFailed});
        } else {
            bytes = results.text().toUtf8();
        }
        break;
    case Format::Csv:
        // One row per result, numbered from 1. For example, two dates give "1,1979-04-26" and
        // "2,1979-05-24" under the header.
        bytes = "number,date\n";
        for (int row = 0; row < results.count(); ++row)
            bytes += QByteArray::number(row + 1) + ',' + isoDate(results.dateAt(row)) + '\n';
        break;
    case Format::Json: {
        JsonObject head;
        // The fields are written in this order: command, query, status, then verdict only when
        // there is one.
        head.text("command", how.command).object("query", notes.query).text("status", notes.status);
        if (!notes.verdict.isEmpty())
            head.text("verdict", notes.verdict);
        // openList leaves the "results" list open, so the bytes start as
        // {"command":…,"count":2,"results":[ . Each item is appended with a comma before all but
        // the first, and "]}\n" closes the list and the object.
        bytes = head.number("count", results.count()).openList("results");
        for (int row = 0; row < results.count(); ++row) {
            JsonObject item;
            item.number("number", row + 1).date("date", results.dateAt(row));
            bytes += (row > 0 ? "," : "") + item.bytes();
        }
        bytes += "]}\n";
    } break;
    case Format::Ics: {
        // The calendar file is stamped with the current clock time, not env.today. The reminder
        // days come from --remind and are empty when it was not given.
        CalendarFile file = layouts.calendar(QDateTime::currentDateTime());
        file.remindDays = how.remind;
        bytes = icsBytes(file, results.dates());
        break;
    }
    }
    return deliver(o, env, bytes);
}

} // namespace revo::calc
