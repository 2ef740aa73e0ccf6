// The account services' screens against the scripted backend (its request log), offscreen on
// a navigator, with reduced motion. The modules catalogue (the scroll to the marked card
// happens at once):
// - opened on a module: its card has the brand border and its top at the list's top (or the
//   list at its end), again after a reload; an unknown code marks and scrolls nothing;
// - the holder flag: no `titular` leaves it false (the notice, no buttons) and a later reply
//   without the key leaves it true; buttons only for "disponibil"; an unknown state reads
//   "Disponibil" without a button; "indisponibil" has no price line;
// - the error card alone in place of everything after a failed load;
// - a request: "Renunță" or Escape sends nothing; while one runs every request button is
//   disabled; the reply's list is shown without a second "module", with the reply's `mesaj` or
//   "Am primit cererea."; a refusal is an error message and the list and buttons come back;
// The signed-in devices, with a test clock:
// - this program alone: no "Scoate" and no "Deconectează toate celelalte"; the subtitles; an
//   empty label titled "Dispozitiv necunoscut" and quoted empty in its confirmation;
// - a sign-out of one (`id`) or of all the others (`toate`), every button disabled while it
//   runs, the list read again before the message; a refusal as an error message without a
//   reload; a failed reload after a success: the error view, the success message still shown;
// - a reply of the wrong shape: "Nu s-a putut încărca lista." and "Reîncearcă", which reads again.
// The service requests and their form (a picker of the test answering exact byte counts):
// - the cards' texts, the steps shown (done ones and the next), the invoice line, the lines
//   left out; pictures of the list at the default size and at 1024 × 768;
// - opened with "feedback" after a failed load: the error card and the form by itself, once;
// - the description's 10 characters; a refusal in the form's card keeping the text; the keys
//   after a change of type; success closing the sheet with the reply's `mesaj` or "Cererea a
//   fost trimisă." and the list read again;
// - photos of exactly 2 MiB taken, one byte more refused, a failure named, five hiding the
//   buttons and a removal bringing them back, the camera button only with a webcam.
// The profile form, its schema from "config" written in the reply's order:
// - the fields in the schema's order, " (opțional)" after the optional ones, the picker on the
//   profile's type; "profil_salveaza" with `tip` and `date` holding exactly the schema's keys,
//   in its order, trimmed, as texts; success takes the reply's profile, closes the form and
//   says "Datele au fost salvate";
// - the first of two blank required fields named ("Completează: CUI."), spaces counting as
//   blank, nothing sent; a change of type hides a field and leaves it out, and back shows the
//   text typed before;
// - "config" failing or not knowing the profile's type: no picker or no match, the profile's own
//   schema and `tip`; a refusal: its text, the button free again; a reply without `profil`:
//   the profile kept, the form closed with the message.
// Last, over the local demo as the README's run command shows it: the five modules in their
//   states, the marked one, a request answered, the devices, the company's profile form saved,
//   and an access code's session not the holder.
#include "alegere_poza_test.h"
#include "backend_folosit.h"
#include "ceas_test.h"
#include "demo_sesiune.h"
#include "fereastra_telefon.h"
#include "sarcina_test.h"

#include "ecrane/cont/module_screen.h"
#include "ecrane/cont/profil_screen.h"
#include "ecrane/cont/telefoane_screen.h"
#include "ecrane/cont/form_tichet.h"
#include "ecrane/cont/tichete_screen.h"
#include "ui/alege_poza.h"
#include "nucleu/api.h"
#include "nucleu/autentificare.h"
#include "nucleu/cont/module.h"
#include "nucleu/json_ordine.h"
#include "nucleu/state.h"
#include "nucleu/neprinse.h"
#include "ui/camp.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kLung = u"Funcția lucrează pe camerele alese și trimite rezultatele în aplicație. "
                      "Se poate opri oricând, iar plata se oprește de la luna următoare."_s;

QJsonObject modul(const QJsonValue& cod, const QString& stare, QJsonObject extra = {})
{
    QJsonObject o {{"cod", cod}, {"nume", QString(u"Modul "_s + cod.toVariant().toString())}, {"stare", stare},
                   {"scurt", "Pe scurt."}, {"descriere", kLung}, {"pret_text", "25 lei / cameră / lună"},
                   {"unitati_text", "4 camere"}, {"total", 100}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject ok(QJsonObject o)
{
    o.insert("ok", true);
    return o;
}

// JSON written with ' for ".
QByteArray j(const char* text) { return QByteArray(text).replace('\'', '"'); }

// "config" in the order written: a company's fields with the tax code first, a person's.
const char* kConfig = "{'ok':true,'tipuri':["
                      "{'id':'pj','nume':'Persoană juridică','campuri':{'cui':{'eticheta':'CUI','obligatoriu':true},"
                      "'denumire':{'eticheta':'Denumire','obligatoriu':true},'adresa':{'eticheta':'Sediu'}}},"
                      "{'id':'pf','nume':'Persoană fizică','campuri':{'nume':{'eticheta':'Nume','obligatoriu':true},"
                      "'cnp':{'eticheta':'CNP'}}}]}";

// A signed-in profile of type `tip`, its own schema (zeta before alfa) and `date`.
void puneProfil(AppState& s, const QString& tip, const QJsonObject& date)
{
    const QByteArray text = j("{'profil':{'tip':'") + tip.toUtf8()
        + j("','nume':'Ana','campuri':{'zeta':{'eticheta':'Zeta','obligatoriu':true},'alfa':{'eticheta':'Alfa'}},'date':")
        + QJsonDocument(date).toJson(QJsonDocument::Compact) + "}}";
    s.actualizeazaProfil(json_ordine::cuOrdinea(text, QJsonDocument::fromJson(text).object()));
}

} // namespace

class TestEcraneCont : public QObject {
    Q_OBJECT
    BackendTest m_b;
    CeasTest m_ceas {QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC)};
    std::unique_ptr<FereastraTelefon> m_t;

    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }
    // The catalogue opened on `cod` through its opener, once its first load ended.
    ModuleScreen* deschis(const QString& cod)
    {
        neasteptat(ModuleScreen::deschide(m_t->pagina, cod));
        if (!asezat(2))
            return nullptr;
        auto* s = qobject_cast<ModuleScreen*>(m_t->nav->paginaSus());
        if (!s || !QTest::qWaitFor([s] { return (s->module() || s->eroare()) && !s->seDeruleaza(); }, 10000))
            return nullptr;
        return s;
    }
    static QStringList cuButon(ModuleScreen* s)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList r;
        for (QPushButton* b : s->findChildren<QPushButton*>(u"cere"_s))
            r << b->property("cod").toString();
        return r;
    }
    static QString textIn(QWidget* card, const char* nume)
    {
        auto* l = card ? card->findChild<QLabel*>(QString::fromLatin1(nume)) : nullptr;
        return l ? l->text() : u"-"_s;
    }

    // The devices list on top, once its first load ended.
    TelefoaneScreen* telefoane()
    {
        auto* s = new TelefoaneScreen(&m_ceas);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return s->lista() || s->eroare(); }, 10000))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    }
    static QJsonObject dispozitiv(int id, const QString& nume, const QString& ultima, bool acesta = false)
    {
        return {{"id", id}, {"dispozitiv", nume}, {"ultima", ultima}, {"acesta", acesta}};
    }
    static QStringList texte(QWidget* s, const char* nume)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList r;
        for (QLabel* l : s->findChildren<QLabel*>(QString::fromLatin1(nume)))
            r << l->text();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 700));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        QVERIFY(m_b.goleste());
    }

    void deschidere_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<bool>("marcat");
        QTest::newRow("cautare") << u"cautare"_s << true;
        QTest::newRow("ultimul, lista la capăt") << u"ultimul"_s << true;
        QTest::newRow("necunoscut") << u"nimic"_s << false;
    }
    void deschidere()
    {
        QFETCH(QString, cod);
        QFETCH(bool, marcat);
        QJsonArray lista;
        for (int i = 0; i < 4; ++i)
            lista << modul(u"m%1"_s.arg(i), i == 1 ? u"activ"_s : u"disponibil"_s);
        lista << modul("cautare", "disponibil") << modul("altul", "cerut") << modul("ultimul", "indisponibil");
        QVERIFY(m_b.raspunde("module", 200, ok({{"titular", true}, {"module", lista}})));
        ModuleScreen* s = deschis(cod);
        QVERIFY(s);
        QCOMPARE(s->cod(), cod);
        QScrollBar* bara = s->derulare()->verticalScrollBar();
        QVERIFY(bara->maximum() > 0);
        for (int runda = 0; runda < 2; ++runda) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QWidget* c : s->findChildren<QWidget*>(u"modul"_s)) {
                const bool acesta = c->property("cod").toString() == cod;
                QCOMPARE(c->property("marcat").toBool(), acesta);
                const QString margine = acesta ? u"2px solid #d71920"_s
                    : c->property("cod") == u"m1"_s ? u"1px solid rgba(34, 197, 94, 0.5)"_s
                                                    : u"1px solid "_s + ui::kBorder().name();
                QVERIFY2(c->styleSheet().contains(margine), qPrintable(c->styleSheet()));
            }
            if (marcat) {
                QWidget* card = s->ancora(cod);
                QVERIFY(card);
                const int sus = card->mapTo(s->derulare()->widget(), QPoint(0, 0)).y();
                QVERIFY(sus > 0);
                QCOMPARE(bara->value(), std::min(sus, bara->maximum()));
                if (cod == u"ultimul"_s)
                    QVERIFY(sus > bara->maximum());
            } else {
                QCOMPARE(bara->value(), 0);
            }
            // Every successful load brings it back.
            bara->setValue(0);
            QSignalSpy incarcat(s, &ModuleScreen::incarcat);
            neasteptat(s->incarca());
            QVERIFY(incarcat.wait(10000));
            QVERIFY(QTest::qWaitFor([s] { return !s->seDeruleaza(); }, 10000));
        }
        QCOMPARE(m_b.corpuri(u"module"_s).size(), 3);
    }

    void titular_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("nota");
        QTest::addColumn<QStringList>("butoane");
        const QJsonArray lista {modul("d", "disponibil", {{"doar_crm", true}}), modul("a", "activ", {{"pana", "2025-12"}}),
                                modul("i", "indisponibil", {{"motiv", "Nu e posibil pe camerele tale."}}),
                                modul("x", "suspendat"), modul("c", "cerut", {{"cu_tva", true}})};
        QTest::newRow("fără titular") << ok({{"module", lista}}) << true << QStringList {};
        QTest::newRow("titular fals") << ok({{"module", lista}, {"titular", false}}) << true << QStringList {};
        QTest::newRow("titular text") << ok({{"module", lista}, {"titular", "true"}}) << true << QStringList {};
        QTest::newRow("titular") << ok({{"module", lista}, {"titular", true}}) << false << QStringList {u"d"_s};
    }
    void titular()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, nota);
        QFETCH(QStringList, butoane);
        QVERIFY(m_b.raspunde("module", 200, raspuns, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("module", 200, ok({{"module", raspuns["module"]}})));
        ModuleScreen* s = deschis({});
        QVERIFY(s);
        for (int runda = 0; runda < 2; ++runda) {
            QVERIFY(s->findChild<QLabel*>(u"introducere"_s));
            auto* n = s->findChild<QLabel*>(u"notaTitular"_s);
            QCOMPARE(bool(n), nota);
            if (n)
                QCOMPARE(n->text(), u"Modulele le poate cere doar titularul contului."_s);
            QCOMPARE(cuButon(s), butoane);
            if (!butoane.isEmpty())
                QCOMPARE(s->findChild<QPushButton*>(u"cere"_s)->text(), u"Cere o ofertă"_s);
            QStringList cipuri;
            for (const char* c : {"d", "a", "i", "x", "c"})
                cipuri << textIn(s->ancora(QString::fromLatin1(c)), "cip");
            QCOMPARE(cipuri, (QStringList {"Disponibil", "Activ", "Indisponibil", "Disponibil", "Cerut, în așteptare"}));
            QCOMPARE(textIn(s->ancora(u"i"_s), "pret"), u"-"_s);
            QCOMPARE(textIn(s->ancora(u"i"_s), "motiv"), u"Nu e posibil pe camerele tale."_s);
            QCOMPARE(textIn(s->ancora(u"x"_s), "pret"), u"4 camere · 100,00 lei pe lună + TVA"_s);
            QCOMPARE(textIn(s->ancora(u"c"_s), "pret"), u"4 camere · 100,00 lei pe lună"_s);
            QCOMPARE(textIn(s->ancora(u"a"_s), "pana"), u"Activ până la 2025-12"_s);
            QCOMPARE(textIn(s->ancora(u"x"_s), "pana"), u"-"_s);
            QCOMPARE(textIn(s->ancora(u"d"_s), "nume"), u"Modul d"_s);
            QCOMPARE(textIn(s->ancora(u"d"_s), "pretText"), u"25 lei / cameră / lună"_s);
            // A reply without `titular` leaves the flag as it was.
            QSignalSpy incarcat(s, &ModuleScreen::incarcat);
            neasteptat(s->incarca());
            QVERIFY(incarcat.wait(10000));
        }
    }

    void eroare()
    {
        QVERIFY(m_b.raspunde("module", 200, ok({{"titular", true}, {"module", QJsonArray {modul("d", "disponibil")}}}),
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("module", 500, QJsonObject {{"ok", false}, {"eroare", "x"}}));
        ModuleScreen* s = deschis(u"d"_s);
        QVERIFY(s);
        QVERIFY(s->ancora(u"d"_s));
        QSignalSpy incarcat(s, &ModuleScreen::incarcat);
        neasteptat(s->incarca());
        QVERIFY(incarcat.wait(10000));
        QVERIFY(s->eroare());
        auto* card = s->findChild<ui::MesajEroare*>(u"eroare"_s);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        // Alone: no list, and outside the pullable list, so without a retry.
        QVERIFY(!s->findChild<QLabel*>(u"introducere"_s) || !s->findChild<QLabel*>(u"introducere"_s)->isVisible());
        QVERIFY(!s->ancora(u"d"_s));
        QVERIFY(!card->reincearca());
    }

    void cerere_data()
    {
        QTest::addColumn<QString>("cum");      // "renunta", "escape", "da"
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");    // shown after the request; "" none
        QTest::addColumn<QString>("cipDupa");  // module 31's chip afterwards
        const QJsonArray dupa {modul(31, "cerut", {{"doar_crm", true}}), modul("b", "disponibil")};
        QTest::newRow("renunță") << u"renunta"_s << 200 << QJsonObject {} << QString() << u"Disponibil"_s;
        QTest::newRow("escape") << u"escape"_s << 200 << QJsonObject {} << QString() << u"Disponibil"_s;
        QTest::newRow("cu mesaj") << u"da"_s << 200 << ok({{"module", dupa}, {"mesaj", "Te sunăm mâine."}})
                                  << u"Te sunăm mâine."_s << u"Cerut, în așteptare"_s;
        QTest::newRow("fără mesaj") << u"da"_s << 200 << ok({{"module", dupa}}) << u"Am primit cererea."_s
                                    << u"Cerut, în așteptare"_s;
        QTest::newRow("refuz") << u"da"_s << 403 << QJsonObject {{"ok", false}, {"eroare", "Doar titularul poate cere."}}
                               << u"Doar titularul poate cere."_s << u"Disponibil"_s;
    }
    void cerere()
    {
        QFETCH(QString, cum);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QFETCH(QString, cipDupa);
        const QJsonArray inainte {modul(31, "disponibil", {{"doar_crm", true}, {"nume", "Căutare inteligentă"}}),
                                  modul("b", "disponibil")};
        QVERIFY(m_b.raspunde("module", 200, ok({{"titular", true}, {"module", inainte}})));
        // Held long enough to see the buttons while it runs.
        QVERIFY(m_b.raspunde("modul_cere", status, raspuns, {{"intarziere", 1}}));
        ModuleScreen* s = deschis({});
        QVERIFY(s);
        QCOMPARE(cuButon(s), (QStringList {"31", "b"}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminata(s, &ModuleScreen::cerereTerminata);
        s->findChild<QPushButton*>(u"cere"_s)->click();
        QVERIFY(asezat(3));
        QWidget* d = m_t->nav->paginaSus();
        const QList<QLabel*> etichete = d->findChildren<QLabel*>();
        QVERIFY(std::any_of(etichete.begin(), etichete.end(),
                            [](QLabel* l) { return l->text() == u"Ceri modulul „Căutare inteligentă”?"_s; }));
        auto* nu = d->findChild<QPushButton*>(u"nu"_s);
        auto* da = d->findChild<QPushButton*>(u"da"_s);
        QVERIFY(nu && da);
        QCOMPARE(nu->text(), u"Renunță"_s);
        QCOMPARE(da->text(), u"Cer modulul"_s);
        if (cum == u"renunta"_s)
            nu->click();
        else if (cum == u"escape"_s)
            QTest::keyClick(nu, Qt::Key_Escape);
        else
            da->click();
        if (cum == u"da"_s) {
            QVERIFY(QTest::qWaitFor([s] { return s->codCerere().has_value(); }, 10000));
            QCOMPARE(*s->codCerere(), u"31"_s);
            const QList<QPushButton*> b = s->findChildren<QPushButton*>(u"cere"_s);
            QCOMPARE(b.size(), 2);
            QVERIFY(std::none_of(b.begin(), b.end(), [](QPushButton* x) { return x->isEnabled(); }));
        }
        QVERIFY(terminata.wait(10000));
        QVERIFY(asezat(2));
        QVERIFY(!s->codCerere());
        QCOMPARE(m_b.corpuri(u"modul_cere"_s),
                 (cum == u"da"_s ? QJsonArray {QJsonObject {{"cod", 31}}} : QJsonArray {}));
        QCOMPARE(m_b.corpuri(u"module"_s).size(), 1);
        QCOMPARE(textIn(s->ancora(u"31"_s), "cip"), cipDupa);
        if (!mesaj.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), mesaj);
            QCOMPARE(afisate.last().at(1).toBool(), status != 200);
        } else {
            QVERIFY(afisate.isEmpty());
        }
        // The buttons are back, for what can still be asked for.
        const QList<QPushButton*> b = s->findChildren<QPushButton*>(u"cere"_s);
        QVERIFY(!b.isEmpty());
        QVERIFY(std::all_of(b.begin(), b.end(), [](QPushButton* x) { return x->isEnabled(); }));
        QCOMPARE(cuButon(s), (cipDupa == u"Disponibil"_s ? QStringList {"31", "b"} : QStringList {"b"}));
    }
    // The profile form pushed over `stare`, once "config" answered (or failed).
    ProfilScreen* profil(AppState& stare)
    {
        auto* s = new ProfilScreen(&stare);
        QSignalSpy citite(s, &ProfilScreen::tipuriCitite);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !(citite.size() > 0 || citite.wait(10000)))
            return nullptr;
        return s;
    }
    static QStringList campuri(ProfilScreen* s)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList r;
        for (ui::Camp* c : s->findChildren<ui::Camp*>())
            r << c->objectName().mid(5) + u'=' + c->eticheta()->text();
        return r;
    }
    static QLineEdit* linie(ProfilScreen* s, const QString& cheie)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* c = s->findChild<ui::Camp*>(u"camp_"_s + cheie);
        return c ? c->linie() : nullptr;
    }
    static void scrie(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        e->insert(text); // as typed: textEdited
    }
    // The bodies of "profil_salveaza" as sent.
    QStringList trimise()
    {
        QStringList r;
        for (const QJsonValue& v : m_b.jurnal()) {
            const QJsonObject o = v.toObject();
            if (o.value(u"corp"_s).toObject().value(u"act"_s) == u"profil_salveaza"_s)
                r << o.value(u"text"_s).toString();
        }
        return r;
    }
    bool regulaText(const char* act, const QByteArray& corp, int status = 200)
    {
        return m_b.regula({{"act", act}, {"status", status}, {"text", QString::fromUtf8(corp)}, {"tip", "application/json"}});
    }

    void profilSalvat()
    {
        AppState stare;
        puneProfil(stare, u"pj"_s, {{"cui", "RO123"}, {"denumire", " Ostrel SRL "}, {"vechi", "x"}});
        QVERIFY(regulaText("config", j(kConfig)));
        QVERIFY(regulaText("profil_salveaza", j("{'ok':true,'profil':{'tip':'pj','nume':'Ostrel SRL','date':{}}}")));
        ProfilScreen* s = profil(stare);
        QVERIFY(s);
        QVERIFY(s->tipuri());
        auto* tip = s->findChild<QComboBox*>(u"tip"_s);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->currentText(), u"Persoană juridică"_s);
        QCOMPARE(campuri(s), (QStringList {"cui=CUI", "denumire=Denumire", "adresa=Sediu (opțional)"}));
        QCOMPARE(linie(s, u"denumire"_s)->text(), u" Ostrel SRL "_s);
        QCOMPARE(linie(s, u"cui"_s)->inputMethodHints(), Qt::ImhUppercaseOnly);
        scrie(linie(s, u"cui"_s), u"12345678"_s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        s->findChild<QPushButton*>(u"salveaza"_s)->click();
        QVERIFY(asezat(1));
        const QStringList corp = trimise();
        QCOMPARE(corp.size(), 1);
        QVERIFY2(corp[0].endsWith(u",\"tip\":\"pj\",\"date\":{\"cui\":\"12345678\",\"denumire\":\"Ostrel SRL\",\"adresa\":\"\"}}"_s),
                 qPrintable(corp[0]));
        QCOMPARE(stare.profil()->nume, u"Ostrel SRL"_s);
        QVERIFY(afisate.size() > 0 || afisate.wait(5000));
        QCOMPARE(afisate.first().at(0).toString(), u"Datele au fost salvate"_s);
    }

    void profilObligatoriiSiTip()
    {
        AppState stare;
        puneProfil(stare, u"pj"_s, {{"denumire", ""}});
        QVERIFY(regulaText("config", j(kConfig)));
        ProfilScreen* s = profil(stare);
        QVERIFY(s);
        scrie(linie(s, u"cui"_s), u"   "_s);
        s->findChild<QPushButton*>(u"salveaza"_s)->click();
        QCOMPARE(s->eroare(), std::optional<QString>(u"Completează: CUI."_s));
        QVERIFY(s->findChild<ui::Eroare*>(u"eroare"_s)->isVisible());
        QVERIFY(trimise().isEmpty());

        // To the person and back: the company's fields go, and come back with what was typed.
        scrie(linie(s, u"cui"_s), u"RO9"_s);
        s->alegeTip(u"pf"_s);
        QCOMPARE(campuri(s), (QStringList {"nume=Nume", "cnp=CNP (opțional)"}));
        QVERIFY(!linie(s, u"cui"_s));
        scrie(linie(s, u"nume"_s), u"Pop"_s);
        s->alegeTip(QString()); // a pick without a value keeps the type
        QCOMPARE(s->ales(), u"pf"_s);
        s->alegeTip(u"pj"_s);
        QCOMPARE(linie(s, u"cui"_s)->text(), u"RO9"_s);
        QVERIFY(regulaText("profil_salveaza", j("{'ok':false,'eroare':'CUI invalid.'}"), 400));
        scrie(linie(s, u"denumire"_s), u"Firma"_s);
        s->findChild<QPushButton*>(u"salveaza"_s)->click();
        QTRY_COMPARE(s->eroare(), std::optional<QString>(u"CUI invalid."_s));
        QVERIFY(!s->ocupat());
        QVERIFY(s->findChild<QPushButton*>(u"salveaza"_s)->isEnabled());
        QVERIFY2(trimise().value(0).endsWith(u"{\"cui\":\"RO9\",\"denumire\":\"Firma\",\"adresa\":\"\"}}"_s),
                 qPrintable(trimise().value(0)));
    }

    // The profile's own schema and type: "config" failed, or knows no such type.
    void profilSchemaProprie_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("alegere");
        QTest::newRow("config esuat") << j("{'ok':false,'eroare':'x'}") << 500 << false;
        QTest::newRow("tip necunoscut") << j(kConfig) << 200 << true;
    }
    void profilSchemaProprie()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, status);
        QFETCH(bool, alegere);
        AppState stare;
        puneProfil(stare, u"asoc"_s, {{"zeta", "Z"}, {"alfa", "7"}});
        const QString numeInainte = stare.profil()->nume;
        QVERIFY(regulaText("config", config, status));
        QVERIFY(regulaText("profil_salveaza", j("{'ok':true}")));
        ProfilScreen* s = profil(stare);
        QVERIFY(s);
        QCOMPARE(s->findChild<QComboBox*>(u"tip"_s)->isVisible(), alegere);
        QCOMPARE(campuri(s), (QStringList {"zeta=Zeta", "alfa=Alfa (opțional)"}));
        s->findChild<QPushButton*>(u"salveaza"_s)->click();
        QVERIFY(asezat(1));
        QVERIFY2(trimise().value(0).endsWith(u",\"tip\":\"asoc\",\"date\":{\"zeta\":\"Z\",\"alfa\":\"7\"}}"_s),
                 qPrintable(trimise().value(0)));
        // A reply without a profile: the session's stays.
        QCOMPARE(stare.profil()->nume, numeInainte);
    }

    void telefoaneDoarAcesta()
    {
        QVERIFY(m_b.raspunde("sesiuni", 200, ok({{"sesiuni", QJsonArray {dispozitiv(1, "Linux · Debian 12", "", true)}}})));
        TelefoaneScreen* s = telefoane();
        QVERIFY(s);
        QCOMPARE(texte(s, "titlu"), QStringList {"Linux · Debian 12"});
        QCOMPARE(texte(s, "subtitlu"), QStringList {"Acest telefon"});
        QVERIFY(s->findChild<QWidget*>(u"iconAcesta"_s));
        QVERIFY(!s->findChild<QPushButton*>(u"scoate"_s));
        QVERIFY(!s->findChild<QPushButton*>(u"toate"_s));
        QCOMPARE(texte(s, "nota"), QStringList {"Dispozitivele pe care e deschis contul tău. Dacă nu recunoști unul, deconectează-l."});
    }

    void telefoaneInchidere_data()
    {
        QTest::addColumn<bool>("toate");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reincarcareEsuata");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("unul") << false << 200 << false << u"Deconectat."_s;
        QTest::newRow("toate") << true << 200 << false << u"Celelalte au fost deconectate."_s;
        QTest::newRow("refuz") << false << 409 << false << u"Sesiunea nu mai există."_s;
        QTest::newRow("reîncărcare eșuată") << false << 200 << true << u"Deconectat."_s;
    }
    void telefoaneInchidere()
    {
        QFETCH(bool, toate);
        QFETCH(int, status);
        QFETCH(bool, reincarcareEsuata);
        QFETCH(QString, mesaj);
        const QString acum = m_ceas.acum().toString(Qt::ISODate);
        const QJsonArray lista {dispozitiv(1, "Linux · Debian 12", acum, true),
                                dispozitiv(7, "", m_ceas.acum().addSecs(-5 * 60).toString(Qt::ISODate)),
                                dispozitiv(9, "Telefonul Anei", m_ceas.acum().addDays(-2).toString(Qt::ISODate))};
        QVERIFY(m_b.raspunde("sesiuni", 200, ok({{"sesiuni", lista}}), {{"ori", 1}}));
        if (reincarcareEsuata)
            QVERIFY(m_b.raspunde("sesiuni", 500, QJsonObject {{"ok", false}, {"eroare", "x"}}));
        else
            QVERIFY(m_b.raspunde("sesiuni", 200, ok({{"sesiuni", QJsonArray {lista[0], lista[2]}}})));
        QVERIFY(m_b.raspunde("sesiune_inchide", status,
                             status == 200 ? ok({}) : QJsonObject {{"ok", false}, {"eroare", "Sesiunea nu mai există."}},
                             {{"intarziere", 1}}));
        TelefoaneScreen* s = telefoane();
        QVERIFY(s);
        QCOMPARE(texte(s, "titlu"), (QStringList {"Linux · Debian 12", "Dispozitiv necunoscut", "Telefonul Anei"}));
        QCOMPARE(texte(s, "subtitlu"), (QStringList {"Acest telefon", "Activ acum 5 min", "Activ acum 2 zile"}));
        QCOMPARE(s->findChildren<QPushButton*>(u"scoate"_s).size(), 2);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminata(s, &TelefoaneScreen::inchidereTerminata);
        // The device without a label, or all the others.
        (toate ? s->findChild<QPushButton*>(u"toate"_s) : s->findChildren<QPushButton*>(u"scoate"_s).first())->click();
        QVERIFY(asezat(3));
        QWidget* d = m_t->nav->paginaSus();
        const QList<QLabel*> etichete = d->findChildren<QLabel*>();
        const QString titlu = toate ? u"Deconectează celelalte"_s : u"Deconectează"_s;
        QVERIFY(std::any_of(etichete.begin(), etichete.end(), [&](QLabel* l) { return l->text() == titlu; }));
        QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), u"Deconectează"_s);
        d->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(QTest::qWaitFor([s] { return s->ocupat(); }, 10000));
        QList<QPushButton*> butoane = s->findChildren<QPushButton*>(u"scoate"_s) << s->findChild<QPushButton*>(u"toate"_s);
        QVERIFY(std::none_of(butoane.begin(), butoane.end(), [](QPushButton* b) { return b->isEnabled(); }));
        QVERIFY(terminata.wait(10000));
        QVERIFY(!s->ocupat());
        QCOMPARE(m_b.corpuri(u"sesiune_inchide"_s),
                 (QJsonArray {toate ? QJsonObject {{"toate", true}} : QJsonObject {{"id", 7}}}));
        QCOMPARE(m_b.corpuri(u"sesiuni"_s).size(), status == 200 ? 2 : 1);
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
        QCOMPARE(afisate.last().at(0).toString(), mesaj);
        QCOMPARE(afisate.last().at(1).toBool(), status != 200);
        if (reincarcareEsuata) {
            QVERIFY(s->eroare());
            QVERIFY(s->findChild<QPushButton*>(u"reincearca"_s));
            return;
        }
        QVERIFY(!s->eroare());
        // The list is made anew; the old rows go at the next sweep of deferred deletions.
        QTRY_COMPARE(s->findChildren<QPushButton*>(u"scoate"_s).size(), status == 200 ? 1 : 2);
        butoane = s->findChildren<QPushButton*>(u"scoate"_s);
        QVERIFY(std::all_of(butoane.begin(), butoane.end(), [](QPushButton* b) { return b->isEnabled(); }));
    }

    // The confirmation quotes the device's name, empty for an empty label.
    void telefoaneNumeGol()
    {
        QVERIFY(m_b.raspunde("sesiuni", 200, ok({{"sesiuni", QJsonArray {dispozitiv(7, "", "x")}}})));
        TelefoaneScreen* s = telefoane();
        QVERIFY(s);
        QCOMPARE(texte(s, "subtitlu"), QStringList {"Activ "});
        QSignalSpy terminata(s, &TelefoaneScreen::inchidereTerminata);
        s->findChild<QPushButton*>(u"scoate"_s)->click();
        QVERIFY(asezat(3));
        QWidget* d = m_t->nav->paginaSus();
        bool gasit = false;
        for (ui::TextSpatiat* x : d->findChildren<ui::TextSpatiat*>())
            gasit = gasit || x->text() == u"„” va fi scos din cont și va trebui să se autentifice din nou."_s;
        QVERIFY(gasit);
        d->findChild<QPushButton*>(u"nu"_s)->click();
        QVERIFY(terminata.wait(10000));
        QVERIFY(m_b.corpuri(u"sesiune_inchide"_s).isEmpty());
    }

    void telefoaneNecitite()
    {
        QVERIFY(m_b.raspunde("sesiuni", 200, ok({{"sesiuni", "nu e o listă"}}), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("sesiuni", 200, ok({})));
        TelefoaneScreen* s = telefoane();
        QVERIFY(s);
        QCOMPARE(texte(s, "eroare"), QStringList {"Nu s-a putut încărca lista."});
        QSignalSpy incarcat(s, &TelefoaneScreen::incarcat);
        s->findChild<QPushButton*>(u"reincearca"_s)->click();
        QVERIFY(incarcat.wait(10000));
        QVERIFY(!s->eroare());
        QCOMPARE(s->lista()->size(), 0);
        QCOMPARE(texte(s, "eroare"), QStringList {});
        QVERIFY(!s->findChild<QPushButton*>(u"toate"_s));
    }

    // Last: it points the program at the local demo for the rest of the run.
    // ---- Service requests ----

    // The requests screen on top, once its first load ended.
    TicheteScreen* tichete(AppState* stare, const QString& tip = {})
    {
        auto* s = new TicheteScreen(stare, tip, QString());
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        // Loaded, and the rebuilt list shown (a widget added to a shown layout shows on the
        // next turn of the event loop).
        if (!QTest::qWaitFor([s] {
                auto* t = s->findChild<QWidget*>(u"tipuri"_s);
                auto* c = s->findChild<QWidget*>(u"continutTichete"_s);
                return !s->incarcare() && t && t->isVisible() && t->height() >= t->minimumSizeHint().height()
                    && c->height() >= c->minimumSizeHint().height();
            }, 10000))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    }
    // The form of the sheet on top, once the sheet settled.
    FormTichet* form()
    {
        FormTichet* f = nullptr;
        if (!QTest::qWaitFor([&] {
                f = m_t->nav->findChild<FormTichet*>();
                return f && f->isVisible() && !m_t->nav->inTranzitie();
            }, 10000))
            return nullptr;
        return f;
    }
    static void salveaza(QWidget* w, const QString& nume)
    {
        QDir().mkpath(QStringLiteral(OSTREL_BUILD_DIR "/teste_tichete"));
        QVERIFY(w->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/teste_tichete/") + nume));
    }

    void ticheteLista()
    {
        const QJsonObject reparatie {{"id", 7}, {"tip", "reparatie"}, {"tip_nume", "Problemă / defecțiune"},
                                     {"status", "in_lucru"}, {"status_nume", "În lucru"}, {"data", "2025-03-05T14:07:00"},
                                     {"programat_la", "2025-03-09"}, {"locatie", "Str. Lalelelor 4"},
                                     {"text", "Camera din curte nu pornește."},
                                     {"pasi", QJsonArray {QJsonObject {{"t", "Primit"}, {"ok", true}}, QJsonObject {{"t", "Alocat"}},
                                                          QJsonObject {{"t", "Programat"}, {"d", "2025-03-06 10:05"}, {"ok", true}},
                                                          QJsonObject {{"t", "La fața locului"}}, QJsonObject {{"t", "Rezolvat"}}}},
                                     {"poze", 2}};
        const QJsonObject necunoscut {{"id", "X1"}, {"tip", "altceva"}, {"tip_nume", "Altceva"}, {"status", "rezolvat"},
                                      {"status_nume", "Rezolvat"}, {"data", "ieri"}, {"poze", 0},
                                      {"factura", QJsonObject {{"nr", "F9"}, {"total", 150}, {"achitata", true}, {"stornata", true}}}};
        QJsonArray lista;
        lista.append(reparatie);
        lista.append(necunoscut);
        QVERIFY(m_b.raspunde("tichete", 200, ok({{"tichete", lista}})));
        AppState stare;
        TicheteScreen* s = tichete(&stare);
        QVERIFY(s);
        QCOMPARE(s->deschideriSingure(), 0);
        QCOMPARE(texte(s, "antet"), (QStringList {"Tichet #7 · 05.03.2025 · programat 09.03.2025", "Tichet #X1 · ieri"}));
        QCOMPARE(texte(s, "locatie"), (QStringList {"📍 Str. Lalelelor 4"}));
        QCOMPARE(texte(s, "poze"), (QStringList {"📷 2 poze atașate"}));
        QWidget* c0 = s->findChild<QWidget*>(u"tichet0"_s);
        QStringList pasi;
        for (QLabel* l : c0->findChildren<QLabel*>())
            if (l->objectName().startsWith(u"pas"_s))
                pasi << l->objectName() + u'=' + l->text();
        QCOMPARE(pasi, (QStringList {"pas0=Primit", "pas2=Programat · 06.03 10:05", "pas3=La fața locului"}));
        QCOMPARE(c0->findChildren<QWidget*>(u"pasFacut"_s).size(), 2);
        QCOMPARE(c0->findChildren<QWidget*>(u"pasUrmator"_s).size(), 1);
        QWidget* c1 = s->findChild<QWidget*>(u"tichet1"_s);
        QCOMPARE(c1->findChild<QPushButton*>(u"factura"_s)->text(), u"Factura F9 · 150.00 lei · stornată"_s);
        QVERIFY(!c1->findChild<QLabel*>(u"locatie"_s));
        QVERIFY(!c1->findChild<QLabel*>(u"poze"_s));
        QVERIFY(s->findChild<QLabel*>(u"sectiuneCereri"_s));
        QVERIFY(!s->findChild<QLabel*>(u"gol"_s));
        const QList<QPushButton*> butoane = s->findChildren<QPushButton*>();
        QCOMPARE(std::count_if(butoane.begin(), butoane.end(), [](QPushButton* b) { return b->objectName().startsWith(u"tigla_"_s); }),
                 5);
        salveaza(m_t->fereastra, u"lista.png"_s);
        m_t->fereastra->resize(1024, 768);
        QTRY_COMPARE(s->width(), 1024);
        salveaza(m_t->fereastra, u"lista_1024.png"_s);
        m_t->fereastra->resize(420, 700);
    }

    // Opened with "feedback" after a failed load: the error card, no empty text, and the
    // form by itself, once, on "feedback".
    void ticheteFeedbackDupaEsec()
    {
        QVERIFY(m_b.raspunde("tichete", 500, QJsonObject {{"ok", false}, {"eroare", "Serviciul nu răspunde."}}));
        AppState stare;
        TicheteScreen* s = tichete(&stare, u"feedback"_s);
        QVERIFY(s);
        QVERIFY(s->eroare());
        QVERIFY(s->findChild<ui::MesajEroare*>(u"eroare"_s));
        QVERIFY(!s->findChild<QLabel*>(u"gol"_s));
        FormTichet* f = form();
        QVERIFY(f);
        QCOMPARE(f->tip(), u"feedback"_s);
        QCOMPARE(s->deschideriSingure(), 1);
        QVERIFY(!f->findChild<QWidget*>(u"adresa"_s)->isVisible());
        QCOMPARE(f->findChild<QPushButton*>(u"trimite"_s)->text(), u"Trimite"_s);
        // Closed without sending: a reload does not open it again.
        QSignalSpy inchis(s, &TicheteScreen::formInchis);
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(inchis.wait(10000));
        QCOMPARE(inchis.first().first().toBool(), false);
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("tichete", 200, ok({})));
        QSignalSpy citit(s, &TicheteScreen::citit);
        s->tragere()->reimprospateaza();
        QVERIFY(citit.wait(10000));
        QCOMPARE(s->deschideriSingure(), 1);
        QVERIFY(!s->eroare());
        QVERIFY(s->findChild<QLabel*>(u"gol"_s));
        QCOMPARE(m_t->nav->numarRute(), 2);
    }

    // The description's least length, and a refusal that keeps everything.
    void tichetDescriere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("trimis");
        QTest::newRow("9 după tăiere") << u"  123456789   "_s << false;
        QTest::newRow("10") << u" 1234567890 "_s << true;
    }
    void tichetDescriere()
    {
        QFETCH(QString, text);
        QFETCH(bool, trimis);
        QVERIFY(m_b.raspunde("tichete", 200, ok({})));
        QVERIFY(m_b.raspunde("tichet_nou", 200, ok({})));
        AppState stare;
        TicheteScreen* s = tichete(&stare);
        QVERIFY(s);
        s->findChild<QPushButton*>(u"cerereNoua"_s)->click();
        FormTichet* f = form();
        QVERIFY(f);
        QCOMPARE(f->tip(), u"reparatie"_s);
        f->findChild<QPlainTextEdit*>(u"descriere"_s)->setPlainText(text);
        QSignalSpy gata(f, &FormTichet::trimitereTerminata);
        QSignalSpy inchis(s, &TicheteScreen::formInchis);
        f->findChild<QPushButton*>(u"trimite"_s)->click();
        if (!trimis) {
            QVERIFY(gata.count() || gata.wait(10000));
            QCOMPARE(f->eroare(), std::optional<QString>(u"Descrie pe scurt cererea (minim 10 caractere)."_s));
            QVERIFY(f->findChild<ui::MesajEroare*>(u"eroareForm"_s));
            QVERIFY(!m_b.actiuni().contains(u"tichet_nou"_s));
            return;
        }
        QVERIFY(inchis.wait(10000));
        QCOMPARE(inchis.first().first().toBool(), true);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Cererea a fost trimisă."_s);
        // The list is read again behind the skeleton.
        QTRY_COMPARE(m_b.actiuni().count(u"tichete"_s), 2);
        QTRY_VERIFY(!s->incarcare());
    }

    // A refusal shows in the form's card and keeps what was entered.
    void tichetRefuzat()
    {
        QVERIFY(m_b.raspunde("tichete", 200, ok({})));
        QVERIFY(m_b.raspunde("tichet_nou", 400, QJsonObject {{"ok", false}, {"eroare", "Adresa nu e în zona noastră."}}));
        AppState stare;
        TicheteScreen* s = tichete(&stare);
        QVERIFY(s);
        neasteptat(s->nou(u"instalare"_s));
        FormTichet* f = form();
        QVERIFY(f);
        f->findChild<QPlainTextEdit*>(u"descriere"_s)->setPlainText(u"Două camere la poartă."_s);
        QSignalSpy gata(f, &FormTichet::trimitereTerminata);
        f->findChild<QPushButton*>(u"trimite"_s)->click();
        QVERIFY(gata.wait(10000));
        QCOMPARE(f->eroare(), std::optional<QString>(u"Adresa nu e în zona noastră."_s));
        QVERIFY(f->findChild<QPushButton*>(u"trimite"_s)->isEnabled());
        QCOMPARE(f->findChild<QPlainTextEdit*>(u"descriere"_s)->toPlainText(), u"Două camere la poartă."_s);
    }

    // "feedback" sends the blanks even after an address and an equipment typed under another
    // type; "instalare" still sends the equipment typed before.
    void tichetCheiDupaTip_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("locatie");
        QTest::addColumn<QString>("echipament");
        QTest::newRow("feedback") << u"feedback"_s << QString() << QString();
        QTest::newRow("instalare") << u"instalare"_s << u"Str. Morii 2"_s << u"Curte"_s;
    }
    void tichetCheiDupaTip()
    {
        QFETCH(QString, tip);
        QFETCH(QString, locatie);
        QFETCH(QString, echipament);
        QVERIFY(m_b.raspunde("tichete", 200, ok({})));
        QVERIFY(m_b.raspunde("tichet_nou", 200, ok({{"mesaj", "Am primit-o."}})));
        AppState stare;
        TicheteScreen* s = tichete(&stare);
        QVERIFY(s);
        neasteptat(s->nou(QString()));
        FormTichet* f = form();
        QVERIFY(f);
        f->findChild<ui::Camp*>(u"adresa"_s)->linie()->setText(u"Str. Morii 2"_s);
        f->findChild<ui::Camp*>(u"echipament"_s)->linie()->setText(u"Curte"_s);
        f->findChild<QPushButton*>(u"tip_"_s + tip)->click();
        QCOMPARE(f->tip(), tip);
        QVERIFY(!f->findChild<ui::Camp*>(u"echipament"_s)->isVisible());
        f->findChild<QPlainTextEdit*>(u"descriere"_s)->setPlainText(u"Ceva de spus aici."_s);
        QSignalSpy inchis(s, &TicheteScreen::formInchis);
        f->findChild<QPushButton*>(u"trimite"_s)->click();
        QVERIFY(inchis.wait(10000));
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Am primit-o."_s);
        const QJsonObject c = m_b.corpuri(u"tichet_nou"_s).first().toObject();
        QCOMPARE(c.value("locatie").toString(), locatie);
        QCOMPARE(c.value("echipament").toString(), echipament);
        QCOMPARE(c.value("app").isString(), tip == u"feedback");
        QCOMPARE(c.value("urgent").toBool(), false);
    }

    // Photos: exactly 2 MiB taken, one byte more refused, a failure named; five hide the
    // buttons and removing one brings them back; the camera button only with a webcam.
    void tichetPoze()
    {
        AlegerePozaTest picker;
        ui::seteazaAlegerePoza(&picker);
        QVERIFY(m_b.raspunde("tichete", 200, ok({})));
        AppState stare;
        TicheteScreen* s = tichete(&stare);
        QVERIFY(s);
        neasteptat(s->nou(u"reparatie"_s));
        FormTichet* f = form();
        QVERIFY(f);
        auto* camera = f->findChild<QPushButton*>(u"faPoza"_s);
        auto* galerie = f->findChild<QPushButton*>(u"dinGalerie"_s);
        QVERIFY(!camera->isVisible());
        QVERIFY(galerie->isVisible());

        const auto adauga = [&](platforma::AlegerePoza::Rezultat r) {
            picker.raspunsuri << r;
            const int inainte = int(picker.cereri.size());
            galerie->click();
            return QTest::qWaitFor([&] { return picker.cereri.size() > inainte && picker.raspunsuri.isEmpty(); }, 5000);
        };
        QVERIFY(adauga(AlegerePozaTest::poza(2097152)));
        QTRY_COMPARE(f->poze().size(), 1);
        QCOMPARE(f->poze().first().size(), 2097152);
        QCOMPARE(picker.cereri.last().calitate, 72);
        QCOMPARE(picker.cereri.last().latimeMaxima, 1600);
        QVERIFY(adauga(AlegerePozaTest::poza(2097153)));
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Poza e prea mare. Încearcă alta."_s);
        QCOMPARE(f->poze().size(), 1);
        QVERIFY(adauga(AlegerePozaTest::esec()));
        QTRY_VERIFY(m_t->mesaje->textAfisat() == u"Nu am putut deschide poza."_s
                    || m_t->mesaje->textInAsteptare() == u"Nu am putut deschide poza."_s);
        QVERIFY(adauga(AlegerePozaTest::poza(3000, QColor(200, 80, 40))));
        QTRY_COMPARE(f->poze().size(), 2);
        QCOMPARE(f->findChild<QLabel*>(u"titluPoze"_s)->text(), u"Poze (opțional, max 5) · 2 adăugate"_s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f->findChildren<QLabel*>(u"miniatura"_s).size(), 2);
        QTRY_VERIFY(!m_t->nav->inTranzitie());
        // The strip in view inside the sheet.
        for (QWidget* w = f->parentWidget(); w; w = w->parentWidget())
            if (auto* sa = qobject_cast<QScrollArea*>(w)) {
                QWidget* banda = f->findChild<QWidget*>(u"bandaPoze"_s);
                QTRY_VERIFY(banda->isVisible() && banda->height() >= 72);
                for (QLabel* m : f->findChildren<QLabel*>(u"miniatura"_s))
                    QTRY_VERIFY(m->isVisible());
                sa->ensureWidgetVisible(banda, 0, 120);
                break;
            }
        salveaza(m_t->fereastra, u"form_doua_poze.png"_s);

        for (int i = 0; i < 3; ++i)
            QVERIFY(adauga(AlegerePozaTest::poza(1000 + i)));
        QTRY_COMPARE(f->poze().size(), 5);
        QVERIFY(!galerie->isVisible());
        QVERIFY(!camera->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->findChildren<QToolButton*>(u"scoatePoza"_s).at(1)->click();
        QCOMPARE(f->poze().size(), 4);
        QCOMPARE(f->poze().at(1).size(), 1000);
        QVERIFY(galerie->isVisible());
        picker.camera = true;
        f->alegeTip(u"feedback"_s);
        QVERIFY(camera->isVisible());
        QCOMPARE(f->findChild<QLabel*>(u"titluPoze"_s)->text(), u"Capturi de ecran sau poze (opțional, max 5) · 4 adăugate"_s);
        ui::seteazaAlegerePoza(nullptr);
    }

    void demo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        ModuleScreen* s = deschis(u"anpr_poarta"_s);
        QVERIFY(s);
        QVERIFY(s->titular());
        QStringList coduri, cipuri;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* c : s->findChildren<QWidget*>(u"modul"_s)) {
            coduri << c->property("cod").toString();
            cipuri << textIn(c, "cip");
        }
        QCOMPARE(coduri, (QStringList {"cautare", "anpr_poarta", "perimetru", "fete", "dispecerat"}));
        QCOMPARE(cipuri, (QStringList {"Disponibil", "Activ", "Cerut, în așteptare", "Indisponibil", "Disponibil"}));
        QVERIFY(s->ancora(u"anpr_poarta"_s)->property("marcat").toBool());
        QCOMPARE(textIn(s->ancora(u"anpr_poarta"_s), "pana"), u"Activ până la 2026-12-31"_s);
        QCOMPARE(textIn(s->ancora(u"anpr_poarta"_s), "pret"), u"1 cameră · 49,90 lei pe lună"_s);
        QCOMPARE(textIn(s->ancora(u"dispecerat"_s), "pret"), u"tot obiectivul · 1234,50 lei pe lună + TVA"_s);
        QVERIFY(textIn(s->ancora(u"fete"_s), "motiv").startsWith(u"Camerele tale"_s));
        QCOMPARE(cuButon(s), (QStringList {"cautare", "dispecerat"}));

        QSignalSpy terminata(s, &ModuleScreen::cerereTerminata);
        s->findChild<QPushButton*>(u"cere"_s)->click();
        QVERIFY(asezat(3));
        m_t->nav->paginaSus()->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(terminata.wait(10000));
        QCOMPARE(textIn(s->ancora(u"cautare"_s), "cip"), u"Cerut, în așteptare"_s);
        QCOMPARE(cuButon(s), (QStringList {"dispecerat"}));

        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));

        // The devices: this program first under its own label, three others; one signed out.
        auto* t = new TelefoaneScreen;
        auto p = m_t->nav->push(ui::rutaPagina(t), false);
        Q_UNUSED(p);
        QVERIFY(QTest::qWaitFor([t] { return t->lista().has_value(); }, 10000));
        QCOMPARE(t->lista()->size(), 4);
        QCOMPARE(texte(t, "titlu").first(), Api::dispozitiv());
        QCOMPARE(texte(t, "subtitlu").mid(0, 2), (QStringList {"Acest telefon", "Activ acum 12 min"}));
        QSignalSpy gata(t, &TelefoaneScreen::inchidereTerminata);
        t->findChild<QPushButton*>(u"scoate"_s)->click();
        QVERIFY(asezat(3));
        m_t->nav->paginaSus()->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(gata.wait(10000));
        QCOMPARE(t->lista()->size(), 3);
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));

        // The profile: a company, its six fields in the backend's order, the four kinds of
        // entity; a save changes it for the run.
        QVERIFY(stare->profil());
        QCOMPARE(stare->profil()->tip, u"pj"_s);
        ProfilScreen* p2 = profil(*stare);
        QVERIFY(p2);
        QCOMPARE(p2->tipuri()->size(), 4);
        QCOMPARE(campuri(p2), (QStringList {"denumire=Denumire", "cui=CUI", "reg_com=Nr. Registrul Comerțului",
                                            "adresa=Sediu social", "reprezentant=Reprezentant legal (opțional)",
                                            "iban=IBAN (opțional)"}));
        scrie(linie(p2, u"reprezentant"_s), u"Ioana Marin"_s);
        p2->findChild<QPushButton*>(u"salveaza"_s)->click();
        QVERIFY(asezat(1));
        QTRY_COMPARE(stare->profil()->date.value(u"reprezentant"_s), u"Ioana Marin"_s);

        // An access code's session sees the catalogue but is not the holder.
        const Iesire<SesiuneNoua> cod = asteaptaSarcina(Autentificare::cuCod(DemoBackend::cont()["cod"].toString()));
        QCOMPARE(cod.eroare, QString());
        Api::token = cod.valoare.token;
        const Iesire<RaspunsModule> r = asteaptaSarcina(cereModulele());
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.titular, std::optional<bool>(false));
        QCOMPARE(r.valoare.module.size(), 5);
        QCOMPARE(asteaptaSarcina(cereModulul(QJsonValue(u"dispecerat"_s))).eroare,
                 u"Doar titularul contului poate cere module."_s);
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));

        // The service requests: a repair in progress with its steps and visit, a resolved
        // installation with its paid invoice and PDF, a warranty case seen, one feedback; a new
        // request comes first, open.
        TicheteScreen* tc = tichete(stare.get());
        QVERIFY(tc);
        QCOMPARE(tc->tichete().size(), 4);
        QCOMPARE(tc->tichete()[0].programatLa, u"2026-03-04"_s);
        QCOMPARE(texte_tichete::pasiAfisati(*tc->tichete()[0].pasi).size(), 4);
        QCOMPARE(texte_tichete::factura(*tc->tichete()[1].factura), u"Factura OZ 2026/0117 · 1850.00 lei · achitată"_s);
        QVERIFY(tc->tichete()[1].factura->url.startsWith(u"https://127.0.0.1"_s));
        QCOMPARE(tc->tichete()[2].status, u"vazut"_s);
        QCOMPARE(tc->tichete()[3].tip, u"feedback"_s);
        salveaza(m_t->fereastra, u"demo_lista.png"_s);
        CerereTichet c;
        c.tip = u"mentenanta"_s;
        c.descriere = u"Curățarea camerelor de pe fațadă."_s;
        c.interval = u"oricând"_s;
        const Iesire<QString> nou = asteaptaSarcina(trimiteTichet(c));
        QVERIFY(nou.valoare.startsWith(u"Am primit cererea #"_s));
        const Iesire<QList<Tichet>> dupa = asteaptaSarcina(citesteTichete());
        QCOMPARE(dupa.valoare.size(), 5);
        QCOMPARE(dupa.valoare.first().status, u"deschis"_s);
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
    }
};

QTEST_MAIN(TestEcraneCont)
#include "test_ecrane_cont.moc"
