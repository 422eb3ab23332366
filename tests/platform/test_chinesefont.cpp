// SPDX-License-Identifier: GPL-3.0-or-later
// A machine without any Chinese font (fontconfig sees only Latin ones, see
// CMakeLists): the program says why its texts are boxes, in both languages.
#include "platform/chinesefont.h"
#include "support/scripteddesktop.h"

#include <QApplication>
#include <QTest>

using namespace revo;

class TestChineseFont : public QObject
{
    Q_OBJECT

private slots:
    void saysWhichPackageToInstall()
    {
        QVERIFY(!chineseFontInstalled());
        ScriptedDesktop desktop;
        QVERIFY(warnWithoutChineseFont(desktop, nullptr, QStringLiteral("revO2.21")));
        const auto messages = desktop.callsOf(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        const QString text = messages.first().text;
        QVERIFY(text.contains(QLatin1String("Install the package fonts-wqy-microhei")));
        QVERIFY(text.contains(QStringLiteral("请安装软件包 fonts-wqy-microhei")));
    }
};

QTEST_MAIN(TestChineseFont)
#include "test_chinesefont.moc"
