// The "Plăți" and "Documente" pages over the local demo, signed in as the README's run command
// does. Payments: the demo's
// three unpaid invoices (one overdue, one in EUR), its bank accounts and the plan with an
// instalment in every state; an invoice's PDF as the demo serves it; and an online payment
// from start to end: the payment page handed to the opener, the check answering "creata" until
// the page's button is pressed (the test presses it over HTTPS), then "platita", after which the
// invoice has left the list and its instalment reads paid. Documents: the ten invoices (the one
// just paid among them, with its receipt), the contracts and the other documents, each chip
// and row opening a PDF the demo serves. The demo backend runs as a child on the loopback
// address.
#include "backend_test.h"
#include "demo_peer.h"
#include "deschidere_captata.h"
#include "mesaje_pagina.h"
#include "sarcina_test.h"
#include "urmarire.h"

#include "desktop/cont/documente_pc.h"
#include "desktop/cont/tichete_pc.h"
#include <QPlainTextEdit>
#include "desktop/cont/plati_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/autentificare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "ui/legaturi.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class TestPlatiDemo : public QObject {
    Q_OBJECT

    DemoBackend demo_;
    DeschidereCaptata deschidere_;
    std::unique_ptr<AppState> stare_;
    std::unique_ptr<QWidget> fereastra_;
    QPointer<PlatiPC> pagina_;

    // The demo serving `adresa` (a GET, or a POST: the payment page's button), over HTTPS with
    // the test root; the body, or "" on a failure.
    static QByteArray cere(const QString& adresa, bool post = false)
    {
        QProcess p;
        QStringList a {u"-sS"_s, u"--fail"_s, u"--max-time"_s, u"20"_s, u"--cacert"_s,
                       BackendTest::certificat(u"ca_a.pem"_s)};
        if (post)
            a << u"-X"_s << u"POST"_s;
        p.start(u"/usr/bin/curl"_s, a << adresa);
        return p.waitForFinished(30000) && p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
    }
    // The invoice cards of the body on screen (a replaced body goes on the next turn).
    QList<QFrame*> facturi() const
    {
        QList<QFrame*> r;
        for (QFrame* f : pagina_->corp()->findChildren<QFrame*>(u"factura"_s))
            r << f;
        return r;
    }
    QStringList rate() const
    {
        QStringList r;
        for (QAbstractButton* c : pagina_->corp()->findChildren<QAbstractButton*>(u"rata"_s))
            r << c->text().section(u" · "_s, 0, 0) + u'=' + c->toolTip();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Setari::seteaza(u"backend/radacini"_s, BackendTest::certificat(u"ca_a.pem"_s));
        Setari::seteaza(u"ui/miscare_redusa"_s, u"1"_s);
        Raport::seteazaIntarziere(std::chrono::hours(10));
        QVERIFY(demo_.porneste());
        Setari::seteaza(u"backend/gazda"_s, u"127.0.0.1:%1"_s.arg(demo_.port()));
        PinOstrel::reseteaza();
        ui::seteazaDeschidereAdrese(&deschidere_);

        const QJsonObject cont = DemoBackend::cont();
        auto s = urmareste(Autentificare::cuCont(cont.value("ident").toString(), cont.value("parola").toString()));
        QVERIFY(QTest::qWaitFor([&s] { return s->gata; }, 10000));
        stare_ = std::make_unique<AppState>();
        auto gata = urmareste(stare_->seteazaSesiune(s->valoare));
        QVERIFY(QTest::qWaitFor([&gata] { return gata->gata; }, 10000));
        QCOMPARE(stare_->stare(), Stare::gata);

        fereastra_ = std::make_unique<QWidget>();
        fereastra_->resize(1100, 800);
        P::tema().aplica(fereastra_.get());
        auto* l = new QVBoxLayout(fereastra_.get());
        pagina_ = new PlatiPC;
        l->addWidget(pagina_);
        fereastra_->show();
        PlatiPC* p = pagina_;
        QVERIFY(QTest::qWaitFor([p] { return !p->seIncarca(); }, 20000));
        QVERIFY(!pagina_->eroare());
    }
    // "Cereri" over the demo's requests: a request sent from the form is on the list after the
    // reload, first, with its description.
    void cereri()
    {
        QWidget f;
        f.resize(1280, 800);
        P::tema().aplica(&f);
        auto* l = new QVBoxLayout(&f);
        l->setContentsMargins(0, 0, 0, 0);
        auto* c = new TicheteePC(*stare_);
        l->addWidget(c);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(QTest::qWaitFor([c] { return !c->seIncarca(); }, 20000));
        QVERIFY(!c->eroare());
        const qsizetype inainte = c->lista().size();
        QVERIFY(inainte > 0);
        QVERIFY(f.grab().toImage().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_tichete_demo.png")));
        c->alegeTip(u"mentenanta"_s);
        c->descriere()->setPlainText(u"Verificare"_s);
        c->butonTrimite()->click();
        QTRY_VERIFY_WITH_TIMEOUT(c->lista().size() == inainte + 1 && c->butonTrimite()->isEnabled(), 20000);
        QCOMPARE(c->lista().first().text, u"Verificare"_s);
        QCOMPARE(c->lista().first().tip, u"mentenanta"_s);
        QTRY_VERIFY(!mesajAfisat(c).isEmpty());
        QVERIFY(!mesajEroare(c));
        inchideMesajele(c);
    }
    void cleanupTestCase()
    {
        inchideMesajele(pagina_);
        fereastra_.reset();
        stare_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void continut()
    {
        const QString port = QString::number(demo_.port());
        QCOMPARE(pagina_->antet()->subtitlu()->text(), u"Total de plată: 2.092,50 RON · restant 500,00 RON"_s);
        const QList<QFrame*> facturi = this->facturi();
        QCOMPARE(facturi.size(), 3);
        QCOMPARE(facturi[0]->property("nr").toString(), u"F-2026-0388"_s);
        QCOMPARE(facturi[0]->findChild<QLabel*>(u"restanta"_s)->text(), u"restantă 12 zile"_s);
        QCOMPARE(facturi[1]->findChild<QLabel*>(u"suma"_s)->text(), u"250,00 EUR"_s);
        QCOMPARE(pagina_->findChildren<QPushButton*>(u"plateste"_s).size(), 3);
        QCOMPARE(pagina_->findChild<QFrame*>(u"banca"_s)->findChildren<IconPC*>().size(), 3); // beneficiary, two IBANs
        QCOMPARE(rate(), (QStringList {u"1=Factura F-2026-0101"_s, u"2=Factura F-2026-0234"_s,
                                       u"3=Factura F-2026-0388 · de plată 500,00 RON"_s,
                                       u"4=Factura F-2026-0420 · de plată 350,00 RON"_s,
                                       u"5=Se facturează la scadență"_s, u"6=Se facturează la scadență"_s}));

        // The PDF button hands over the demo's address, which serves a small PDF.
        deschidere_.adrese.clear();
        facturi[1]->findChild<QPushButton*>(u"pdf"_s)->click();
        QTRY_COMPARE(deschidere_.adrese.size(), 1);
        QCOMPARE(deschidere_.adrese[0].toString(), u"https://127.0.0.1:%1/pdf/F-2026-0412.pdf"_s.arg(port));
        QVERIFY(cere(deschidere_.adrese[0].toString()).startsWith("%PDF-"));
    }

    void plataOnline()
    {
        deschidere_.adrese.clear();
        QFrame* restanta = facturi().at(0);
        restanta->findChild<QPushButton*>(u"plateste"_s)->click();
        QTRY_COMPARE(deschidere_.adrese.size(), 1);
        const QString adresa = deschidere_.adrese[0].toString();
        QVERIFY2(adresa.startsWith(u"https://127.0.0.1:%1/plata/"_s.arg(demo_.port())), qPrintable(adresa));
        QVERIFY(pagina_->butonVerifica()->isVisibleTo(pagina_));

        // Before the page's button: not confirmed, still pending.
        QCOMPARE(asteaptaSarcina(pagina_->_verifica()).eroare, QString());
        QCOMPARE(mesajAfisat(pagina_), u"Plata nu este confirmată încă. Mai încearcă peste câteva secunde."_s);
        QVERIFY(pagina_->butonVerifica()->isVisibleTo(pagina_));
        inchideMesajele(pagina_);

        QVERIFY(cere(adresa).contains("Plătește (demonstrativ)"));
        QVERIFY(cere(adresa, true).contains("a fost înregistrată"));

        QCOMPARE(asteaptaSarcina(pagina_->_verifica()).eroare, QString());
        QCOMPARE(mesajAfisat(pagina_), u"Plata a fost primită. Mulțumim!"_s);
        QVERIFY(!pagina_->butonVerifica()->isVisibleTo(pagina_));
        QStringList numere;
        for (QFrame* f : facturi())
            numere << f->property("nr").toString();
        QCOMPARE(numere, (QStringList {u"F-2026-0412"_s, u"F-2026-0420"_s}));
        QCOMPARE(pagina_->antet()->subtitlu()->text(), u"Total de plată: 1.592,50 RON"_s);
        QCOMPARE(rate().at(2), u"3=Factura F-2026-0388"_s);
    }

    void documente()
    {
        auto* l = fereastra_->layout();
        auto* d = new DocumentePC;
        l->addWidget(d);
        QVERIFY(QTest::qWaitFor([d] { return !d->seIncarca(); }, 20000));
        QVERIFY(!d->eroare());
        QCOMPARE(d->antet()->subtitlu()->text(), u"De plată: 1.592,50 RON"_s);
        QStringList sectiuni;
        for (int i = 0; i < d->segment()->numar(); ++i)
            sectiuni << d->segment()->eticheta(i);
        QCOMPARE(sectiuni, (QStringList {u"Facturi (10)"_s, u"Contracte (2)"_s, u"Alte (3)"_s}));
        QMap<QString, QStringList> randuri;
        for (QWidget* r : d->corp()->findChildren<QWidget*>(u"randFactura"_s)) {
            QStringList t;
            for (QLabel* e : r->findChildren<QLabel*>())
                t << e->text();
            for (QPushButton* b : r->findChildren<QPushButton*>(u"pdf"_s))
                t << b->text();
            randuri.insert(r->property("nr").toString(), t);
        }
        QCOMPARE(randuri.size(), 10);
        // The invoice paid a moment ago, with its receipt; the cancelled one; two receipts.
        QVERIFY(randuri.value(u"F-2026-0388"_s).contains(u"Plătită"_s));
        QVERIFY(randuri.value(u"F-2026-0388"_s).contains(u"Chitanța 4388"_s));
        QVERIFY(randuri.value(u"F-2026-0290"_s).contains(u"Stornare"_s));
        QCOMPARE(randuri.value(u"F-2026-0301"_s).filter(u"Chitanța"_s).size(), 2);
        QVERIFY(randuri.value(u"F-2026-0412"_s).contains(u"250,00 EUR"_s));

        // Every chip and row hands over an address the demo serves as a PDF.
        deschidere_.adrese.clear();
        const QList<QPushButton*> chipuri = d->corp()->findChildren<QPushButton*>(u"pdf"_s);
        for (QPushButton* b : chipuri)
            b->click();
        d->alegeSectiunea(u"contracte"_s);
        for (QFrame* r : d->corp()->findChildren<QFrame*>(u"document"_s))
            QTest::mouseClick(r, Qt::LeftButton);
        d->alegeSectiunea(u"alte"_s);
        for (QFrame* r : d->corp()->findChildren<QFrame*>(u"document"_s))
            QTest::mouseClick(r, Qt::LeftButton);
        QTRY_COMPARE(deschidere_.adrese.size(), chipuri.size() + 5);
        for (const QUrl& u : std::as_const(deschidere_.adrese))
            QVERIFY2(cere(u.toString()).startsWith("%PDF-"), qPrintable(u.toString()));
        delete d;
    }
};

QTEST_MAIN(TestPlatiDemo)
#include "test_plati_demo.moc"
