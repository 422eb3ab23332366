// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/about.h"

#include "app/context.h"
#include "platform/geometry.h"
#include "web/linkclick.h"
#include "web/weblog.h"
#include "web/webpanels.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace revo {

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect twips)
{
    // The label belongs to parent and is placed by its twips rectangle.
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

void makeLink(QLabel *label)
{
    QPalette palette = label->palette();
    // The palette's link colour stays readable on a dark desktop theme.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

} // namespace

about::about(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("关于"));
    // The link labels take their texts from the site configuration once, when the window is built.
    const SiteConfig &site = WebPanels::of(context).site;

    Label1[0] = makeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("律动通"), {360, 240, 4200, 600});
    QFont title = Label1[0]->font();
    title.setPointSize(20);
    title.setBold(true);
    Label1[0]->setFont(title);
    // Left empty here; the version text is filled in at the end of the constructor.
    Label1[1] = makeLabel(this, QStringLiteral("Label1_1"), QString(), {360, 960, 4200, 300});
    Label1[2] = makeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("更新站点："), {360, 1440, 1200, 300});
    Label1[3] = makeLabel(this, QStringLiteral("Label1_3"), QStringLiteral("电子邮件："), {360, 2280, 1200, 300});
    Label4 = makeLabel(this, QStringLiteral("Label4"), site.makerPage(), {1560, 1440, 3600, 300});
    Label5 = makeLabel(this, QStringLiteral("Label5"), site.author, {1560, 1800, 3600, 300});
    Label2 = makeLabel(this, QStringLiteral("Label2"), site.email, {1560, 2280, 3600, 300});
    for (QLabel *link : {Label4, Label5, Label2})
        makeLink(link);
    // A click on the maker's name runs Label5_Click, which does just what a click on the site
    // does.
    onClick(Label4, [this] { Label4_Click(); });
    onClick(Label5, [this] { Label5_Click(); });
    onClick(Label2, [this] { Label2_Click(); });
    // Without a maker's site there is nothing to follow.
    for (QLabel *link : {Label4, Label5, Label2}) {
        // Empty labels take no keyboard focus.
        if (link->text().isEmpty())
            link->setFocusPolicy(Qt::NoFocus);
    }

    Command2 = new QPushButton(QStringLiteral("&R返回"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 3840, 2880, 1320, 375);
    connect(Command2, &QPushButton::clicked, this, &about::Command2_Click);

    // The window is fixed at 5520 by 3600 twips, converted for this widget.
    const QRect size = twipsRect(0, 0, 5520, 3600, this);
    setFixedSize(size.size());

    // The version line is filled only after the layout, from the program's version text.
    Label1[1]->setText(QStringLiteral("版本： V") + ProgramContext::versionText());
}

void about::Command2_Click()
{
    close();
}

void about::Label4_Click()
{
    // An empty site text opens nothing.
    if (!Label4->text().isEmpty())
        m_context.desktop.openUrl(QUrl(Label4->text()));
}

void about::Label5_Click()
{
    Label4_Click();
}

// A plain address opens as mailto: plus the address; a non-plain one is only logged, and an empty
// one does nothing.
void about::Label2_Click()
{
    // Only an address: a configured "?attach=..." never reaches the mail program.
    if (isPlainMailAddress(Label2->text()))
        m_context.desktop.openUrl(QUrl(QStringLiteral("mailto:") + Label2->text()));
    else if (!Label2->text().isEmpty())
        qCWarning(lcWeb, "The e-mail address \"%s\" in site.txt is not a plain address; no mail is started",
                  qUtf8Printable(Label2->text()));
}

} // namespace revo
