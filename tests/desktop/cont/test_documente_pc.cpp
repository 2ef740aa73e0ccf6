// The "Documente" page against the scripted backend, with a monotonic clock the test moves, on
// a real X display: what an empty reply shows in each section; the age of the links (opened
// until 90 whole minutes, reloaded from 91, the message only after a reload that succeeded, and
// the list still old after a failed one); the invoice rows (the rest and due-date dashes, the
// PDF chips in order, an EUR invoice), the contracts' and other documents' titles; the section
// kept across a reload. Pictures of the invoices table and of the contracts are saved in the
// build folder.
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "mesaje_pagina.h"
#include "sarcina_test.h"

#include "desktop/cont/documente_pc.h"
#include "desktop/tema_pc.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"

#include <QFrame>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The argument is a copy, so the caller's object stays as it was. Called with nothing it gives
// {"ok": true}, a successful reply with no lists in it.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(u"ok"_s, true);
    return o;
}

// In milliseconds, the unit of the test's clock.
constexpr qint64 kMinut = 60 * 1000;

// One reply with five invoices, three contracts and two other documents, each picked for a display
// case that randuri() checks. The segment labels and poze() depend on these counts, so adding an
// entry means changing them too.
QJsonObject plin()
{
    // Builds an invoice from common defaults, with an address derived from its number: "F-0388"
    // ends in "F-0388.pdf".
    const auto factura = [](const QString& nr, const QString& stare, double total, double rest, QJsonObject extra = {}) {
        QJsonObject f {{"nr", nr},     {"data", "2026-03-05"}, {"scadenta", "2026-03-20"}, {"total", total},
                       {"rest", rest}, {"stare", stare},       {"url", QString(u"https://127.0.0.1/d/"_s + nr + u".pdf"_s)}};
        // insert() replaces a key that is already there, so `extra` can override a default as well
        // as add to it: F-0412 blanks its due date this way and F-0420 its address.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            f.insert(it.key(), it.value());
        return f;
    };
    // One receipt number is given as a JSON number, 13, and the others as strings; both forms must
    // end up in a chip's label.
    return ok({
        {"de_plata", 1649.5},
        {"facturi",
         QJsonArray {factura("F-0388", "restanta", 500, 500),
                     factura("F-0301", "platita", 149, 20,
                             {{"chitante", QJsonArray {QJsonObject {{"nr", "12"}, {"url", "https://127.0.0.1/d/c12.pdf"}},
                                                       QJsonObject {{"nr", 13}, {"url", "https://127.0.0.1/d/c13.pdf"}}}}}),
                     factura("F-0290", "stornata", 320, 0,
                             {{"storno_url", "https://127.0.0.1/d/s290.pdf"},
                              {"chitante", QJsonArray {QJsonObject {{"nr", "12"}, {"url", "https://127.0.0.1/d/c12.pdf"}},
                                                       QJsonObject {{"nr", "13"}, {"url", "https://127.0.0.1/d/c13.pdf"}}}}}),
                     factura("F-0412", "neachitata", 250, 250, {{"moneda", "EUR"}, {"scadenta", ""}}),
                     factura("F-0420", "neachitata", 500, 0, {{"url", ""}})}},
        {"contracte", QJsonArray {QJsonObject {{"titlu", "Contract de monitorizare"}, {"nr", "CM-117"}, {"data", "2025-11-10"},
                                               {"detalii", "Monitorizare 24/7 a 9 camere"}, {"url", "https://127.0.0.1/d/cm.pdf"}},
                                  QJsonObject {{"titlu", "Act adițional"}, {"nr", "AA-2"}, {"data", "2026-02-01"},
                                               {"detalii", QString(u"Extinderea monitorizării la depozit, cu intervenție "_s
                                                                   + u"la alarmă în 15 minute, "_s.repeated(12) + u"până la sfârșit."_s)},
                                               {"url", "https://127.0.0.1/d/aa.pdf"}},
                                  QJsonObject {{"titlu", "Contract de vânzare"}, {"nr", ""}, {"data", "2026-01-02"},
                                               {"url", "https://127.0.0.1/d/cv.pdf"}}}},
        {"documente", QJsonArray {QJsonObject {{"titlu", "Proces-verbal"}, {"nr", "PV-0815"}, {"data", "2026-01-03"},
                                               {"detalii", "nu se arată"}, {"url", "https://127.0.0.1/d/pv.pdf"}},
                                  QJsonObject {{"titlu", "Certificat de garanție"}, {"data", "2026-01-03T10:00:00+02:00"},
                                               {"url", "https://127.0.0.1/d/cg.pdf"}}}},
    });
}

} // namespace

// One backend and one captured address opener serve the whole run, while each test builds a new
// window with pagina(). Time is a plain number that the page reads through a callback, so a list
// grows old by addition and not by waiting. Tests act through the page's controls or _deschide(),
// then compare the captured addresses, the number of "documente" requests and the rows on screen.
class TestDocumentePC : public QObject {
    Q_OBJECT

    BackendTest m_b;
    // Takes the place of the real opener, so a click on a document adds its address to `adrese`
    // and launches nothing.
    DeschidereCaptata m_d;
    // The page's clock in milliseconds; it moves only when a test changes it.
    qint64 m_acum = 0;
    // Owns the page through the layout. The guarded pointer below turns null when the window is
    // destroyed.
    std::unique_ptr<QWidget> m_f;
    QPointer<DocumentePC> m_p;

    // Loads a page from one scripted reply. It returns false if the backend, the window or the
    // load fails; on success one "documente" request has been counted.
    bool pagina(const QJsonObject& raspuns, QSize marime = QSize(1100, 800))
    {
        // Scripted before the page exists, since the page starts loading without being asked.
        if (!m_b.goleste() || !m_b.raspunde(u"documente"_s, 200, raspuns))
            return false;
        // Also destroys the window of an earlier call, which poze() relies on when it loads a
        // second size within one test.
        m_f = std::make_unique<QWidget>();
        m_f->resize(marime);
        P::tema().aplica(m_f.get());
        auto* l = new QVBoxLayout(m_f.get());
        l->setContentsMargins(0, 0, 0, 0);
        // Captures `this` and not the value, so later changes to m_acum reach a page that is
        // already built.
        m_p = new DocumentePC([this] { return m_acum; });
        l->addWidget(m_p);
        m_f->show();
        if (!QTest::qWaitForWindowExposed(m_f.get()))
            return false;
        DocumentePC* p = m_p;
        // Returns only once loading has ended, so tests can read the rows at once.
        return QTest::qWaitFor([p] { return !p->seIncarca(); }, 20000);
    }
    QStringList segmente() const
    {
        QStringList r;
        for (int i = 0; i < m_p->segment()->numar(); ++i)
            r << m_p->segment()->eticheta(i);
        return r;
    }
    // The empty string stands for a missing label, so a section with rows in it would fail the
    // comparison and not crash it.
    QString textGol() const
    {
        auto* l = m_p->corp()->findChild<QLabel*>(u"textGol"_s);
        return l ? l->text() : QString();
    }
    // Requests since the last goleste(). A test that clears the backend after loading counts from
    // 0, one that does not counts from 1.
    int citiri() { return int(m_b.corpuri(u"documente"_s).size()); }
    // The texts of an invoice row's cells, and its chips' labels.
    QStringList rand(const QString& nr) const
    {
        // Labels come first and chips after them in brackets, so one list checks both the cells
        // and the order of the chips. An unknown number gives an empty list, which fails the
        // comparison.
        for (QWidget* r : m_p->corp()->findChildren<QWidget*>(u"randFactura"_s)) {
            if (r->property("nr").toString() != nr)
                continue;
            QStringList t;
            for (QLabel* l : r->findChildren<QLabel*>())
                t << l->text();
            for (QPushButton* b : r->findChildren<QPushButton*>(u"pdf"_s))
                t << u"[%1]"_s.arg(b->text());
            return t;
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The tests wait for exposed windows and read pixels back, so the run stops here on any
        // other platform.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(pornesteBackendulEcranelor(m_b));
        // Set once for the run; the captured opener is a member, so it outlives every page.
        ui::seteazaDeschidereAdrese(&m_d);
    }
    void init()
    {
        m_d.adrese.clear();
        // Starts well above zero, at 60,000,000 ms, and is set again before each row because tests
        // only move it forward.
        m_acum = 1000 * kMinut;
    }
    void cleanup()
    {
        // Must come before the window goes, as it needs the page to find the messages.
        inchideMesajele(m_p);
        m_f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A reply with no lists at all must read as three empty sections, not as an error. The
    // invoices have their own empty text, the other two share one.
    void raspunsGol()
    {
        QVERIFY(pagina(ok()));
        QCOMPARE(m_p->antet()->subtitlu()->text(), u"Facturi, contracte și alte documente emise pentru tine"_s);
        QCOMPARE(segmente(), (QStringList {u"Facturi (0)"_s, u"Contracte (0)"_s, u"Alte (0)"_s}));
        QCOMPARE(m_p->segment()->selectat(), 0);
        QCOMPARE(textGol(), u"Nu avem încă facturi emise pentru contul tău."_s);
        m_p->alegeSectiunea(u"contracte"_s);
        QCOMPARE(textGol(), u"Nimic aici încă."_s);
        m_p->alegeSectiunea(u"alte"_s);
        QCOMPARE(textGol(), u"Nimic aici încă."_s);
        QCOMPARE(m_p->segment()->selectat(), 2);
    }

    void prospetime_data()
    {
        // Minutes and seconds since the load; the reload's answer ("" none, "ok", "eroare").
        QTest::addColumn<int>("secunde");
        QTest::addColumn<QString>("reincarcare");
        QTest::addColumn<bool>("deschis");
        QTest::addColumn<QString>("mesaj");
        // 5,459 seconds are 90 whole minutes, the remaining 59 being dropped, so the list still
        // counts as fresh. One second more makes 91 and forces a reload.
        QTest::newRow("90 min 59 s: deschis") << 90 * 60 + 59 << "" << true << "";
        QTest::newRow("91 min: reîncărcat, apoi mesajul") << 91 * 60 << "ok" << false
                                                         << "Lista a fost actualizată. Deschide din nou documentul.";
        QTest::newRow("reîncărcare eșuată: fără mesaj") << 91 * 60 << "eroare" << false << "";
    }
    // Ages the list, opens a document, and then tries again to see whether the reload renewed the
    // list's age.
    void prospetime()
    {
        QFETCH(int, secunde);
        QFETCH(QString, reincarcare);
        QFETCH(bool, deschis);
        QFETCH(QString, mesaj);
        QVERIFY(pagina(plin()));
        // Drops the first load from the count, so citiri() below shows only what the click caused.
        QVERIFY(m_b.goleste());
        if (reincarcare == u"eroare")
            QVERIFY(m_b.raspunde(u"documente"_s, 403, QJsonObject {{"ok", false}, {"eroare", "Acces refuzat."}}));
        else
            QVERIFY(m_b.raspunde(u"documente"_s, 200, plin()));
        m_acum += qint64(secunde) * 1000;
        const QString adresa = u"https://127.0.0.1/d/F-0388.pdf"_s;
        // Awaited to its end, so the checks that follow see the final state. A failed reload must
        // leave `eroare` empty too: it shows on the page and not as a failure of the task.
        QCOMPARE(asteaptaSarcina(m_p->_deschide(adresa)).eroare, QString());
        // An old list never opens the document in the same click, even when the reload succeeds.
        QCOMPARE(m_d.adrese, deschis ? QList<QUrl> {QUrl(adresa)} : QList<QUrl> {});
        QCOMPARE(citiri(), reincarcare.isEmpty() ? 0 : 1);
        QCOMPARE(mesajAfisat(m_p), mesaj);
        if (reincarcare == u"eroare") {
            // The error card; the load time did not move, so the next click reloads again.
            QVERIFY(m_p->corp()->findChild<ui::MesajEroare*>());
            // The clock has not moved since the first attempt, so a second request can only mean
            // that the failed reload did not renew the list.
            QCOMPARE(asteaptaSarcina(m_p->_deschide(adresa)).eroare, QString());
            QCOMPARE(citiri(), 2);
            QVERIFY(m_d.adrese.isEmpty());
        } else if (reincarcare == u"ok") {
            // Fresh again: the next click opens.
            QCOMPARE(asteaptaSarcina(m_p->_deschide(adresa)).eroare, QString());
            QCOMPARE(m_d.adrese, (QList<QUrl> {QUrl(adresa)}));
        }
        // An empty address does nothing, old list or not.
        m_acum += 200 * kMinut;
        // The count so far is 0, 1 or 2 depending on the row, so the check compares it with
        // itself. The list is over 90 minutes old by now, so an empty address must be turned away
        // before its age matters.
        const int inainte = citiri();
        QCOMPARE(asteaptaSarcina(m_p->_deschide(QString())).eroare, QString());
        QCOMPARE(citiri(), inainte);
    }

    // Checks the formatting of each row against plin(), then that chips and rows open their own
    // addresses.
    void randuri()
    {
        QVERIFY(pagina(plin()));
        QCOMPARE(m_p->antet()->subtitlu()->text(), u"De plată: 1.649,50 RON"_s);
        QCOMPARE(segmente(), (QStringList {u"Facturi (5)"_s, u"Contracte (3)"_s, u"Alte (2)"_s}));
        // Shows the plain conversions: "2026-03-05" becomes 05.03.2026 and 500 becomes "500,00
        // RON".
        QCOMPARE(rand(u"F-0388"_s), (QStringList {u"F-0388"_s, u"05.03.2026"_s, u"20.03.2026"_s, u"500,00 RON"_s,
                                                   u"500,00 RON"_s, u"Restantă"_s, u"[Factura]"_s}));
        // Paid with a rest: "—"; its receipts after the invoice.
        QCOMPARE(rand(u"F-0301"_s), (QStringList {u"F-0301"_s, u"05.03.2026"_s, u"20.03.2026"_s, u"149,00 RON"_s, u"—"_s,
                                                   u"Plătită"_s, u"[Factura]"_s, u"[Chitanța 12]"_s, u"[Chitanța 13]"_s}));
        // A reversed invoice has its "Stornare" chip between the invoice and the receipts. The
        // click further down relies on that place.
        QCOMPARE(rand(u"F-0290"_s), (QStringList {u"F-0290"_s, u"05.03.2026"_s, u"20.03.2026"_s, u"320,00 RON"_s, u"—"_s,
                                                   u"Stornată"_s, u"[Factura]"_s, u"[Stornare]"_s, u"[Chitanța 12]"_s,
                                                   u"[Chitanța 13]"_s}));
        // In EUR, no due date.
        QCOMPARE(rand(u"F-0412"_s), (QStringList {u"F-0412"_s, u"05.03.2026"_s, u"—"_s, u"250,00 EUR"_s, u"250,00 EUR"_s,
                                                   u"De plată"_s, u"[Factura]"_s}));
        // Unpaid with nothing left: "—"; its "Factura" chip even without an address.
        QCOMPARE(rand(u"F-0420"_s), (QStringList {u"F-0420"_s, u"05.03.2026"_s, u"20.03.2026"_s, u"500,00 RON"_s, u"—"_s,
                                                   u"De plată"_s, u"[Factura]"_s}));
        // Covers the chip without an address as well.
        for (QPushButton* b : m_p->corp()->findChildren<QPushButton*>(u"pdf"_s))
            QCOMPARE(b->toolTip(), u"Deschide PDF-ul"_s);
        // A chip opens its own address.
        for (QWidget* r : m_p->corp()->findChildren<QWidget*>(u"randFactura"_s))
            if (r->property("nr").toString() == u"F-0290")
                r->findChildren<QPushButton*>(u"pdf"_s).at(1)->click();
        // Chip 1 of F-0290 is "Stornare", so the reversal's address is expected and not the
        // invoice's. Retried, as the opening may follow the click with a delay.
        QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(u"https://127.0.0.1/d/s290.pdf"_s)}));

        // Reads the full strings from properties and not from what is drawn, so text cut off on
        // screen is still compared.
        const auto titluri = [this] {
            QStringList t;
            for (QWidget* r : m_p->corp()->findChildren<QFrame*>(u"document"_s))
                t << r->property("titlu").toString() + u" | "_s
                   + r->findChild<QWidget*>(u"detaliiDocument"_s)->property("text").toString();
            return t;
        };
        m_p->alegeSectiunea(u"contracte"_s);
        QStringList contracte = titluri();
        QCOMPARE(contracte.size(), 3);
        // The long detail is checked by its beginning only and then taken out, so the other two
        // can be compared exactly.
        QVERIFY(contracte[1].startsWith(u"Act adițional nr. AA-2 | 01.02.2026 · Extinderea monitorizării"_s));
        contracte.removeAt(1);
        QCOMPARE(contracte, (QStringList {u"Contract de monitorizare nr. CM-117 | 10.11.2025 · Monitorizare 24/7 a 9 camere"_s,
                                          u"Contract de vânzare nr.  | 02.01.2026"_s}));
        // A long detail takes two lines at most.
        QWidget* lung = m_p->corp()->findChildren<QWidget*>(u"detaliiDocument"_s).at(1);
        // The height means nothing until the layout has placed the row.
        QTRY_VERIFY(lung->isVisible() && lung->height() > 0);
        QCOMPARE(lung->height(), 2 * lung->fontMetrics().lineSpacing());
        m_p->alegeSectiunea(u"alte"_s);
        // Other documents show only the date: the "nu se arată" detail must not appear, a
        // timestamp is cut to its day, and a missing number leaves the title alone.
        QCOMPARE(titluri(), (QStringList {u"Proces-verbal nr. PV-0815 | 03.01.2026"_s, u"Certificat de garanție | 03.01.2026"_s}));
        // A row opens its document.
        m_d.adrese.clear();
        auto* rand = m_p->corp()->findChild<QFrame*>(u"document"_s);
        QTest::mouseClick(rand, Qt::LeftButton);
        QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(u"https://127.0.0.1/d/pv.pdf"_s)}));
    }

    // The reload must fill the section the user was in, not fall back to the invoices.
    void sectiunePastrata()
    {
        QVERIFY(pagina(plin()));
        // Through the header's control, as the user chooses it.
        auto* s = m_p->segment();
        QTest::mouseClick(s, Qt::LeftButton, {}, s->zona(1).center());
        QCOMPARE(m_p->sectiune(), u"contracte"_s);
        m_p->butonReincarca()->click();
        DocumentePC* p = m_p;
        // Waits for the second request before waiting for the load to end. Right after the click
        // seIncarca() could still be false, and the test would then check the old list.
        QTRY_COMPARE(citiri(), 2);
        QTRY_VERIFY(!p->seIncarca());
        QCOMPARE(m_p->sectiune(), u"contracte"_s);
        QCOMPARE(m_p->segment()->selectat(), 1);
        // The segment alone could be right over an empty body, so the contracts must be there too.
        QVERIFY(!m_p->corp()->findChildren<QFrame*>(u"document"_s).isEmpty());
    }

    void poze()
    {
        // The page in the default window (1360 × 860, the wide menu) and in one of 1024 × 768 (the
        // narrow menu).
        for (const QSize marime : {QSize(1148, 800), QSize(960, 708)}) {
            QVERIFY(pagina(plin(), marime));
            const QString nume = u"%1x%2"_s.arg(marime.width()).arg(marime.height());
            // Every chip of the table lies inside its row once the layouts have placed them.
            const QList<QWidget*> randuri = m_p->corp()->findChildren<QWidget*>(u"randFactura"_s);
            // Also guards the check below, which would pass on an empty list.
            QCOMPARE(randuri.size(), 5);
            QVERIFY(m_p->antet()->isVisible() && m_p->butonReincarca()->isVisible() && m_p->segment()->isVisible());
            // Each chip's rectangle is moved into its row's coordinates and must fit there whole.
            // Retried, because the first passes can see sizes from before the layout.
            QTRY_VERIFY(std::all_of(randuri.begin(), randuri.end(), [](QWidget* r) {
                const QList<QPushButton*> b = r->findChildren<QPushButton*>();
                return r->isVisible() && std::all_of(b.begin(), b.end(), [r](QPushButton* x) {
                    return x->isVisible() && QRect(QPoint(), r->size()).contains(QRect(x->mapTo(r, QPoint()), x->size()));
                });
            }));
            QVERIFY(m_f->grab().toImage().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_documente_pc_%1.png").arg(nume)));
            m_p->alegeSectiunea(u"contracte"_s);
            QFrame* primul = m_p->corp()->findChild<QFrame*>(u"document"_s);
            // The width shows that the row has been laid out, so the picture does not catch it at
            // its initial size.
            QTRY_VERIFY(primul && primul->isVisible() && primul->width() > 300);
            // The chosen segment filled in the brand red once its move has ended.
            auto* s = m_p->segment();
            // Grabs the control anew on each retry, since the fill is still moving after the
            // change of section.
            QTRY_VERIFY([s] {
                const QImage img = s->grab().toImage();
                // A point 4 pixels inside the segment's left edge at half its height. It is scaled
                // by the pixel ratio below because the image is in device pixels.
                const QPoint p = s->zona(1).topLeft() + QPoint(4, s->zona(1).height() / 2);
                const QColor c = img.pixelColor(int(p.x() * img.devicePixelRatio()), int(p.y() * img.devicePixelRatio()));
                // Loose limits, strong red with little green, so that small differences in drawing
                // do not matter.
                return c.red() > 0xB0 && c.green() < 0x50;
            }());
            QVERIFY(m_f->grab().toImage().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_documente_pc_contracte_%1.png").arg(nume)));
        }
    }
};

QTEST_MAIN(TestDocumentePC)
#include "test_documente_pc.moc"
