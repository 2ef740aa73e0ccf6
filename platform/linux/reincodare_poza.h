#pragma once
// Re-encoding a picked picture: decoded with QImageReader (its EXIF orientation applied), scaled
// down to a width (ratio kept, never up), laid on white where transparent, and written as a new
// JPEG at a quality. The new image is drawn into a fresh buffer, so nothing of the source's
// metadata (EXIF, comments, text chunks) reaches the output.
//
// Limits, checked before any pixel is decoded: a file larger than `octetiFisierMaxim` and a
// picture whose header claims more than `pixeliMaximi` pixels are refused, so a small file that
// claims a huge picture allocates nothing. A JPEG whose data ends before its end marker (a
// truncated file, which the decoder would fill with grey) is refused too.
//
// Pure functions, callable on any thread.
#include "alegere_poza.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platforma {

inline constexpr qint64 octetiFisierMaxim = 100ll * 1024 * 1024;
// 256 MiB of 32-bit pixels (about 67 megapixels; a 8192 × 8192 picture).
inline constexpr qint64 pixeliMaximi = 64ll * 1024 * 1024;

// The picture in file `cale` (read once, whole).
AlegerePoza::Rezultat reincodeazaFisier(const QString& cale, int calitate, int latimeMaxima);
// The picture in `date` (the bytes of an image file).
AlegerePoza::Rezultat reincodeazaDate(const QByteArray& date, int calitate, int latimeMaxima);
// An already decoded picture (a webcam's still).
AlegerePoza::Rezultat reincodeazaImagine(const QImage& imagine, int calitate, int latimeMaxima);

// Whether a JPEG's first scan is followed by its end marker; true for anything that is not a
// JPEG (its own decoder judges it).
bool jpegIntreg(const QByteArray& date);

} // namespace platforma
