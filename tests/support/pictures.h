// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <array>

// A picture file opened as a user's viewer would: PNG by Qt's reader, SVG
// through Qt's SVG renderer, PDF through pdftoppm at 96 dpi. Null when it does not open.
inline QImage openPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"svg") {
        QSvgRenderer svg(path);
        if (!svg.isValid())
            return {};
        // Its size in CSS pixels, as a browser shows it (Qt's renderer counts 90 to the inch).
        QImage image(svg.viewBoxF().size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        svg.render(&p);
        return image;
    }
    if (suffix == u"pdf") {
        QTemporaryDir dir;
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                        QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
        if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
            return {};
        return QImage(dir.filePath(QStringLiteral("page.png")));
    }
    return QImage(path);
}

// Pixels of each curve colour (intellectual red, emotional yellow, physical blue)
// within a small tolerance, as a renderer's rounding leaves them.
inline std::array<int, 3> curveColourPixels(const QImage &image)
{
    const std::array<QColor, 3> colours = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    std::array<int, 3> counts{};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            for (size_t k = 0; k < colours.size(); ++k) {
                if (std::abs(c.red() - colours[k].red()) <= 8 && std::abs(c.green() - colours[k].green()) <= 8 &&
                    std::abs(c.blue() - colours[k].blue()) <= 8)
                    ++counts[k];
            }
        }
    }
    return counts;
}
