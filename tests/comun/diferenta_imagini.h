#pragma once
// Test helper: how far apart two pictures are, as the mean absolute difference per channel
// (0 … 255) once both are scaled smoothly to one small size, so that pictures of different
// sizes and small rendering differences (filtering, chroma) compare fairly.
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
