#include "web/about.h"

#include "app/context.h"
#include "platform/geometry.h"
#include "web/linkclick.h"
#include "web/webpanels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QUrl>

namespace revo {

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect twips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

void makeLink(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

// The widget that moves: the MDI child frame when there is one.
QWidget *frameOf(QWidget *widget)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
        return sub;
    return widget;
}

} // namespace

about::about(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("关于"));
    const SiteConfig &site = WebPanels::of(context).site;

    Label1[0] = makeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("律动通"), {360, 240, 4200, 600});
    QFont title = Label1[0]->font();
    title.setPointSize(20);
    title.setBold(true);
    Label1[0]->setFont(title);
    Label1[1] = makeLabel(this, QStringLiteral("Label1_1"), QString(), {360, 960, 4200, 300});
    Label1[2] = makeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("更新站点："), {360, 1440, 1200, 300});
    Label1[3] = makeLabel(this, QStringLiteral("Label1_3"), QStringLiteral("电子邮件："), {360, 2280, 1200, 300});
    Label4 = makeLabel(this, QStringLiteral("Label4"), site.makerPage(), {1560, 1440, 3600, 300});
    Label5 = makeLabel(this, QStringLiteral("Label5"), site.author, {1560, 1800, 3600, 300});
    Label2 = makeLabel(this, QStringLiteral("Label2"), site.email, {1560, 2280, 3600, 300});
    for (QLabel *link : {Label4, Label5, Label2})
        makeLink(link);
    onClick(Label4, [this] { Label4_Click(); });
    onClick(Label5, [this] { Label5_Click(); });
    onClick(Label2, [this] { Label2_Click(); });

    Command2 = new QPushButton(QStringLiteral("&R返回"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 3840, 2880, 1320, 375);
    connect(Command2, &QPushButton::clicked, this, &about::Command2_Click);

    const QRect size = twipsRect(0, 0, 5520, 3600, this);
    setFixedSize(size.size());

    ++m_context.adsShowI;
    Label1[1]->setText(QStringLiteral("版本： V") + ProgramContext::versionText());
}

about::~about()
{
    unload();
}

void about::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOverCurve();
    }
}

void about::centreOverCurve()
{
    QWidget *frame = frameOf(this);
    const QWidget *curve = findCurve();
    if (!curve)
        return;
    const QWidget *curveFrame = frameOf(const_cast<QWidget *>(curve));
    const QPoint origin = curveFrame->parentWidget() ? curveFrame->parentWidget()->mapToGlobal(curveFrame->pos())
                                                     : curveFrame->pos();
    QPoint topLeft = origin + QPoint((curveFrame->width() - frame->width()) / 2,
                                     (curveFrame->height() - frame->height()) / 2);
    if (QWidget *container = frame->parentWidget())
        topLeft = container->mapFromGlobal(topLeft);
    frame->move(topLeft);
}

const QWidget *about::findCurve() const
{
    if (const auto *curve = window()->findChild<QWidget *>(QStringLiteral("FormCurve")))
        return curve;
    // Opened as a window of its own: the surface is in the main frame.
    return m_context.chartSurface();
}

void about::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        unload();
}

void about::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A window closed by its frame is closed too: ShowForm must not bring it back.
    m_context.openFlag(ToolWindow::about) = false;
    m_context.redrawPending = true;
    --m_context.adsShowI;
}

void about::Command2_Click()
{
    m_context.closeToolWindow(ToolWindow::about);
    if (!m_unloaded)
        frameOf(this)->close();
}

void about::Label4_Click()
{
    if (!Label4->text().isEmpty())
        m_context.desktop.openUrl(QUrl(Label4->text()));
}

void about::Label5_Click()
{
    Label4_Click();
}

void about::Label2_Click()
{
    if (!Label2->text().isEmpty())
        m_context.desktop.openUrl(QUrl(QStringLiteral("mailto:") + Label2->text()));
}

} // namespace revo
