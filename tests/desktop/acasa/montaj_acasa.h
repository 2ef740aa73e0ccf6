#pragma once
// Test helper: the home page as the first route of the program's principal navigator (where
// its dialogs and dialog windows open), in a window of the desktop theme.
//
//   MontajAcasa m(*stare, 1360);
//   QVERIFY(m.arata());
//   m.pagina->...
#include "desktop/acasa_pc.h"
#include "desktop/tema_pc.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

struct MontajAcasa {
    QWidget fereastra;
    QPointer<AcasaPC> pagina;

    MontajAcasa(AppState& stare, int latime)
    {
        fereastra.resize(latime, 860);
        P::tema().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new ui::Navigator;
        l->addWidget(nav);
        nav->seteazaPrincipal();
        pagina = new AcasaPC(stare);
        nav->push(ui::rutaPagina(pagina), false);
    }
    MontajAcasa(const MontajAcasa&) = delete;
    MontajAcasa& operator=(const MontajAcasa&) = delete;

    // The visible button `text` of a dialog over the page; null when none.
    QPushButton* butonDialog(const QString& text)
    {
        for (QPushButton* b : fereastra.findChildren<QPushButton*>())
            if (b->text() == text && !pagina->isAncestorOf(b) && b->isVisible())
                return b;
        return nullptr;
    }

    // Shown, and the first reading done.
    bool arata()
    {
        fereastra.show();
        return QTest::qWaitForWindowExposed(&fereastra)
            && QTest::qWaitFor([this] { return pagina && !pagina->seCiteste(); }, 20000);
    }
};
