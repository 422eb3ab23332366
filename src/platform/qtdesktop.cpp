// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtdesktop.h"

#include "platform/platformlog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace revo {

namespace {
// Qt's own dialog speaks the program's Chinese; a desktop's native one would
// follow the system language.
constexpr QFileDialog::Options ChineseFileDialog = QFileDialog::DontUseNativeDialog;
} // namespace

// A box belongs to its parent window: closing the window while the box is up
// takes the box along, so the box must not be deleted a second time here.
void QtDesktop::message(QWidget *parent, const QString &title, const QString &text)
{
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box->exec();
    delete box;
}

bool QtDesktop::question(QWidget *parent, const QString &title, const QString &text, bool defaultYes, QuestionIcon icon)
{
    const QMessageBox::Icon qicon = icon == QuestionIcon::Question ? QMessageBox::Question
        : icon == QuestionIcon::Information                        ? QMessageBox::Information
                                                                   : QMessageBox::Warning;
    QPointer<QMessageBox> box = new QMessageBox(qicon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // A box ended without an answer (its window closed) says No.
    const bool yes = box->exec() == QMessageBox::Yes;
    delete box;
    return yes;
}

QString QtDesktop::openFileName(QWidget *parent, const QString &title, const QString &filters,
                                const QString &startFolder)
{
    return QFileDialog::getOpenFileName(parent, title, startFolder, filters, nullptr, ChineseFileDialog);
}

QString QtDesktop::saveFileName(QWidget *parent, const QString &title, const QString &filters,
                                const QString &startFolder, QString *chosenFilter)
{
    QString chosen = filters.section(QStringLiteral(";;"), 0, 0);
    const QString name = QFileDialog::getSaveFileName(parent, title, startFolder, filters, &chosen, ChineseFileDialog);
    if (chosenFilter)
        *chosenFilter = chosen;
    return name;
}

bool QtDesktop::openUrl(const QUrl &url)
{
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcPlatform, "The desktop did not open %s (no program for it?)", qUtf8Printable(url.toString()));
    return opened;
}

QSize QtDesktop::screenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        qCWarning(lcPlatform, "No screen is known; windows are placed for 1024x768");
    return screen ? screen->size() : QSize(1024, 768);
}

bool QtDesktop::isForeground(const QWidget *window) const
{
    if (!window)
        return false;
    const QWidget *active = QApplication::activeWindow();
    return active == window;
}

bool QtDesktop::keyDown(KeyState key) const
{
    // Qt keeps only the modifier state; Tab is known from the focus event itself.
    if (key == KeyState::Shift)
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    return false;
}

void QtDesktop::beep()
{
    QApplication::beep();
}

} // namespace revo
