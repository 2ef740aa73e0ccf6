#pragma once
// Test helper: an address opener (platforma::DeschidereAdrese) that records what would be
// handed to the desktop instead of opening it.
//
//   DeschidereCaptata d;
//   ui::seteazaDeschidereAdrese(&d);
//   ... QCOMPARE(d.adrese, QList<QUrl> {...});
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include "servicii.h"

#include <QList>
#include <QUrl>

class DeschidereCaptata : public platforma::DeschidereAdrese {
public:
    bool disponibil() const override { return true; }
    bool deschide(const QUrl& adresa) override
    {
        adrese << adresa;
        return reuseste;
    }
    QList<QUrl> adrese;
    bool reuseste = true; // what deschide answers
};
