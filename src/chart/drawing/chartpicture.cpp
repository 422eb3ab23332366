// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/chartpicture.h"

#include "model/version.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cctype>
#include <charconv>
#include <cmath>

namespace revo {

namespace {
// Vector pictures count 96 units to the inch, as the screen does.
constexpr int PictureDpi = 96;

// A number of hundredths as SVG writes it shortest: 150 "1.5", -5 "-.05".
void appendHundredths(QByteArray &out, long long n)
{
    if (n < 0) {
        out += '-';
        n = -n;
    } else if (!out.isEmpty() && (std::isdigit(static_cast<unsigned char>(out.back())) || out.back() == '.')) {
        out += ' ';
    }
    if (n >= 100)
        out += QByteArray::number(n / 100);
    if (const long long cents = n % 100) {
        out += '.';
        out += cents % 10 ? QByteArray::number(cents).rightJustified(2, '0') : QByteArray::number(cents / 10);
    } else if (n < 100) {
        out += '0';
    }
}

// Path data in relative steps between points rounded to a hundredth of a pixel:
// the rounding does not add up, and the glyph outlines of the texts shrink to a
// third. Anything but M, L and C comes back unchanged.
QByteArray compactPathData(const QByteArray &data)
{
    QByteArray out;
    long long x = 0, y = 0; // the current point, in hundredths
    char last = 0;
    const char *p = data.constData();
    const char *end = p + data.size();
    auto number = [&](long long &value) {
        while (p < end && (*p == ' ' || *p == ','))
            ++p;
        // Not strtod: the user's locale may write decimals with a comma.
        double v = 0;
        const std::from_chars_result read = std::from_chars(p, end, v);
        if (read.ec != std::errc())
            return false;
        p = read.ptr;
        value = std::llround(v * 100);
        return true;
    };
    while (p < end) {
        while (p < end && (*p == ' ' || *p == ','))
            ++p;
        if (p == end)
            break;
        const char command = *p++;
        const int pairs = command == 'C' ? 3 : command == 'M' || command == 'L' ? 1 : 0;
        if (pairs == 0)
            return data;
        const char relative = static_cast<char>(command - 'A' + 'a');
        // SVG takes further pairs after m as lines, so a line after a move needs its letter.
        if (relative != last || relative == 'm')
            out += relative;
        last = relative;
        long long px = 0, py = 0;
        for (int i = 0; i < pairs; ++i) {
            if (!number(px) || !number(py))
                return data;
            appendHundredths(out, px - x);
            appendHundredths(out, py - y);
        }
        x = px;
        y = py;
    }
    return out;
}

// The generator's SVG made smaller without changing what it shows: compact
// path data, no empty groups, no font attributes (every text is an outline).
QByteArray compactSvg(const QByteArray &svg)
{
    static const QRegularExpression path(QStringLiteral(R"re( d="([^"]*)")re"));
    static const QRegularExpression font(
        QStringLiteral(R"re(\s*font-family="[^"]*" font-size="[^"]*" font-weight="[^"]*" font-style="[^"]*"\s*)re"));
    static const QRegularExpression empty(QStringLiteral(R"re(<g [^>]*>\s*</g>\s*)re"));
    QString text = QString::fromUtf8(svg);
    text.replace(font, QStringLiteral(" "));
    text.replace(empty, QString());
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = path.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(from, m.capturedStart(1) - from);
        result += QString::fromLatin1(compactPathData(m.captured(1).toLatin1()));
        from = m.capturedEnd(1);
    }
    result += QStringView(text).mid(from);
    return result.toUtf8();
}
} // namespace

std::optional<PictureType> pictureTypeOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return PictureType::Png;
    if (suffix == u"svg")
        return PictureType::Svg;
    if (suffix == u"pdf")
        return PictureType::Pdf;
    return std::nullopt;
}

QString pictureSuffix(PictureType type)
{
    switch (type) {
    case PictureType::Png:
        return QStringLiteral("png");
    case PictureType::Svg:
        return QStringLiteral("svg");
    case PictureType::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

QImage chartImage(const ChartPicture &picture, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintChartPicture(p, picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

WriteResult writeChartPicture(const QString &path, PictureType type, const ChartPicture &picture, const QSize &pixels)
{
    WriteResult r;
    r.error = QStringLiteral("无法写入文件 %1：无法画出图片").arg(QDir::toNativeSeparators(path));
    if (pixels.isEmpty())
        return r;
    // Drawn in memory first: the one writer then puts it in place or says why not.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    bool drawn = false;
    switch (type) {
    case PictureType::Png:
        drawn = chartImage(picture, pixels).save(&file, "PNG");
        break;
    case PictureType::Svg: {
        QBuffer generated;
        generated.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&generated);
        svg.setSize(pixels);
        svg.setViewBox(QRect(QPoint(0, 0), pixels));
        svg.setResolution(PictureDpi);
        svg.setTitle(programCaption());
        QPainter p;
        drawn = p.begin(&svg);
        if (drawn) {
            paintChartPicture(p, picture, QRectF(QPointF(0, 0), QSizeF(pixels)), ChartMedium::Vector);
            drawn = p.end();
        }
        if (drawn) {
            const QByteArray bytes = compactSvg(generated.data());
            drawn = file.write(bytes) == bytes.size();
        }
        break;
    }
    case PictureType::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setResolution(PictureDpi);
        pdf.setCreator(programCaption());
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // One page exactly the picture's size.
        pdf.setPageSize(
            QPageSize(QSizeF(pixels) * 72.0 / PictureDpi, QPageSize::Point, QString(), QPageSize::ExactMatch));
        QPainter p;
        drawn = p.begin(&pdf);
        if (drawn) {
            paintChartPicture(p, picture, QRectF(0, 0, pdf.width(), pdf.height()), ChartMedium::Vector);
            drawn = p.end();
        }
        break;
    }
    }
    file.close();
    if (!drawn)
        return r;
    return writeBytes(path, file.data());
}

} // namespace revo
