#include "support/testfiles.h"
#include "registers/register.h"
#include "storage/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

class TestRegister : public QObject
{
    Q_OBJECT

private slots:
    void createsDefaultFiles_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("men") << int(Sex::Man) << "Pupilm.txt" << QByteArray("\"\xD0\xA1\xC3\xF7\",\"1979\",\"04\",\"26\"\r\n");
        QTest::newRow("women") << int(Sex::Woman) << "Pupilw.txt" << QByteArray("\"\xD0\xA1\xBA\xEC\",\"1979\",\"06\",\"06\"\r\n");
    }
    void createsDefaultFiles()
    {
        QFETCH(int, sex);
        QFETCH(QString, file);
        QTemporaryDir dir;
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
                 "\"\xD5\xC5\xC8\xFD\",\"1980\",\"4\",\"26\"\n"  // 张三, LF only, one-digit month
                 "\n"                                              // blank line
                 "\"short\",\"1980\"\r\n"                          // too few fields
                 "\"long\",\"1981\",\"05\",\"06\",\"extra\"\r\n"   // too many fields
                 "\"bad\",\"1979\",\"13\",\"40\"\r\n"              // impossible date
                 "\"\xD5\xC5\xC8\xFD\",\"1990\",\"01\",\"01\"\r\n"); // same name again
        Register reg(Sex::Man);
        QVERIFY(reg.load(dir.path()).ok);
        QCOMPARE(reg.count(), 5);
        QCOMPARE(reg.at(1).name, QStringLiteral("张三"));
        QCOMPARE(reg.at(1).month, QStringLiteral("4 "));
        QCOMPARE(reg.at(1).birthDate(), QDate(1980, 4, 26));
        QCOMPARE(reg.at(2).name, QStringLiteral("long"));
        QVERIFY(reg.at(2).valid);
        QCOMPARE(reg.at(3).name, QStringLiteral("bad"));
        QVERIFY(!reg.at(3).valid);
        QCOMPARE(reg.find(QStringLiteral("张三")), 1);
        QCOMPARE(reg.find(QString()), 0);
        QCOMPARE(reg.find(QStringLiteral("nobody")), reg.count());
        QCOMPARE(reg.find(QStringLiteral("张三 ")), reg.count());
    }

    void readsUtf8File()
    {
        QTemporaryDir dir;
        putBytes(dir.filePath("Pupilw.txt"), QStringLiteral("\"李四\",\"1985\",\"12\",\"01\"\r\n").toUtf8());
        Register reg(Sex::Woman);
        QVERIFY(reg.load(dir.path()).ok);
        QCOMPARE(reg.at(1).name, QStringLiteral("李四"));
    }

    void emptyFileGetsDefaultRecord()
    {
        QTemporaryDir dir;
        putBytes(dir.filePath("Pupilw.txt"), "");
        Register reg(Sex::Woman);
        const auto r = reg.load(dir.path());
        QVERIFY(r.created);
        QCOMPARE(reg.count(), 2);
        QCOMPARE(reg.at(1).name, QStringLiteral("小红"));
    }

    void wrongCaseFileIsReplaced()
    {
        QTemporaryDir dir;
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
        QVERIFY(Register::save(path, {{"A", "1990", "6", "1"}}).ok);
        QCOMPARE(fileBytes(path), QByteArray("\"A\",\"1990\",\"6 \",\"1 \"\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestRegister)
#include "test_register.moc"
