#pragma once
// Test helper: a picture picker that answers what the test sets, in order, on a later turn of
// the event loop (like a dialog), and keeps what it was asked. Set it with
// ui::seteazaAlegerePoza(&picker).
//
//   AlegerePozaTest p;
//   p.raspunsuri << AlegerePozaTest::poza(2097152);   // a JPEG of exactly that many bytes
//   p.raspunsuri << AlegerePozaTest::esec();          // then a failure; nothing left: a cancel
#include "alegere_poza.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPromise>
#include <QTimer>

#include <memory>

class AlegerePozaTest final : public platforma::AlegerePoza {
public:
    bool camera = false;
    bool galerie = true;
    QList<Rezultat> raspunsuri;
    QList<Cerere> cereri;

    bool sursaDisponibila(Sursa s) const override { return s == Sursa::Camera ? camera : galerie; }
    QFuture<Rezultat> alege(QWidget*, const Cerere& c) override
    {
        cereri << c;
        auto p = std::make_shared<QPromise<Rezultat>>();
        p->start();
        Rezultat r = raspunsuri.isEmpty() ? Rezultat {} : raspunsuri.takeFirst();
        QTimer::singleShot(0, [p, r] {
            p->addResult(r);
            p->finish();
        });
        return p->future();
    }

    // A real JPEG (a small picture of `culoare`), padded after its end to exactly `octeti`.
    static Rezultat poza(qsizetype octeti, QColor culoare = QColor(40, 120, 200))
    {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(culoare);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG", 80);
        if (jpeg.size() < octeti)
            jpeg.append(QByteArray(octeti - jpeg.size(), '\0'));
        Rezultat r;
        r.stare = Rezultat::Stare::Aleasa;
        r.jpeg = jpeg.left(octeti);
        r.marime = img.size();
        return r;
    }
    static Rezultat esec()
    {
        Rezultat r;
        r.stare = Rezultat::Stare::Esuat;
        r.eroare = QStringLiteral("poza de test nu se poate citi");
        return r;
    }
};
