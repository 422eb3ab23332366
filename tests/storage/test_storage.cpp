#include "support/testfiles.h"
#include "storage/records.h"
#include "storage/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

class TestStorage : public QObject
{
    Q_OBJECT

private slots:
    void records_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("register") << "\"小明\",\"1979\",\"04\",\"26\"" << QStringList{"小明", "1979", "04", "26"};
        QTest::newRow("quoted keeps blanks") << "\"a b \",\"4 \"" << QStringList{"a b ", "4 "};
        QTest::newRow("numbers trimmed") << " 1 , 3,255 " << QStringList{"1", "3", "255"};
        QTest::newRow("mixed") << "\"C:\\x\\FRNDSHIP.MID\",\"1\"" << QStringList{"C:\\x\\FRNDSHIP.MID", "1"};
        QTest::newRow("comma inside quotes") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("empty fields") << ",," << QStringList{"", "", ""};
        QTest::newRow("blank line") << "   " << QStringList{};
        QTest::newRow("unclosed quote") << "\"abc" << QStringList{"abc"};
        QTest::newRow("junk after closing quote") << "\"a\"x,\"b\"" << QStringList{"a", "b"};
    }
    void records()
    {
        QFETCH(QString, line);
        QTEST(parseRecord(line), "fields");
    }

    void gbk()
    {
        QCOMPARE(encodeGbk(QStringLiteral("小明")).value(), QByteArray("\xD0\xA1\xC3\xF7"));
        QVERIFY(!encodeGbk(QStringLiteral("😀")));
        QVERIFY(encodeGbk(QStringLiteral("abc")));
        QCOMPARE(decodeText(QByteArray("\xD0\xA1\xC3\xF7")), QStringLiteral("小明"));
        QCOMPARE(decodeText(QStringLiteral("小明,李四").toUtf8()), QStringLiteral("小明,李四"));
        QCOMPARE(decodeText("\xEF\xBB\xBF" + QStringLiteral("王").toUtf8()), QStringLiteral("王"));
    }

    void linesAcceptCrlfAndLf()
    {
        QCOMPARE(splitLines("a\r\nb\nc\r\n"), (QStringList{"a", "b", "c"}));
        QCOMPARE(splitLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
        QCOMPARE(splitLines(""), QStringList{});
    }

    void writeIsGbkWithCrlf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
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
        QVERIFY(writeTextLines(path, {"old"}).ok);
        const WriteResult w = writeTextLines(path, {"fine", QStringLiteral("bad 😀")});
        QVERIFY(!w.ok);
        QCOMPARE(w.badLine, 1);
        QVERIFY(!w.error.isEmpty());
        QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
    }

    void failedWriteKeepsOldFile()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        QVERIFY(writeTextLines(path, {"old"}).ok);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const WriteResult w = writeTextLines(path, {"new"});
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!w.ok);
        QVERIFY(w.error.contains(QStringLiteral("无法写入")));
        QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
    }

    void failedWriteIntoMissingFolder()
    {
        QTemporaryDir dir;
        const WriteResult w = writeTextLines(dir.filePath("no/such/x.txt"), {"new"});
        QVERIFY(!w.ok);
        QVERIFY(!w.error.isEmpty());
    }

    void targetThatIsAFolderIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("x.txt"));
        const WriteResult w = writeTextLines(dir.filePath("x.txt"), {"new"});
        QVERIFY(!w.ok);
        QVERIFY(QFileInfo(dir.filePath("x.txt")).isDir());
    }

    void existenceIsCaseExact()
    {
        QTemporaryDir dir;
        QVERIFY(writeTextLines(dir.filePath("Speed.txt"), {"1"}).ok);
        QVERIFY(!existsExactCase(dir.path(), "speed.txt"));
        QVERIFY(existsExactCase(dir.path(), "Speed.txt"));
    }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
