// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/chartprint.h"

#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "chart/drawing/chartpainter.h"
#include "platform/geometry.h"
#include "print/printlog.h"
#include "web/site/siteconfig.h"
#include "web/webpanels.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace revo {

namespace {
// Fonts in surface pixels, so the painter's scale sizes them like the chart.
QFont surfaceFont(const QLabel *label)
{
    QFont f = label->font();
    f.setPixelSize(std::max(1, QFontInfo(label->font()).pixelSize()));
    return f;
}
} // namespace

void paintPrintedChart(QPainter &p, const ChartSurface &surface, const QRectF &page)
{
    // The picture reaches down to the last caption line and a margin below it.
    ChartPicture picture{surface.scene(), {}, double(twipsToPixels(CaptionGapTwips, &surface))};
    for (const QLabel *l : surface.printCaptions().all())
        picture.captions.push_back({QRectF(l->geometry()), l->text(), surfaceFont(l)});
    paintChartPicture(p, picture, page);
}

ChartPrinting::ChartPrinting(ProgramContext &context, ChartPanel &panel, ChartSurface &surface, QWidget *frame)
    : m_context(context), m_panel(panel), m_surface(surface), m_frame(frame)
{}

void ChartPrinting::print()
{
    m_lastPrinted = false;
    const bool black = m_context.speed.scheme == ColourScheme::Black;
    const QString text =
        black ? QStringLiteral("当前曲线背景是黑色，继续打印吗？") : QStringLiteral("当前曲线背景是白色，继续打印吗？");
    if (!m_context.desktop.question(m_frame, ProgramContext::caption() + QStringLiteral(" - 打印曲线 "), text, !black,
                                    QuestionIcon::Question))
        return;

    // Each step stands alone: whatever fails, the chart is drawn again at the end.
    m_surface.redraw();
    m_surface.finishSweep();
    setCaptions();
    m_lastPrinted = sendToPrinter();
    m_surface.redraw();
}

void ChartPrinting::setCaptions()
{
    const auto [year, month, day] = m_panel.chartDateTexts();
    const ChartSurface::PrintCaptions &captions = m_surface.printCaptions();
    captions.chartDate->setText(printChartDateLine(year, month, day));
    captions.printDate->setText(printDateLine(m_context.clock.today()));
    captions.programName->setText(ProgramContext::caption());
    // The site as the program read it at start, as the result files name it.
    captions.site->setText(printSiteLine(WebPanels::of(m_context).site.makerPage()));
    captions.studioName->setText(PrintStudioName);
    // Normally placed by the panel's layout timer; a print before it still gets them.
    if (captions.printDate->geometry().top() < m_surface.height())
        m_surface.placePrintCaptions();
}

bool ChartPrinting::sendToPrinter()
{
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        if (printerName.isEmpty())
            qCWarning(lcPrint, "The chart is not printed: there is no default printer");
        else
            qCWarning(lcPrint, "The chart is not printed: there is no printer %s", qUtf8Printable(printerName));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setColorMode(QPrinter::Color);
    printer.setDocName(documentName.isEmpty() ? QStringLiteral("revO-chart-") +
                               m_context.clock.now().toString(QStringLiteral("yyyyMMdd-hhmmss"))
                                              : documentName);
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcPrint, "The chart is not printed: the printer %s cannot be started",
                  qUtf8Printable(info.printerName()));
        return false;
    }
    paintPrintedChart(painter, m_surface, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
    if (!painter.end()) {
        qCWarning(lcPrint, "The chart's print job on %s failed", qUtf8Printable(info.printerName()));
        return false;
    }
    return true;
}

} // namespace revo
