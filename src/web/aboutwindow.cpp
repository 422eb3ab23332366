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

    // Design layout in twips.
    auto *title = makeControl<QLabel>(this, "Label1_0", {360, 240, 4200, 600}, QStringLiteral("律动通"));
    QFont titleFont = title->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // Only the version label is kept to fill in later; the two captions are not stored.
    auto *version = makeControl<QLabel>(this, "Label1_1", {360, 960, 4200, 300});
    makeControl<QLabel>(this, "Label1_2", {360, 1440, 1200, 300}, QStringLiteral("更新站点："));
    makeControl<QLabel>(this, "Label1_3", {360, 2280, 1200, 300}, QStringLiteral("电子邮件："));
    // The link texts come from the site configuration once, when the window is built.
    m_siteLink = makeControl<QLabel>(this, "Label4", {1560, 1440, 3600, 300}, site.makerPage());
    m_authorLink = makeControl<QLabel>(this, "Label5", {1560, 1800, 3600, 300}, site.author);
    m_mailLink = makeControl<QLabel>(this, "Label2", {1560, 2280, 3600, 300}, site.email);
    for (QLabel *link : {m_siteLink, m_authorLink, m_mailLink})
        makeLink(link);
    onClick(m_siteLink, [this] { openSite(); });
    // The maker's name leads to the maker's site.
    onClick(m_authorLink, [this] { openSite(); });
    onClick(m_mailLink, [this] { writeMail(); });
    // Without a maker's site there is nothing to follow.
    for (QLabel *link : {m_siteLink, m_authorLink, m_mailLink}) {
        // Empty links take no keyboard focus.
        if (link->text().isEmpty())
            link->setFocusPolicy(Qt::NoFocus);
    }

    auto *returnButton = makeControl<QPushButton>(this, "Command2", {3840, 2880, 1320, 375}, QStringLiteral("&R返回"));
    // The return button closes the window directly.
    connect(returnButton, &QPushButton::clicked, this, &QWidget::close);

    // Fixed at 5520 by 3600 twips, converted for this widget.
    setFixedSize(twipsRect(0, 0, 5520, 3600, this).size());

    // Filled after the layout, from the program's version text.
    version->setText(QStringLiteral("版本： V") + ProgramContext::versionText());
}

void AboutWindow::openSite()
{
    // An empty site text opens nothing, for clicks on the site and on the name alike.
    if (!m_siteLink->text().isEmpty())
        m_context.desktop.openUrl(QUrl(m_siteLink->text()));
}

// A plain address opens as mailto: plus the address; anything else that is not empty is only
// logged.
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
