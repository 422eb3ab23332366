// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/guidewindow.h"

#include "app/context.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace revo {

namespace {
// Shows the installed guide's index.html, taken from the first of the context's guide folders that
// has a readable one, in a text browser with contents and return buttons. create either builds the
// window or tells the user every path it tried and returns null. showSection reloads the same
// first page, at a fragment when one is given.
const QString GuidePage = QStringLiteral("index.html");
} // namespace

QString GuideWindow::findGuide(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QFileInfo page(QDir(folder).filePath(GuidePage));
        // isFile rules out a folder of that name, and an unreadable file lets the search go on to
        // the next folder.
        if (page.isFile() && page.isReadable())
            return page.absoluteFilePath();
    }
    return {};
}

GuideWindow *GuideWindow::create(ProgramContext &context, QWidget *messageParent)
{
    const QString page = findGuide(context.guideFolders);
    if (page.isEmpty()) {
        QStringList looked;
        for (const QString &folder : context.guideFolders)
            looked << QDir::toNativeSeparators(QDir(folder).filePath(GuidePage));
        context.desktop.message(messageParent, QStringLiteral("提示"),
                                QStringLiteral("找不到使用说明。查找过：\n") + looked.join(QLatin1Char('\n')) +
                                    QStringLiteral("\n\n请重新安装律动通。"));
        return nullptr;
    }
    return new GuideWindow(page);
}

GuideWindow::GuideWindow(const QString &page, QWidget *parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("guide"));
    setWindowTitle(QStringLiteral("使用说明"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("guideBrowser"));
    m_browser->setAccessibleName(QStringLiteral("使用说明"));
    // A local file URL lets relative links and images resolve beside the guide page.
    m_browser->setSource(QUrl::fromLocalFile(m_page));

    auto *contentsButton = new QPushButton(QStringLiteral("&T目录"), this);
    contentsButton->setObjectName(QStringLiteral("contentsButton"));
    // An empty name leaves out the fragment, so the guide opens at the top of its first page.
    connect(contentsButton, &QPushButton::clicked, this, [this] { showSection({}); });
    auto *returnButton = new QPushButton(QStringLiteral("&R返回"), this);
    returnButton->setObjectName(QStringLiteral("returnButton"));
    connect(returnButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addStretch();
    buttons->addWidget(returnButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    // Starting size in pixels; the layout fills it.
    resize(720, 560);
}

void GuideWindow::showSection(const QString &window)
{
    // Always the first page again, also after a link to another page of the guide.
    QUrl url = QUrl::fromLocalFile(m_page);
    if (!window.isEmpty())
        url.setFragment(window);
    m_browser->setSource(url);
}

} // namespace revo
