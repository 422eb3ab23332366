// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/desktop.h"

#include <QList>
#include <QStringList>

namespace revo {

// Stands in for the user in tests: records every call, answers from a script.
class ScriptedDesktop final : public Desktop
{
public:
    struct Call
    {
        QString kind; // message, question, open, save, url, beep
        QString title;
        QString text; // message text, filters, or URL
        bool defaultYes = false;
        QuestionIcon icon = QuestionIcon::Question;
    };

    void message(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text, bool defaultYes,
                  QuestionIcon icon) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filters,
                         const QString &startFolder) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filters, const QString &startFolder,
                         QString *chosenFilter = nullptr) override;
    bool openUrl(const QUrl &url) override;
    QSize screenSize() const override { return screen; }
    bool isForeground(const QWidget *) const override { return foreground; }
    bool keyDown(KeyState key) const override { return key == KeyState::Tab ? tabDown : shiftDown; }
    void beep() override;

    QList<Call> calls;
    QList<Call> callsOf(const QString &kind) const;
    void clear() { calls.clear(); }

    // Script: answers are taken from the front; when empty the defaults apply.
    QList<bool> questionAnswers; // default: the box's default button
    QStringList fileAnswers;     // default: "" (cancelled)
    QStringList filterAnswers;   // save dialogs; default: the first filter
    QString lastStartFolder;
    // When set, message and question boxes really come up through it (and are recorded too).
    Desktop *realBoxes = nullptr;
    QSize screen{1280, 1024};
    bool foreground = true;
    bool tabDown = false;
    bool shiftDown = false;
};

} // namespace revo
