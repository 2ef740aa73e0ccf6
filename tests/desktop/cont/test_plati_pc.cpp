// The "Plăți" page against the scripted backend on a real X display (the clipboard goes
// through the X server): the date text; what an empty reply shows; the tiles, the invoice
// cards, the bank block and the plans for the edge values; the IBAN copied without its
// blanks; the online payment and the five answers of its check; the pending payment forgotten
// by a new page; a refused PDF address reported without its query; the newest of two
// overlapping loads shown; a failed load's error card. Pictures of a full page (as the default
// window and a 1024 × 768 one show it) and of its bottom are saved in the build folder.
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "mesaje_pagina.h"
#include "sarcina_test.h"

#include "desktop/cont/blocuri_cont_pc.h"
#include "desktop/cont/plati_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/raport.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Takes the object by value and sets "ok" last, so an "ok" passed by the caller is replaced.
// Called without arguments it gives a success reply with none of the other fields, which is what
// raspunsGol feeds the page.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(u"ok"_s, true);
    return o;
}

// Puts `rest` in both "total" and "rest", so an invoice is wholly unpaid unless `extra` says
// otherwise: invoice 13 passes 1334.5 with a total of 1500 and 165.5 received, and ends up with
// total 1500 and rest 1334.5.
QJsonObject factura(int id, const QString& nr, double rest, QJsonObject extra = {})
{
    QJsonObject f {{"id", id}, {"nr", nr}, {"data", "2026-03-05"}, {"total", rest}, {"rest", rest},
                   {"url", u"https://127.0.0.1/f/%1.pdf?t=secret"_s.arg(id)}};
    // Runs after the defaults because insert() replaces an existing key; this is how a test gives
    // an invoice its own "total" or "url".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

// A full account: an overdue invoice, one in EUR, a paid-in-part one, two accounts and a plan
// with instalments in every state.
QJsonObject plin()
{
    // "total_de_plata" is the plain sum 149 + 250 + 1334.5, and the tests expect it shown as sent.
    // Instalment "3" carries its number as a string while the others use integers, and its chip
    // must read the same way. Changing a value here changes the texts expected in continut and
    // rezumate.
    return ok({
        {"total_de_plata", 1733.5},
        {"total_restant", 149},
        {"nr_restante", 1},
        {"online", true},
        {"beneficiar", "Ostrel Securitate SRL"},
        {"conturi", QJsonArray {QJsonObject {{"iban", "RO49 AAAA 1B31 0075 9384 0000"}, {"banca", "Banca Demo"}},
                                QJsonObject {{"iban", "RO66 BBBB 0000 1234 5678 9012"}, {"banca", ""}}}},
        {"facturi",
         QJsonArray {factura(11, "OST2026 0388", 149,
                             {{"stare", "restanta"}, {"zile_intarziere", 12}, {"scadenta", "2026-03-20"},
                              {"descriere", "Abonament monitorizare · martie"}}),
                     factura(12, "OST2026 0412", 250,
                             {{"moneda", "EUR"}, {"descriere", "Cameră suplimentară"}, {"scadenta", "2026-04-15"}}),
                     factura(13, "OST2026 0420", 1334.5,
                             {{"total", 1500}, {"incasat", 165.5}, {"plan", "Kit 8 camere"},
                              {"scadenta", "2026-04-30T00:00:00+03:00"}})}},
        {"planuri",
         QJsonArray {QJsonObject {
             {"descriere", "Kit 8 camere"}, {"platite", 2}, {"nr_rate", 6}, {"ramas", 2000}, {"rata", 500},
             {"interval_luni", 1},
             {"rate", QJsonArray {
                          QJsonObject {{"nr", 1}, {"data", "2026-01-15"}, {"total", 500}, {"rest", 0}, {"factura", "OST2026 0101"},
                                       {"url", "https://127.0.0.1/f/r1.pdf"}, {"stare", "platita"}},
                          QJsonObject {{"nr", 2}, {"data", "2026-02-15"}, {"total", 500}, {"rest", 120}, {"factura", "OST2026 0240"},
                                       {"url", "https://127.0.0.1/f/r2.pdf"}, {"stare", "restanta"}},
                          QJsonObject {{"nr", "3"}, {"data", "2026-03-15"}, {"total", 500}, {"rest", 500}, {"factura", "OST2026 0420"},
                                       {"url", ""}, {"stare", "neincasata"}},
                          QJsonObject {{"nr", 4}, {"data", "2026-04-15"}, {"total", 500}, {"rest", 500}, {"stare", "neemisa"}},
                          QJsonObject {{"nr", 5}, {"data", "2026-05-15"}, {"total", 500}, {"rest", 500}, {"stare", "suspendata"}}}}}}},
    });
}

} // namespace

// A test scripts the replies in m_b first and only then makes the page, because a new PlatiPC
// loads by itself; it then reads the widgets by object name and the opened addresses from m_d. Qt
// Test runs init() and cleanup() around each test function and each data row, so a row starts
// without a window, an opened address or a queued report.
class TestPlatiPC : public QObject {
    Q_OBJECT

    BackendTest m_b;
    // Stands in for the system's opener: initTestCase registers its address, and from then on the
    // links the page opens are listed here.
    DeschidereCaptata m_d;
    // Owns the window and, through its layout, the page in it; resetting or replacing it deletes
    // both.
    std::unique_ptr<QWidget> m_f;
    // Does not own the page. A QPointer turns null when the window takes the page down with it.
    QPointer<PlatiPC> m_p;

    // A window as the frame's (the desktop theme) with a new page, its first load answered.
    bool pagina(QSize marime = QSize(1100, 800))
    {
        // Replacing m_f also deletes a window left from earlier in the same test, which is how
        // plataRefuzataSiPaginaNoua leaves one page for another.
        m_f = std::make_unique<QWidget>();
        m_f->resize(marime);
        P::tema().aplica(m_f.get());
        auto* l = new QVBoxLayout(m_f.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_p = new PlatiPC;
        l->addWidget(m_p);
        m_f->show();
        if (!QTest::qWaitForWindowExposed(m_f.get()))
            return false;
        PlatiPC* p = m_p;
        // Waits for the end of the loading, whatever its outcome; what was loaded is for the
        // caller to check.
        return QTest::qWaitFor([p] { return !p->seIncarca(); }, 20000);
    }
    bool cuRaspuns(const QJsonObject& r, QSize marime = QSize(1100, 800))
    {
        // The order matters: goleste() drops the earlier replies, the new one is scripted, and
        // only then may the page be made and send its first request. Replies for other actions
        // must be scripted after this call, or goleste() would drop them too.
        return m_b.goleste() && m_b.raspunde(u"plati"_s, 200, r) && pagina(marime);
    }

    QList<QFrame*> cadre(const QString& nume) const { return m_p->findChildren<QFrame*>(nume); }
    // The tiles share the object name "placa", so they are told apart by their "titlu" property.
    // Gives nullptr when no tile has that title.
    QFrame* placa(const QString& titlu) const
    {
        for (QFrame* c : cadre(u"placa"_s))
            if (c->property("titlu").toString() == titlu)
                return c;
        return nullptr;
    }
    // Every text of the labels inside `w`, in order.
    static QStringList texte(const QWidget* w)
    {
        QStringList r;
        for (const QLabel* l : w->findChildren<QLabel*>())
            r << l->text();
        return r;
    }
    // Counts the requests recorded for an action since the last goleste(). Tests that go on after
    // the first load keep an earlier count and compare the difference.
    int cereri(const QString& act) { return int(m_b.corpuri(act).size()); }
    // isVisibleTo() asks whether the button is hidden within the page, so the answer does not
    // depend on the window itself being on screen.
    bool butonVizibil() const { return m_p->butonVerifica()->isVisibleTo(m_p); }
    // Presses "Am plătit – verifică" and waits until the check's answer was handled.
    void verifica()
    {
        // The task is awaited directly instead of clicking the button, so the checks after it need
        // no polling. A QCOMPARE that fails in here marks the test as failed but returns only from
        // this helper; the calling test goes on.
        const int inainte = cereri(u"plata_verifica"_s);
        auto r = asteaptaSarcina(m_p->_verifica());
        QCOMPARE(r.eroare, QString());
        QCOMPARE(cereri(u"plata_verifica"_s), inainte + 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip all the test functions, so nothing
        // runs on another platform plugin.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(pornesteBackendulEcranelor(m_b));
        ui::seteazaDeschidereAdrese(&m_d);
    }
    void init()
    {
        // m_d lives as long as the test object, so without this the exact lists compared in
        // continut and plata would also hold addresses from earlier tests.
        m_d.adrese.clear();
        // adresaRefuzata expects exactly one queued report, so the queue has to start empty.
        Raport::reseteaza();
    }
    void cleanup()
    {
        // The messages are closed while the page still exists, and the window goes after them.
        inchideMesajele(m_p);
        m_f.reset();
        // Runs the pending deleteLater() calls now; otherwise those objects could live on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void data_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afisat");
        QTest::newRow("zi") << "2024-03-05" << "05.03.2024";
        // Midnight at +02:00 is 22:00 on 4 March in UTC, so a conversion to UTC would show
        // 04.03.2024. The day must be taken as it is written.
        QTest::newRow("cu fus orar: ziua scrisă, nu cea UTC") << "2024-03-05T00:00:00+02:00" << "05.03.2024";
        QTest::newRow("gol") << "" << "";
        // A text that is not a date comes back unchanged instead of turning into an empty one.
        QTest::newRow("cuvânt") << "azi" << "azi";
    }
    void data()
    {
        QFETCH(QString, text);
        QFETCH(QString, afisat);
        QCOMPARE(_data(text), afisat);
    }

    void raspunsGol()
    {
        QVERIFY(m_b.goleste());
        // The delay holds the reply back so that the loading state lasts long enough to be
        // checked.
        QVERIFY(m_b.raspunde(u"plati"_s, 200, ok(), {{"intarziere", 0.3}}));
        // The window is built here and not with pagina(), which returns only when the loading is
        // over, too late to see the spinner.
        m_f = std::make_unique<QWidget>();
        P::tema().aplica(m_f.get());
        auto* l = new QVBoxLayout(m_f.get());
        m_p = new PlatiPC;
        l->addWidget(m_p);
        m_f->show();
        // A spinner until the first reply.
        QVERIFY(m_p->seIncarca());
        // corp() gives the body in place at that moment: this spinner during the first load, a
        // scroll area with the list afterwards. Ask for it again after a load instead of keeping
        // the pointer.
        QCOMPARE(m_p->corp()->objectName(), u"incarcare"_s);
        PlatiPC* p = m_p;
        QVERIFY(QTest::qWaitFor([p] { return !p->seIncarca(); }, 20000));

        QCOMPARE(m_p->antet()->subtitlu()->text(), u"Nu ai nimic de plată"_s);
        QCOMPARE(cadre(u"placa"_s).size(), 3);
        // The reply has no amounts at all, so this also checks that a missing number is shown as
        // zero.
        QCOMPARE(placa(u"Total de plată"_s)->findChild<QLabel*>(u"suma"_s)->text(), u"0,00 RON"_s);
        QLabel* restant = placa(u"Restant"_s)->findChild<QLabel*>(u"suma"_s);
        QCOMPARE(restant->text(), u"0,00 RON"_s);
        QVERIFY(restant->styleSheet().contains(u"rgba(74, 222, 128, 255)"_s)); // green
        QCOMPARE(placa(u"Restant"_s)->findChild<QLabel*>(u"nota"_s)->text(), u"nicio factură depășită"_s);
        QCOMPARE(placa(u"Facturi neachitate"_s)->findChild<QLabel*>(u"suma"_s)->text(), u"0"_s);
        QCOMPARE(m_p->findChild<QLabel*>(u"gol"_s)->text(), u"Nu ai nimic de plată."_s);
        // With nothing to list, a section is left out whole, its title included, instead of
        // showing an empty frame.
        QVERIFY(cadre(u"factura"_s).isEmpty());
        QVERIFY(cadre(u"banca"_s).isEmpty());
        QVERIFY(cadre(u"plan"_s).isEmpty());
        QVERIFY(m_p->findChildren<QLabel*>(u"sectiune"_s).isEmpty());
        QVERIFY(!butonVizibil());
    }

    // The rows cover the singular and plural forms: "1 factură" and "2 facturi", "1 lună" and "3
    // luni".
    void rezumate_data()
    {
        QTest::addColumn<int>("nrRestante");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("rezumat");
        QTest::newRow("o factură, lunar") << 1 << 1 << "1 factură"
                                          << "2 din 6 rate plătite · rămas 2.000,00 RON · rata 500,00 RON la 1 lună";
        QTest::newRow("două facturi, trimestrial") << 2 << 3 << "2 facturi"
                                                   << "2 din 6 rate plătite · rămas 2.000,00 RON · rata 500,00 RON la 3 luni";
    }
    void rezumate()
    {
        QFETCH(int, nrRestante);
        QFETCH(int, interval);
        QFETCH(QString, nota);
        QFETCH(QString, rezumat);
        QJsonObject r = plin();
        // The second row says 2 although plin() has a single overdue invoice, so the tile's note
        // must come from this field and not from counting the invoices.
        r.insert(u"nr_restante"_s, nrRestante);
        // toArray() and toObject() return copies, so the changed plan has to be put back into the
        // array and the array into the reply; without both steps the page would still get an
        // interval of 1.
        QJsonArray planuri = r.value(u"planuri"_s).toArray();
        QJsonObject plan = planuri.at(0).toObject();
        plan.insert(u"interval_luni"_s, interval);
        planuri.replace(0, plan);
        r.insert(u"planuri"_s, planuri);
        QVERIFY(cuRaspuns(r));
        QCOMPARE(m_p->antet()->subtitlu()->text(), u"Total de plată: 1.733,50 RON · restant 149,00 RON"_s);
        QCOMPARE(placa(u"Restant"_s)->findChild<QLabel*>(u"nota"_s)->text(), nota);
        QCOMPARE(m_p->findChild<QLabel*>(u"rezumat"_s)->text(), rezumat);
    }

    void continut()
    {
        QVERIFY(cuRaspuns(plin()));
        QStringList sectiuni;
        for (QLabel* l : m_p->findChildren<QLabel*>(u"sectiune"_s))
            sectiuni << l->text();
        QCOMPARE(sectiuni, (QStringList {u"FACTURI NEACHITATE"_s, u"TRANSFER BANCAR"_s, u"PLANURI DE RATE"_s}));
        // The tiles stay in lei; the total is red while something is overdue.
        QLabel* total = placa(u"Total de plată"_s)->findChild<QLabel*>(u"suma"_s);
        QCOMPARE(total->text(), u"1.733,50 RON"_s);
        // The same red as the overdue card's border below, but opaque: the border has alpha 102
        // out of 255, which is 40%.
        QVERIFY(total->styleSheet().contains(u"rgba(248, 113, 113, 255)"_s));
        QCOMPARE(placa(u"Facturi neachitate"_s)->findChild<QLabel*>(u"suma"_s)->text(), u"3"_s);

        const QList<QFrame*> f = cadre(u"factura"_s);
        QCOMPARE(f.size(), 3);
        // Overdue: the days in red, its border red, its amount red.
        QCOMPARE(f[0]->findChild<QLabel*>(u"restanta"_s)->text(), u"restantă 12 zile"_s);
        QVERIFY(f[0]->styleSheet().contains(u"rgba(248, 113, 113, 102)"_s));
        QCOMPARE(f[0]->findChild<QLabel*>(u"detalii"_s)->text(), u"Emisă 05.03.2026 · scadentă 20.03.2026"_s);
        QVERIFY(texte(f[0]).contains(u"Abonament monitorizare · martie"_s));
        // In EUR: its own amount in EUR.
        QVERIFY(!f[1]->findChild<QLabel*>(u"restanta"_s));
        QCOMPARE(f[1]->findChild<QLabel*>(u"suma"_s)->text(), u"250,00 EUR"_s);
        // Paid in part, part of a plan, the due date by the day written.
        QCOMPARE(f[2]->findChild<QLabel*>(u"detalii"_s)->text(),
                 u"Emisă 05.03.2026 · scadentă 30.04.2026 · achitat 165,50 RON din 1.500,00 RON"_s);
        QVERIFY(texte(f[2]).contains(u"Rată · Kit 8 camere"_s));
        for (QFrame* c : f) {
            // All three cards have the payment button because the reply has "online" true and each
            // invoice has something left to pay; cazuriMargine covers the other cases.
            QVERIFY(c->findChild<QPushButton*>(u"pdf"_s));
            QCOMPARE(c->findChild<QPushButton*>(u"plateste"_s)->text(), u"Plătește online"_s);
        }

        // The bank block: every line, the second account without a bank line.
        QFrame* banca = cadre(u"banca"_s).value(0);
        QVERIFY(banca);
        QStringList valori;
        // The value labels are named "valoare " plus the line's title. mid(8) cuts those eight
        // characters, so "valoare Banca" holding "Banca Demo" becomes "Banca=Banca Demo".
        for (QLabel* l : banca->findChildren<QLabel*>())
            if (l->objectName().startsWith(u"valoare "_s))
                valori << l->objectName().mid(8) + u'=' + l->text();
        QCOMPARE(valori, (QStringList {u"Beneficiar=Ostrel Securitate SRL"_s, u"IBAN=RO49 AAAA 1B31 0075 9384 0000"_s,
                                       u"Banca=Banca Demo"_s, u"IBAN=RO66 BBBB 0000 1234 5678 9012"_s,
                                       u"Detalii plată=numărul facturii (ex. ZKT2023 0385)"_s}));
        // One copy button for the beneficiary and one for each of the two IBANs; copiere picks
        // them by this order.
        QCOMPARE(banca->findChildren<IconPC*>().size(), 3);
        QCOMPARE(banca->findChild<QLabel*>(u"notaBanca"_s)->text(),
                 u"Plata apare aici după ce o încasăm (de obicei în 1–2 zile lucrătoare)."_s);

        // The plan: its bar, a chip per instalment with its colour, tooltip and link.
        QFrame* plan = cadre(u"plan"_s).value(0);
        QVERIFY(plan);
        const QList<QAbstractButton*> cipuri = plan->findChildren<QAbstractButton*>(u"rata"_s);
        QStringList vazute;
        // A chip that opens nothing takes no focus, so the focus policy shows whether it works as
        // a link.
        for (QAbstractButton* c : cipuri)
            vazute << c->text() + u" | "_s + c->toolTip() + u" | "_s + (c->focusPolicy() == Qt::NoFocus ? u"-"_s : u"link"_s);
        // The chip shows the instalment's total and the tooltip what is left of it: number 2 reads
        // 500,00 RON with 120,00 RON still to pay, and number 1, with 0 left, names only its
        // invoice. Numbers 4 and 5 have no invoice yet and share one tooltip in spite of their
        // different states. Number 3 has an invoice but an empty address, hence no link.
        QCOMPARE(vazute, (QStringList {
                             u"1 · 15.01.2026 · 500,00 RON | Factura OST2026 0101 | link"_s,
                             u"2 · 15.02.2026 · 500,00 RON | Factura OST2026 0240 · de plată 120,00 RON | link"_s,
                             u"3 · 15.03.2026 · 500,00 RON | Factura OST2026 0420 · de plată 500,00 RON | -"_s,
                             u"4 · 15.04.2026 · 500,00 RON | Se facturează la scadență | -"_s,
                             u"5 · 15.05.2026 · 500,00 RON | Se facturează la scadență | -"_s}));
        cipuri[1]->click();
        cipuri[2]->click(); // no address: nothing
        QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(u"https://127.0.0.1/f/r2.pdf"_s)}));
        // The PDF button hands over exactly the invoice's address.
        f[0]->findChild<QPushButton*>(u"pdf"_s)->click();
        QTRY_COMPARE(m_d.adrese.size(), 2);
        // The opener must get the query whole, since the address is handed over as the backend
        // sent it; only the error report drops it, as adresaRefuzata checks.
        QCOMPARE(m_d.adrese.at(1).toString(), u"https://127.0.0.1/f/11.pdf?t=secret"_s);
    }

    void cazuriMargine_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("butoanePlata");
        QTest::addColumn<bool>("banca");
        // A negative value marks a reply without a plan, for which the progress checks are
        // skipped.
        QTest::addColumn<double>("progres");
        const QJsonArray conturi {QJsonObject {{"iban", "RO49 AAAA 1B31 0075 9384 0000"}}};
        // Two invoices, one with nothing left to pay, must give a single payment button. The bank
        // block still shows, for an account that has no bank name.
        QTest::newRow("rest 0: fără plată online")
            << ok({{"online", true}, {"conturi", conturi}, {"facturi", QJsonArray {factura(1, "A", 0), factura(2, "B", 10)}}})
            << 1 << true << -1.0;
        QTest::newRow("online false: niciun buton")
            << ok({{"online", false}, {"facturi", QJsonArray {factura(1, "A", 5), factura(2, "B", 10)}}}) << 0 << false << -1.0;
        // The accounts alone do not bring up the bank block; it also needs an invoice to pay.
        QTest::newRow("conturi fără facturi: fără bloc bancar")
            << ok({{"online", true}, {"conturi", conturi},
                   {"planuri", QJsonArray {QJsonObject {{"descriere", "Gol"}, {"platite", 3}, {"nr_rate", 0}}}}})
            << 0 << false << 0.0;
    }
    void cazuriMargine()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, butoanePlata);
        QFETCH(bool, banca);
        QFETCH(double, progres);
        QVERIFY(cuRaspuns(raspuns));
        QCOMPARE(m_p->findChildren<QPushButton*>(u"plateste"_s).size(), butoanePlata);
        QCOMPARE(!cadre(u"banca"_s).isEmpty(), banca);
        if (progres >= 0) {
            auto* bara = m_p->findChild<QWidget*>(u"progres"_s);
            QVERIFY(bara);
            // 3 paid out of 0 instalments must give exactly 0, not the result of a division by
            // zero, while the summary still shows both numbers as they were sent.
            QCOMPARE(m_p->raspuns()->planuri.value(0).progres(), progres);
            QCOMPARE(m_p->findChild<QLabel*>(u"rezumat"_s)->text(),
                     u"3 din 0 rate plătite · rămas 0,00 RON · rata 0,00 RON la 0 luni"_s);
        }
    }

    void copiere()
    {
        QVERIFY(cuRaspuns(plin()));
        QFrame* banca = cadre(u"banca"_s).value(0);
        QVERIFY(banca);
        const QList<IconPC*> copii = banca->findChildren<IconPC*>();
        QCOMPARE(copii.at(0)->toolTip(), u"Copiază"_s);
        copii.at(1)->click();
        // The IBAN is shown in groups of four but copied in one piece. The beneficiary's name
        // further down keeps its blanks.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"RO49AAAA1B31007593840000"_s);
        QCOMPARE(mesajAfisat(m_p), u"IBAN-ul a fost copiat."_s);
        QVERIFY(!mesajEroare(m_p));
        // Closes the first message so that the next text read can only come from the second copy.
        inchideMesajele(m_p);
        copii.at(0)->click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"Ostrel Securitate SRL"_s);
        QCOMPARE(mesajAfisat(m_p), u"Beneficiarul a fost copiat."_s);
    }

    void plata_data()
    {
        // The check's answers (an empty one: the backend's refusal), the button after them, the
        // message and its style, and whether the page read "plati" again.
        QTest::addColumn<QStringList>("stari");
        QTest::addColumn<bool>("buton");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<bool>("reincarcare");
        const QString neconfirmata = u"Plata nu este confirmată încă. Mai încearcă peste câteva secunde."_s;
        QTest::newRow("creata de două ori") << QStringList {u"creata"_s, u"creata"_s} << true << neconfirmata << false << false;
        // The wait ends without a word to the user. The empty text also tells plata() to skip the
        // check of the message's style.
        QTest::newRow("necunoscuta") << QStringList {u"necunoscuta"_s} << false << QString() << false << false;
        QTest::newRow("de_verificat") << QStringList {u"de_verificat"_s} << false << u"Plata a fost primită; o verificăm manual."_s
                                      << false << false;
        // The one row that expects the page to read "plati" again, since a confirmed payment
        // changes the list.
        QTest::newRow("platita") << QStringList {u"platita"_s} << false << u"Plata a fost primită. Mulțumim!"_s << false << true;
        // Any state that the page does not treat separately should end the wait with an error;
        // "anulata" is the example used here.
        QTest::newRow("altă stare") << QStringList {u"anulata"_s} << false << u"Plata nu a fost finalizată."_s << true << false;
        // A refused check says nothing about the payment itself, so it stays pending and the
        // button remains for another try.
        QTest::newRow("refuz la verificare") << QStringList {QString()} << true << u"Verificarea nu a mers."_s << true << false;
    }
    void plata()
    {
        QFETCH(QStringList, stari);
        QFETCH(bool, buton);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QFETCH(bool, reincarcare);
        QVERIFY(cuRaspuns(plin()));
        // Scripted after cuRaspuns(), which empties the backend first.
        QVERIFY(m_b.raspunde(u"plata_online"_s, 200, ok({{"url", "https://127.0.0.1/plata/12?sesiune=abc"}})));
        // Each reply is good for one request ("ori" 1), so the checks receive the states in the
        // order of the list.
        for (const QString& s : stari)
            QVERIFY(s.isEmpty() ? m_b.raspunde(u"plata_verifica"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Verificarea nu a mers."}},
                                               {{"ori", 1}})
                                : m_b.raspunde(u"plata_verifica"_s, 200, ok({{"stare", s}}), {{"ori", 1}}));

        // "Plătește online" on the EUR invoice: its id sent, its address opened, the button shown.
        QVERIFY(!butonVizibil());
        cadre(u"factura"_s).at(1)->findChild<QPushButton*>(u"plateste"_s)->click();
        QTRY_VERIFY(butonVizibil());
        QCOMPARE(m_p->butonVerifica()->text(), u"Am plătit – verifică"_s);
        QCOMPARE(m_b.corpuri(u"plata_online"_s), (QJsonArray {QJsonObject {{"factura_id", 12}}}));
        QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(u"https://127.0.0.1/plata/12?sesiune=abc"_s)}));

        // Taken after the first load, so a reload made by a check shows up as exactly one more.
        const int citiri = cereri(u"plati"_s);
        for (int i = 0; i < stari.size(); ++i) {
            // Closed before each check, so the message compared at the end belongs to the last
            // one.
            inchideMesajele(m_p);
            verifica();
            // The payment must still be pending between two checks: with nothing pending,
            // _verifica() sends no request and verifica() would fail on its count.
            if (i + 1 < stari.size())
                QVERIFY(butonVizibil());
        }
        QCOMPARE(butonVizibil(), buton);
        // The button and the pending payment must agree; a button without a payment would check
        // nothing.
        QCOMPARE(m_p->plataInAsteptare().has_value(), buton);
        QCOMPARE(mesajAfisat(m_p), mesaj);
        if (!mesaj.isEmpty())
            QCOMPARE(mesajEroare(m_p), eroare);
        // Compared without waiting, so the reload after "platita" must have reached the backend by
        // the time _verifica() ends.
        QCOMPARE(cereri(u"plati"_s), citiri + (reincarcare ? 1 : 0));
        QCOMPARE(cereri(u"plata_verifica"_s), int(stari.size()));
        for (const QJsonValue& c : m_b.corpuri(u"plata_verifica"_s))
            QCOMPARE(c.toObject(), (QJsonObject {{"factura_id", 12}}));
    }

    void plataRefuzataSiPaginaNoua()
    {
        QVERIFY(cuRaspuns(plin()));
        QVERIFY(m_b.raspunde(u"plata_online"_s, 409, QJsonObject {{"ok", false}, {"eroare", "Factura e deja în plată."}},
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde(u"plata_online"_s, 200, ok({{"url", ""}})));
        // The same button is pressed again after the refusal, so the test relies on a refused
        // payment leaving the cards in place.
        QPushButton* plateste = cadre(u"factura"_s).at(0)->findChild<QPushButton*>(u"plateste"_s);
        plateste->click();
        QTRY_COMPARE(mesajAfisat(m_p), u"Factura e deja în plată."_s);
        QVERIFY(mesajEroare(m_p));
        QVERIFY(!m_p->plataInAsteptare());
        // An empty address opens nothing, and the payment still waits for its check.
        inchideMesajele(m_p);
        plateste->click();
        QTRY_VERIFY(butonVizibil());
        // What is kept is the invoice's id as the JSON value from the reply, 11 for the first
        // card.
        QCOMPARE(m_p->plataInAsteptare(), std::optional<QJsonValue>(QJsonValue(11)));
        QVERIFY(m_d.adrese.isEmpty());
        // A reload keeps it.
        QCOMPARE(asteaptaSarcina(m_p->_citeste()).eroare, QString());
        QVERIFY(butonVizibil());

        // Leaving the page and coming back: a new page, which loads again and waits for nothing.
        const int citiri = cereri(u"plati"_s);
        // pagina() and not cuRaspuns(), which would empty the backend: the "plati" reply scripted
        // at the start serves this load too, and the request counts carry on.
        QVERIFY(pagina());
        QCOMPARE(cereri(u"plati"_s), citiri + 1);
        QVERIFY(!m_p->plataInAsteptare());
        QVERIFY(!butonVizibil());
        QCOMPARE(asteaptaSarcina(m_p->_verifica()).eroare, QString()); // nothing pending: no request
        QCOMPARE(cereri(u"plata_verifica"_s), 0);
    }

    void adresaRefuzata()
    {
        // Only the scheme matters here: http in place of the https that factura() gives by
        // default. The query is there to see whether it leaks into the report.
        QVERIFY(cuRaspuns(ok({{"facturi", QJsonArray {factura(1, "A", 5, {{"url", "http://127.0.0.1/f/1.pdf?token=secret"}})}}})));
        cadre(u"factura"_s).at(0)->findChild<QPushButton*>(u"pdf"_s)->click();
        // Waiting for the report first gives the next line its meaning: the click has been dealt
        // with by then, so an empty list shows that the address was refused and not merely late.
        QTRY_COMPARE(Raport::coada().size(), 1);
        QVERIFY(m_d.adrese.isEmpty());
        const QString raport = Raport::coada().at(0).value(u"mesaj"_s).toString();
        QVERIFY2(raport.startsWith(u"PC: deschiderea unui document: "_s), qPrintable(raport));
        QVERIFY2(raport.contains(u"http://127.0.0.1/f/1.pdf"_s) && !raport.contains(u"secret"_s), qPrintable(raport));
        QCOMPARE(mesajAfisat(m_p), QString()); // never shown
    }

    void incarcariSuprapuse()
    {
        QVERIFY(cuRaspuns(ok()));
        // The older load answers last; the newer one's reply stays.
        QVERIFY(m_b.goleste());
        // Good for one request only, so the first load gets this late reply and the second one
        // falls through to the prompt reply below.
        QVERIFY(m_b.raspunde(u"plati"_s, 200, ok({{"beneficiar", "vechi"}}), {{"ori", 1}, {"intarziere", 1}}));
        QVERIFY(m_b.raspunde(u"plati"_s, 200, ok({{"beneficiar", "nou"}})));
        auto vechi = m_p->_citeste();
        // The second load may start only once the backend has the first request; otherwise the two
        // could arrive the other way round and swap their replies.
        QTRY_COMPARE(cereri(u"plati"_s), 1);
        QCOMPARE(asteaptaSarcina(m_p->_citeste()).eroare, QString());
        QCOMPARE(m_p->raspuns()->beneficiar, u"nou"_s);
        // Now the late reply is let in; the next line checks that it did not overwrite the newer
        // one.
        QCOMPARE(asteaptaSarcina(std::move(vechi)).eroare, QString());
        QCOMPARE(m_p->raspuns()->beneficiar, u"nou"_s);
        // The load that was overtaken must not leave the page marked as loading either.
        QVERIFY(!m_p->seIncarca());
    }

    void eroareIncarcare()
    {
        QVERIFY(cuRaspuns(plin()));
        QVERIFY(m_b.goleste());
        // Refused once, then answered normally, so the refresh at the end of the test succeeds.
        QVERIFY(m_b.raspunde(u"plati"_s, 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acces la plăți."}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde(u"plati"_s, 200, plin()));
        // The task itself ends without an error: the page handles the refusal and shows it in its
        // body.
        QCOMPARE(asteaptaSarcina(m_p->_citeste()).eroare, QString());
        // The error card in place of the list; the header and its refresh stay; the reply stays.
        auto* card = m_p->corp()->findChild<ui::MesajEroare*>();
        QVERIFY(card);
        QCOMPARE(card->brut(), u"Nu ai acces la plăți."_s);
        QVERIFY(m_p->butonReincarca()->isEnabled());
        QVERIFY(m_p->raspuns().has_value());
        // The refresh button brings the list back.
        m_p->butonReincarca()->click();
        PlatiPC* p = m_p;
        // Both conditions are needed, since a reload that has cleared the error may still be
        // waiting for its reply.
        QTRY_VERIFY(!p->eroare() && !p->seIncarca());
        QVERIFY(qobject_cast<QScrollArea*>(m_p->corp()));
    }

    void poze()
    {
        // The page in the default window (1360 × 860, the wide menu) and in one of 1024 × 768 (the
        // narrow menu).
        for (const QSize marime : {QSize(1148, 800), QSize(960, 708)}) {
            // The page gets what the frame leaves it: 1360 × 860 less 212 × 60 gives 1148 × 800,
            // and 1024 × 768 less 64 × 60 gives 960 × 708. Each turn makes a new window and page.
            QVERIFY(cuRaspuns(plin(), marime));
            // Nothing of the invoice cards is cut at the right: every button lies inside its card
            // once the layouts have placed them.
            const QList<QFrame*> carduri = cadre(u"factura"_s);
            // all_of() is true for an empty list, so the number of cards is checked first; the
            // isEmpty() test below does the same for the buttons of a card.
            QCOMPARE(carduri.size(), 3);
            QTRY_VERIFY(std::all_of(carduri.begin(), carduri.end(), [](QFrame* c) {
                const QList<QPushButton*> b = c->findChildren<QPushButton*>();
                // mapTo() gives the button's corner in the card's coordinates, so nested layouts
                // do not matter. In a card 780 wide, a button 100 wide placed at 700 would end at
                // 800 and fail.
                return c->isVisible() && !b.isEmpty() && std::all_of(b.begin(), b.end(), [c](QPushButton* x) {
                    return x->isVisible() && QRect(QPoint(), c->size()).contains(QRect(x->mapTo(c, QPoint()), x->size()));
                });
            }));
            const QImage img = m_f->grab().toImage();
            QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/captura_plati_pc_%1x%2.png").arg(marime.width()).arg(marime.height())));
            // The bottom of the list (the plan), with a payment waiting for its check.
            if (marime.width() == 960) {
                QVERIFY(m_b.raspunde(u"plata_online"_s, 200, ok({{"url", "https://127.0.0.1/plata/11"}})));
                carduri.at(0)->findChild<QPushButton*>(u"plateste"_s)->click();
                QTRY_VERIFY(butonVizibil());
                auto* d = qobject_cast<QScrollArea*>(m_p->corp());
                QVERIFY(d);
                // The plan is the last section, so the end of the scroll range brings it into
                // view.
                d->verticalScrollBar()->setValue(d->verticalScrollBar()->maximum());
                QFrame* plan = cadre(u"plan"_s).value(0);
                // visibleRegion() leaves out what the scroll area clips, so its height equals the
                // plan's own only when the whole plan is in view. The picture is taken after that.
                QTRY_VERIFY(plan && plan->visibleRegion().boundingRect().height() == plan->height());
                QVERIFY(m_f->grab().toImage().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_plati_pc_jos.png")));
            }
        }
    }
};

QTEST_MAIN(TestPlatiPC)
#include "test_plati_pc.moc"
