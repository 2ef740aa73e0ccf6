#pragma once
// The QR code of a text, drawn for the screen: black square modules on white, every module a
// whole number of device pixels (no smoothing, so a scanner reads it from a screenshot too).
//
//   std::optional<QImage> q = ui::imagineQr(text, 220, 10, widget->devicePixelRatioF());
//   if (q) eticheta->setPixmap(QPixmap::fromImage(*q));   // else the "blocked" sign
//
// The text is encoded as its UTF-8 bytes (8-bit mode, case kept), error correction level L,
// the smallest version that holds it. The image is `latura` × `latura` logical pixels at the
// ratio given; the modules fill the part inside a white quiet zone of `margine` logical pixels
// (the whole pixels left over widen the zone). Nothing when the text cannot be encoded (too
// long for any version) or its modules would be narrower than one device pixel.
#include <QImage>
#include <QString>

#include <optional>

namespace ui {

std::optional<QImage> imagineQr(const QString& text, int latura, int margine, qreal raport);

} // namespace ui
