// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartsurface.h"

#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/drawing/chartcaption.h"
#include "platform/geometry.h"

#include "chart/drawing/chartpicture.h"
#include "lunar/table/lunarlookup.h"
#include "model/calendar.h"

#include <QAccessible>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace revo {

namespace {
// A full sweep at speed 1 (about 3,142 steps) takes 1.5 s; every speed keeps this pace.
constexpr double StepsPerMs = 3142.0 / 1500.0;
// The timer only sets how often progress is checked. The pace comes from the elapsed clock, so a
// late tick draws more steps instead of slowing the sweep. After 300 ms the target is ceil(300 ×
// 3142 / 1500) = 629 steps.
constexpr int SweepTickMs = 15;

// Black on white and hidden. Only placePrintCaptions shows the labels.
QLabel *captionLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = makeControl<QLabel>(parent, name, text);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->hide();
    return l;
}
} // namespace

ChartSurface::ChartSurface(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("FormCurve"));
    // Tracking makes mouseMoveEvent fire without a button held, which is how a pending redraw gets
    // run.
    setMouseTracking(true);
    // paintEvent covers the whole rectangle, either with the images or with the background colour,
    // so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(82, 42);
    // Tab only: a click on the chart keeps its look.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("曲线图"));
    m_scene.scheme = blackScheme(palette());
    // Taken unclamped here; redraw clamps it to 1..100.
    m_scene.thickness = context.speed.thickness;

    m_printCaptions.chartDate = captionLabel(this, "LabelPrintCalculateaDate", QString());
    m_printCaptions.printDate = captionLabel(this, "LabelPrintDate", QString());
    m_printCaptions.colourLegend = captionLabel(this, "LabelPrintYanSeShuoMing", PrintColourLegend);
    m_printCaptions.programName = captionLabel(this, "LabelPrintAppName", QString());
    m_printCaptions.site = captionLabel(this, "LabelPrintSite", QString());
    m_printCaptions.studioName = captionLabel(this, "LabelPrintStudioName", QString());

    m_sweepTimer.setInterval(SweepTickMs);
    connect(&m_sweepTimer, &QTimer::timeout, this, &ChartSurface::advanceSweep);
    buildPictureMenu();
}

void ChartSurface::buildPictureMenu()
{
    // The size actions are named "pictureScale" plus their factor. The aboutToShow handler reads
    // the factor back from that name, so the prefix and mid(12) must stay in step.
    m_pictureMenu = new QMenu(this);
    m_pictureMenu->setObjectName(QStringLiteral("pictureMenu"));
    QAction *save = m_pictureMenu->addAction(QStringLiteral("保存图片…"), this, &ChartSurface::savePicture);
    save->setObjectName(QStringLiteral("savePicture"));
    QAction *copy = m_pictureMenu->addAction(QStringLiteral("复制图片"), this, &ChartSurface::copyPicture);
    copy->setObjectName(QStringLiteral("copyPicture"));
    QMenu *sizes = m_pictureMenu->addMenu(QStringLiteral("图片大小"));
    sizes->setObjectName(QStringLiteral("pictureSizes"));
    // The exclusive group keeps exactly one size checked; the triggered handler only stores the
    // factor.
    auto *group = new QActionGroup(sizes);
    for (int scale : {1, 2, 4}) {
        QAction *a = sizes->addAction(QString());
        a->setObjectName(QStringLiteral("pictureScale%1").arg(scale));
        a->setCheckable(true);
        a->setChecked(scale == m_pictureScale);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, scale] { m_pictureScale = scale; });
    }
    // The sizes in pixels follow the surface's size, so they are named when the menu opens.
    connect(sizes, &QMenu::aboutToShow, this, [this, sizes] {
        for (QAction *a : sizes->actions()) {
            // "pictureScale" is 12 characters long, so the rest of the name is the factor.
            const int scale = a->objectName().mid(12).toInt();
            const QSize s = pictureSize(scale);
            a->setText(scale == 1 ? QStringLiteral("与屏幕相同（%1×%2）").arg(s.width()).arg(s.height())
                                  : QStringLiteral("%1倍（%2×%3）").arg(scale).arg(s.width()).arg(s.height()));
        }
    });
    m_pictureMenu->addSeparator();
    QAction *match = m_pictureMenu->addAction(QStringLiteral("两人合拍度…"), this, &ChartSurface::matchRequested);
    match->setObjectName(QStringLiteral("showMatch"));
}

// A surface of 800 × 400 at a device pixel ratio of 1.5 gives 1200 × 600. At scale 2 that becomes
// 2400 × 1200, with toSize rounding before the factor is applied.
QSize ChartSurface::pictureSize(int scale) const
{
    // The pixels the screen shows, which a scaled screen has more of than the surface's size.
    return (QSizeF(size()) * devicePixelRatioF()).toSize() * scale;
}

QSize ChartSurface::pictureSize() const
{
    return pictureSize(m_pictureScale);
}

void ChartSurface::savePicture()
{
    const ChartPicture picture{m_scene, {}, 0};
    // Nothing is offered before the scene has a size, which redraw, resizeEvent or rebuildImages
    // gives it.
    if (m_scene.size.isEmpty())
        return;
    const QString png = QStringLiteral("PNG 图片 (*.png)");
    const QString svg = QStringLiteral("SVG 图片 (*.svg)");
    const QString pdf = QStringLiteral("PDF 文件 (*.pdf)");
    QString chosen;
    const QString answer =
        m_context.desktop
            .saveFileName(this, QStringLiteral("保存图片"),
                          png + QStringLiteral(";;") + svg + QStringLiteral(";;") + pdf, m_context.folder, &chosen)
            .trimmed();
    // An empty, trimmed answer means the dialog was cancelled.
    if (answer.isEmpty())
        return;
    // The name's own picture suffix wins; otherwise the chosen type's is added.
    QString path = QDir(m_context.folder).absoluteFilePath(answer);
    std::optional<PictureType> type = pictureTypeOf(path);
    if (!type) {
        // The filter text is compared with the exact strings offered; any other text, including an
        // empty one, gives PNG. "chart" with the SVG filter becomes "chart.svg", and "chart.txt"
        // with the PNG filter becomes "chart.txt.png".
        type = chosen == svg ? PictureType::Svg : chosen == pdf ? PictureType::Pdf : PictureType::Png;
        path += u'.' + pictureSuffix(*type);
        // The dialog asked about the name it returned, not about this one.
        if (!mayReplace(m_context.desktop, this, QStringLiteral("保存图片"), path))
            return;
    }
    // The size uses the scale currently checked in the menu.
    const WriteResult written = writeChartPicture(path, *type, picture, pictureSize());
    if (!written.ok)
        m_context.desktop.message(this, QStringLiteral("提示"), written.error);
}

void ChartSurface::copyPicture()
{
    if (m_scene.size.isEmpty())
        return;
    QGuiApplication::clipboard()->setImage(chartImage(ChartPicture{m_scene, {}, 0}, pictureSize()));
}

QDate ChartSurface::dayAt(const QPoint &pos) const
{
    // Nothing is shown before a date axis has been built, before the scene has a size, or outside
    // the widget.
    if (!m_axisDate.isValid() || m_scene.size.isEmpty() || !rect().contains(pos))
        return {};
    // Axis item k (day k - 7) fills the column from k d to (k + 1) d.
    const int column = static_cast<int>(std::floor(pos.x() / m_scene.geometry().d));
    return AddDays(m_axisDate, column - 7);
}

QString ChartSurface::dayToolTip(const QPoint &pos) const
{
    const QDate day = dayAt(pos);
    if (!day.isValid())
        return {};
    const std::optional<LunarDay> lunar = m_context.lunarTable.dayOf(day);
    // A missing lunar day leaves that part empty; only people whose curves are drawn are listed.
    return dayValuesText(day, lunar ? lunarDayText(*lunar) : QString(), m_drawnPeople);
}

void ChartSurface::placePrintCaptions()
{
    // Below what the surface shows, however high the panel beside it is (a
    // small frame scrolls the panel), so the page is the same at every size.
    const int base = static_cast<int>(pixelsToTwips(height(), this)) + CaptionGapTwips;
    const std::array<QLabel *, 6> labels = m_printCaptions.all();
    // CaptionPlaces is indexed in the order all() returns, so the two must list the labels the
    // same way.
    for (size_t i = 0; i < labels.size(); ++i) {
        const CaptionPlace &p = CaptionPlaces[i];
        placeTwips(labels[i], p.left, base + p.offset, p.width, CaptionHeightTwips);
        labels[i]->show();
    }
}

ChartScene ChartSurface::scene() const
{
    return m_scene;
}

void ChartSurface::rebuildImages()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // An empty size returns before anything is touched, so the old images and the scene's size
    // stay as they were.
    if (pixels.isEmpty())
        return;
    m_scene.size = QSizeF(size());
    m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    // The overlay is painted once per rebuild. m_image is left unpainted for the caller to fill.
    m_overlay = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_overlay.setDevicePixelRatio(dpr);
    m_overlay.fill(Qt::transparent);
    QPainter p(&m_overlay);
    paintChartOverlay(p, m_scene);
}

// Background and every step drawn so far, at the current size.
void ChartSurface::repaintAll()
{
    rebuildImages();
    // Null only while the surface has never had a non-empty size.
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    paintChartBackground(p, m_scene);
    // Steps 0 to m_drawnSteps, so after a resize only the part already swept reappears.
    paintCurveSteps(p, m_scene, 0, m_drawnSteps);
    update();
}

void ChartSurface::redraw()
{
    emit redrawStarted();
    // Stops an older sweep, so advanceSweep cannot keep painting its steps into the new chart.
    m_sweepTimer.stop();
    // The geometry follows the surface's size, so a resized frame draws to scale.
    m_scene.size = QSizeF(size());
    m_scene.thickness = std::clamp(m_context.speed.thickness, 1, 100);
    m_scene.manName.clear();
    m_scene.womanName.clear();
    m_scene.sweep = CurveSweep{};
    m_manAngles.reset();
    m_womanAngles.reset();
    m_drawnPeople.clear();
    // With no steps drawn, repaintAll paints only the background; the sweep adds the curves.
    m_drawnSteps = 0;

    const ChartInputs in = m_panel ? m_panel->chartInputs() : ChartInputs{};
    // The axis is rebuilt when one is requested or the chart date changed. m_axisDate records the
    // built axis's date for dayAt.
    if (m_context.dateAxisPending() || m_axisDate != in.chartDate) {
        m_scene.axis = buildDateAxis(in.chartDate);
        m_axisDate = in.chartDate;
    }
    m_context.clearDateAxisPending();

    std::tie(m_manAngles, m_womanAngles) = showReadings(in);
    // The people the day tooltip lists: those whose curves are drawn.
    if (in.showMan) {
        m_scene.manName = in.manName;
        // A shown person's name is kept even without a valid reading, but the tooltip lists only
        // people with curves.
        if (m_manAngles)
            m_drawnPeople.push_back({QStringLiteral("男 ") + in.manName, in.manBirth});
    }
    if (in.showWoman) {
        m_scene.womanName = in.womanName;
        if (m_womanAngles)
            m_drawnPeople.push_back({QStringLiteral("女 ") + in.womanName, in.womanBirth});
    }
    m_scene.sweep = computeSweep(m_scene.geometry(), m_context.speed.speed, m_manAngles, m_womanAngles);
    m_context.clearRedrawPending();

    repaintAll();
    if (m_panel && QAccessible::isActive())
        setAccessibleDescription(m_panel->chartDescription());
    // With nothing to sweep, or no image to sweep into, every step counts as drawn and the finish
    // is signalled at once.
    if (m_scene.sweep.steps() == 0 || m_image.isNull()) {
        m_drawnSteps = m_scene.sweep.steps();
        emit sweepFinished();
        return;
    }
    // The clock starts at zero, so the first tick's target counts from this moment.
    m_sweepClock.start();
    m_sweepTimer.start();
}

void ChartSurface::showReadings()
{
    if (m_panel)
        showReadings(m_panel->chartInputs());
}

std::pair<std::optional<PhaseAngles>, std::optional<PhaseAngles>> ChartSurface::showReadings(const ChartInputs &in)
{
    // A person is drawn when the boxes name real dates and the chart date is not
    // before the birth; otherwise the readouts keep "XXX" and no curve appears.
    auto read = [&](bool shown, const QDate &birth) {
        // chartReading is asked only for people whose check box is on.
        return shown ? chartReading(birth, in.chartDate) : std::nullopt;
    };
    const std::optional<PersonReading> man = read(in.showMan, in.manBirth);
    const std::optional<PersonReading> woman = read(in.showWoman, in.womanBirth);
    // The readouts are updated even when nothing is drawn, which is how the public showReadings
    // works.
    if (m_panel)
        m_panel->showReadouts(man, woman);
    auto angles = [](const std::optional<PersonReading> &r) {
        return r ? std::optional<PhaseAngles>(r->angles) : std::nullopt;
    };
    return {angles(man), angles(woman)};
}

void ChartSurface::advanceSweep()
{
    const size_t total = m_scene.sweep.steps();
    // The clock sets the target, capped at the total.
    const auto target = std::min(total, static_cast<size_t>(std::ceil(m_sweepClock.elapsed() * StepsPerMs)));
    if (target > m_drawnSteps && !m_image.isNull()) {
        QPainter p(&m_image);
        paintCurveSteps(p, m_scene, m_drawnSteps, target);
        // Only the columns just swept need repainting.
        const double pad = m_scene.thickness + 2;
        // target is above m_drawnSteps and at most total here, so both indexes are valid. The
        // padding of the thickness plus 2 keeps the pen's edges inside the repainted area. With
        // thickness 3 and x from 100 to 140, the area runs from 95 to 145.
        const double left = m_scene.sweep.x[m_drawnSteps] - pad;
        const double right = m_scene.sweep.x[target - 1] + pad;
        m_drawnSteps = target;
        // A swept part lying entirely outside the widget needs no repaint.
        if (right >= 0 && left <= width())
            update(QRectF(left, 0, right - left, height()).toAlignedRect());
    }
    // The sweep stops itself once every step is drawn.
    if (m_drawnSteps >= total) {
        m_sweepTimer.stop();
        emit sweepFinished();
    }
}

void ChartSurface::finishSweep()
{
    // Does nothing when no sweep is running, so sweepFinished is not sent twice.
    if (!m_sweepTimer.isActive())
        return;
    const size_t total = m_scene.sweep.steps();
    if (!m_image.isNull()) {
        QPainter p(&m_image);
        paintCurveSteps(p, m_scene, m_drawnSteps, total);
    }
    m_drawnSteps = total;
    m_sweepTimer.stop();
    update();
    emit sweepFinished();
}

void ChartSurface::applyScheme(ColourScheme scheme)
{
    // Stored in the context as well, which becomeActive compares with the scene's scheme.
    m_context.speed.scheme = scheme;
    m_scene.scheme = scheme == ColourScheme::Black ? blackScheme(palette()) : whiteScheme(palette());
    if (m_panel)
        m_panel->applyScheme(scheme);
    eraseCurves();
}

void ChartSurface::eraseCurves()
{
    // A new background erases the curves; the next pointer movement brings them back.
    m_sweepTimer.stop();
    // With no steps drawn, repaintAll paints only the new background.
    m_drawnSteps = 0;
    m_context.requestRedraw();
    repaintAll();
}

void ChartSurface::becomeActive()
{
    // Re-applying the scheme in force would only erase the chart, so only a
    // changed one is applied.
    if (m_context.speed.scheme != m_scene.scheme.kind)
        applyScheme(m_context.speed.scheme);
    // The next redraw rebuilds the date axis whatever the chart date is.
    m_context.requestDateAxis();
}

void ChartSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull()) {
        p.fillRect(rect(), m_scene.scheme.background);
        return;
    }
    p.drawImage(QPointF(0, 0), m_image);
    // The overlay goes over the curves, so the grid and labels stay visible.
    p.drawImage(QPointF(0, 0), m_overlay);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Inset by 1 so the 2-pixel pen is not clipped at the widget's edges.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ChartSurface::focusInEvent(QFocusEvent *event)
{
    // Repaints so the focus frame appears; focusOutEvent removes it the same way.
    update();
    QWidget::focusInEvent(event);
}

void ChartSurface::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ChartSurface::keyPressEvent(QKeyEvent *event)
{
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Opens at the centre of the surface, unless contextMenuEvent has already opened the menu.
    if (!m_pictureMenu->isVisible())
        m_pictureMenu->popup(mapToGlobal(rect().center()));
}

void ChartSurface::resizeEvent(QResizeEvent *)
{
    // Keep what was drawn, recomputed for the new size.
    m_scene.size = QSizeF(size());
    // printDate stands for the whole caption block: the captions are placed again only once they
    // have been shown.
    if (!m_printCaptions.printDate->isHidden())
        placePrintCaptions();
    if (m_manAngles || m_womanAngles) {
        m_scene.sweep = computeSweep(m_scene.geometry(), m_context.speed.speed, m_manAngles, m_womanAngles);
        // The sweep is recomputed for the new geometry, and the drawn count is capped at the new
        // total so repaintAll never paints past it.
        m_drawnSteps = std::min(m_drawnSteps, m_scene.sweep.steps());
    }
    repaintAll();
}

void ChartSurface::mouseMoveEvent(QMouseEvent *)
{
    setCursor(Qt::ArrowCursor);
    // Here a redraw that was requested earlier actually runs, for example after eraseCurves.
    if (m_context.redrawPending())
        redraw();
}

void ChartSurface::mousePressEvent(QMouseEvent *event)
{
    // The right button opens the picture menu instead.
    if (event->button() != Qt::RightButton)
        emit toolWindowsForwardRequested();
}

void ChartSurface::mouseDoubleClickEvent(QMouseEvent *)
{
    emit toolWindowsForwardRequested();
}

void ChartSurface::contextMenuEvent(QContextMenuEvent *event)
{
    // The Menu key may come as a key press and a menu event both.
    if (m_pictureMenu->isVisible())
        return;
    // A mouse-triggered menu opens at the pointer; a keyboard-triggered one opens at the surface's
    // centre.
    m_pictureMenu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                     : mapToGlobal(rect().center()));
}

bool ChartSurface::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = dayToolTip(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            // Leaving the day's column hides it, so the next rest names the next day.
            const double d = m_scene.geometry().d;
            // The column's left edge uses the same floor as dayAt, so the tooltip's area matches
            // the day it names.
            const double left = std::floor(help->pos().x() / d) * d;
            QToolTip::showText(help->globalPos(), text, this, QRectF(left, 0, d, height()).toAlignedRect());
        }
        // Tooltip events are always consumed here, so QWidget never shows a tooltip of its own
        // over the chart.
        return true;
    }
    return QWidget::event(event);
}

} // namespace revo
