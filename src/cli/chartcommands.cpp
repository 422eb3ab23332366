// SPDX-License-Identifier: GPL-3.0-or-later
// The chart panel's commands: its readouts and its picture.
#include "cli/calcshared.h"

#include "chart/drawing/chartpicture.h"
#include "model/calendar.h"
#include "model/version.h"
#include "web/site/siteconfig.h"

#include <QPalette>
#include <QRegularExpression>

namespace revo::calc {

namespace {

// --- indices: the panel's readouts ---------------------------------------------

const QString NobodyForThePanel = QStringLiteral("请用 --birth、--man 或 --woman 选人");

// The chart date with up to two people, filled by panelPeople.
struct PanelPeople
{
    QDate chartDate;
    std::optional<PersonInput> man;
    std::optional<PersonInput> woman;
};

// --date, else env.today, is parsed and checked against PanelChartYears before anyone is looked
// up, so a bad date is reported first.
Checked<PanelPeople> panelPeople(const Options &o, Environment &env)
{
    PanelPeople people;
    const Checked<QDate> date = o.isSet(QStringLiteral("date"))
        ? parseDate(o.value(QStringLiteral("date")), QStringLiteral("当前日期不对"))
        : Checked<QDate>(env.today);
    if (const Bad *bad = badOf(date))
        return *bad;
    people.chartDate = std::get<QDate>(date);
    if (!PanelChartYears.contains(people.chartDate.year()))
        return Bad{QStringLiteral("当前日期要在%1年和%2年之间").arg(PanelChartYears.first).arg(PanelChartYears.last)};
    // --birth stands for the man's date, so giving both is ambiguous and refused.
    if (o.isSet(QStringLiteral("birth")) && o.isSet(QStringLiteral("man-birth")))
        return Bad{QStringLiteral("--birth 和 --man-birth 只能用一个")};
    // Tells coupleInput which option holds the man's date.
    const QString manBirth = o.isSet(QStringLiteral("birth")) ? QStringLiteral("birth") : QStringLiteral("man-birth");
    const Checked<Couple> both = coupleInput(o, env, manBirth, people.chartDate);
    if (const Bad *bad = badOf(both))
        return *bad;
    people.man = std::get<Couple>(both).man;
    people.woman = std::get<Couple>(both).woman;
    return people;
}


// Shared by indices and chart, so both read people the same way.
std::vector<OptionDefinition> panelPeopleOptions()
{
    return {
        {QStringLiteral("birth"), QStringLiteral("Y-M-D"), QStringLiteral("出生日期（男方的一行，同 --man-birth）")},
        {QStringLiteral("man"), QStringLiteral("NAME"), QStringLiteral("会员资料（男）中的人")},
        {QStringLiteral("man-birth"), QStringLiteral("Y-M-D"), QStringLiteral("男方的出生日期（1000年到2989年）")},
        {QStringLiteral("man-name"), QStringLiteral("NAME"), QStringLiteral("和出生日期一起：男方的名字")},
        {QStringLiteral("woman"), QStringLiteral("NAME"), QStringLiteral("会员资料（女）中的人")},
        {QStringLiteral("woman-birth"), QStringLiteral("Y-M-D"), QStringLiteral("女方的出生日期")},
        {QStringLiteral("woman-name"), QStringLiteral("NAME"), QStringLiteral("和出生日期一起：女方的名字")},
        {QStringLiteral("date"), QStringLiteral("Y-M-D"), QStringLiteral("当前日期（默认：今天；1901年到2050年）")},
        FolderOption,
    };
}

} // namespace

int indicesCommand(const QStringList &arguments, Environment &env)
{
    // A Table answer lets parseOrExit read --format into parsed.format; --help and option faults
    // end the command inside it, before the lines below.
    const Parsed parsed = parseOrExit(
        arguments,
        {panelPeopleOptions(),
         QStringLiteral("revo-calc indices (--birth Y-M-D | --man NAME | --woman NAME ...) [--date Y-M-D] [选项]"),
         QStringLiteral("当前指数：智力、情绪、体力和平均指数，与画曲线时面板上的读数相同（画不出的人是 XXX）。"),
         Answer::Table},
        env);
    const Options &o = parsed.options;
    // take throws the Bad, which ends the command where it was dispatched.
    const PanelPeople p = take(panelPeople(o, env));
    if (!p.man && !p.woman)
        return refuse(env, {NobodyForThePanel});

    struct Row
    {
        QString key, label, name;
        std::array<QString, 4> readouts;
        QDate birth;
    };
    std::vector<Row> rows;
    // An absent person adds no row; every readout starts as "XXX" and is replaced only by a value
    // chartReading computed, so no reading leaves all four "XXX".
    auto add = [&](const std::optional<PersonInput> &who, const QString &key, const QString &label) {
        if (!who)
            return;
        Row row{key, label, who->name, {}, who->birth};
        row.readouts.fill(QStringLiteral("XXX"));
        if (const std::optional<PersonReading> reading = chartReading(who->birth, p.chartDate)) {
            // Slots 0 to 2 hold the three indices, slot 3 the average.
            for (size_t i = 0; i < 3; ++i) {
                if (reading->indices[i])
                    row.readouts[i] = QString::number(*reading->indices[i]);
            }
            if (reading->average)
                row.readouts[3] = QString::number(*reading->average);
        }
        rows.push_back(row);
    };
    // Man before woman, so rows keep that order in every format.
    add(p.man, QStringLiteral("man"), QStringLiteral("男"));
    add(p.woman, QStringLiteral("woman"), QStringLiteral("女"));

    QByteArray bytes;
    switch (parsed.format) {
    case Format::Text:
        // Text uses the Chinese label and tab separators, CSV below the English key and commas.
        bytes = QStringLiteral("\t智力\t情绪\t体力\t平均\n").toUtf8();
        for (const Row &r : rows)
            bytes += (r.label + u'\t' + QStringList(r.readouts.begin(), r.readouts.end()).join(u'\t') + u'\n').toUtf8();
        break;
    case Format::Csv:
        bytes = "person,intellectual,emotional,physical,average\n";
        for (const Row &r : rows)
            bytes += (r.key + u',' + QStringList(r.readouts.begin(), r.readouts.end()).join(u',') + u'\n').toUtf8();
        break;
    // Any other format is written as JSON.
    default: {
        JsonObject answer;
        answer.text("command", QStringLiteral("indices")).date("date", p.chartDate);
        static const char *const keys[] = {"intellectual", "emotional", "physical", "average"};
        for (const Row &r : rows) {
            JsonObject person;
            // An invalid birth is written as null by date.
            person.text("name", r.name).date("birth", r.birth);
            // A readout not computed (a person born later) is no number.
            for (size_t i = 0; i < 4; ++i)
                person.number(keys[i], r.readouts[i] == u"XXX" ? std::nullopt : std::optional(r.readouts[i].toInt()));
            // The row's key names the member, "man" or "woman".
            answer.object(r.key == u"man" ? "man" : "woman", person);
        }
        // The object is one line with a trailing newline.
        bytes = answer.bytes() + '\n';
    }
    }
    return deliver(o, env, bytes);
}

// --- chart: a picture -----------------------------------------------------------

int chartCommand(const QStringList &arguments, Environment &env)
{
    // chart answers on its own, so -o and its alias are declared here among the picture settings.
    std::vector<OptionDefinition> definitions = panelPeopleOptions();
    definitions.push_back(
        {QStringLiteral("size"), QStringLiteral("WxH"), QStringLiteral("曲线图的大小，像素（默认 1024x600）")});
    definitions.push_back({QStringLiteral("white"), QString(), QStringLiteral("白色背景（默认黑色）")});
    definitions.push_back({QStringLiteral("caption"), QString(), QStringLiteral("在曲线下面加上打印时的说明文字")});
    definitions.push_back(
        {QStringLiteral("speed"), QStringLiteral("N"), QStringLiteral("画曲线的速度 1 到 10，越大点越稀（默认 1）")});
    definitions.push_back(
        {QStringLiteral("thickness"), QStringLiteral("N"), QStringLiteral("曲线的粗细 1 到 100（默认 3）")});
    definitions.push_back({QStringLiteral("output"), QStringLiteral("FILE"),
                           QStringLiteral("图片文件：.png、.svg 或 .pdf"), QStringLiteral("o")});
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions,
         QStringLiteral("revo-calc chart (--birth Y-M-D | --man NAME | --woman NAME ...) -o FILE.png|.svg|.pdf [选项]"),
         QStringLiteral("曲线图：用与屏幕和打印机相同的画法把曲线画成图片。")},
        env);
    const Options &o = parsed.options;
    const QString path = o.value(QStringLiteral("output"));
    const std::optional<PictureType> type = pictureTypeOf(path);
    // The type comes from the file name; an empty name or one without a known ending is refused
    // before anything else is read.
    if (path.trimmed().isEmpty() || !type)
        return refuse(env, {QStringLiteral("请用 -o 给出图片文件，名字以 .png、.svg 或 .pdf 结尾")});
    // One to five digits each side of x, X or ×, spaces around allowed: " 800X480 " gives 800 by
    // 480.
    static const QRegularExpression sizeForm(QStringLiteral("^\\s*(\\d{1,5})[xX×](\\d{1,5})\\s*$"));
    const QRegularExpressionMatch size = sizeForm.match(o.value(QStringLiteral("size"), QStringLiteral("1024x600")));
    // On a failed match the captures are empty and read as 0; the hasMatch test below refuses that
    // case anyway.
    const QSize pixels(size.captured(1).toInt(), size.captured(2).toInt());
    // Limits are inclusive: 82x42 passes, 81x600 and 1024x10001 are refused.
    if (!size.hasMatch() || pixels.width() < 82 || pixels.height() < 42 || pixels.width() > 10000 ||
        pixels.height() > 10000)
        return refuse(env, {QStringLiteral("图片大小要像 1024x600，宽82到10000，高42到10000")});
    // Speed defaults to 1 within 1 to 10 and thickness to 3 within 1 to 100; take ends the command
    // on a bad number.
    const int speed = take(
        parseNumber(o.value(QStringLiteral("speed"), QStringLiteral("1")), 1, 10, QStringLiteral("速度要在1和10之间")));
    const int thickness = take(parseNumber(o.value(QStringLiteral("thickness"), QStringLiteral("3")), 1, 100,
                                           QStringLiteral("粗细要在1和100之间")));
    // People are resolved only after every picture option is checked, so those faults are reported
    // first.
    const PanelPeople p = take(panelPeople(o, env));
    if (!p.man && !p.woman)
        return refuse(env, {NobodyForThePanel});

    // Keeps only name and birth for drawing; an absent person stays absent.
    auto chartPerson = [](const std::optional<PersonInput> &who) -> std::optional<ChartPerson> {
        if (!who)
            return std::nullopt;
        return ChartPerson{who->name, who->birth};
    };
    // Black unless --white; both schemes start from a default QPalette.
    const ChartScheme scheme = o.isSet(QStringLiteral("white")) ? whiteScheme(QPalette()) : blackScheme(QPalette());
    const ChartScene scene =
        chartSceneFor(QSizeF(pixels), scheme, p.chartDate, chartPerson(p.man), chartPerson(p.woman), speed, thickness);
    // Without --caption the picture is the bare scene.
    ChartPicture picture{scene, {}, 0};
    if (o.isSet(QStringLiteral("caption"))) {
        // The caption needs the data folder's site file for its page line; a refused folder ends
        // the command.
        const QString folder = take(dataFolder(o, env, SiteFileName));
        const QString page = readSiteConfig(folder).makerPage();
        // The chart date as the panel's spinners would show it.
        const DateFields shown = spinnerFields(p.chartDate);
        picture = captionedPicture(scene,
                                   {printChartDateLine(shown.year, shown.month, shown.day), printDateLine(env.today),
                                    PrintColourLegend, programCaption(), printSiteLine(page), PrintStudioName});
    }
    // Written at the picture's frame size; a failed write gives ExitFailed with the writer's
    // message.
    const WriteResult written = writeChartPicture(path, *type, picture, picture.frame().toSize());
    if (!written.ok)
        return refuse(env, {written.error, ExitFailed});
    return ExitOk;
}

} // namespace revo::calc
