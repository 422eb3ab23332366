// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small media files written by the tests themselves.

#include <QByteArray>
#include <QString>
#include <QtEndian>

// 16-bit mono PCM at 8000 Hz holding a quiet square wave.
inline QByteArray waveBytes(int ms)
{
    const int rate = 8000;
    // Two bytes per sample; rate * ms is worked out before the division, so 750 ms gives 6000
    // samples, which is 12000 bytes.
    const quint32 dataSize = static_cast<quint32>(rate * ms / 1000 * 2);
    QByteArray bytes;
    auto put32 = [&](quint32 v) {
        v = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto put16 = [&](quint16 v) {
        v = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char *>(&v), 2);
    };
    bytes.append("RIFF");
    // The RIFF size counts everything after its own eight bytes: the 4-byte WAVE tag, the 24-byte
    // fmt chunk and the 8-byte data header make 36, plus the samples.
    put32(36 + dataSize);
    bytes.append("WAVEfmt ");
    // A 16-byte fmt chunk: PCM format 1, one channel, the sample rate, a byte rate of rate * 2, a
    // block of 2 bytes and 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataSize);
    for (quint32 i = 0; i < dataSize / 2; ++i)
        put16((i / 20) % 2 ? 3000 : static_cast<quint16>(-3000));
    return bytes;
}

// Uncompressed 24-bit RGB video, 32x24 pixels at 10 frames a second, frames alternating colours.
inline QByteArray aviBytes(int frames)
{
    const int width = 32, height = 24, fps = 10;
    // Three bytes per pixel: 32 * 24 * 3 = 2304 bytes per frame.
    const quint32 frameSize = width * height * 3;
    QByteArray out;
    auto put32 = [&](QByteArray &b, quint32 v) {
        v = qToLittleEndian(v);
        b.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto put16 = [&](QByteArray &b, quint16 v) {
        v = qToLittleEndian(v);
        b.append(reinterpret_cast<const char *>(&v), 2);
    };
    // A RIFF chunk is its tag, the body's size and the body, with one zero pad byte after an odd
    // body; the size leaves the pad out.
    auto chunk = [&](const char *tag, const QByteArray &body) {
        QByteArray b(tag, 4);
        put32(b, static_cast<quint32>(body.size()));
        return b + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    };
    // A LIST chunk carries its list type as the first four bytes of its body.
    auto list = [&](const char *type, const QByteArray &body) { return chunk("LIST", QByteArray(type, 4) + body); };

    QByteArray avih;
    // The main AVI header: 100000 microseconds per frame, the maximum bytes per second, padding,
    // flag 0x10 (has an index), the frame count, initial frames, one stream, the buffer size,
    // width, height and four reserved words.
    for (quint32 v : {quint32(1000000 / fps), quint32(frameSize * fps), 0u, 0x10u, quint32(frames), 0u, 1u, frameSize,
                      quint32(width), quint32(height), 0u, 0u, 0u, 0u})
        put32(avih, v);
    // The stream header for a video stream with the DIB handler; scale 1 and rate fps give 10
    // frames a second, quality 0xffffffff means the default, and the four 16-bit values are its
    // frame rectangle.
    QByteArray strh("vidsDIB ", 8);
    for (quint32 v : {0u, 0u, 0u, 1u, quint32(fps), 0u, quint32(frames), frameSize, 0xffffffffu, 0u})
        put32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(width), quint16(height)})
        put16(strh, v);
    // A 40-byte BITMAPINFOHEADER: a positive height means bottom-up rows, one plane, 24 bits per
    // pixel, compression 0 (uncompressed RGB) and the image size.
    QByteArray strf;
    for (quint32 v : {40u, quint32(width), quint32(height)})
        put32(strf, v);
    put16(strf, 1);
    put16(strf, 24);
    for (quint32 v : {0u, frameSize, 0u, 0u, 0u, 0u})
        put32(strf, v);

    QByteArray movi("movi", 4);
    QByteArray index;
    for (int i = 0; i < frames; ++i) {
        index.append("00db", 4);
        put32(index, 0x10);
        // Index offsets count from the movi tag that starts the list data, so each frame's offset
        // is the size of movi before its chunk is appended.
        put32(index, static_cast<quint32>(movi.size()));
        // Each index entry is the chunk ID, flag 0x10 (a key frame), the offset and the frame
        // size.
        put32(index, frameSize);
        // Frames alternate between two fill bytes, so the picture changes colour every frame.
        movi += chunk("00db", QByteArray(frameSize, i % 2 ? '\x20' : '\xe0'));
    }
    const QByteArray body = QByteArray("AVI ", 4) +
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
        chunk("LIST", movi) + chunk("idx1", index);
    out = chunk("RIFF", body);
    return out;
}
