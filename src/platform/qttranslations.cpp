// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qttranslations.h"

#include "platform/platformlog.h"

#include <QCoreApplication>
#include <QHash>

#include <QLocale>
#include <QTranslator>
#include <array>

namespace revo {

namespace {

// The texts of the dialogs the desktop layer shows, worded as Qt's own
// catalogue words them, for a system without that catalogue, and the few
// texts of those dialogs that the catalogue lacks.
class DialogTextFallback final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // The key is the context and the source text joined by the 0x1f unit separator; a pair missing
    // from the table gives a null QString, so the source text stands.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        return texts().value(QString::fromLatin1(context) + QLatin1Char('\x1f') + QString::fromLatin1(sourceText));
    }
    // The translator loads no file; answering false here has Qt treat it as one that holds texts.
    bool isEmpty() const override { return false; }

private:
    static const QHash<QString, QString> &texts()
    {
        // The table is built once, on first use; the language makes the initialisation of a
        // function-local static thread-safe.
        static const QHash<QString, QString> table = [] {
            const std::initializer_list<std::array<const char *, 3>> entries = {
                {"QPlatformTheme", "OK", "确定"},
                {"QPlatformTheme", "Cancel", "取消"},
                {"QPlatformTheme", "&Yes", "是(&Y)"},
                {"QPlatformTheme", "&No", "否(&N)"},
                {"QPlatformTheme", "Open", "打开"},
                {"QPlatformTheme", "Save", "保存"},
                {"QGnomeTheme", "&OK", "确定(&O)"},
                {"QGnomeTheme", "&Cancel", "取消(&C)"},
                {"QGnomeTheme", "&Save", "保存(&S)"},
                {"QFileDialog", "&Open", "打开(&O)"},
                {"QFileDialog", "&Save", "保存(&S)"},
                {"QFileDialog", "Look in:", "查找范围："},
                {"QFileDialog", "File &name:", "文件名称(&N)："},
                {"QFileDialog", "Files of type:", "文件类型："},
                {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 已存在。\n您想要替换它吗？"},
                {"QAbstractFileIconProvider", "Folder", "文件夹"},
                {"QAbstractFileIconProvider", "Drive", "驱动器"},
                {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
                {"QAbstractFileIconProvider", "Unknown", "未知"},
            };
            QHash<QString, QString> t;
            // The contexts and sources are read as Latin-1 and the Chinese texts as UTF-8, so the
            // keys match the ones translate() builds from Latin-1.
            for (const auto &[context, source, text] : entries)
                t.insert(QString::fromLatin1(context) + QLatin1Char('\x1f') + QString::fromLatin1(source),
                         QString::fromUtf8(text));
            return t;
        }();
        return table;
    }
};

} // namespace

// The fallback is installed whether or not any catalogue loads, so the dialog buttons read Chinese
// in any case; the return value speaks for the qt catalogue alone.
bool installChineseQtTexts(QCoreApplication &app, const QString &folder)
{
    // The translator installed last is asked first: Qt's catalogues before ours.
    QCoreApplication::installTranslator(new DialogTextFallback(&app));
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    bool found = false;
    // "qt" brings qtbase and qtmultimedia; the browser panels' menus are in qtwebengine.
    for (const QString &catalogue : {QStringLiteral("qt"), QStringLiteral("qtwebengine")}) {
        auto *translator = new QTranslator(&app);
        // load() looks in folder for the catalogue name, "_" and the locale's UI languages with
        // the .qm suffix, e.g. qt_zh_CN.qm, then shorter forms such as qt_zh.qm.
        if (translator->load(chinese, catalogue, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            // Only the qt catalogue decides the result; a missing qtwebengine catalogue just logs
            // a warning.
            found = found || catalogue == QLatin1String("qt");
        } else {
            qCWarning(lcPlatform, "Qt's Chinese catalogue %s_zh_CN is not in %s; its texts stay in English",
                      qUtf8Printable(catalogue), qUtf8Printable(folder));
            // The translator belongs to app but was never installed, so it is deleted here instead
            // of staying until the application ends.
            delete translator;
        }
    }
    return found;
}

} // namespace revo
