// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/records.h"
#include "storage/textfile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace revo;

// QtTest runs each private slot as a test case, and a slot ending in _data fills the table of rows
// that the slot of the same name runs once per row. Every file case works in its own
// QTemporaryDir, so no case sees another's files.
class TestStorage : public QObject
{
    Q_OBJECT

private slots:
    void records_data()
    {
        // Quoted fields keep their inner blanks while unquoted ones are trimmed, and a comma
        // inside quotes does not split. A blank line gives no fields at all, but ",," gives three
        // empty ones.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("register") << "\"小明\",\"1979\",\"04\",\"26\"" << QStringList{"小明", "1979", "04", "26"};
        QTest::newRow("quoted keeps blanks") << "\"a b \",\"4 \"" << QStringList{"a b ", "4 "};
        QTest::newRow("numbers trimmed") << " 1 , 3,255 " << QStringList{"1", "3", "255"};
        QTest::newRow("mixed") << "\"C:\\x\\FRNDSHIP.MID\",\"1\"" << QStringList{"C:\\x\\FRNDSHIP.MID", "1"};
        QTest::newRow("comma inside quotes") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("empty fields") << ",," << QStringList{"", "", ""};
        QTest::newRow("blank line") << "   " << QStringList{};
        // Input that does not close its quote still gives its text. Characters between a closing
        // quote and the next comma are dropped.
        QTest::newRow("unclosed quote") << "\"abc" << QStringList{"abc"};
        QTest::newRow("junk after closing quote") << "\"a\"x,\"b\"" << QStringList{"a", "b"};
    }
    void records()
    {
        QFETCH(QString, line);
        // QTEST compares the parsed list with the "fields" cell of the current row.
        QTEST(parseRecord(line), "fields");
    }

    void gbk()
    {
        // encodeGbk returns an empty result, false in a test, when a character has no GBK form,
        // such as the emoji. Plain ASCII always encodes.
        QCOMPARE(encodeGbk(QStringLiteral("小明")).value(), QByteArray("\xD0\xA1\xC3\xF7"));
        QVERIFY(!encodeGbk(QStringLiteral("😀")));
        QVERIFY(encodeGbk(QStringLiteral("abc")));
        // decodeText takes GBK bytes, plain UTF-8 and UTF-8 with a byte order mark, and the mark
        // is dropped from the text.
        QCOMPARE(decodeText(QByteArray("\xD0\xA1\xC3\xF7")), QStringLiteral("小明"));
        QCOMPARE(decodeText(QStringLiteral("小明,李四").toUtf8()), QStringLiteral("小明,李四"));
        QCOMPARE(decodeText("\xEF\xBB\xBF" + QStringLiteral("王").toUtf8()), QStringLiteral("王"));
    }

    // Register lines in either encoding: each reads back as the name written.
    void gbkOrUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // value() is taken unchecked, so every name fed to this lambda must be encodable in GBK.
        auto gbk = [](const QString &t) { return encodeGbk(t).value(); };
        // Each row wraps the name in a full register line, so the whole line must decode and not
        // just the name.
        const auto line = [](const QString &name) { return QStringLiteral("\"%1\",\"1980\",\"04\",\"26\"").arg(name); };
        // GBK names whose bytes are valid UTF-8 too, reading as other CJK characters.
        for (const char *name : {"濮洪波", "濮鸿春", "濮风华", "濮峰宝"})
            QTest::newRow(qPrintable(QStringLiteral("GBK %1, valid UTF-8").arg(name)))
                << gbk(line(QString::fromUtf8(name))) << line(QString::fromUtf8(name));
        for (const char *name : {"小明", "张三", "欧阳娜娜", "王喆", "陈玥", "张堃"})
            QTest::newRow(qPrintable(QStringLiteral("GBK %1").arg(name)))
                << gbk(line(QString::fromUtf8(name))) << line(QString::fromUtf8(name));
        for (const char *name : {"小明", "张三", "李四", "王小明", "欧阳娜娜", "王喆", "陈玥", "濮洪波", "龙"})
            QTest::newRow(qPrintable(QStringLiteral("UTF-8 %1").arg(name)))
                << line(QString::fromUtf8(name)).toUtf8() << line(QString::fromUtf8(name));
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("王").toUtf8()
                                        << QStringLiteral("王");
        // Two CRLF lines in one GBK buffer must come back as GBK text with their line endings
        // kept. The first name's bytes are also valid UTF-8.
        QTest::newRow("GBK file of names")
            << gbk(line(QStringLiteral("濮洪波")) + "\r\n" + line(QStringLiteral("张三")) + "\r\n")
            << line(QStringLiteral("濮洪波")) + "\r\n" + line(QStringLiteral("张三")) + "\r\n";
        // ASCII bytes read the same in either encoding.
        QTest::newRow("ASCII") << QByteArray("1,3,255\r\n") << QStringLiteral("1,3,255\r\n");
    }
    void gbkOrUtf8()
    {
        QFETCH(QByteArray, bytes);
        QTEST(decodeText(bytes), "text");
    }

    void undecodableBytesAreFlagged()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        // A lone GBK lead byte before the quote: neither GBK nor UTF-8.
        putBytes(path, "\"\xD0\xA1\xC3\",\"1980\"\r\n\"\xD5\xC5\",\"1981\"\r\n");
        // Reading still succeeds with a bad line: ok stays true and replaced flags the loss. The
        // lines come back without their CRLF endings.
        ReadResult r = readTextLines(path);
        QVERIFY(r.ok);
        QVERIFY(r.replaced);
        QVERIFY(r.lines.at(0).contains(QChar::ReplacementCharacter));
        QCOMPARE(r.lines.at(1), QStringLiteral("\"张\",\"1981\""));
        putBytes(path, "\"\xD5\xC5\",\"1981\"\r\n");
        // A file that decodes fully leaves replaced false, so the flag is set only by real
        // replacement.
        QVERIFY(!readTextLines(path).replaced);
    }

    void linesAcceptCrlfAndLf()
    {
        // CRLF, LF and a lone CR each end one line. A final break adds no empty last line, and
        // empty input gives no lines. For "a\r\rb\n\r\nc\r": a, then empty between the two CRs, b,
        // then empty between LF and CRLF, then c.
        QCOMPARE(splitLines("a\r\nb\nc\r\n"), (QStringList{"a", "b", "c"}));
        QCOMPARE(splitLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
        QCOMPARE(splitLines(""), QStringList{});
        QCOMPARE(splitLines("a\rb\rc"), (QStringList{"a", "b", "c"}));
        QCOMPARE(splitLines("a\r\rb\n\r\nc\r"), (QStringList{"a", "", "b", "", "c"}));
    }

    // What is not a regular file, or is far too large, is refused before it
    // is opened: reading never hangs or fills the memory.
    void readingRefusesWhatIsNoFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("Pupilm.txt");
        // A FIFO with no writer would block an open for reading, so it must be refused by its
        // type.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const ReadResult fromFifo = readTextLines(fifo);
        QVERIFY(!fromFifo.ok);
        QCOMPARE(fromFifo.error, QStringLiteral("无法读取文件 %1：它不是普通文件").arg(fifo));
        // A link to /dev/zero leads to a device that never ends, and it must be refused as well.
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.txt")));
        QVERIFY(!readTextLines(dir.filePath("zero.txt")).ok);
        putBytes(dir.filePath("big.txt"), QByteArray(2048, 'x'));
        // The second argument is a size limit in bytes: the 2048-byte file is over 1024.
        const ReadResult big = readTextLines(dir.filePath("big.txt"), 1024);
        QVERIFY(!big.ok);
        QVERIFY2(big.error.contains(QStringLiteral("文件太大")), qPrintable(big.error));
    }

    void writeIsGbkWithCrlf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        // Lines are written in GBK, each followed by CRLF, the last one included, and read back
        // unchanged.
        const WriteResult w = writeTextLines(path, {QStringLiteral("\"小明\""), "1,3,255"});
        QVERIFY(w.ok);
        QCOMPARE(fileBytes(path), QByteArray("\"\xD0\xA1\xC3\xF7\"\r\n1,3,255\r\n"));
        const ReadResult r = readTextLines(path);
        QVERIFY(r.ok);
        QCOMPARE(r.lines, (QStringList{QStringLiteral("\"小明\""), "1,3,255"}));
    }

    void unencodableLineWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        // The first write gives the file known content, so the check below can show it was not
        // touched.
        QVERIFY(writeTextLines(path, {"old"}).ok);
        const WriteResult w = writeTextLines(path, {"fine", QStringLiteral("bad 😀")});
        QVERIFY(!w.ok);
        // badLine is the zero-based index, 1 here, while the message counts from one ("第2行") and
        // quotes the character that cannot be saved.
        QCOMPARE(w.badLine, 1);
        QCOMPARE(w.error, QStringLiteral("无法写入文件 %1：第2行含有无法保存的字符“😀”").arg(path));
        QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
    }

    // The write itself fails half-way: a file size limit binds root too.
    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        QVERIFY(writeTextLines(path, {"old"}).ok);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // The process ignores SIGXFSZ, so going past the limit makes the write fail instead of
        // killing the test process.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = 4;
        // With a 4-byte limit the new line cannot be written, so the failure comes part way
        // through the write.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const WriteResult w = writeTextLines(path, {"a new line longer than the limit"});
        // The limit and handler are restored before any QVERIFY, because a failed check returns
        // from the slot at once and would leave them in force for later cases.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        QVERIFY(!w.ok);
        QVERIFY2(w.error.startsWith(QStringLiteral("无法写入文件 %1：").arg(path)), qPrintable(w.error));
        QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
        // No other file, such as a partial copy, is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.txt"});
    }

    void failedWriteIntoMissingFolder()
    {
        QTemporaryDir dir;
        // The message names the folder that is missing, here the target's direct parent.
        const WriteResult w = writeTextLines(dir.filePath("no/such/x.txt"), {"new"});
        QVERIFY(!w.ok);
        QCOMPARE(w.error,
                 QStringLiteral("无法写入文件 %1：文件夹 %2 不存在")
                     .arg(dir.filePath("no/such/x.txt"), dir.filePath("no/such")));
        // A folder in the path that is a file: no one, root included, can write there.
        putBytes(dir.filePath("plain"), "x");
        // A plain file stands where a folder of the path should be.
        const WriteResult underFile = writeTextLines(dir.filePath("plain/x.txt"), {"new"});
        QVERIFY(!underFile.ok);
        QVERIFY2(underFile.error.endsWith(QStringLiteral("%1 不是文件夹").arg(dir.filePath("plain"))),
                 qPrintable(underFile.error));
        // The file in the way keeps its byte.
        QCOMPARE(fileBytes(dir.filePath("plain")), QByteArray("x"));
    }

    void targetThatIsAFolderIsReported()
    {
        QTemporaryDir dir;
        // A folder takes the target's name.
        QVERIFY(QDir(dir.path()).mkdir("x.txt"));
        const WriteResult w = writeTextLines(dir.filePath("x.txt"), {"new"});
        QVERIFY(!w.ok);
        // The folder is still there after the failed write.
        QVERIFY(QFileInfo(dir.filePath("x.txt")).isDir());
        QCOMPARE(w.error, QStringLiteral("无法写入文件 %1：已有同名的文件夹").arg(dir.filePath("x.txt")));
    }

    void backupKeepsTheBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Pupilm.txt");
        // The bytes are not valid text in every encoding, so the backup must be a byte copy, not a
        // re-encoding.
        putBytes(path, "\xD5\xC5\xC8\xFD 1980 04 26\r\n");
        putBytes(backupPath(path), "older");
        QVERIFY(keepBackup(path).ok);
        QCOMPARE(fileBytes(dir.filePath("Pupilm.txt.bak")), QByteArray("\xD5\xC5\xC8\xFD 1980 04 26\r\n"));
        // Backing up a file that does not exist fails, and the error names the backup path.
        const WriteResult missing = keepBackup(dir.filePath("none.txt"));
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.contains(QStringLiteral("none.txt.bak")));
    }

    void existenceIsCaseExact()
    {
        QTemporaryDir dir;
        QVERIFY(writeTextLines(dir.filePath("Speed.txt"), {"1"}).ok);
        // The lookup matches the name with its exact case: "speed.txt" does not find "Speed.txt".
        QVERIFY(!existsExactCase(dir.path(), "speed.txt"));
        QVERIFY(existsExactCase(dir.path(), "Speed.txt"));
    }
};

// Runs the class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
