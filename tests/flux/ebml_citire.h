#pragma once
// A small reader of the live Matroska streams the converter writes: the header's elements,
// the Cluster times and every SimpleBlock, so tests can check them one by one.
#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <cstring>

struct BlocMkv {
    int pista = 0;
    qint64 cluster = 0; // time of its Cluster, ms
    int relativ = 0;
    quint8 flags = 0;
    QByteArray date;
    qint64 timp() const { return cluster + relativ; }
};

struct FisierMkv {
    bool valid = false;
    QByteArray ebml;         // data of the EBML header element
    QByteArray info;         // data of Info
    QList<QByteArray> piste; // data of each TrackEntry
    QList<qint64> clustere;
    QList<BlocMkv> blocuri;
};

namespace ebml_test {

inline bool citesteId(const QByteArray& d, qsizetype& i, quint32& id)
{
    if (i >= d.size())
        return false;
    const uchar b = uchar(d[i]);
    int n = b & 0x80 ? 1 : b & 0x40 ? 2 : b & 0x20 ? 3 : b & 0x10 ? 4 : 0;
    if (n == 0 || i + n > d.size())
        return false;
    id = 0;
    for (int k = 0; k < n; ++k)
        id = id << 8 | uchar(d[i + k]);
    i += n;
    return true;
}

// -1 for the unknown size.
inline bool citesteMarime(const QByteArray& d, qsizetype& i, qint64& marime)
{
    if (i >= d.size())
        return false;
    const uchar b = uchar(d[i]);
    int n = 1;
    while (n <= 8 && !(b & (0x80 >> (n - 1))))
        ++n;
    if (n > 8 || i + n > d.size())
        return false;
    quint64 v = b & (0xFF >> n);
    bool toti = v == (0xFFu >> n);
    for (int k = 1; k < n; ++k) {
        v = v << 8 | uchar(d[i + k]);
        toti = toti && uchar(d[i + k]) == 0xFF;
    }
    i += n;
    marime = toti ? -1 : qint64(v);
    return true;
}

// The data of the first child `id` of a master element's data; empty when absent.
inline QByteArray copil(const QByteArray& d, quint32 cautat, int al = 0)
{
    qsizetype i = 0;
    while (i < d.size()) {
        quint32 id;
        qint64 m;
        if (!citesteId(d, i, id) || !citesteMarime(d, i, m) || m < 0 || i + m > d.size())
            return {};
        if (id == cautat && al-- == 0)
            return d.mid(i, m);
        i += m;
    }
    return {};
}

inline quint64 intreg(const QByteArray& d)
{
    quint64 v = 0;
    for (char c : d)
        v = v << 8 | uchar(c);
    return v;
}

inline double flotant(const QByteArray& d)
{
    if (d.size() != 8)
        return -1;
    const quint64 v = intreg(d);
    double r;
    std::memcpy(&r, &v, 8);
    return r;
}

} // namespace ebml_test

inline FisierMkv citesteMkv(const QByteArray& d)
{
    using namespace ebml_test;
    FisierMkv f;
    qsizetype i = 0;
    qint64 cluster = -1;
    while (i < d.size()) {
        quint32 id;
        qint64 m;
        if (!citesteId(d, i, id) || !citesteMarime(d, i, m))
            return f;
        if (m < 0) { // Segment and Cluster: their children follow
            if (id == 0x1F43B675)
                cluster = -2; // waiting for its Timestamp
            else if (id != 0x18538067)
                return f;
            continue;
        }
        if (i + m > d.size())
            return f;
        const QByteArray date = d.mid(i, m);
        i += m;
        switch (id) {
        case 0x1A45DFA3: f.ebml = date; break;
        case 0x1549A966: f.info = date; break;
        case 0x1654AE6B:
            for (int k = 0;; ++k) {
                const QByteArray p = copil(date, 0xAE, k);
                if (p.isEmpty())
                    break;
                f.piste.append(p);
            }
            break;
        case 0xE7:
            if (cluster != -2)
                return f;
            cluster = qint64(intreg(date));
            f.clustere.append(cluster);
            break;
        case 0xA3: {
            if (cluster < 0 || date.size() < 4 || uchar(date[0]) < 0x81)
                return f;
            BlocMkv b;
            b.pista = uchar(date[0]) & 0x7F;
            b.cluster = cluster;
            b.relativ = qint16(quint16(uchar(date[1])) << 8 | uchar(date[2]));
            b.flags = uchar(date[3]);
            b.date = date.mid(4);
            f.blocuri.append(b);
            break;
        }
        default:
            return f;
        }
    }
    f.valid = true;
    return f;
}
