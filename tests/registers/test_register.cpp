// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/data/register.h"
#include "storage/textfile.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

// Qt Test cases for Register: loading a register from a directory, keeping unreadable content on
// disk, fixed-width fields, and what save refuses to write. Each case works in its own
// QTemporaryDir, so files from one case never reach another.
class TestRegister : public QObject
{
    Q_OBJECT

private slots:
    void createsDefaultFiles_data()
    {
        // Each row pairs a sex with the file name load must create and the exact bytes expected in
        // it: one quoted, comma-separated record ending in CRLF.
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("men") << int(Sex::Man) << "Pupilm.txt"
                             << QByteArray("\"\xD0\xA1\xC3\xF7\",\"1979\",\"04\",\"26\"\r\n");
        QTest::newRow("women") << int(Sex::Woman) << "Pupilw.txt"
                               << QByteArray("\"\xD0\xA1\xBA\xEC\",\"1979\",\"06\",\"06\"\r\n");
    }
    void createsDefaultFiles()
    {
        QFETCH(int, sex);
        QFETCH(QString, file);
        QTemporaryDir dir;
        // The directory is empty, so load must write the default file and report created. count()
        // is 2 for one person because slot 0 is an empty entry: the default person sits at index
        // 1, and at(count()) also returns an empty name rather than failing.
        Register reg(static_cast<Sex>(sex));
        const auto r = reg.load(dir.path());
        QVERIFY(r.ok);
        QVERIFY(r.created);
        QTEST(fileBytes(dir.filePath(file)), "bytes");
        QCOMPARE(reg.count(), 2);
        QCOMPARE(reg.at(1).name, Register::defaultPerson(static_cast<Sex>(sex)).name);
        QVERIFY(reg.at(0).name.isEmpty());
        QVERIFY(reg.at(2).name.isEmpty());
    }

    void readsMessyFile()
    {
        QTemporaryDir dir;
        putBytes(dir.filePath("Pupilm.txt"),
                 "\"\xD5\xC5\xC8\xFD\",\"1980\",\"4\",\"26\"\n"      // 张三, LF only, one-digit month
                 "\n"                                                // blank line
                 "\"short\",\"1980\"\r\n"                            // too few fields
                 "\"long\",\"1981\",\"05\",\"06\",\"extra\"\r\n"     // too many fields: the extra would be lost
                 "\"bad\",\"1979\",\"13\",\"40\"\r\n"                // impossible date
                 "\"\xD5\xC5\xC8\xFD\",\"1990\",\"01\",\"01\"\r\n"); // same name again
        Register reg(Sex::Man);
        const auto loaded = reg.load(dir.path());
        QVERIFY(loaded.ok);
        QCOMPARE(loaded.unreadableLines, (QList<int>{3, 4}));
        QCOMPARE(reg.count(), 4);
        QCOMPARE(reg.at(1).name, QStringLiteral("张三"));
        // The one-digit month is held padded to width 2, as fixedWidth does, and birthDate() still
        // reads it as April.
        QCOMPARE(reg.at(1).month, QStringLiteral("4 "));
        QCOMPARE(reg.at(1).birthDate(), QDate(1980, 4, 26));
        QCOMPARE(reg.at(2).name, QStringLiteral("bad"));
        QVERIFY(!reg.at(2).valid);
        // find returns the first exact match, so the duplicate at index 3 is never returned. The
        // empty name finds slot 0, while an unknown name and a name with a trailing space both
        // give count(), one past the last index.
        QCOMPARE(reg.find(QStringLiteral("张三")), 1);
        QCOMPARE(reg.find(QString()), 0);
        QCOMPARE(reg.find(QStringLiteral("nobody")), reg.count());
        QCOMPARE(reg.find(QStringLiteral("张三 ")), reg.count());
    }

    void readsUtf8File()
    {
        QTemporaryDir dir;
        // The same kind of record written as UTF-8 instead of the register's usual encoding must
        // still load.
        putBytes(dir.filePath("Pupilw.txt"), QStringLiteral("\"李四\",\"1985\",\"12\",\"01\"\r\n").toUtf8());
        Register reg(Sex::Woman);
        QVERIFY(reg.load(dir.path()).ok);
        QCOMPARE(reg.at(1).name, QStringLiteral("李四"));
    }

    void emptyFileGetsDefaultRecord()
    {
        QTemporaryDir dir;
        // An empty file counts as no register: load reports created and the default woman takes
        // index 1, as with a missing file.
        putBytes(dir.filePath("Pupilw.txt"), "");
        Register reg(Sex::Woman);
        const auto r = reg.load(dir.path());
        QVERIFY(r.created);
        QCOMPARE(reg.count(), 2);
        QCOMPARE(reg.at(1).name, QStringLiteral("小红"));
    }

    // A file with content is never replaced by the default record: lines
    // without a record are skipped and named, and with no record at all the
    // default person lives in memory only.
    void unreadableLines_data()
    {
        // notice holds only the text after the file path, since the path depends on the temporary
        // directory; the test adds the prefix. backup is the sentence appended whenever lines were
        // skipped.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("unreadable");
        QTest::addColumn<bool>("defaultInMemory");
        QTest::addColumn<QString>("notice"); // after the file's path

        const QString backup = QStringLiteral("在编辑窗口中保存时，原文件会先另存为 Pupilm.txt.bak。");
        // Space- and semicolon-separated lines are not records, so no line loads; the default
        // person is used in memory only and the file stays untouched.
        QTest::newRow("blank-separated layout")
            << QByteArray("\xD5\xC5\xC8\xFD 1980 04 26\r\n\xC0\xEE\xCB\xC4;1981;05;06\r\n") // 张三, 李四
            << QStringList{"小明"} << QList<int>{1, 2} << true
            << QStringLiteral(" 中没有能读出的记录（第1、2行无法读取），它将保持原样，现在暂用默认的“小明”。") + backup;
        QTest::newRow("some lines readable")
            << QByteArray("\"\xD5\xC5\xC8\xFD\",\"1980\",\"04\",\"26\"\r\n\r\n"
                          "\xC0\xEE\xCB\xC4;1981;05;06\r\n\"b\",\"1990\",\"01\",\"01\"\r\n")
            << QStringList{"张三", "b"} << QList<int>{3} << false
            << QStringLiteral(" 的第3行无法读取，已略过这些行。") + backup;
        QTest::newRow("bytes without a reading")
            << QByteArray("\"\xD0\xA1\xC3\",\"1980\",\"04\",\"26\"\r\n\"b\",\"1990\",\"01\",\"01\"\r\n")
            << QStringList{"b"} << QList<int>{1} << false
            << QStringLiteral(" 的第1行无法读取，已略过这些行。") + backup;
        QByteArray many;
        for (int i = 0; i < 12; ++i)
            many += "x\r\n";
        // Twelve unreadable lines: the notice lists the first ten numbers and then gives the
        // total, 12.
        QTest::newRow("many lines") << many << QStringList{"小明"} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                    << true
                                    << QStringLiteral(
                                           " 中没有能读出的记录（第1、2、3、4、5、6、7、8、9、10等共12行无法读取），"
                                           "它将保持原样，现在暂用默认的“小明”。") +
                backup;
    }
    void unreadableLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        const QString path = dir.filePath("Pupilm.txt");
        putBytes(path, bytes);
        Register reg(Sex::Man);
        const auto r = reg.load(dir.path());
        QVERIFY(r.ok);
        QVERIFY(!r.created);
        QTEST(r.unreadableLines, "unreadable");
        QTEST(r.defaultInMemory, "defaultInMemory");
        QFETCH(QString, notice);
        QCOMPARE(r.notice, QStringLiteral("文件 ") + path + notice);
        QStringList loaded;
        for (const Person &p : reg.people())
            loaded << p.name;
        QCOMPARE(loaded, names);
        // The file keeps exactly the bytes it had, even when the default person is in memory.
        QCOMPARE(fileBytes(path), bytes);
        // The flag is set because a save would lose the skipped lines.
        QVERIFY(reg.keepsPreviousOnSave());

        // The save that rewrites the file keeps it beside as it was.
        QVERIFY(Register::save(path, reg.people(), reg.keepsPreviousOnSave()).ok);
        QCOMPARE(fileBytes(path + ".bak"), bytes);
        // After the save the file holds only readable records, so reloading gives no notice and
        // clears the flag.
        QVERIFY(reg.load(dir.path()).notice.isEmpty());
        QVERIFY(!reg.keepsPreviousOnSave());
    }

    void cleanFileNeedsNoBackup()
    {
        QTemporaryDir dir;
        // The trailing blank line is not an unreadable line, so this file needs no .bak on save.
        putBytes(dir.filePath("Pupilw.txt"), "\"a\",\"1990\",\"01\",\"01\"\r\n\r\n");
        Register reg(Sex::Woman);
        const auto r = reg.load(dir.path());
        QVERIFY(r.notice.isEmpty());
        QVERIFY(r.unreadableLines.isEmpty());
        QVERIFY(!reg.keepsPreviousOnSave());
        QVERIFY(Register::save(dir.filePath("Pupilw.txt"), reg.people(), reg.keepsPreviousOnSave()).ok);
        QVERIFY(!QFile::exists(dir.filePath("Pupilw.txt.bak")));
    }

    void wrongCaseFileIsReplaced()
    {
        QTemporaryDir dir;
        // A lowercase file name is not taken as the men's register: load still reports created and
        // uses the default person.
        putBytes(dir.filePath("pupilm.txt"), "\"x\",\"1990\",\"01\",\"01\"\r\n");
        Register reg(Sex::Man);
        QVERIFY(reg.load(dir.path()).created);
        QCOMPARE(reg.at(1).name, QStringLiteral("小明"));
    }

    void fixedWidth_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("stored");
        // Values shorter than width are padded with spaces on the right and longer ones are cut
        // from the right; an empty value becomes width spaces.
        QTest::newRow("pad") << "4" << 2 << "4 ";
        QTest::newRow("cut") << "19790" << 4 << "1979";
        QTest::newRow("exact") << "06" << 2 << "06";
        QTest::newRow("empty") << "" << 2 << "  ";
    }
    void fixedWidth()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        QTEST(Register::fixedWidth(value, width), "stored");
    }

    void saveRefusesWhatTheFormatCannotCarry_data()
    {
        QTest::addColumn<QString>("name");
        // Each name holds something the file cannot carry: a double quote would end the quoted
        // field, an emoji has no GBK form, and a line break would split the record.
        QTest::newRow("double quote") << "a\"b";
        QTest::newRow("outside GBK") << "😀";
        QTest::newRow("line break") << "a\nb";
    }
    void saveRefusesWhatTheFormatCannotCarry()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Pupilm.txt");
        putBytes(path, "\"old\",\"1990\",\"01\",\"01\"\r\n");
        const QList<Person> people{{"ok", "1990", "01", "01"}, {name, "1991", "02", "03"}};
        // save is called without the keep-previous flag and fails before writing: badRecord is the
        // 0-based index into people, 1, while the message counts from 1 and names the second
        // person; the old bytes stay on disk.
        const auto r = Register::save(path, people);
        QVERIFY(!r.ok);
        QCOMPARE(r.badRecord, 1);
        QVERIFY(r.error.contains(QStringLiteral("第2个人")));
        QCOMPARE(fileBytes(path), QByteArray("\"old\",\"1990\",\"01\",\"01\"\r\n"));
    }

    void saveWritesFixedWidths()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Pupilw.txt");
        // Month 6 and day 1 are written padded to two characters, as fixedWidth stores them.
        QVERIFY(Register::save(path, {{"A", "1990", "6", "1"}}).ok);
        QCOMPARE(fileBytes(path), QByteArray("\"A\",\"1990\",\"6 \",\"1 \"\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestRegister)
#include "test_register.moc"
