// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtdesktop.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace revo;

// The real desktop layer's dialogs in a real X window, on a system whose
// language is not Chinese (the suite runs with LANG=C.UTF-8).
class TestChineseDialogs : public QObject
{
    Q_OBJECT

private:
    struct Seen
    {
        QStringList buttons;
        QStringList labels;
        QString folderType;
    };

    // Runs show(), which blocks in a modal dialog; reads the dialog's texts
    // while it is up and then presses the button whose text is `press`.
    // A file dialog's list fills in the background: with `folder`, the type it
    // shows for that folder is awaited and read too.
    static Seen whileModal(const std::function<void()> &show, const QString &press, const QString &folder = {})
    {
        Seen seen;
        bool pressed = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || pressed)
                return;
            QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>();
            if (!box)
                return;
            if (!folder.isEmpty()) {
                const auto *files = dialog->findChild<QFileSystemModel *>();
                seen.folderType = files ? files->index(folder, 2).data().toString() : QString();
                if (seen.folderType.isEmpty())
                    return;
            }
            QAbstractButton *target = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                seen.buttons << b->text();
                if (b->text() == press)
                    target = b;
            }
            for (const QLabel *l : dialog->findChildren<QLabel *>())
                if (!l->objectName().isEmpty() && !l->text().isEmpty())
                    seen.labels << l->objectName() + '=' + l->text();
            pressed = true;
            if (target)
                target->click();
            else
                dialog->close();
        });
        poll.start();
        show();
        seen.buttons.sort();
        seen.labels.sort();
        return seen;
    }

private slots:
    void init()
    {
        // Each case installs the texts afresh; a deleted translator leaves the application.
        qDeleteAll(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
    }

    void buttonsAndLabelsReadChinese_data()
    {
        QTest::addColumn<bool>("withCatalogue");
        QTest::newRow("Qt's Chinese catalogue") << true;
        QTest::newRow("no catalogue: the program's own texts") << false;
    }
    void buttonsAndLabelsReadChinese()
    {
        QFETCH(bool, withCatalogue);
        QTemporaryDir empty;
        QTemporaryDir files;
        const QString folder = files.filePath("曲线");
        QVERIFY(QDir().mkpath(folder));
        const bool found = withCatalogue ? installChineseQtTexts(*qApp) : installChineseQtTexts(*qApp, empty.path());
        QCOMPARE(found, withCatalogue);
        QtDesktop qtDesktop;
        Desktop &desktop = qtDesktop;

        bool answer = true;
        Seen seen = whileModal([&] { answer = desktop.question(nullptr, "revO2.21", "打印曲线？", true); }, "否(&N)");
        QCOMPARE(seen.buttons, QStringList({"否(&N)", "是(&Y)"}));
        QVERIFY2(!answer, "the button reading 否 answers No");

        seen =
            whileModal([&] { desktop.message(nullptr, "输入错误", "好像还没有出生。生日不能在当前日期之后"); }, "确定");
        QCOMPARE(seen.buttons, QStringList({"确定"}));

        QString chosen = "unchanged";
        seen = whileModal([&] { chosen = desktop.openFileName(nullptr, "音乐", "音乐 (*.mid)", files.path()); }, "取消",
                          folder);
        QCOMPARE(seen.buttons, QStringList({"取消", "打开(&O)"}));
        QCOMPARE(seen.labels,
                 QStringList({"fileNameLabel=文件名称(&N)：", "fileTypeLabel=文件类型：", "lookInLabel=查找范围："}));
        QCOMPARE(seen.folderType, QStringLiteral("文件夹"));
        QVERIFY(chosen.isEmpty());

        seen =
            whileModal([&] { chosen = desktop.saveFileName(nullptr, "保存", "文本 (*.txt)", files.path()); }, "取消");
        QCOMPARE(seen.buttons, QStringList({"保存(&S)", "取消"}));
        QVERIFY(chosen.isEmpty());
    }

    // Texts only Qt's catalogue holds: the context menu of a text field.
    void textFieldMenuReadsChinese()
    {
        QVERIFY(installChineseQtTexts(*qApp));
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (const QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text().section('\t', 0, 0);
        QCOMPARE(texts, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
    }
};

QTEST_MAIN(TestChineseDialogs)
#include "test_chinesedialogs.moc"
