/*
 * Turns a text into a square QImage: libqrencode makes the grid of modules, their size is worked
 * out in device pixels, and the dark ones are painted as plain rectangles.
 */
#include "ui/cod_qr.h"

#include <QPainter>

#include <qrencode.h>

#include <cmath>
#include <memory>

namespace ui {

std::optional<QImage> imagineQr(const QString& text, int latura, int margine, qreal raport)
{
    if (raport <= 0)
        raport = 1;
    const QByteArray octeti = text.toUtf8();
    if (octeti.isEmpty())
        return std::nullopt;
    // Version 0: the encoder picks the smallest that holds the text; case-sensitive 8-bit.
    std::unique_ptr<QRcode, void (*)(QRcode*)> q(
        QRcode_encodeString8bit(octeti.constData(), 0, QR_ECLEVEL_L), QRcode_free);
    if (!q || q->width <= 0)
        return std::nullopt;
    const int n = q->width;
    const int laturaPx = int(std::floor(latura * raport));
    const int interior = laturaPx - 2 * int(std::ceil(margine * raport));
    // Rounded down: 220 at ratio 1 with margin 10 leaves 200, so 29 modules get 6 pixels each, 174
    // in all, and `start` is 23.
    const int modul = interior / n;
    if (modul < 1)
        return std::nullopt;
    const int start = (laturaPx - modul * n) / 2;
    QImage img(laturaPx, laturaPx, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (q->data[y * n + x] & 1)
                    p.fillRect(start + x * modul, start + y * modul, modul, modul, Qt::black);
    }
    // Set after painting, so that the rectangles above are measured in device pixels.
    img.setDevicePixelRatio(raport);
    return img;
}

} // namespace ui
