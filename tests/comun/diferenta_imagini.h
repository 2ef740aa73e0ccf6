#pragma once
// Test helpers: how far apart two pictures are, as the mean absolute difference per channel
// (0 … 255) once both are scaled smoothly to one small size, so that pictures of different
// sizes and small rendering differences (filtering, chroma) compare fairly; and how much a
// picture shows at all.
#include <QImage>

#include <cstdlib>

inline double diferentaImagini(const QImage& a, const QImage& b, QSize m = QSize(160, 90))
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32).scaled(m, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(m, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double s = 0;
    for (int j = 0; j < m.height(); ++j)
        for (int i = 0; i < m.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            s += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return s / (3.0 * m.width() * m.height());
}

// The fraction of pixels (one in three each way) that differ from the colour at (2, 2): a
// blank picture is 0.
inline double continutImagine(const QImage& img)
{
    const QRgb fundal = img.pixel(2, 2);
    qint64 diferite = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            diferite += img.pixel(x, y) != fundal;
    return double(diferite) / ((img.height() / 3 + 1) * (img.width() / 3 + 1));
}
