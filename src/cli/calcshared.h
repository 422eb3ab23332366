// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the commands of revo-calc share: refusals, options every command
// takes, dates and people as typed (calcinput.cpp), and how an answer is
// written (calcformats.cpp, calcjson.cpp, calcoutput.cpp).
#include "cli/calccommands.h"
#include "cli/calcjson.h"
#include "cli/calcoptions.h"
#include "cli/calcoutput.h"
#include "engines/checked.h"
#include "engines/icalendar.h"
#include "engines/resultexport.h"
#include "engines/resultlistmodel.h"
#include "lunar/table/lunarlookup.h"
#include "model/cycles.h"
#include "registers/data/register.h"
#include "storage/textfile.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace revo::calc {

// A refusal: the message for stderr and the exit code.
struct Bad
{
    QString message;
    int code = ExitBadInput;
};
// The engines' shape of a checked value, refused with an exit code beside the message.
template<typename T>
using Checked = revo::Checked<T, Bad>;

template<typename T>
const Bad *badOf(const Checked<T> &checked)
{
    return refusalOf(checked);
}

inline Bad badFrom(const Bad &bad)
{
    return bad;
}
// A search's check refuses with its message alone.
inline Bad badFrom(const QString &message)
{
    return {message};
}

// The value of a check; a refusal ends the command, and is reported where the command
// was dispatched (run).
template<typename T, typename Refusal>
T take(std::variant<T, Refusal> checked)
{
    if (const Refusal *refusal = refusalOf(checked))
        throw badFrom(*refusal);
    return std::get<T>(std::move(checked));
}

void note(Environment &env, const QString &text);
int refuse(Environment &env, const Bad &bad);

extern const OptionDefinition ManOption;
extern const OptionDefinition ManBirthOption;
extern const OptionDefinition WomanOption;
extern const OptionDefinition WomanBirthOption;
extern const OptionDefinition FolderOption;
extern const OptionDefinition OutputOption;
extern const OptionDefinition EncodingOption;

enum class Format { Text, Csv, Json, Ics };
OptionDefinition formatOption(bool withCalendar);
Checked<Format> formatOf(const Options &o, bool withCalendar);
// Whether --encoding asks for the window's saved file (GBK).
Checked<bool> gbkOf(const Options &o, Format format);

Checked<QString> dataFolder(const Options &o, const Environment &env, const QString &file);

DateFields dateFields(const QString &text);
Checked<QDate> parseDate(const QString &text, const QString &wrong);

// One person: by name from a register, or by a birth date as typed.
struct PersonInput
{
    QString name;
    QDate birth;       // invalid when the register's fields name no date
    DateFields fields; // as the window's birth boxes would show them
    bool fromRegister = false;
    Person person;
};
// nameOption names a register entry, birthOption gives the date itself.
Checked<std::optional<PersonInput>> personInput(Sex sex, const Options &o, Environment &env, const QString &nameOption,
                                                const QString &birthOption, const QString &labelOption);
// The chart panel's people: by name the panel's selection rules apply; by date the
// panel's spinners' range does.
Checked<std::optional<PersonInput>> panelPerson(Sex sex, const Options &o, Environment &env, const QDate &chartDate,
                                                const QString &nameOption, const QString &birthOption,
                                                const QString &labelOption);
struct Couple
{
    std::optional<PersonInput> man;
    std::optional<PersonInput> woman;
};
// The man (--man or manBirth), then the woman; with a chart date, as the chart panel takes them.
Checked<Couple> coupleInput(const Options &o, Environment &env, const QString &manBirth,
                            const std::optional<QDate> &chartDate);
// A birth typed as a date: the years the chart panel's spinners hold.
Bad birthYearsBad();

DateFields spinnerFields(const QDate &date);
Checked<int> parseNumber(const QString &text, int lowest, int highest, const QString &wrong);
Checked<CycleState> parseState(const QString &text);
// "zqt": the ticked cycle boxes (Z intellectual, Q emotional, T physical); "none" or "" for none.
Checked<std::array<bool, 3>> parseCycles(const QString &text);
// A band "L-U" on the ten-point scale.
Checked<std::pair<int, int>> parseBand(const QString &text);

// The words and letters the options take: "high", "zq".
QString stateName(CycleState state);
QString cycleLetters(const std::array<bool, 3> &cycles);

// How a command gives its answer, and so which options it takes beside its own.
enum class Answer {
    Own,   // by its own options alone
    Table, // a small table: --format (text, csv, json) and -o; a wrong format ends the command
    List,  // a list of dates: --format (also ics), --encoding, --remind and -o, read by listOutputOf
};
// What a command offers: its own options, its help, how it answers.
struct CommandLine
{
    std::vector<OptionDefinition> options;
    QString usage;
    QString purpose;
    Answer answer = Answer::Own;
    int maxPositional = 0;
};
// A command's options after parsing, its lunar birthdays turned into solar ones.
struct Parsed
{
    Options options;
    Format format = Format::Text; // of a table
};
// The command has ended with its answer given (--help).
struct Finished
{
    int code = ExitOk;
};
// The options of a command line; --help (Finished) or a fault (Bad) ends the command here
// and is reported where it was dispatched, as take's refusals are.
Parsed parseOrExit(const QStringList &arguments, CommandLine line, Environment &env);

// --from (default today) and --to (default the tables' last day; itself not searched).
struct DateRange
{
    QDate start;
    QDate end;
};
Checked<DateRange> searchRange(const Options &o, const Environment &env);

// --remind N: the days before each calendar event its alarm rings; nullopt without one.
extern const OptionDefinition RemindOption;
Checked<std::optional<int>> remindOf(const Options &o, Format format);

// The solar dates of a lunar date typed "Y-M-D" by the program's lunar table: the day of the
// month and, when the year has a leap month of that number, the leap one's day after it;
// with leap only that one. A date the table lacks gets the converter's message.
struct LunarDates
{
    struct Found
    {
        SolarFields solar;
        bool leap = false;
    };
    QString key; // the lunar date as the table spells it
    std::vector<Found> dates;
    QString hint; // the converter's hint when two dates were found and leap was not asked
};
Checked<LunarDates> lunarDates(const QString &typed, bool leap, const QString &folder);

// Every "--X-birth" option gains "--X-lunar-birth" (and the command "--leap"): a lunar
// birthday turned into the solar date through the program's lunar table.
std::vector<OptionDefinition> withLunarBirths(std::vector<OptionDefinition> definitions);
// Replaces each lunar birthday given by its solar date, as if "--X-birth" had been typed.
std::optional<Bad> resolveLunarBirths(Options &o, const Environment &env);

// How a search's list is written, from --format, --encoding and --remind.
struct ListOutput
{
    QString command;
    Format format = Format::Text;
    bool gbk = false;
    bool withAuthor = true; // the saved file's footer
    std::optional<int> remind;
};
Checked<ListOutput> listOutputOf(const Options &o, const QString &command);
// The saved file's closing lines: the program's caption, site.txt's author and page.
ResultFooter footerOf(const Options &o, const Environment &env, bool withAuthor);
// How the window ends a search, as the text of its status and verdict fields.
struct ListNotes
{
    QString status;
    QString verdict;  // the couple search's two verdict labels on one line, when shown
    JsonObject query; // what was asked
};
// The window's saved file and calendar file, laid out from the search's export.
struct ListLayouts
{
    std::function<QStringList(const QStringList &results, const ResultFooter &footer)> file;
    std::function<CalendarFile(const QDateTime &stamp)> calendar;
};
template<typename Export>
ListLayouts layoutsOf(const Export &e, QStringList (*file)(const Export &, const QStringList &, const ResultFooter &),
                      CalendarFile (*calendar)(const Export &, const QDateTime &))
{
    return {[&e, file](const QStringList &results, const ResultFooter &footer) { return file(e, results, footer); },
            [&e, calendar](const QDateTime &stamp) { return calendar(e, stamp); }};
}
// A search's list in the format asked for, with its status (and verdict) on stderr.
int emitList(const Options &o, Environment &env, const ListOutput &how, const ResultListModel &results,
             const ListNotes &notes, const ListLayouts &layouts);

// The commands, each of its own seam: the searches (searchcommands.cpp), the chart
// panel's (chartcommands.cpp), the lunar converter (lunarcommand.cpp) and the single
// days (daycommands.cpp).
int daysCommand(const QStringList &arguments, Environment &env);
int coupleCommand(const QStringList &arguments, Environment &env);
int partnerCommand(const QStringList &arguments, Environment &env);
int indicesCommand(const QStringList &arguments, Environment &env);
int chartCommand(const QStringList &arguments, Environment &env);
int lunarCommand(const QStringList &arguments, Environment &env);
int matchCommand(const QStringList &arguments, Environment &env);
int criticalCommand(const QStringList &arguments, Environment &env);
int todayCommand(const QStringList &arguments, Environment &env);
int valuesCommand(const QStringList &arguments, Environment &env);

} // namespace revo::calc
