// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

class QWidget;

namespace revo {

enum class QuestionIcon { Question, Information, Warning };

// Layouts know two classes of screen: less than 768 pixels high, and the rest.
inline constexpr int SmallScreenHeight = 768;
inline bool isSmallScreen(const QSize &screen)
{
    return screen.height() < SmallScreenHeight;
}
enum class KeyState { Tab, Shift };

// Everything the program asks of the desktop. Windows never open a message
// box or a file dialog themselves, so no test ever blocks on a modal box.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Modal box with the OK button only.
    virtual void message(QWidget *parent, const QString &title, const QString &text) = 0;
    // Yes/No; returns true for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text, bool defaultYes,
                          QuestionIcon icon = QuestionIcon::Question) = 0;
    // Empty when the user cancels. filters as for QFileDialog ("A (*.a);;B (*.b)").
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filters,
                                 const QString &startFolder) = 0;
    // The dialog itself asks before replacing an existing file. The first
    // filter is offered first; chosenFilter, when given, receives the one the
    // user left selected.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &filters,
                                 const QString &startFolder, QString *chosenFilter = nullptr) = 0;
    virtual bool openUrl(const QUrl &url) = 0;
    virtual QSize screenSize() const = 0;
    virtual bool isForeground(const QWidget *window) const = 0;
    virtual bool keyDown(KeyState key) const = 0;
    virtual void beep() = 0;
};

// Before writing to a name the save dialog did not return (one the program
// completed), asks as the dialog would: true when path is free or may be replaced.
bool mayReplace(Desktop &desktop, QWidget *parent, const QString &title, const QString &path);

} // namespace revo
