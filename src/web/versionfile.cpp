// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/versionfile.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace revo {

namespace {

// Positions are counted from 1, as in the published layout.
QString field(const QString &text, int position, int length)
{
    // Positions are 1-based. A position past the end gives an empty or short string, which the
    // number checks reject.
    return text.mid(position - 1, length);
}

std::optional<int> wholeNumber(const QString &text)
{
    // The anchored pattern allows only an optional sign and digits after trimming; toInt's ok flag
    // also rejects values that overflow int.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Left and top within the largest screen either side, width and height up to it.
std::optional<TwipsRect> rectAt(const QString &line, const int (&positions)[4])
{
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const auto v = wholeNumber(field(line, positions[i], 6));
        // Left and top may be as low as -LargestPanelTwips (−57600); width and height run from 0
        // to 57600.
        const int lowest = i < 2 ? -LargestPanelTwips : 0;
        if (!v || *v < lowest || *v > LargestPanelTwips)
            return std::nullopt;
        values[i] = *v;
    }
    return TwipsRect{values[0], values[1], values[2], values[3]};
}

std::optional<PanelRow> panelRow(const QString &lineA, const QString &lineB)
{
    PanelRow row;
    const QString modeText = field(lineA, 3, 1);
    const auto mode = wholeNumber(modeText);
    const auto seconds = wholeNumber(field(lineA, 5, 4));
    // The mode field is one character, so a blank mode trims to size 0 and is rejected; a sign
    // alone fails the number check.
    if (modeText.trimmed().size() != 1 || !mode || *mode < 0 || !seconds)
        return std::nullopt;
    row.mode = *mode;
    // Beyond the timers' range the slowest possible rotation is used.
    row.interval = std::min(std::max(*seconds, 0) * 1000, LongestRotationInterval);
    const auto browserNew = rectAt(lineA, {15, 23, 31, 39});
    const auto browserDef = rectAt(lineA, {51, 59, 67, 75});
    const auto frameNew = rectAt(lineB, {8, 16, 24, 32});
    const auto frameDef = rectAt(lineB, {44, 52, 60, 68});
    if (!browserNew || !browserDef || !frameNew || !frameDef)
        return std::nullopt;
    row.browserNew = *browserNew;
    row.browserDef = *browserDef;
    row.frameNew = *frameNew;
    row.frameDef = *frameDef;
    return row;
}

} // namespace

VersionFile parseVersionFile(const QString &text, int runningVersion)
{
    VersionFile result;
    const qsizetype begin = text.indexOf(VersionBeginMarker);
    if (begin < 0)
        return result;
    const qsizetype end = text.indexOf(VersionEndMarker);
    if (end < 0 || end < begin)
        return result;
    // Skip the line break after the begin marker and the one before the end marker.
    const qsizetype first = begin + VersionBeginMarker.size() + 2;
    const qsizetype last = end - 3;
    // When the markers leave no room, the record is empty and the version check below reports
    // BadVersion.
    const QString record = last >= first ? text.mid(first, last - first + 1) : QString();

    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    const QString versionText = field(record, 2, 4).trimmed();
    if (!number.match(versionText).hasMatch()) {
        result.status = VersionFile::BadVersion;
        return result;
    }
    result.published = versionText.toDouble();
    // The version may have a fraction: for example 221.5 is newer than a running 221.
    if (result.published > runningVersion) {
        result.status = VersionFile::Newer;
        return result;
    }
    result.status = VersionFile::Panels;
    for (int t = FirstPanelWindow; t <= LastPanelWindow; ++t) {
        // Each line A is 80 characters plus CRLF, so window t's starts 82 apart, from position 8.
        // Each line B is 73 plus CRLF, 75 apart, from position 425.
        const QString lineA = field(record, 8 + (t - 1) * 82, 80);
        const QString lineB = field(record, 425 + (t - 1) * 75, 73);
        const auto row = panelRow(lineA, lineB);
        // Reading stops at the first faulty row; earlier rows are kept, but complete() is then
        // false.
        if (!row)
            break;
        result.rows << *row;
    }
    return result;
}

} // namespace revo
