// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/desktop.h"

namespace revo {

// Desktop carried out with Qt: message and question run modal QMessageBox boxes, the file choosers
// use Qt's own non-native dialogs, and openUrl goes through QDesktopServices. The queries read the
// primary screen, falling back to 1024x768, and the active window. keyDown reports only Shift from
// the keyboard modifiers; Tab always reads as not down.
class QtDesktop final : public Desktop
{
public:
    void message(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text, bool defaultYes,
                  QuestionIcon icon) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filters,
                         const QString &startFolder) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filters, const QString &startFolder,
                         QString *chosenFilter = nullptr) override;
    bool openUrl(const QUrl &url) override;
    QSize screenSize() const override;
    bool isForeground(const QWidget *window) const override;
    bool keyDown(KeyState key) const override;
    void beep() override;
};

} // namespace revo
