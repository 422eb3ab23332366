#include "support/testfiles.h"
#include "app/context.h"
#include "app/programfolder.h"
#include "app/settings.h"
#include "platform/scripteddesktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesDefaults()
    {
        QTemporaryDir dir;
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(10, 7)));
        ScriptedDesktop desktop;
        ProgramContext ctx(dir.path(), clock, desktop);
        ctx.readSettings();
        ctx.loadRegister(Sex::Man);
        ctx.loadRegister(Sex::Woman);
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), QByteArray("1,3,255\r\n"));
        QCOMPARE(fileBytes(dir.filePath("music.txt")),
                 ("\"" + QDir(dir.path()).filePath("FRNDSHIP.MID") + "\",\"1\"\r\n").toLocal8Bit());
        QCOMPARE(fileBytes(dir.filePath("manwoman.txt")), QByteArray("1,1\r\n"));
        QVERIFY(QFile::exists(dir.filePath("Pupilm.txt")));
        QVERIFY(QFile::exists(dir.filePath("Pupilw.txt")));
        QCOMPARE(ctx.speed.speed, 1);
        QCOMPARE(ctx.speed.thickness, 3);
        QCOMPARE(ctx.speed.greyLevel, 255);
        QCOMPARE(ctx.music.playing, QStringLiteral("1"));
        QCOMPARE(ctx.selection.showWoman, 1);
    }

    void readsExistingAndBadValues_data()
    {
        QTest::addColumn<QByteArray>("speedLine");
        QTest::addColumn<QList<int>>("speed");
        QTest::addColumn<QByteArray>("selectionLine");
        QTest::addColumn<QList<int>>("selection");
        QTest::newRow("stored") << QByteArray("10,100,0\r\n") << QList<int>{10, 100, 0} << QByteArray("1,0\r\n") << QList<int>{1, 0};
        QTest::newRow("LF only") << QByteArray("5,7,255\n") << QList<int>{5, 7, 255} << QByteArray("0,1\n") << QList<int>{0, 1};
        QTest::newRow("non-numeric") << QByteArray("x,7,y\r\n") << QList<int>{1, 7, 255} << QByteArray("a,0\r\n") << QList<int>{1, 0};
        QTest::newRow("missing values") << QByteArray("4\r\n") << QList<int>{4, 3, 255} << QByteArray("") << QList<int>{1, 1};
        QTest::newRow("grey level kept as read") << QByteArray("1,3,128\r\n") << QList<int>{1, 3, 128} << QByteArray("0,0") << QList<int>{0, 0};
    }
    void readsExistingAndBadValues()
    {
        QFETCH(QByteArray, speedLine);
        QFETCH(QList<int>, speed);
        QFETCH(QByteArray, selectionLine);
        QFETCH(QList<int>, selection);
        QTemporaryDir dir;
        putBytes(dir.filePath("speed.txt"), speedLine);
        putBytes(dir.filePath("manwoman.txt"), selectionLine);
        const SpeedSettings s = readOrCreateSpeed(dir.path());
        QCOMPARE((QList<int>{s.speed, s.thickness, s.greyLevel}), speed);
        const SelectionSettings m = readOrCreateSelection(dir.path());
        QCOMPARE((QList<int>{m.showMan, m.showWoman}), selection);
        // Reading never rewrites an existing file.
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), speedLine);
    }

    void musicRecord()
    {
        QTemporaryDir dir;
        putBytes(dir.filePath("music.txt"), "\"C:\\Program Files\\revo\\FRNDSHIP.MID\",\"0\"\r\n");
        const MusicSettings m = readOrCreateMusic(dir.path());
        QCOMPARE(m.file, QStringLiteral("C:\\Program Files\\revo\\FRNDSHIP.MID"));
        QCOMPARE(m.playing, QStringLiteral("0"));
        // A Windows path falls back to the file of that name here, once it exists.
        QCOMPARE(resolveMusicPath(dir.path(), m.file), m.file);
        putBytes(dir.filePath("FRNDSHIP.MID"), "MThd");
        QCOMPARE(resolveMusicPath(dir.path(), m.file), dir.filePath("FRNDSHIP.MID"));
    }

    void quitWritesAllThree()
    {
        QTemporaryDir dir;
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(10, 7)));
        ScriptedDesktop desktop;
        ProgramContext ctx(dir.path(), clock, desktop);
        ctx.readSettings();
        ctx.speed.greyLevel = 0;
        ctx.selection.showWoman = 0;
        ctx.music.playing = "0";
        QVERIFY(ctx.writeSettingsOnQuit().isEmpty());
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), QByteArray("1,3,0\r\n"));
        QCOMPARE(fileBytes(dir.filePath("manwoman.txt")), QByteArray("1,0\r\n"));
        QVERIFY(fileBytes(dir.filePath("music.txt")).endsWith(",\"0\"\r\n"));
    }

    void versionText()
    {
        QCOMPARE(ProgramContext::versionText(221), QStringLiteral("2.21"));
        QCOMPARE(ProgramContext::versionText(220), QStringLiteral("2.20"));
        QCOMPARE(ProgramContext::versionText(300), QStringLiteral("3000"));
        QCOMPARE(ProgramContext::caption(), QStringLiteral("revO2.21"));
    }

    void folderRule()
    {
        QTemporaryDir dir;
        const QString chosen = dir.filePath("data");
        QCOMPARE(resolveProgramFolder({"revo", "--folder", chosen}, "/nonexistent"), chosen);
        QVERIFY(QDir(chosen).exists());
        QCOMPARE(resolveProgramFolder({"revo"}, dir.path()), dir.path());
    }

    void installedProgramUsesUserFolder()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath("prefix/bin") && root.mkpath("prefix/share/revo"));
        QFile tune(root.filePath("prefix/share/revo/FRNDSHIP.MID"));
        QVERIFY(tune.open(QIODevice::WriteOnly));
        tune.write("MThd");
        tune.close();
        const QString user = root.filePath("home/.local/share/revo");
        const auto readOnly = [](const QString &) { return false; };
        QCOMPARE(resolveProgramFolder({"revo"}, root.filePath("prefix/bin"), user, readOnly), user);
        QCOMPARE(fileBytes(QDir(user).filePath("FRNDSHIP.MID")), QByteArray("MThd"));
        // A file the user already has is never replaced by the shipped one.
        putBytes(QDir(user).filePath("FRNDSHIP.MID"), "mine");
        resolveProgramFolder({"revo"}, root.filePath("prefix/bin"), user, readOnly);
        QCOMPARE(fileBytes(QDir(user).filePath("FRNDSHIP.MID")), QByteArray("mine"));
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
