// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon to a square PNG: iconpng in.svg size out.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconpng in.svg size out.png\n");
        return 2;
    }
    // The application object is created before the renderer and painter, which rely on Qt's GUI
    // setup.
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    // toInt yields 0 for text that is not a number, so a size such as "abc" fails the check below.
    const int size = QByteArray(argv[2]).toInt();
    if (!svg.isValid() || size <= 0) {
        std::fprintf(stderr, "iconpng: cannot render %s at %s\n", argv[1], argv[2]);
        return 1;
    }
    // A new ARGB32 image holds no defined pixels, so it is filled with transparency and parts the
    // SVG does not paint stay see-through.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    // Painting is ended before the image is saved.
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "iconpng: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
