// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/drawing/chartpainter.h"
#include "chart/drawing/dayvalues.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class QLabel;
class QMenu;

namespace revo {

class ChartPanel;
struct ChartInputs;
class ProgramContext;

// The chart surface. It keeps the drawn chart in an image, so covered parts
// repaint, and sweeps the curves in from left to right at a steady pace.
class ChartSurface : public QWidget
{
    Q_OBJECT

public:
    explicit ChartSurface(ProgramContext &context, QWidget *parent = nullptr);

    void setPanel(ChartPanel *panel) { m_panel = panel; }

    // The redraw routine: readouts to "XXX", date axis when pending, then the
    // people the check boxes ask for; clears the pending redraw.
    void redraw();
    // Draws the rest of a running sweep at once.
    void finishSweep();
    // The readouts of the people shown, set without drawing anything.
    void showReadings();
    bool isSweeping() const { return m_sweepTimer.isActive(); }

    // The surface becoming the active child: scheme of the grey level, date axis pending.
    void becomeActive();
    void applyBlackScheme() { applyScheme(ColourScheme::Black); }
    void applyWhiteScheme() { applyScheme(ColourScheme::White); }
    void applyScheme(ColourScheme scheme);

    // What the surface shows, with the sweep complete: for printing and images.
    ChartScene scene() const;
    const QImage &image() const { return m_image; }

    // The hidden caption block used when printing; placed below the seen area.
    struct PrintCaptions
    {
        QLabel *chartDate = nullptr;
        QLabel *printDate = nullptr;
        QLabel *colourLegend = nullptr;
        QLabel *programName = nullptr;
        QLabel *site = nullptr;
        QLabel *studioName = nullptr;
        // Top line first.
        std::array<QLabel *, 6> all() const
        {
            return {chartDate, printDate, colourLegend, programName, site, studioName};
        }
    };
    const PrintCaptions &printCaptions() const { return m_printCaptions; }
    // Tops from the surface's own height in twips (line 1 lies 200 twips below it); shows them.
    void placePrintCaptions();

    // The right-click menu: "保存图片…", "复制图片", the pictures' size and "两人合拍度…".
    QMenu *pictureMenu() const { return m_pictureMenu; }
    // The chart drawn afresh at the chosen size (the surface's pixels times the
    // chosen factor), into a file of the chosen type or onto the clipboard.
    void savePicture();
    void copyPicture();
    int pictureScale() const { return m_pictureScale; }
    QSize pictureSize() const;
    // The picture at the given scale: 1 is the surface's pixels on the screen.
    QSize pictureSize(int scale) const;
    // The day of the column under pos, on the drawn chart's date axis; invalid off the surface.
    QDate dayAt(const QPoint &pos) const;
    // What resting the pointer there shows: the day's date and weekday, its
    // lunar date, and the values of every person whose curves are drawn.
    QString dayToolTip(const QPoint &pos) const;

signals:
    void toolWindowsForwardRequested();
    void redrawStarted();
    // A sweep reached its end (also after finishSweep).
    void sweepFinished();
    void matchRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Menu and Shift+F10 open the picture menu.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The readouts for in; the phases of the man and the woman drawn.
    std::pair<std::optional<PhaseAngles>, std::optional<PhaseAngles>> showReadings(const ChartInputs &in);
    void rebuildImages();
    void repaintAll();
    void advanceSweep();
    void eraseCurves();
    void buildPictureMenu();

    ProgramContext &m_context;
    ChartPanel *m_panel = nullptr;
    ChartScene m_scene;
    std::optional<PhaseAngles> m_manAngles;
    std::optional<PhaseAngles> m_womanAngles;
    QDate m_axisDate;
    std::vector<DayPerson> m_drawnPeople;
    QImage m_image;   // background and curves
    QImage m_overlay; // grid, axes, labels over the curves
    size_t m_drawnSteps = 0;
    QTimer m_sweepTimer;
    QElapsedTimer m_sweepClock;
    QMenu *m_pictureMenu = nullptr;
    int m_pictureScale = 1;
    PrintCaptions m_printCaptions;
};

} // namespace revo
