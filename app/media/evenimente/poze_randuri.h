#pragma once
// Small photos of list rows (the event list, the live event panel, the wall's detections):
// fetched through the program's snapshot request (http and https only: another address never
// reaches the network layer, which would read local files), a body over 4 MiB aborted as it
// arrives, decoded on a worker at the asked size (poza_decodata.h: cut to fill, centred,
// absurd sizes refused; or, asked with Potrivire::Incape, whole and fitted inside), kept in
// one cache shared by every list of the run, by address, size and fit. An address that could not be had is not asked again during the run; its row keeps its
// placeholder (or shows a broken picture: `esuat`, `esuata`).
//
// Faces: `cereFata` fetches the whole photo once (fitted within 1024 pixels, kept among a few
// sources), and `gataFata` cuts a face out of it (FataDecupata::decupeaza) for each box, side
// and shape asked, kept in the same cache as the row photos.
//
//   if (const QImage* img = PozeRanduri::i().gata(adresa, {56, 36})) … else PozeRanduri::i().cere(adresa, {56, 36});
//   connect(&PozeRanduri::i(), &PozeRanduri::sosita, this, [](const QString& adresa, QSize m) { … });
//
// Memory: the cache is bounded by the bytes its pictures hold (`octetiMaximi`), whatever their
// count; the least recently used go first. The face sources have a bound of their own.
// UI thread only.
#include "media/evenimente/poza_decodata.h"

#include <QCache>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

class PozeRanduri : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 octetiMaximi = 48LL * 1024 * 1024;
    static constexpr qint64 octetiSurse = 24LL * 1024 * 1024;
    static constexpr int laturaSursa = 1024;

    static PozeRanduri& i();

    // The photo when it is at hand, else null.
    const QImage* gata(const QString& adresa, QSize marime, poze::Potrivire p = poze::Potrivire::Acopera) const;
    // Starts the photo's fetch unless it is at hand, on its way, or failed before.
    void cere(const QString& adresa, QSize marime, poze::Potrivire p = poze::Potrivire::Acopera);
    // Whether the photo could not be had (it is not asked again during the run).
    bool esuat(const QString& adresa, QSize marime, poze::Potrivire p = poze::Potrivire::Acopera) const;
    // Keeps a photo the caller already has, as if it had been fetched.
    void pastreaza(const QString& adresa, QSize marime, const QImage& imagine);

    // The face of `cutie` cut from photo `adresa` at `latura` pixels, when the photo is at hand.
    const QImage* gataFata(const QString& adresa, const QJsonObject& cutie, int latura, bool oval);
    void cereFata(const QString& adresa);
    bool esuatFata(const QString& adresa) const { return esuateFata_.contains(adresa); }

    // The bytes the cache holds now.
    qint64 octetiTinuti() const { return qint64(cache_.totalCost()) * 1024; }

Q_SIGNALS:
    // A photo arrived and is at hand (nothing is told of a failure). The fit is not told: a
    // caller that asked a fitted photo checks with `gata` and `esuat`.
    void sosita(const QString& adresa, QSize marime);
    // A photo could not be had (network, refused answer, body too large, not a picture).
    void esuata(const QString& adresa, QSize marime);
    // A face's photo arrived, or could not be had.
    void sositaFata(const QString& adresa);
    void esuataFata(const QString& adresa);

private:
    static QString cheie(const QString& adresa, QSize marime, poze::Potrivire p = poze::Potrivire::Acopera);
    void tine(const QString& k, const QImage& imagine);

    QCache<QString, QImage> cache_ {int(octetiMaximi / 1024)}; // cost: KiB held
    QCache<QString, QImage> surse_ {int(octetiSurse / 1024)};
    QSet<QString> inCurs_;
    QSet<QString> esuate_;
    QSet<QString> esuateFata_;
};
