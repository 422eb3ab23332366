// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/context.h"
#include "app/programfolder.h"
#include "app/settings.h"
#include "support/scripteddesktop.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

using namespace revo;

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Starts from an empty folder, so readSettings has to create each settings file and
    // loadRegister has to create one pupil file per sex. The expected bytes pin the written
    // format: comma-separated fields, each line ending in CRLF, and the music record holding the
    // absolute tune path in quotes.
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
        QCOMPARE(ctx.speed.scheme, ColourScheme::Black);
        QVERIFY(ctx.music.playing);
        QCOMPARE(ctx.selection.showWoman, 1);
    }

    // Each row gives the raw speed.txt and manwoman.txt bytes and the values expected after
    // reading them. A field that is missing or not a number falls back to its default: speed 1,
    // thickness 3, scheme Black, and 1 for each selection flag.
    void readsExistingAndBadValues_data()
    {
        QTest::addColumn<QByteArray>("speedLine");
        QTest::addColumn<QList<int>>("speed");
        QTest::addColumn<bool>("black");
        QTest::addColumn<QByteArray>("selectionLine");
        QTest::addColumn<QList<int>>("selection");
        QTest::newRow("stored") << QByteArray("10,100,0\r\n") << QList<int>{10, 100} << false << QByteArray("1,0\r\n")
                                << QList<int>{1, 0};
        // Lines ending in LF alone parse the same as CRLF lines.
        QTest::newRow("LF only") << QByteArray("5,7,255\n") << QList<int>{5, 7} << true << QByteArray("0,1\n")
                                 << QList<int>{0, 1};
        // In this row "x" falls back to speed 1 and "y" falls back to Black, while the readable 7
        // and 0 are kept.
        QTest::newRow("non-numeric") << QByteArray("x,7,y\r\n") << QList<int>{1, 7} << true << QByteArray("a,0\r\n")
                                     << QList<int>{1, 0};
        // "4" supplies only the speed, so the thickness comes out as 3 and the scheme as Black.
        // The empty manwoman.txt yields both flags as 1.
        QTest::newRow("missing values") << QByteArray("4\r\n") << QList<int>{4, 3} << true << QByteArray("")
                                        << QList<int>{1, 1};
        // The chart has always shown any level but 255 white.
        QTest::newRow("other grey level is white")
            << QByteArray("1,3,128\r\n") << QList<int>{1, 3} << false << QByteArray("0,0") << QList<int>{0, 0};
    }
    void readsExistingAndBadValues()
    {
        QFETCH(QByteArray, speedLine);
        QFETCH(QList<int>, speed);
        QFETCH(bool, black);
        QFETCH(QByteArray, selectionLine);
        QFETCH(QList<int>, selection);
        QTemporaryDir dir;
        putBytes(dir.filePath("speed.txt"), speedLine);
        putBytes(dir.filePath("manwoman.txt"), selectionLine);
        // Both readers take only the folder and open their file themselves, so each row needs
        // nothing but the two files written above.
        const SpeedSettings s = readOrCreateSpeed(dir.path());
        QCOMPARE((QList<int>{s.speed, s.thickness}), speed);
        QCOMPARE(s.scheme, black ? ColourScheme::Black : ColourScheme::White);
        const SelectionSettings m = readOrCreateSelection(dir.path());
        QCOMPARE((QList<int>{m.showMan, m.showWoman}), selection);
        // Reading never rewrites an existing file.
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), speedLine);
    }

    void musicRecord()
    {
        QTemporaryDir dir;
        // The stored path uses backslashes and quotes, and the flag text "0" means stopped.
        putBytes(dir.filePath("music.txt"), "\"C:\\Program Files\\revo\\FRNDSHIP.MID\",\"0\"\r\n");
        const MusicSettings m = readOrCreateMusic(dir.path());
        QCOMPARE(m.file, QStringLiteral("C:\\Program Files\\revo\\FRNDSHIP.MID"));
        QVERIFY(!m.playing);
        // A Windows path falls back to the file of that name here, once it exists.
        QCOMPARE(resolveMusicPath(dir.path(), m.file), m.file);
        putBytes(dir.filePath("FRNDSHIP.MID"), "MThd");
        QCOMPARE(resolveMusicPath(dir.path(), m.file), dir.filePath("FRNDSHIP.MID"));
    }

    // Flips one value in each of the three settings files and saves. An empty list from
    // writeSettingsOnQuit means no file reported an error.
    void quitWritesAllThree()
    {
        QTemporaryDir dir;
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(10, 7)));
        ScriptedDesktop desktop;
        ProgramContext ctx(dir.path(), clock, desktop);
        ctx.readSettings();
        ctx.speed.scheme = ColourScheme::White;
        ctx.selection.showWoman = 0;
        ctx.music.playing = false;
        QVERIFY(ctx.writeSettingsOnQuit().isEmpty());
        // White is written as 0 in the third field, so this line differs from the default
        // "1,3,255" only there.
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), QByteArray("1,3,0\r\n"));
        QCOMPARE(fileBytes(dir.filePath("manwoman.txt")), QByteArray("1,0\r\n"));
        QVERIFY(fileBytes(dir.filePath("music.txt")).endsWith(",\"0\"\r\n"));
    }

    // Read and written back: the scheme and the playing flag keep their texts;
    // a text the program never wrote comes back as the value it was taken for.
    void schemeAndPlayingRoundTrip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        const QByteArray music = "\"C:\\revo\\FRNDSHIP.MID\",";
        // For speed.txt, any line that is read gets written back with CRLF and all three fields.
        // For example, "2\n" becomes "2,3,255\r\n".
        QTest::newRow("black") << SpeedFile << QByteArray("1,3,255\r\n") << QByteArray("1,3,255\r\n");
        QTest::newRow("white") << SpeedFile << QByteArray("10,100,0\r\n") << QByteArray("10,100,0\r\n");
        // Level 128 was read as White, so it is written back as 0, not as 128.
        QTest::newRow("other level") << SpeedFile << QByteArray("2,3,128\r\n") << QByteArray("2,3,0\r\n");
        QTest::newRow("level not a number") << SpeedFile << QByteArray("2,3,y\r\n") << QByteArray("2,3,255\r\n");
        QTest::newRow("level missing") << SpeedFile << QByteArray("2\n") << QByteArray("2,3,255\r\n");
        QTest::newRow("playing") << MusicFile << music + "\"1\"\r\n" << music + "\"1\"\r\n";
        QTest::newRow("stopped") << MusicFile << music + "\"0\"\r\n" << music + "\"0\"\r\n";
        // Only the exact flag text "1" counts as playing. Any other text is read as stopped and
        // written as "0".
        QTest::newRow("other flag stops") << MusicFile << music + "\"yes\"\r\n" << music + "\"0\"\r\n";
        // chopped(1) drops the trailing comma, which leaves a record with no flag field. The
        // missing flag is read as playing and written as "1".
        QTest::newRow("flag missing plays") << MusicFile << music.chopped(1) + "\r\n" << music + "\"1\"\r\n";
    }
    void schemeAndPlayingRoundTrip()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        putBytes(dir.filePath(file), stored);
        // The file is read and written straight back, so any difference between stored and written
        // comes only from how the value was interpreted.
        const WriteResult w = file == SpeedFile ? writeSpeed(dir.path(), readOrCreateSpeed(dir.path()))
                                                : writeMusic(dir.path(), readOrCreateMusic(dir.path()));
        QVERIFY(w.ok);
        QCOMPARE(fileBytes(dir.filePath(file)), written);
    }

    void versionText()
    {
        // The number is shown with two decimals after the leading digit, so 221 reads "2.21". The
        // caption joins the program name to that text.
        QCOMPARE(ProgramContext::versionText(221), QStringLiteral("2.21"));
        QCOMPARE(ProgramContext::versionText(220), QStringLiteral("2.20"));
        QCOMPARE(ProgramContext::versionText(300), QStringLiteral("3000"));
        QCOMPARE(ProgramContext::caption(), QStringLiteral("revO2.21"));
    }

    // The folder rule accepts both "--folder DIR" and "--folder=DIR". When the option is given,
    // the second argument is not used.
    void folderRule()
    {
        QTemporaryDir dir;
        const QString chosen = dir.filePath("data");
        QCOMPARE(resolveProgramFolder({"revo", "--folder", chosen}, "/nonexistent"), chosen);
        QCOMPARE(resolveProgramFolder({"revo", "--folder=" + chosen}, "/nonexistent"), chosen);
        // A chosen folder that did not exist is created.
        QVERIFY(QDir(chosen).exists());
        // With no option, the second argument becomes the folder.
        QCOMPARE(resolveProgramFolder({"revo"}, dir.path()), dir.path());
    }

    // --folder gets what it lacks of the shipped files, from beside the
    // program or from the installed share/revo; what it has stays.
    void chosenFolderGetsShippedFiles()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath("prefix/bin") && root.mkpath("prefix/share/revo") && root.mkpath("mine"));
        putBytes(root.filePath("prefix/bin/FRNDSHIP.MID"), "MThd");
        putBytes(root.filePath("prefix/share/revo/Calendar.bin"), "table");
        putBytes(root.filePath("mine/FRNDSHIP.MID"), "my tune");
        const QString bin = root.filePath("prefix/bin");
        // The tune comes from beside the program (prefix/bin) and Calendar.bin comes from
        // share/revo.
        QCOMPARE(resolveProgramFolder({"revo", "--folder", root.filePath("empty")}, bin), root.filePath("empty"));
        QCOMPARE(fileBytes(root.filePath("empty/FRNDSHIP.MID")), QByteArray("MThd"));
        QCOMPARE(fileBytes(root.filePath("empty/Calendar.bin")), QByteArray("table"));
        // The folder already holds its own FRNDSHIP.MID. Only the missing Calendar.bin gets copied
        // in.
        resolveProgramFolder({"revo", "--folder", root.filePath("mine")}, bin);
        QCOMPARE(fileBytes(root.filePath("mine/FRNDSHIP.MID")), QByteArray("my tune"));
        QCOMPARE(fileBytes(root.filePath("mine/Calendar.bin")), QByteArray("table"));
    }

    void musicPathTheFileCanHold_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("storable");
        // Whether the record in music.txt can hold the path depends on its characters. Chinese
        // text and blanks can be stored. A double quote would end the quoted field early, a line
        // break would split the record, and a character with no GBK encoding cannot be written at
        // all.
        QTest::newRow("plain") << "/home/user/FRNDSHIP.MID" << true;
        QTest::newRow("Chinese and blanks") << "/home/用户/我的 音乐/歌.mid" << true;
        QTest::newRow("double quote") << "/home/user/\"best\".mid" << false;
        QTest::newRow("outside GBK") << "/home/user/😀.mid" << false;
        QTest::newRow("line break") << "/home/user/a\nb.mid" << false;
    }
    void musicPathTheFileCanHold()
    {
        QFETCH(QString, path);
        QTEST(musicPathStorable(path), "storable");
    }

    // Any folder name: the shipped tune of a folder whose path music.txt
    // cannot hold is stored by its bare name, and quit saves without a word.
    void musicInAnyFolder_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QByteArray>("stored");
        // Both folder names contain a character that musicPathStorable rejects, so the record
        // holds the bare name "FRNDSHIP.MID" with the flag "1".
        QTest::newRow("double quote") << "a \"quoted\" name" << QByteArray("\"FRNDSHIP.MID\",\"1\"\r\n");
        QTest::newRow("outside GBK") << QStringLiteral("bjørn") << QByteArray("\"FRNDSHIP.MID\",\"1\"\r\n");
    }
    void musicInAnyFolder()
    {
        QFETCH(QString, folderName);
        QTemporaryDir root;
        const QString folder = root.filePath(folderName);
        QVERIFY(QDir().mkpath(folder));
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(10, 7)));
        ScriptedDesktop desktop;
        {
            ProgramContext ctx(folder, clock, desktop);
            ctx.readSettings();
            QTEST(fileBytes(QDir(folder).filePath("music.txt")), "stored");
            ctx.music.playing = false;
            QCOMPARE(ctx.writeSettingsOnQuit(), QStringList());
        }
        ProgramContext again(folder, clock, desktop);
        again.readSettings();
        // When the file is read again, the bare name resolves to the full path of the tune inside
        // the folder, and the saved stop flag is kept.
        QCOMPARE(again.music.file, QDir(folder).filePath("FRNDSHIP.MID"));
        QVERIFY(!again.music.playing);
        // No desktop call was recorded, so neither reading nor quitting showed anything to the
        // user.
        QVERIFY(desktop.calls.isEmpty());
    }

    // A settings file that is no file is read as the defaults without waiting
    // for a writer, and quit leaves it as it is, saying so.
    void settingsFileThatIsNoFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("speed.txt");
        // A named pipe stands in the place of speed.txt. Opening a pipe for reading normally
        // blocks until some process opens it for writing.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(10, 7)));
        ScriptedDesktop desktop;
        ProgramContext ctx(dir.path(), clock, desktop);
        ctx.readSettings();
        QCOMPARE(ctx.speed.thickness, SpeedSettings{}.thickness);
        // The single error names the pipe's path and reports that it is not a regular file and was
        // not overwritten.
        QCOMPARE(ctx.writeSettingsOnQuit(),
                 QStringList{QStringLiteral("无法读取文件 %1：它不是普通文件，没有覆盖它").arg(fifo)});
        // After quitting, the pipe is still there and is still not a regular file.
        QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    }

    // Bytes without a reading are never written over by quit.
    void quitLeavesUnreadableSettingsFiles()
    {
        QTemporaryDir dir;
        FixedClock clock(QDateTime(QDate(2006, 1, 1), QTime(10, 7)));
        ScriptedDesktop desktop;
        ProgramContext ctx(dir.path(), clock, desktop);
        // These bytes do not decode as a path, so readSettings cannot take a reading from this
        // music.txt.
        const QByteArray music = "\"/home/\xD0\xA1\xC3\",\"1\"\r\n";
        putBytes(dir.filePath("music.txt"), music);
        ctx.readSettings();
        ctx.speed.speed = 5;
        const QStringList errors = ctx.writeSettingsOnQuit();
        QCOMPARE(errors,
                 QStringList{QStringLiteral("文件 %1 含有无法识别的字节，没有覆盖它").arg(dir.filePath("music.txt"))});
        QCOMPARE(fileBytes(dir.filePath("music.txt")), music);
        // The refusal applies to one file only. speed.txt is still saved with the changed speed 5
        // and its other fields at their defaults.
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), QByteArray("5,3,255\r\n"));
        // A music file the user chose since is the program's to write again.
        ctx.music.file = dir.filePath("FRNDSHIP.MID");
        // settingsFileWritten(MusicFile) marks music.txt as the program's own again, so the next
        // quit overwrites it with the newly chosen file.
        ctx.settingsFileWritten(MusicFile);
        QVERIFY(ctx.writeSettingsOnQuit().isEmpty());
        QVERIFY(fileBytes(dir.filePath("music.txt")) != music);
    }

    // An installed program's bin folder holds no user data, even when it is
    // writable as /usr/bin is to root.
    void installedProgramUsesUserFolder_data()
    {
        QTest::addColumn<bool>("binWritable");
        QTest::newRow("read-only bin") << false;
        QTest::newRow("writable bin") << true;
    }

    void installedProgramUsesUserFolder()
    {
        QFETCH(bool, binWritable);
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath("prefix/bin") && root.mkpath("prefix/share/revo"));
        QFile tune(root.filePath("prefix/share/revo/FRNDSHIP.MID"));
        QVERIFY(tune.open(QIODevice::WriteOnly));
        tune.write("MThd");
        tune.close();
        const QString user = root.filePath("home/.local/share/revo");
        // The predicate passed in the readOnly position returns the row's binWritable value. The
        // user folder is expected for either answer.
        const auto readOnly = [binWritable](const QString &) { return binWritable; };
        QCOMPARE(resolveProgramFolder({"revo"}, root.filePath("prefix/bin"), user, readOnly), user);
        // The tune comes from prefix/share/revo, and the user folder path is created as part of
        // the copy.
        QCOMPARE(fileBytes(QDir(user).filePath("FRNDSHIP.MID")), QByteArray("MThd"));
        // A file the user already has is never replaced by the shipped one.
        putBytes(QDir(user).filePath("FRNDSHIP.MID"), "mine");
        resolveProgramFolder({"revo"}, root.filePath("prefix/bin"), user, readOnly);
        QCOMPARE(fileBytes(QDir(user).filePath("FRNDSHIP.MID")), QByteArray("mine"));
    }

    void informationRequests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("printed");
        // A status of 0 means the text went to out and the program should stop. A status of 2
        // means a complaint went to err. A status of -1 stands for no answer, which means the
        // program goes on to start.
        QTest::newRow("version") << QStringList{"revo", "--version"} << 0 << "revo 2.21\n";
        QTest::newRow("help") << QStringList{"revo", "--help"} << 0 << "用法：revo [--folder 目录]\n";
        // When both are given, --help is answered instead of --version, even after --folder.
        QTest::newRow("help wins") << QStringList{"revo", "--folder", "/tmp/x", "--version", "--help"} << 0
                                   << "用法：revo [--folder 目录]\n";
        QTest::newRow("folder starts the program") << QStringList{"revo", "--folder", "/tmp/x"} << -1 << "";
        QTest::newRow("no options") << QStringList{"revo"} << -1 << "";
        QTest::newRow("folder=DIR") << QStringList{"revo", "--folder=/tmp/x"} << -1 << "";
        // Options that belong to Qt itself, such as -platform and --style=, are passed through,
        // not rejected.
        QTest::newRow("Qt's own option") << QStringList{"revo", "-platform", "offscreen", "--style=fusion"} << -1 << "";
        // Every complaint ends with this hint line. A missing, empty or "=" folder value all give
        // the same complaint.
        const QString again = QStringLiteral("（用 --help 查看用法）\n");
        QTest::newRow("folder without a value")
            << QStringList{"revo", "--folder"} << 2 << "revo：--folder 后面要给出文件夹" + again;
        QTest::newRow("empty folder") << QStringList{"revo", "--folder", ""} << 2
                                      << "revo：--folder 后面要给出文件夹" + again;
        QTest::newRow("empty folder=") << QStringList{"revo", "--folder="} << 2
                                       << "revo：--folder 后面要给出文件夹" + again;
        QTest::newRow("unknown option") << QStringList{"revo", "--fodler", "/tmp/x"} << 2
                                        << "revo：不认识的选项：--fodler" + again;
    }
    void informationRequests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, printed);
        QString text, complaint;
        QTextStream out(&text), err(&complaint);
        // An empty optional is mapped to -1 so that it can be compared with the status column.
        const std::optional<int> answer = answerInformationRequest(arguments, out, err);
        QCOMPARE(answer.value_or(-1), status);
        if (status == 2) {
            QCOMPARE(complaint, printed);
            QVERIFY(text.isEmpty());
            return;
        }
        QVERIFY(complaint.isEmpty());
        // Only the start of the output is compared, because the help text goes on beyond its first
        // line.
        QCOMPARE(text.left(printed.size()), printed);
        QCOMPARE(text.isEmpty(), printed.isEmpty());
        // The full help text must also mention each option, the companion tool and the guide and
        // user-data paths.
        if (arguments.contains("--help"))
            for (const char *option : {"--folder", "--version", "--help", "revo-calc", "share/revo/guide/index.html",
                                       "~/.local/share/revo/revo"})
                QVERIFY2(text.contains(option), option);
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
