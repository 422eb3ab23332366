// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the commands of revo-calc share: refusals, options every command
// takes, dates and people as typed, and how an answer is written.
#include "cli/calccommands.h"
#include "cli/calcoptions.h"
#include "cli/calcoutput.h"
#include "engines/checked.h"
#include "engines/resultexport.h"
#include "lunar/lunarlookup.h"
#include "model/cycles.h"
#include "registers/register.h"
#include "storage/textfile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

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

void note(Environment &env, const QString &text);
int refuse(Environment &env, const Bad &bad);

extern const OptionDefinition FolderOption;
extern const OptionDefinition OutputOption;

enum class Format { Text, Csv, Json, Ics };
OptionDefinition formatOption(bool withCalendar);
Checked<Format> formatOf(const Options &o, bool withCalendar);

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

QByteArray jsonString(const QString &text);
QByteArray isoDate(const QDate &date);

// A JSON object built field by field in the order given; numbers stay numbers.
class JsonObject
{
public:
    JsonObject &raw(const char *key, const QByteArray &json);
    // An empty text (a name not given) is null.
    JsonObject &text(const char *key, const QString &value)
    {
        return raw(key, value.isEmpty() ? QByteArray("null") : jsonString(value));
    }
    JsonObject &number(const char *key, int value) { return raw(key, QByteArray::number(value)); }
    JsonObject &number(const char *key, const std::optional<int> &value);
    JsonObject &flag(const char *key, bool value) { return raw(key, value ? "true" : "false"); }
    JsonObject &date(const char *key, const QDate &value); // null when not a date
    QByteArray bytes() const { return '{' + m_body + '}'; }

private:
    QByteArray m_body;
};

// The words and letters the options take: "high", "zq".
QString stateName(CycleState state);
QString cycleLetters(const std::array<bool, 3> &cycles);

// A command's options after parsing; exit is set when the command ends here (help or a fault).
struct Parsed
{
    Options options;
    std::optional<int> exit;
    Format format = Format::Text; // of a table command
};
Parsed parseCommand(const QStringList &arguments, const std::vector<OptionDefinition> &definitions, int maxPositional,
                    const QString &usage, const QString &purpose, Environment &env);
Parsed parseTableCommand(const QStringList &arguments, std::vector<OptionDefinition> definitions, int maxPositional,
                         const QString &usage, const QString &purpose, Environment &env);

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

// The new commands (daycommands.cpp).
int matchCommand(const QStringList &arguments, Environment &env);
int criticalCommand(const QStringList &arguments, Environment &env);
int todayCommand(const QStringList &arguments, Environment &env);
int valuesCommand(const QStringList &arguments, Environment &env);

} // namespace revo::calc
