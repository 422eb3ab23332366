/*
 * Turns a ChartPicture into PNG, SVG or PDF bytes, and maps file suffixes to picture types and
 * back. writeChartPicture draws the whole file into an in-memory buffer: PNG goes through
 * chartImage, while SVG and PDF use a QPainter on a QSvgGenerator or QPdfWriter. The bytes go to
 * writeBytes only once drawing has succeeded, so a failed drawing never reaches the path. Every
 * type paints through paintChartPicture onto a rectangle that starts at the origin.
 */
#include "chart/chartpicture.h"

#include "model/version.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace revo {

namespace {
// Vector pictures count 96 units to the inch, as the screen does.
constexpr int PictureDpi = 96;
} // namespace

std::optional<PictureType> pictureTypeOf(const QString &path)
{
    // Compared in lower case, so "Chart.PNG" gives Png. QFileInfo::suffix takes only the part
    // after the last dot, and a name with no suffix gives nullopt.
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
        // Pdf leaves the switch for the final return, which also covers any value outside the
        // enum.
        break;
    }
    return QStringLiteral("pdf");
}

QImage chartImage(const ChartPicture &picture, const QSize &pixels)
{
    // RGB32 has no alpha, and a new QImage's pixels are not set, so the white fill gives the
    // picture its background.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintChartPicture(p, picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

WriteResult writeChartPicture(const QString &path, PictureType type, const ChartPicture &picture, const QSize &pixels)
{
    WriteResult r;
    // This drawing-failure message is returned for an empty size or a failed drawing; otherwise
    // writeBytes's own result replaces it.
    r.error = QStringLiteral("无法写入文件 %1：无法画出图片").arg(QDir::toNativeSeparators(path));
    if (pixels.isEmpty())
        return r;
    // Drawn in memory first: the one writer then puts it in place or says why not.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    bool drawn = false;
    switch (type) {
    case PictureType::Png:
        // save returns false if the PNG could not be encoded into the buffer.
        drawn = chartImage(picture, pixels).save(&file, "PNG");
        break;
    case PictureType::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(pixels);
        svg.setViewBox(QRect(QPoint(0, 0), pixels));
        svg.setResolution(PictureDpi);
        svg.setTitle(programCaption());
        QPainter p;
        drawn = p.begin(&svg);
        if (drawn) {
            paintChartPicture(p, picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
            drawn = p.end();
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
            paintChartPicture(p, picture, QRectF(0, 0, pdf.width(), pdf.height()));
            drawn = p.end();
        }
        break;
    }
    }
    file.close();
    if (!drawn)
        return r;
    // Only a fully drawn buffer reaches the file.
    return writeBytes(path, file.data());
}

} // namespace revo
