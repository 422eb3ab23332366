// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/drawing/chartcaption.h"
#include "storage/textfile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace revo {

// A picture of the chart as a file, drawn by the painting routine of the
// screen and the printer (never grabbed from the screen).
enum class PictureType { Png, Svg, Pdf };

// By the name's suffix, in any letter case.
std::optional<PictureType> pictureTypeOf(const QString &path);
QString pictureSuffix(PictureType type);

// The whole picture, captions included, at this many pixels.
QImage chartImage(const ChartPicture &picture, const QSize &pixels);
// Through the one file writer: a failed write leaves no partial file and is reported.
WriteResult writeChartPicture(const QString &path, PictureType type, const ChartPicture &picture, const QSize &pixels);

} // namespace revo
