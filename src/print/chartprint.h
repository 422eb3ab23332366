// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartcaption.h"

#include <QDate>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace revo {

class Form2;
class ChartSurface;
class ProgramContext;
struct SiteConfig;

// The chart as printed: the surface's picture (drawn, not grabbed) with the
// caption block below it, scaled to fit the page and kept in proportion.
void paintPrintedChart(QPainter &painter, const ChartSurface &surface, const QRectF &page);

// The print button: asks, then prints the chart on the default printer
// without a dialog. Every step after the question runs even if one fails.
class ChartPrinting
{
public:
    ChartPrinting(ProgramContext &context, Form2 &panel, ChartSurface &surface, QWidget *frame);

    void Command7_Click();

    // Empty: the system's default printer.
    QString printerName;
    // The job's name; a time stamp is used when empty.
    QString documentName;
    // Whether the last Command7_Click sent a page to a printer.
    bool lastPrinted() const { return m_lastPrinted; }

private:
    void setCaptions();
    bool print();

    ProgramContext &m_context;
    Form2 &m_panel;
    ChartSurface &m_surface;
    QWidget *m_frame;
    bool m_lastPrinted = false;
};

} // namespace revo
