#pragma once
// Test helper: a phone-themed window whose navigator fills it and is the program's main one,
// with a first page and the window's message host; made hidden, shown by `arata`.
//
//   FereastraTelefon t;                  // 420 × 760
//   QVERIFY(t.arata());
//   auto r = urmareste(ceva(t.pagina));  // dialogs and sheets go on t.nav, messages to t.mesaje
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QTest>
#include <QVBoxLayout>

struct FereastraTelefon {
    QWidget* fereastra = new QWidget;
    ui::Navigator* nav = new ui::Navigator;
    QWidget* pagina = new QWidget;
    ui::GazdaMesaje* mesaje = nullptr;

    explicit FereastraTelefon(QSize marime = QSize(420, 760))
    {
        fereastra->resize(marime);
        ui::buildTheme().aplica(fereastra);
        auto* l = new QVBoxLayout(fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        auto p = nav->push(ui::rutaPagina(pagina), false);
        Q_UNUSED(p);
        nav->seteazaPrincipal();
        mesaje = ui::GazdaMesaje::instaleaza(fereastra);
    }
    ~FereastraTelefon() { delete fereastra; }
    FereastraTelefon(const FereastraTelefon&) = delete;
    FereastraTelefon& operator=(const FereastraTelefon&) = delete;

    bool arata()
    {
        fereastra->show();
        return QTest::qWaitForWindowExposed(fereastra);
    }

    // Whether the navigator comes to hold `rute` routes with no transition running.
    bool asezat(int rute, int ms = 10000)
    {
        ui::Navigator* n = nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, ms);
    }
};
