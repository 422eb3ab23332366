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

// blink compares the text colour with this exact value, so it must stay the single blue used.
static const QColor NoticeBlue(0, 0, 192);

// Parented to noticeArea, so the notice, its timers and the check are destroyed with that widget.
VersionNotice::VersionNotice(ProgramContext &context, QWidget *noticeArea, QWidget *searchButton)
    : QObject(noticeArea), m_context(context), m_noticeArea(noticeArea), m_searchButton(searchButton),
      m_check(new VersionCheck(this))
{
    setObjectName(QStringLiteral("VersionNotice"));
    m_noticeLabel = new QLabel(QStringLiteral("点击这里下载新版本"), noticeArea);
    m_noticeLabel->setObjectName(QStringLiteral("LabelNewVersion"));
    m_noticeLabel->setAlignment(Qt::AlignCenter);
    m_noticeLabel->setAutoFillBackground(true);
    QPalette palette = m_noticeLabel->palette();
    palette.setColor(QPalette::Window, QColor(0, 192, 0));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_noticeLabel->setPalette(palette);
    // The label is sized 2400 × 375 twips and kept hidden until showNotice places it.
    placeTwips(m_noticeLabel, 0, 0, 2400, 375);
    m_noticeLabel->hide();
    onClick(m_noticeLabel, [this] { openUpdatePage(); });

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setObjectName(QStringLiteral("TimerNewVersion"));
    connect(m_blinkTimer, &QTimer::timeout, this, &VersionNotice::blink);

    m_checkTimer = new QTimer(this);
    m_checkTimer->setObjectName(QStringLiteral("CheckNewVersionTimer1"));
    // Single-shot: one check, one second after construction.
    m_checkTimer->setSingleShot(true);
    m_checkTimer->setInterval(1000);
    connect(m_checkTimer, &QTimer::timeout, this, &VersionNotice::checkNow);
    connect(m_check, &VersionCheck::finished, this, &VersionNotice::received);
    // Without a site nothing is ever fetched.
    if (WebPanels::of(context).site.enabled())
        m_checkTimer->start();
}

void VersionNotice::checkNow()
{
    // Stopping the timer keeps a direct call from being followed by a second fetch when the timer
    // fires.
    m_checkTimer->stop();
    const SiteConfig &site = WebPanels::of(m_context).site;
    if (site.enabled())
        m_check->start(QUrl(site.page(VersionFilePath)), ProgramContext::VersionNumber);
}

void VersionNotice::received(const VersionFile &file)
{
    // Any status other than Newer goes to configure, which uses only Panels results.
    if (file.status == VersionFile::Newer)
        showNotice();
    else
        WebPanels::of(m_context).configure(file);
}

void VersionNotice::showNotice()
{
    // The notice's top is 10 twips below the search button's top, so it covers that button.
    const int top = m_searchButton->y() + twipsToPixels(10, m_noticeArea);
    if (!isSmallScreen(m_context.desktop.screenSize())) {
        // On normal screens the label keeps its size and is only centred horizontally.
        m_noticeLabel->move((m_noticeArea->width() - m_noticeLabel->width()) / 2, top);
    } else {
        QFont font = m_noticeLabel->font();
        font.setPointSize(16);
        m_noticeLabel->setFont(font);
        // On small screens the font grows to 16 points, so the width is at least the size hint for
        // the text to fit. The label is then 600 twips tall, 60 twips from the left.
        const int width = std::max(m_noticeLabel->width(), m_noticeLabel->sizeHint().width());
        m_noticeLabel->setGeometry(twipsToPixels(60, m_noticeArea), top, width, twipsToPixels(600, m_noticeArea));
    }
    m_noticeLabel->setText(QStringLiteral("点击这里下载新版本"));
    m_noticeLabel->show();
    m_noticeLabel->raise();
    m_blinkTimer->start(1000);

    emit newVersionFound();
}

void VersionNotice::blink()
{
    QPalette palette = m_noticeLabel->palette();
    // The text starts black, so the first tick turns it blue and later ticks alternate.
    const bool blue = palette.color(QPalette::WindowText) == NoticeBlue;
    palette.setColor(QPalette::WindowText, blue ? QColor(Qt::black) : NoticeBlue);
    m_noticeLabel->setPalette(palette);
}

void VersionNotice::openUpdatePage()
{
    // The flag makes repeated clicks open the page once and request the quit once.
    if (m_quitting)
        return;
    m_quitting = true;
    WebPanels::of(m_context).openSitePage(UpdatePagePath);
    // The quit button's own sequence: music stopped, settings saved, program ended.
    QTimer::singleShot(1000, this, &VersionNotice::quitRequested);
}

} // namespace revo
