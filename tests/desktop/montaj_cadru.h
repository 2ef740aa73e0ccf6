#pragma once
// Test helper: the program's window as the application root builds it, without a session:
// the desktop theme on the window, the root navigator (the program's principal one) filling it,
// and the main frame as that navigator's first route. Made hidden, shown by `arata`.
//
//   MontajCadru m;                  // 1360 × 860
//   QVERIFY(m.arata());
//   ... m.nav (dialogs and dialog windows go here), m.cadru (the frame and its page)
#include "ceas_test.h"
#include "desktop/cadru_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/state.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

struct MontajCadru {
    CeasTest ceas;
    AppState stare {&ceas};
    QWidget fereastra; // goes first: the frame reads the session
    ui::Navigator* nav = new ui::Navigator;
    QPointer<CadruPC> cadru;

    explicit MontajCadru(QSize marime = QSize(1360, 860))
    {
        fereastra.resize(marime);
        P::tema().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        nav->seteazaPrincipal();
        cadru = new CadruPC(stare, nullptr, &ceas);
        auto prima = nav->push(ui::rutaPagina(cadru), false);
        Q_UNUSED(prima);
    }
    MontajCadru(const MontajCadru&) = delete;
    MontajCadru& operator=(const MontajCadru&) = delete;

    bool arata()
    {
        fereastra.show();
        return QTest::qWaitForWindowExposed(&fereastra);
    }
};
