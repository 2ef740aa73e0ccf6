#pragma once
// A photo from an address, fetched with a cap on its body and decoded off the UI thread at
// the size it is shown: what the event detail, the home page's detections and the list rows
// show of an event's picture.
//
//   const QImage img = co_await poze::aduce(adresa, {440, 260}, poze::Potrivire::Incape, 15s);
//
// The body comes through the program's snapshot request (nucleu/poza_camera.h: http and https
// only, aborted as soon as its announced length or its bytes pass `maxim`). It is decoded on a
// worker thread with the decoder's own scaling (QImageReader::setScaledSize: a JPEG is decoded
// straight at the smaller size), never more than 64 MB allocated whatever the header claims,
// and a picture whose header declares an absurd size (a side above 16384 pixels, or more than
// 64 megapixels) is refused without being decoded. A null image for any failure.
#include "nucleu/poza_camera.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <chrono>

namespace QCoro { template <typename T> class Task; }

namespace poze {

inline constexpr int laturaMaxima = 16384;
inline constexpr qint64 pixeliMaximi = 64LL * 1000 * 1000;

// Cover: the picture fills `marime` and is cut to it, centred. Fit: it is scaled whole into
// `marime`, its proportions kept.
enum class Potrivire { Acopera, Incape };

// Whether a header's declared size is one this program decodes.
bool marimeAcceptata(QSize declarata);

// Decodes `date` at `marime` (see above); any thread. Null when it is not a picture, its
// declared size is absurd, or `marime` is empty.
QImage decodeaza(const QByteArray& date, QSize marime, Potrivire potrivire);

// Fetches `adresa` and decodes it on a worker. Null on any failure.
QCoro::Task<QImage> aduce(QString adresa, QSize marime, Potrivire potrivire, std::chrono::milliseconds termen,
                          qsizetype maxim = live::maximPoza);

} // namespace poze
