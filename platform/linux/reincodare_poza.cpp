/*
 * Turns a picture into a new JPEG, or into a failed result that carries the reason. The entry
 * points form a chain: the file variant reads a bounded number of bytes, the bytes variant checks
 * the declared size and the JPEG's structure before decoding, and the image variant scales and
 * encodes. The pixel limit is tested again in the last step, because a header may give no size and
 * a caller may start there with its own image.
 */
#include "reincodare_poza.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace platforma {

namespace {

using Rezultat = AlegerePoza::Rezultat;

Rezultat esec(const QString& motiv)
{
    Rezultat r;
    r.stare = Rezultat::Stare::Esuat;
    r.eroare = motiv;
    return r;
}

} // namespace

bool jpegIntreg(const QByteArray& d)
{
    const auto octet = [&d](qsizetype i) { return uchar(d[i]); };
    if (d.size() < 2 || octet(0) != 0xFF || octet(1) != 0xD8)
        return true;
    // Walks the segments up to the first scan, each by its length (a thumbnail inside the EXIF
    // segment has end markers of its own); after the scan's header the coded data cannot hold
    // FF D9 other than as the end marker.
    qsizetype i = 2;
    // At each turn `i` stands where a marker must begin; running out of data before a scan counts
    // as truncated.
    while (i + 1 < d.size()) {
        if (octet(i) != 0xFF)
            return false;
        const uchar m = octet(i + 1);
        // Any number of FF fill bytes may precede a marker, so only one is skipped at a time.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (m == 0xD9 || i + 3 >= d.size())
            return false;
        // Big-endian, counting its own two bytes but not the marker: 00 10 is 16, so the next
        // segment starts at i + 18. A value under 2 is impossible.
        const qsizetype lungime = (qsizetype(octet(i + 2)) << 8) | octet(i + 3);
        if (lungime < 2)
            return false;
        if (m == 0xDA)
            return d.indexOf(QByteArrayView("\xFF\xD9", 2), i + 2 + lungime) >= 0;
        i += 2 + lungime;
    }
    return false;
}

Rezultat reincodeazaFisier(const QString& cale, int calitate, int latimeMaxima)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return esec(QStringLiteral("fișierul nu se poate deschide: ") + f.errorString());
    if (f.size() > octetiFisierMaxim)
        return esec(QStringLiteral("fișierul are %1 octeți, peste limită").arg(f.size()));
    // One byte over the limit is requested, so a file that grew after size() was checked is
    // noticed instead of being silently cut.
    const QByteArray date = f.read(octetiFisierMaxim + 1);
    if (f.error() != QFileDevice::NoError)
        return esec(QStringLiteral("fișierul nu se poate citi: ") + f.errorString());
    if (date.size() > octetiFisierMaxim)
        return esec(QStringLiteral("fișierul a crescut peste limită"));
    return reincodeazaDate(date, calitate, latimeMaxima);
}

Rezultat reincodeazaDate(const QByteArray& date, int calitate, int latimeMaxima)
{
    if (date.isEmpty())
        return esec(QStringLiteral("fișier gol"));
    QBuffer b;
    b.setData(date);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setDecideFormatFromContent(true);
    r.setAutoTransform(true);
    if (!r.canRead())
        return esec(QStringLiteral("format necunoscut"));
    const QSize declarata = r.size();
    // The product needs 64 bits: 65535 × 65535 does not fit an int. A rotation from EXIF swaps the
    // sides but leaves the product unchanged.
    if (declarata.isValid() && qint64(declarata.width()) * declarata.height() > pixeliMaximi)
        return esec(QStringLiteral("poza declară %1 × %2 pixeli, peste limită").arg(declarata.width()).arg(declarata.height()));
    if (!jpegIntreg(date))
        return esec(QStringLiteral("JPEG trunchiat"));
    QImage img;
    if (!r.read(&img) || img.isNull())
        return esec(QStringLiteral("poza nu se poate decoda: ") + r.errorString());
    return reincodeazaImagine(img, calitate, latimeMaxima);
}

Rezultat reincodeazaImagine(const QImage& imagine, int calitate, int latimeMaxima)
{
    if (imagine.isNull() || imagine.width() <= 0 || imagine.height() <= 0)
        return esec(QStringLiteral("poză goală"));
    if (qint64(imagine.width()) * imagine.height() > pixeliMaximi)
        return esec(QStringLiteral("poză peste limită"));
    QImage sursa = imagine;
    // Zero or a negative width means no scaling. A 4000 × 3000 picture limited to 1600 becomes
    // 1600 × 1200; a 10000 × 2 one would round to height 0, hence the minimum of 1.
    if (latimeMaxima > 0 && sursa.width() > latimeMaxima) {
        const int inaltime = qMax(1, qRound(double(sursa.height()) * latimeMaxima / sursa.width()));
        sursa = sursa.scaled(latimeMaxima, inaltime, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A fresh buffer: none of the source's metadata comes along, and transparency ends on white.
    QImage curata(sursa.size(), QImage::Format_RGB32);
    if (curata.isNull())
        return esec(QStringLiteral("memorie insuficientă"));
    curata.fill(Qt::white);
    {
        // The block ends the painter before the image is read for encoding.
        QPainter p(&curata);
        p.drawImage(0, 0, sursa);
    }
    QByteArray jpeg;
    QBuffer iesire(&jpeg);
    iesire.open(QIODevice::WriteOnly);
    QImageWriter w(&iesire, "jpeg");
    w.setQuality(qBound(0, calitate, 100));
    if (!w.write(curata))
        return esec(QStringLiteral("codarea JPEG a eșuat: ") + w.errorString());
    Rezultat rez;
    rez.stare = Rezultat::Stare::Aleasa;
    rez.jpeg = std::move(jpeg);
    // The size after rotation and scaling, which may differ from the source's.
    rez.marime = curata.size();
    return rez;
}

} // namespace platforma
