// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QTextBrowser;

namespace revo {

class ProgramContext;

// "使用说明": the user guide installed with the program, read inside it.
// 帮助 opens it when no maker's site is configured.
class GuideWindow : public QWidget
{
    Q_OBJECT

public:
    // The guide's first page in the first of folders that holds one; empty when none does.
    static QString findGuide(const QStringList &folders);
    // The window, or null after telling the user where the guide was looked for.
    static GuideWindow *create(ProgramContext &context, QWidget *messageParent);

    explicit GuideWindow(const QString &page, QWidget *parent = nullptr);

    // The guide's section for a window (its objectName); the start of the guide when it has none.
    void showSection(const QString &window);

    QTextBrowser *browser() const { return m_browser; }

private:
    QString m_page;
    QTextBrowser *m_browser = nullptr;
};

} // namespace revo
