// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/aboutwindow.h"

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

AboutWindow::AboutWindow(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("关于"));
    const SiteConfig &site = WebPanels::of(context).site;

    QLabel *title = makeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("律动通"), {360, 240, 4200, 600});
    QFont titleFont = title->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QLabel *version = makeLabel(this, QStringLiteral("Label1_1"), QString(), {360, 960, 4200, 300});
    makeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("更新站点："), {360, 1440, 1200, 300});
    makeLabel(this, QStringLiteral("Label1_3"), QStringLiteral("电子邮件："), {360, 2280, 1200, 300});
    m_siteLink = makeLabel(this, QStringLiteral("Label4"), site.makerPage(), {1560, 1440, 3600, 300});
    m_authorLink = makeLabel(this, QStringLiteral("Label5"), site.author, {1560, 1800, 3600, 300});
    m_mailLink = makeLabel(this, QStringLiteral("Label2"), site.email, {1560, 2280, 3600, 300});
    for (QLabel *link : {m_siteLink, m_authorLink, m_mailLink})
        makeLink(link);
    onClick(m_siteLink, [this] { openSite(); });
    // The maker's name leads to the maker's site.
    onClick(m_authorLink, [this] { openSite(); });
    onClick(m_mailLink, [this] { writeMail(); });
    // Without a maker's site there is nothing to follow.
    for (QLabel *link : {m_siteLink, m_authorLink, m_mailLink}) {
        if (link->text().isEmpty())
            link->setFocusPolicy(Qt::NoFocus);
    }

    auto *returnButton = new QPushButton(QStringLiteral("&R返回"), this);
    returnButton->setObjectName(QStringLiteral("Command2"));
    placeTwips(returnButton, 3840, 2880, 1320, 375);
    connect(returnButton, &QPushButton::clicked, this, &QWidget::close);

    const QRect size = twipsRect(0, 0, 5520, 3600, this);
    setFixedSize(size.size());

    version->setText(QStringLiteral("版本： V") + ProgramContext::versionText());
}

void AboutWindow::openSite()
{
    if (!m_siteLink->text().isEmpty())
        m_context.desktop.openUrl(QUrl(m_siteLink->text()));
}

void AboutWindow::writeMail()
{
    // Only an address: a configured "?attach=..." never reaches the mail program.
    if (isPlainMailAddress(m_mailLink->text()))
        m_context.desktop.openUrl(QUrl(QStringLiteral("mailto:") + m_mailLink->text()));
    else if (!m_mailLink->text().isEmpty())
        qCWarning(lcWeb, "The e-mail address \"%s\" in site.txt is not a plain address; no mail is started",
                  qUtf8Printable(m_mailLink->text()));
}

} // namespace revo
