// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/chartcaption.h"

#include <QPainter>

#include <algorithm>

namespace revo {

namespace {
// Twips per picture unit: a picture unit is a pixel at 96 dpi.
constexpr double TwipsPerUnit = 15.0;
} // namespace

QString printChartDateLine(const QString &year, const QString &month, const QString &day)
{
    return QStringLiteral("Y轴对应的日期：") + year + u'年' + month + u'月' + day + u'日';
}

QString printDateLine(const QDate &today)
{
    return QStringLiteral("打印日期：%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
}

QString printSiteLine(const QString &makerPage)
{
    return QStringLiteral("软件更新站点：") + makerPage;
}

QSizeF ChartPicture::frame() const
{
    // The height is the larger of the chart's height and the lowest caption bottom. With a
    // 300-unit chart, the last place (offset 920) ends at 300 + 13.33 + 61.33 + 14 = 388.67, and
    // the margin brings it to 402.
    double bottom = scene.size.height();
    for (const CaptionBox &box : captions)
        bottom = std::max(bottom, box.rect.bottom());
    // The margin is added only when there are captions, so a bare chart's frame is exactly the
    // chart's size.
    return {scene.size.width(), bottom + (captions.empty() ? 0.0 : bottomMargin)};
}

ChartPicture captionedPicture(const ChartScene &scene, const CaptionTexts &texts)
{
    // The bottom margin equals the 200-twip gap above line one, 13.33 units.
    ChartPicture picture{scene, {}, CaptionGapTwips / TwipsPerUnit};
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    const double lineOne = scene.size.height() + CaptionGapTwips / TwipsPerUnit;
    for (size_t i = 0; i < CaptionPlaces.size(); ++i) {
        const CaptionPlace &p = CaptionPlaces[i];
        // Twips are divided by 15 to get units; the first place's left of 1080 twips becomes 72
        // units.
        const QRectF rect(p.left / TwipsPerUnit, lineOne + p.offset / TwipsPerUnit, p.width / TwipsPerUnit,
                          CaptionHeightTwips / TwipsPerUnit);
        // texts[i] pairs with CaptionPlaces[i], so CaptionTexts must keep the same order as the
        // places.
        picture.captions.push_back({rect, texts[i], font});
    }
    return picture;
}

void paintChartPicture(QPainter &p, const ChartPicture &picture, const QRectF &page, ChartMedium medium)
{
    const QSizeF chart = picture.scene.size;
    const QSizeF frame = picture.frame();
    // Returning on an empty chart or page keeps the divisions below away from a zero frame.
    if (chart.isEmpty() || page.isEmpty())
        return;
    // The smaller ratio fits the whole frame, captions included, inside the page. The chart alone
    // is then drawn at chart * scale from the page's top left.
    const double scale = std::min(page.width() / frame.width(), page.height() / frame.height());
    paintChart(p, picture.scene, QRectF(page.topLeft(), chart * scale), medium);
    if (picture.captions.empty())
        return;
    p.save();
    p.translate(page.topLeft());
    p.scale(scale, scale);
    // Below the chart the page stays white, as printed paper does.
    p.fillRect(QRectF(0, chart.height(), frame.width(), frame.height() - chart.height()), Qt::white);
    for (const CaptionBox &box : picture.captions) {
        p.fillRect(box.rect, Qt::white);
        drawCentredText(p, box.rect, box.font, Qt::black, box.text, medium);
    }
    p.restore();
}

} // namespace revo
