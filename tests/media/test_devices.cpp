// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediafiles.h"
#include "support/midifiles.h"
#include "support/testfiles.h"

#include "media/commandlayer.h"
#include "media/midifile.h"
#include "media/musicplayer.h"
#include "media/sequencer.h"
#include "media/videodevice.h"
#include "model/clock.h"

#include <QTemporaryDir>
#include <QTest>
#include <QVideoWidget>

#include <cmath>

using namespace revo;

namespace {

// A quarter note lasts 250 ms at this tempo.
const char *const ShortTune = "tempo 240\ntrack t program 0 velocity 100\nc5/4\n";
// Four quarter notes at tempo 120, 500 ms each, last 2000 ms.
const char *const TwoSecondTune = "tempo 120\ntrack t program 0 velocity 100\nc4/4 e4/4 g4/4 c5/4\n";

} // namespace

class TestDevices : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every slot, so files written by the _data functions are still
    // there when their rows run.
    QTemporaryDir m_dir;
    FixedClock m_clock{QDateTime(QDate(2006, 3, 25), QTime(10, 7))};
    // Most slots share this layer; the slots that need their own layer or need to query its
    // devices build a MediaCommandLayer of their own.
    std::unique_ptr<MediaCommands> m_layer = createMediaCommandLayer();

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // A file that cannot be written stops the whole run, since no row can do without it.
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void lengthOfKnownFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("length");
        // At 120 a quarter note lasts 500 ms, and four of them last 2000 ms.
        QTest::newRow("four quarters at 120") << midiBytes(TwoSecondTune) << "four.mid" << 2000.0f;
        // At tempo 90 a dotted half is three quarters of 666.67 ms, 2000 ms in all; the shorter
        // second track does not change the length.
        QTest::newRow("dotted half at 90, two tracks")
            << midiBytes("tempo 90\ntrack a program 0 velocity 90\nc4/2.\ntrack b program 32 velocity 90\nc2/4\n")
            << "two tracks.MID" << 2000.0f;
        QTest::newRow("wave of 750 ms") << waveBytes(750) << "tone.wav" << 750.0f;
    }
    void lengthOfKnownFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        MusicPlayer player(m_clock, *m_layer);
        player.open(file(name, bytes));
        QTEST(player.length(), "length");
        // A freshly opened file stands stopped at position 0.
        QCOMPARE(player.position(), 0.0f);
        QCOMPARE(player.status(), QStringLiteral("stopped"));
        player.close();
    }

    void playsToTheEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("midi") << midiBytes(ShortTune) << "short.mid";
        QTest::newRow("wave") << waveBytes(300) << "short.wav";
    }
    void playsToTheEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        MusicPlayer player(m_clock, *m_layer);
        player.open(file(name, bytes));
        player.play();
        QCOMPARE(player.status(), QStringLiteral("playing"));
        // Playback runs in the background; the test waits up to five seconds for it to stop at the
        // end.
        QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("stopped"), 5000);
        // At the end the position stays at the length.
        QCOMPARE(player.position(), player.length());
        // Played again after the end, it starts from the beginning.
        player.play();
        QCOMPARE(player.status(), QStringLiteral("playing"));
        // Playing again after the end starts from the beginning.
        QVERIFY(player.position() < player.length());
        player.stop();
        player.close();
    }

    void videoPlaysInItsOwnWindow()
    {
        // A layer of its own lets the test ask it for the device by alias.
        MediaCommandLayer layer;
        MusicPlayer player(m_clock, layer);
        player.open(file(QStringLiteral("clip.avi"), aviBytes(5)));
        QCOMPARE(player.status(), QStringLiteral("stopped"));
        // Five frames at 10 frames a second last 500 ms.
        QCOMPARE(player.length(), 500.0f);
        player.play();
        QCOMPARE(player.status(), QStringLiteral("playing"));
        // avi7 is the alias the test expects the player to give the video it opens.
        auto *video = dynamic_cast<VideoDevice *>(layer.device(QStringLiteral("avi7")));
        QVERIFY(video);
        QVERIFY(video->window()->isVisible());
        // The window takes the video's frame size of 32 by 24 pixels.
        QCOMPARE(video->window()->size(), QSize(32, 24));
        QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("stopped"), 5000);
        player.close();
    }

    void anotherLayerGoingAwayLeavesPlaybackRunning()
    {
        MusicPlayer player(m_clock, *m_layer);
        player.open(file(QStringLiteral("survivor.mid"), midiBytes(ShortTune)));
        {
            // The second layer and its player are destroyed while both players are playing.
            MediaCommandLayer other;
            MusicPlayer second(m_clock, other);
            second.open(file(QStringLiteral("other.wav"), waveBytes(100)));
            second.play();
            player.play();
        }
        QTRY_COMPARE_WITH_TIMEOUT(player.status(), QStringLiteral("stopped"), 5000);
        // The first tune still plays through to its end at 250 ms.
        QCOMPARE(player.position(), 250.0f);
        player.close();
    }

    void seekPauseAndStop()
    {
        MusicPlayer player(m_clock, *m_layer);
        player.open(file(QStringLiteral("seek.mid"), midiBytes(TwoSecondTune)));
        player.seek(1500);
        // Seeking while stopped moves the position but does not start playback.
        QCOMPARE(player.position(), 1500.0f);
        QCOMPARE(player.status(), QStringLiteral("stopped"));
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 1500.0f, 2000);
        player.pause();
        QCOMPARE(player.status(), QStringLiteral("paused"));
        const float paused = player.position();
        // Waiting 150 ms shows that a paused position does not move.
        QTest::qWait(150); // a paused position must not move: watching for a while shows it
        QCOMPARE(player.position(), paused);
        player.setPosition(99999); // beyond the end: clamped to it
        QCOMPARE(player.position(), player.length());
        player.stop();
        QCOMPARE(player.status(), QStringLiteral("stopped"));
        player.close();
    }

    void playAndWaitReturnsAtTheEnd()
    {
        MusicPlayer player(m_clock, *m_layer);
        player.open(file(QStringLiteral("wait.mid"), midiBytes(ShortTune)));
        player.setWaits(true);
        player.play();
        // With waits on, play returns only once the tune has ended, so the status right after is
        // stopped.
        QCOMPARE(player.status(), QStringLiteral("stopped"));
        QCOMPARE(player.position(), 250.0f);
        player.close();
    }

    void failedOpenLeavesNothingToAsk_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("absent.mid"));
        // These rows call file in the _data function, which writes the bad files into the shared
        // folder.
        QTest::newRow("not a midi file") << file(QStringLiteral("text.mid"), "just some text\r\n");
        QTest::newRow("not a wave file") << file(QStringLiteral("text.wav"), "RIFF....WAVEjunk");
        QTest::newRow("not a video") << file(QStringLiteral("text.avi"), "RIFF....AVI junk");
    }
    void failedOpenLeavesNothingToAsk()
    {
        QFETCH(QString, path);
        MusicPlayer player(m_clock, *m_layer);
        player.open(path);
        player.play();
        // After a failed open there is nothing to ask: the status is empty and the length is 0.
        QCOMPARE(player.status(), QString());
        QCOMPARE(player.length(), 0.0f);
        player.close();
        // The alias is free again for a good file.
        player.open(file(QStringLiteral("good.mid"), midiBytes(ShortTune)));
        QCOMPARE(player.status(), QStringLiteral("stopped"));
        player.close();
    }

    void commandErrors_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("error");
        QTest::newRow("empty") << "" << int(MediaUnknownCommand);
        QTest::newRow("unknown verb") << "Jump busy" << int(MediaUnknownCommand);
        QTest::newRow("unknown alias") << "Play wav3" << int(MediaUnknownAlias);
        QTest::newRow("no alias") << "Status" << int(MediaMissingParameter);
        QTest::newRow("open without alias") << "Open x.mid TYPE Sequencer wait" << int(MediaMissingParameter);
        // BUSY differs from busy only in case, yet it is taken as the alias already in use.
        QTest::newRow("alias in use") << "Open y.mid ALIAS BUSY TYPE Sequencer wait" << int(MediaAliasInUse);
        QTest::newRow("unknown type") << "Open y.mp3 ALIAS mp37 TYPE MpegAudio wait" << int(MediaUnknownType);
        QTest::newRow("seek without target") << "Seek busy to" << int(MediaMissingParameter);
        QTest::newRow("unknown status item") << "Status busy colour" << int(MediaMissingParameter);
        // Keywords and the alias are matched in any case.
        QTest::newRow("keywords in any case") << "status Busy MODE" << int(MediaOk);
        QTest::newRow("seek to end") << "Seek busy to end" << int(MediaOk);
    }
    void commandErrors()
    {
        QFETCH(QString, command);
        // The first row opens it, later rows find it open.
        m_layer->send(QStringLiteral("Open \"%1\" ALIAS busy TYPE Sequencer wait")
                          .arg(file(QStringLiteral("in use.mid"), midiBytes(ShortTune))),
                      nullptr);
        // The reply starts non-empty, so the test sees that send overwrites it.
        QString reply = QStringLiteral("stale");
        QTEST(m_layer->send(command, &reply), "error");
        // After send, the reply is either a status of stopped or empty; the stale text never
        // remains.
        if (reply != QLatin1String("stopped"))
            QCOMPARE(reply, QString());
    }

    void commandWords_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("words");
        // Words are split on blanks, and quotes keep a path with spaces as one word without its
        // quotes.
        QTest::newRow("plain") << "Play mid7 wait" << QStringList{"Play", "mid7", "wait"};
        QTest::newRow("quoted path") << "Open \"/a b/c d.mid\" ALIAS mid7"
                                     << QStringList{"Open", "/a b/c d.mid", "ALIAS", "mid7"};
        QTest::newRow("extra blanks") << "  Stop   mid7 " << QStringList{"Stop", "mid7"};
        // Empty quotes still give an empty word, so the path stays in its place.
        QTest::newRow("empty quotes") << "Open \"\" ALIAS x" << QStringList{"Open", "", "ALIAS", "x"};
    }
    void commandWords()
    {
        QFETCH(QString, command);
        QTEST(revo::commandWords(command), "words");
    }

    void midiTempoMapAndRunningStatus()
    {
        // Format 0, 96 ticks a quarter: a note on (running status for the second), a tempo
        // change to 250 ms a quarter after one quarter at the default 500 ms, end one quarter later.
        const QByteArray bytes = QByteArray::fromHex("4d54686400000006000000010060"
                                                     "4d54726b00000017"
                                                     "00903c64"       // note on
                                                     "003e64"         // running status: another note on
                                                     "60ff510303d090" // after 96 ticks: tempo 250000
                                                     "60803c00"       // after 96 more: note off
                                                     "00ff2f00");
        const std::optional<MidiSong> song = parseMidiFile(bytes);
        QVERIFY(song);
        // The two note-ons and the note-off are counted as events; the tempo change and the end
        // are not.
        QCOMPARE(song->events.size(), size_t(3));
        QCOMPARE(song->events[1].data1, static_cast<unsigned char>(0x3e));
        // The note-off comes after 96 ticks at 500 ms and 96 at 250 ms: 500 + 250 = 750 ms.
        QCOMPARE(song->events[2].ms, 750.0);
        QCOMPARE(song->lengthMs, 750.0);
        // The header tag alone is refused.
        QVERIFY(!parseMidiFile(QByteArray("MThd")));
        // The first 14 bytes are the header alone, with no track.
        QVERIFY(!parseMidiFile(bytes.left(14))); // a header without tracks

        // Tunes that would hold the window up or end at once are refused:
        // more messages than a tune holds, or all of them at tick 0.
        const auto track = [](const QByteArray &events) {
            QByteArray t = QByteArray::fromHex("4d54686400000006000000010060") + "MTrk";
            // The track's length counts the events plus the four bytes of the end-of-track event
            // appended below, and the loop writes it big-endian.
            const quint32 size = static_cast<quint32>(events.size() + 4);
            for (int shift = 24; shift >= 0; shift -= 8)
                t += char((size >> shift) & 0xff);
            return t + events + QByteArray::fromHex("00ff2f00");
        };
        QByteArray many;
        // One more note-on than MaxMidiEvents, each one tick after the one before.
        for (std::size_t i = 0; i <= MaxMidiEvents; ++i)
            many += QByteArray::fromHex("01903c64");
        QVERIFY(!parseMidiFile(track(many)));
        // The first 1000 of the same four-byte events make a tune that is accepted.
        QVERIFY(parseMidiFile(track(many.left(4 * 1000))));
        // A note-on and a note-off both at tick 0 make a tune that would end at once, so it is
        // refused.
        QVERIFY(!parseMidiFile(track(QByteArray::fromHex("00903c64") + QByteArray::fromHex("00803c00"))));
    }

    void defaultTuneIsMusic()
    {
        // The program's default tune is read from the build folder that REVO_BIN_DIR names.
        QFile tune(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/FRNDSHIP.MID"));
        QVERIFY2(tune.open(QIODevice::ReadOnly), qPrintable(tune.fileName()));
        std::optional<MidiSong> song = parseMidiFile(tune.readAll());
        QVERIFY(song);
        // Its length must lie between 30 and 90 seconds.
        QVERIFY(song->lengthMs > 30000 && song->lengthMs < 90000);

        // Rendered offline through the same synthesiser and SoundFont as playback.
        SoundFontSynth synth;
        QVERIFY(synth.ok());
        MidiRenderer renderer(std::move(*song), synth.synth(), SoundFontSynth::SampleRate);
        // Three seconds of stereo: two interleaved floats per frame.
        std::vector<float> samples(2 * 3 * SoundFontSynth::SampleRate);
        // render takes a count of frames, which is half the number of floats.
        renderer.render(samples.data(), static_cast<int>(samples.size() / 2));
        double energy = 0;
        for (float s : samples)
            energy += double(s) * s;
        const double rms = std::sqrt(energy / samples.size());
        // The RMS over every sample must exceed 0.01, so the rendered output is not silence.
        QVERIFY2(rms > 0.01, qPrintable(QString::number(rms)));
        // Rendering three seconds moves the renderer's position to exactly 3000 ms.
        QCOMPARE(renderer.positionMs(), 3000.0);
    }
};

// QTEST_MAIN is used here, not the GUI-less form, because the video test shows a window.
QTEST_MAIN(TestDevices)
#include "test_devices.moc"
