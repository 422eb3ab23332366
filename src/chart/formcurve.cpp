/*
 * Paints the chart surface and animates its curves. Redraw reads the panel's inputs, fills the
 * panel's readouts, rebuilds the date axis when needed and computes a sweep of steps. The
 * background goes into an opaque image at once, and the curve steps follow over time from a 15 ms
 * timer paced by an elapsed-time clock; paintEvent then draws a transparent overlay above that
 * image. A scheme change erases the curves and marks a redraw pending, which the next pointer
 * movement carries out. Resizing recomputes the sweep for the new size and keeps the steps already
 * drawn, capped at the new total.
 */
#include "chart/formcurve.h"

#include "app/context.h"
#include "chart/form2.h"
#include "platform/geometry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace revo {

namespace {
// A full sweep at speed 1 (about 3,142 steps) takes 1.5 s; every speed keeps this pace.
constexpr double StepsPerMs = 3142.0 / 1500.0;
// A late tick only makes the next one paint more, since the target follows elapsed time: the first
// tick reaches ceil(15 × 3142 / 1500) = ceil(31.42) = 32 steps.
constexpr int SweepTickMs = 15;

// A centred caption, black on a filled white background, hidden until placePrintCaptions places
// and shows it.
QLabel *captionLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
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

FormCurve::FormCurve(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("FormCurve"));
    setMouseTracking(true);
    // paintEvent covers every pixel, either with the image or with a background fill, so Qt need
    // not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(82, 42);
    m_scene.scheme = blackScheme(palette());
    m_scene.thickness = context.speed.thickness;

    LabelPrintCalculateaDate = captionLabel(this, "LabelPrintCalculateaDate", QString());
    LabelPrintDate = captionLabel(this, "LabelPrintDate", QString());
    LabelPrintYanSeShuoMing = captionLabel(this, "LabelPrintYanSeShuoMing",
                                           QStringLiteral("兰色：体力；黄色：情绪；红色：智力；白色或黑色：平均"));
    LabelPrintAppName = captionLabel(this, "LabelPrintAppName", QString());
    LabelPrintSite = captionLabel(this, "LabelPrintSite", QString());
    LabelPrintStudioName = captionLabel(this, "LabelPrintStudioName", QString());

    m_sweepTimer.setInterval(SweepTickMs);
    connect(&m_sweepTimer, &QTimer::timeout, this, &FormCurve::advanceSweep);
}

// Stacks the captions below the given height: with 8655 twips the base is 8855, the first row
// holds two captions side by side, and the later rows follow 230 twips apart up to 9775, each 210
// high so they never overlap.
void FormCurve::placePrintCaptions(int panelHeightTwips)
{
    const int base = panelHeightTwips + 200;
    const struct
    {
        QLabel *label;
        int left, width, offset;
    } places[] = {
        {LabelPrintCalculateaDate, 1080, 3060, 0}, {LabelPrintDate, 4215, 2520, 0},
        {LabelPrintYanSeShuoMing, 1080, 5460, 230}, {LabelPrintAppName, 2220, 2520, 460},
        {LabelPrintSite, 1740, 3990, 690},         {LabelPrintStudioName, 1140, 4830, 920},
    };
    for (const auto &p : places) {
        placeTwips(p.label, p.left, base + p.offset, p.width, 210);
        p.label->show();
    }
}

ChartScene FormCurve::scene() const
{
    return m_scene;
}

void FormCurve::rebuildImages()
{
    const qreal dpr = devicePixelRatioF();
    // The images are made in device pixels and tagged with the ratio, so drawing in logical
    // coordinates stays sharp; an empty size returns early and keeps the previous images.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (pixels.isEmpty())
        return;
    m_scene.size = QSizeF(size());
    m_image = QImage(pixels, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    // The overlay is rebuilt at each size and drawn above the image in paintEvent, so the curves
    // swept into the image never cover it.
    m_overlay = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_overlay.setDevicePixelRatio(dpr);
    m_overlay.fill(Qt::transparent);
    QPainter p(&m_overlay);
    paintChartOverlay(p, m_scene);
}

// Background and every step drawn so far, at the current size.
void FormCurve::repaintAll()
{
    rebuildImages();
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    paintChartBackground(p, m_scene);
    // Replays steps 0 to m_drawnSteps, so a resize or scheme change keeps the part of the sweep
    // already shown.
    paintCurveSteps(p, m_scene, 0, m_drawnSteps);
    update();
}

void FormCurve::Redraw()
{
    emit redrawStarted();
    // Ends any running sweep before its scene fields are reset below.
    m_sweepTimer.stop();
    // The geometry follows the surface's size, so a resized frame draws to scale.
    m_scene.size = QSizeF(size());
    // A setting outside 1..100 is held to that range; the sweep's repaint padding depends on this
    // value.
    m_scene.thickness = std::clamp(m_context.speed.thickness, 1, 100);
    m_scene.manName.clear();
    m_scene.womanName.clear();
    m_scene.sweep = CurveSweep{};
    // Both angle sets are reset, so a person hidden or unreadable this time leaves no curve from
    // the previous draw.
    m_manAngles.reset();
    m_womanAngles.reset();
    m_drawnSteps = 0;

    const ChartInputs in = m_panel ? m_panel->chartInputs() : ChartInputs{};
    if (m_panel)
        m_panel->clearReadouts();
    // The axis is rebuilt only on a pending request or a changed chart date; otherwise the
    // previous one is kept.
    if (m_context.dateAxisPending() || m_axisDate != in.chartDate) {
        m_scene.axis = buildDateAxis(in.chartDate);
        m_axisDate = in.chartDate;
    }
    m_context.clearDateAxisPending();

    // A person is drawn when the boxes name real dates and the chart date is not
    // before the birth; otherwise the readouts keep "XXX" and no curve appears.
    auto read = [&](Sex sex, const QDate &birth, std::optional<PhaseAngles> &angles) {
        if (!birth.isValid() || !in.chartDate.isValid())
            return;
        const PersonReading reading = readPerson(birth, in.chartDate);
        // A negative age means the chart date lies before the birth.
        if (reading.ageDays < 0)
            return;
        if (m_panel)
            m_panel->showReadouts(sex, reading);
        angles = reading.angles;
    };
    if (in.showMan) {
        m_scene.manName = in.manName;
        read(Sex::Man, in.manBirth, m_manAngles);
    }
    if (in.showWoman) {
        m_scene.womanName = in.womanName;
        read(Sex::Woman, in.womanBirth, m_womanAngles);
    }
    m_scene.sweep = computeSweep(m_scene.geometry(), m_context.speed.speed, m_manAngles, m_womanAngles);
    m_context.clearRedrawPending();

    repaintAll();
    // With nothing to sweep or no image at this size, the sweep counts as finished at once, so
    // sweepFinished follows every Redraw.
    if (m_scene.sweep.steps() == 0 || m_image.isNull()) {
        m_drawnSteps = m_scene.sweep.steps();
        emit sweepFinished();
        return;
    }
    m_sweepClock.start();
    m_sweepTimer.start();
}

void FormCurve::advanceSweep()
{
    const size_t total = m_scene.sweep.steps();
    // For example, 700 ms after the start the target is ceil(700 × 2.0947) = 1467 steps; min holds
    // it to the sweep's total.
    const auto target = std::min(total, static_cast<size_t>(std::ceil(m_sweepClock.elapsed() * StepsPerMs)));
    if (target > m_drawnSteps && !m_image.isNull()) {
        QPainter p(&m_image);
        paintCurveSteps(p, m_scene, m_drawnSteps, target);
        // Only the columns just swept need repainting.
        const double pad = m_scene.thickness + 2;
        const double left = m_scene.sweep.x[m_drawnSteps] - pad;
        const double right = m_scene.sweep.x[target - 1] + pad;
        m_drawnSteps = target;
        // A strip wholly outside the widget asks for no repaint.
        if (right >= 0 && left <= width())
            update(QRectF(left, 0, right - left, height()).toAlignedRect());
    }
    if (m_drawnSteps >= total) {
        m_sweepTimer.stop();
        emit sweepFinished();
    }
}

void FormCurve::finishSweep()
{
    // Without a running sweep there is nothing to complete, and sweepFinished is not emitted a
    // second time.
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

void FormCurve::applyScheme(ColourScheme scheme)
{
    if (scheme == ColourScheme::Black)
        applyBlackScheme();
    else
        applyWhiteScheme();
}

void FormCurve::applyBlackScheme()
{
    // Stored in the context first, so Form_Activate can later compare it with the scheme in the
    // scene.
    m_context.speed.scheme = ColourScheme::Black;
    m_scene.scheme = blackScheme(palette());
    if (m_panel)
        m_panel->applyScheme(ColourScheme::Black);
    eraseCurves();
}

void FormCurve::applyWhiteScheme()
{
    m_context.speed.scheme = ColourScheme::White;
    m_scene.scheme = whiteScheme(palette());
    if (m_panel)
        m_panel->applyScheme(ColourScheme::White);
    eraseCurves();
}

void FormCurve::eraseCurves()
{
    // A new background erases the curves; the next pointer movement brings them back.
    m_sweepTimer.stop();
    m_drawnSteps = 0;
    // Marks a redraw pending; repaintAll, with m_drawnSteps at 0, then paints only the background.
    m_context.requestRedraw();
    repaintAll();
}

void FormCurve::Form_Activate()
{
    // Re-applying the scheme in force would only erase the chart, so only a
    // changed one is applied.
    if (m_context.speed.scheme != m_scene.scheme.kind)
        applyScheme(m_context.speed.scheme);
    // Makes the next Redraw rebuild the axis even when the chart date is unchanged.
    m_context.requestDateAxis();
}

void FormCurve::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull()) {
        p.fillRect(rect(), m_scene.scheme.background);
        return;
    }
    p.drawImage(QPointF(0, 0), m_image);
    p.drawImage(QPointF(0, 0), m_overlay);
}

void FormCurve::resizeEvent(QResizeEvent *)
{
    // Keep what was drawn, recomputed for the new size.
    m_scene.size = QSizeF(size());
    if (m_manAngles || m_womanAngles) {
        m_scene.sweep = computeSweep(m_scene.geometry(), m_context.speed.speed, m_manAngles, m_womanAngles);
        // The cap keeps paintCurveSteps within the recomputed sweep when the new size has fewer
        // steps.
        m_drawnSteps = std::min(m_drawnSteps, m_scene.sweep.steps());
    }
    repaintAll();
}

void FormCurve::mouseMoveEvent(QMouseEvent *)
{
    setCursor(Qt::ArrowCursor);
    // Only a pending request redraws; ordinary movement leaves the chart as it is.
    if (m_context.redrawPending())
        Redraw();
}

void FormCurve::mousePressEvent(QMouseEvent *)
{
    emit showFormRequested();
}

void FormCurve::mouseDoubleClickEvent(QMouseEvent *)
{
    emit showFormRequested();
}

} // namespace revo
