#pragma once
// Test helper: answers the kit's dialogs as they open on a navigator, one step each, and keeps
// their titles in order.
//
//   JucatorDialoguri j {nav};
//   auto r = urmareste(ruleazaCeva(pagina));
//   QVERIFY(j.joaca({"da", "alege:cod", "text: 123456 "}));
//   QCOMPARE(j.titluri, (QStringList {"Ștergi contul?", "Cum confirmi?", "Codul primit"}));
//
// Steps: "text:…" puts the text in the prompt's field and confirms, "taste:…" types it key by
// key and confirms; "renunta" cancels a prompt or the code dialog; "da" / "nu" answer a
// confirmation; "alege:…" presses the button of that object name; "esc" dismisses the dialog
// with Escape; "cod:…" types a code into the code dialog.
// Header only: any test can include it (tests/comun is on every test's include path).
#include "ui/cod.h"
#include "ui/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

struct JucatorDialoguri {
    ui::Navigator* nav = nullptr;
    QStringList titluri;

    // The dialog on top once it has settled, not one answered before (pages and windows on the
    // navigator are passed over).
    QWidget* dialogNou()
    {
        ui::Navigator* n = nav;
        QWidget* d = nullptr;
        const bool gasit = QTest::qWaitFor(
            [n, &d] {
                if (n->numarRute() < 2 || n->inTranzitie())
                    return false;
                QWidget* p = n->rutaSus()->pagina();
                if (!p || p->property("jucat").toBool()
                    || (p->property("rol").toString() != QLatin1String("dialog") && p->objectName() != QLatin1String("dialogCod")))
                    return false;
                d = p;
                return true;
            },
            10000);
        if (!gasit)
            return nullptr;
        d->setProperty("jucat", true);
        auto* titlu = d->findChild<QLabel*>(QStringLiteral("titlu"));
        const QList<QLabel*> etichete = d->findChildren<QLabel*>();
        titluri << (titlu ? titlu->text() : etichete.isEmpty() ? QString() : etichete.first()->text());
        return d;
    }

    bool joaca(const QStringList& pasi)
    {
        for (const QString& pas : pasi) {
            QWidget* d = dialogNou();
            if (!d)
                return false;
            if (pas.startsWith(u"text:") || pas.startsWith(u"taste:")) {
                auto* l = d->findChild<QLineEdit*>(QStringLiteral("campText"));
                auto* confirma = d->findChild<QPushButton*>(QStringLiteral("confirma"));
                if (!l || !confirma)
                    return false;
                if (pas.startsWith(u"text:"))
                    l->setText(pas.mid(5));
                else
                    QTest::keyClicks(l, pas.mid(6));
                confirma->click();
            } else if (pas == u"renunta" || pas == u"da" || pas == u"nu" || pas.startsWith(u"alege:")) {
                auto* b = d->findChild<QPushButton*>(pas.startsWith(u"alege:") ? pas.mid(6) : pas);
                if (!b)
                    return false;
                b->click();
            } else if (pas == u"esc") {
                QTest::keyClick(d, Qt::Key_Escape);
            } else if (pas.startsWith(u"cod:")) {
                auto* camp = d->findChild<ui::CampCod*>();
                if (!camp)
                    return false;
                QTest::keyClicks(camp, pas.mid(4));
            } else
                return false;
        }
        return true;
    }
};
