// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/versionnotice.h"

#include "app/context.h"
#include "platform/geometry.h"
#include "web/linkclick.h"
#include "web/versioncheck.h"
#include "web/webpanels.h"

#include <QLabel>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace revo {

static const QColor NoticeBlue(0, 0, 192);

VersionNotice::VersionNotice(ProgramContext &context, QWidget *noticeArea, QWidget *searchButton)
    : QObject(noticeArea), m_context(context), m_noticeArea(noticeArea), m_searchButton(searchButton),
      m_check(new VersionCheck(this))
{
    setObjectName(QStringLiteral("VersionNotice"));
    LabelNewVersion = new QLabel(QStringLiteral("点击这里下载新版本"), noticeArea);
    LabelNewVersion->setObjectName(QStringLiteral("LabelNewVersion"));
    LabelNewVersion->setAlignment(Qt::AlignCenter);
    LabelNewVersion->setAutoFillBackground(true);
    QPalette palette = LabelNewVersion->palette();
    palette.setColor(QPalette::Window, QColor(0, 192, 0));
    palette.setColor(QPalette::WindowText, Qt::black);
    LabelNewVersion->setPalette(palette);
    placeTwips(LabelNewVersion, 0, 0, 2400, 375);
    LabelNewVersion->hide();
    onClick(LabelNewVersion, [this] { LabelNewVersion_Click(); });

    TimerNewVersion = new QTimer(this);
    TimerNewVersion->setObjectName(QStringLiteral("TimerNewVersion"));
    connect(TimerNewVersion, &QTimer::timeout, this, &VersionNotice::TimerNewVersion_Timer);

    CheckNewVersionTimer1 = new QTimer(this);
    CheckNewVersionTimer1->setObjectName(QStringLiteral("CheckNewVersionTimer1"));
    CheckNewVersionTimer1->setSingleShot(true);
    CheckNewVersionTimer1->setInterval(1000);
    connect(CheckNewVersionTimer1, &QTimer::timeout, this, &VersionNotice::CheckNewVersionTimer1_Timer);
    connect(m_check, &VersionCheck::finished, this, &VersionNotice::received);
    // Without a site nothing is ever fetched.
    if (WebPanels::of(context).site.enabled())
        CheckNewVersionTimer1->start();
}

void VersionNotice::CheckNewVersionTimer1_Timer()
{
    CheckNewVersionTimer1->stop();
    const SiteConfig &site = WebPanels::of(m_context).site;
    if (site.enabled())
        m_check->start(QUrl(site.page(VersionFilePath)), ProgramContext::VersionNumber);
}

void VersionNotice::received(const VersionFile &file)
{
    if (file.status == VersionFile::Newer)
        NewVersion();
    else
        WebPanels::of(m_context).configure(file);
}

void VersionNotice::NewVersion()
{
    const int top = m_searchButton->y() + twipsToPixels(10, m_noticeArea);
    if (!isSmallScreen(m_context.desktop.screenSize())) {
        LabelNewVersion->move((m_noticeArea->width() - LabelNewVersion->width()) / 2, top);
    } else {
        QFont font = LabelNewVersion->font();
        font.setPointSize(16);
        LabelNewVersion->setFont(font);
        const int width = std::max(LabelNewVersion->width(), LabelNewVersion->sizeHint().width());
        LabelNewVersion->setGeometry(twipsToPixels(60, m_noticeArea), top, width, twipsToPixels(600, m_noticeArea));
    }
    LabelNewVersion->setText(QStringLiteral("点击这里下载新版本"));
    LabelNewVersion->show();
    LabelNewVersion->raise();
    TimerNewVersion->start(1000);

    emit newVersionFound();
}

void VersionNotice::TimerNewVersion_Timer()
{
    QPalette palette = LabelNewVersion->palette();
    const bool blue = palette.color(QPalette::WindowText) == NoticeBlue;
    palette.setColor(QPalette::WindowText, blue ? QColor(Qt::black) : NoticeBlue);
    LabelNewVersion->setPalette(palette);
}

void VersionNotice::LabelNewVersion_Click()
{
    if (m_quitting)
        return;
    m_quitting = true;
    WebPanels::of(m_context).openSitePage(UpdatePagePath);
    // The quit button's own sequence: music stopped, settings saved, program ended.
    QTimer::singleShot(1000, this, &VersionNotice::quitRequested);
}

} // namespace revo
