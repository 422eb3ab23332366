// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/drawing/chartcaption.h"

#include <QDate>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace revo {

class ChartPanel;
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
    ChartPrinting(ProgramContext &context, ChartPanel &panel, ChartSurface &surface, QWidget *frame);

    void print();

    // Empty: the system's default printer.
    QString printerName;
    // The job's name; a time stamp is used when empty.
    QString documentName;
    // Whether the last print() sent a page to a printer.
    bool lastPrinted() const { return m_lastPrinted; }

private:
    void setCaptions();
    bool sendToPrinter();

    ProgramContext &m_context;
    ChartPanel &m_panel;
    ChartSurface &m_surface;
    QWidget *m_frame;
    bool m_lastPrinted = false;
};

} // namespace revo
