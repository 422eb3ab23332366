// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace revo {

// Qt's own texts (dialog buttons, the file dialogs, the context menus of text
// fields) in Simplified Chinese, whatever the system language: the program's
// users read Chinese and its own texts are Chinese. The buttons and labels of
// the message boxes and file dialogs it shows are also known to the program
// itself, so they read Chinese even where Qt's catalogue lacks them, as it
// lacks the file dialog's "Folder". Chinese is also the default locale, for
// the file types the dialogs name; dates there follow the system.
// Returns false when Qt's Chinese catalogue was not found in folder.
bool installChineseQtTexts(QCoreApplication &app,
                           const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace revo
