#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A one-note MIDI file lasting about `milliseconds`, for music that ends soon.
inline bool writeShortMidi(const QString &path, int milliseconds)
{
    const int ticks = milliseconds * 480 / 500; // 480 ticks a quarter, 120 beats a minute
    QByteArray delta;
    delta.prepend(char(ticks & 0x7f));
    for (int v = ticks >> 7; v > 0; v >>= 7)
        delta.prepend(char(0x80 | (v & 0x7f)));
    QByteArray track;
    track += QByteArray::fromHex("00ff5103" "07a120"); // tempo 500000 us a quarter
    track += QByteArray::fromHex("00c000");             // piano
    track += QByteArray::fromHex("00903c64");           // note on
    track += delta + QByteArray::fromHex("803c40");     // note off
    track += QByteArray::fromHex("00ff2f00");           // end of track
    QByteArray file = QByteArray::fromHex("4d546864" "00000006" "0000" "0001" "01e0");
    file += "MTrk";
    const quint32 n = track.size();
    file += char(n >> 24);
    file += char(n >> 16);
    file += char(n >> 8);
    file += char(n);
    file += track;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(file) == file.size();
}
