#pragma once
// Small photos of list rows (the live event panel, the wall's detections): fetched through the
// program's snapshot request (http and https only: another address never reaches the network
// layer, which would read local files), a body over 4 MiB aborted as it arrives, decoded on a
// worker at the asked size (poza_decodata.h: cut to fill, centred, absurd sizes refused), kept
// in one cache shared by every list of the run, by address and size. An address that could
// not be had is not asked again during the run; its row keeps its placeholder (or shows a
// broken picture: `esuat`, `esuata`).
//
//   if (const QImage* img = PozeRanduri::i().gata(adresa, {56, 36})) … else PozeRanduri::i().cere(adresa, {56, 36});
//   connect(&PozeRanduri::i(), &PozeRanduri::sosita, this, [](const QString& adresa, QSize m) { … });
//
// UI thread only.
#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

class PozeRanduri : public QObject {
    Q_OBJECT
public:
    static PozeRanduri& i();

    // The photo when it is at hand, else null.
    const QImage* gata(const QString& adresa, QSize marime) const;
    // Starts the photo's fetch unless it is at hand, on its way, or failed before.
    void cere(const QString& adresa, QSize marime);
    // Whether the photo could not be had (it is not asked again during the run).
    bool esuat(const QString& adresa, QSize marime) const;

Q_SIGNALS:
    // A photo arrived and is at hand (nothing is told of a failure).
    void sosita(const QString& adresa, QSize marime);
    // A photo could not be had (network, refused answer, body too large, not a picture).
    void esuata(const QString& adresa, QSize marime);

private:
    static QString cheie(const QString& adresa, QSize marime);

    QCache<QString, QImage> cache_ {128}; // one unit per photo
    QSet<QString> inCurs_;
    QSet<QString> esuate_;
};
