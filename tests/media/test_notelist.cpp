// SPDX-License-Identifier: GPL-3.0-or-later
#include "notelist.h"

#include <QTest>

class TestNoteList : public QObject
{
    Q_OBJECT

private slots:
    void errorsNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("notes before a track") << "tempo 90\nc4/4\n"
                                              << "line 2: notes before the first track";
        QTest::newRow("unknown note") << "track a\nh4/4\n"
                                      << "line 2: bad note: h4";
        QTest::newRow("no length") << "track a\n# comment\nc4\n"
                                   << "line 3: note without a length: c4";
        QTest::newRow("zero length") << "track a\nc4/0\n"
                                     << "line 2: bad length: c4/0";
        // A length too big for an integer is reported as a bad length like zero, with no
        // wrap-around.
        QTest::newRow("huge length") << "track a\nc4/99999999999\n"
                                     << "line 2: bad length: c4/99999999999";
        // With several notes on one line, only the failing token is named: g9 passes and g#9 is
        // the first one out of range.
        QTest::newRow("out of range") << "track a\ng9/4 g#9/4\n"
                                      << "line 2: bad note: g#9";
        QTest::newRow("tempo after a track") << "track a\ntempo 90\n"
                                             << "line 2: tempo needs a positive number before the first track";
        QTest::newRow("empty") << "# nothing\n"
                               << "line 1: no tracks";
    }
    void errorsNameTheLine()
    {
        QFETCH(QString, text);
        const tunegen::MidiResult midi = tunegen::midiFromNoteList(text.toStdString());
        QTEST(QString::fromStdString(midi.error), "error");
        // A failed parse leaves bytes empty, so a caller can test either field.
        QVERIFY(midi.bytes.empty());
    }

    void sharpIsNotAComment()
    {
        // c#4 is note 61; "# ..." after a blank is a comment.
        const tunegen::MidiResult midi = tunegen::midiFromNoteList("track a program 5 velocity 70\nc#4/4 # one note\n");
        QVERIFY2(midi.error.empty(), midi.error.c_str());
        // The bytes are copied into a QByteArray so that startsWith, contains and count can search
        // for byte sequences.
        const QByteArray bytes(reinterpret_cast<const char *>(midi.bytes.data()), qsizetype(midi.bytes.size()));
        QVERIFY(bytes.startsWith("MThd"));
        QVERIFY(bytes.contains(QByteArray::fromHex("c005")));   // program 5 on channel 0
        QVERIFY(bytes.contains(QByteArray::fromHex("903d46"))); // note on 61, velocity 70
        // A count of exactly 1 shows that "# one note" after the blank added no second note-on.
        QCOMPARE(bytes.count(QByteArray::fromHex("903d")), 1);
    }
};

QTEST_GUILESS_MAIN(TestNoteList)
#include "test_notelist.moc"
