// The events screens against the scripted backend, on a navigator in an offscreen window:
// - the list: what each state of the list asks of "evenimente" (a table), what its controls ask
//   (a table: the chips, "Toate", a day with a plate search, "Doar cu poză", a picked camera),
//   "Mai vechi" after a page of 60 and not after 59 and never twice during one read, a refused
//   read shown on the error card above what is held, the vehicle search's debounce on the test
//   clock, an overtaken slow page dropped, the route button (a table), the camera picker and
//   the rows with their day headings, the access actions under the access events that offer
//   one (in taller rows);
// - the opening by identifier in each situation (empty reply, session not ready, caller gone,
//   page, dialog box);
// - the make naming (an empty make is posted, "Renunță" posts nothing, every holder of the
//   record shows the new make, a refusal is shown and changes nothing);
// - the vehicle block: its rows, route button, make naming and estimate (a table), its pictures
//   and their fallbacks (a table), the make saved and shown, the variant without the modules
//   and its offer, the list of the plate's passes (read back from its request) and the route;
// - the temporary link (a reply with only a photo copies one line and shows that address);
// - the event settings (the switch's request, a refusal shown, the rights hiding controls).
#include "../../desktop/sesiune_bara.h"
#include "contrast.h"
#include "corpuri_cereri.h"
#include "fereastra_telefon.h"

#include "ecrane/acces/acces_actiuni.h"
#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/media_eveniment.h"
#include "media/evenimente/etichete_ai.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "ecrane/evenimente/vehicul_ev.h"
#include "ecrane/cont/module_screen.h"
#include "ecrane/harta/deschide_traseu.h"
#include "ecrane/harta/harta_screen.h"
#include "fixturi_json.h"
#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/viteza_est.h"
#include "nucleu/neprinse.h"
#include "nucleu/harta/stare_harta.h"
#include "ui/cautare_animata.h"
#include "nucleu/notificari/push.h"
#include "ui/blocuri.h"
#include "ui/comutator.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/text.h"
#include "ui/mesaj_eroare.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// `n` events of camera c1, ids from `primul` down.
QJsonArray evenimente(int n, qint64 primul = 1000)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a << QJsonObject {{"id", primul - i}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "persoana"},
                          {"canal_nume", "Curte"}};
    return a;
}

QJsonObject raspunsEvenimente(const QJsonArray& a) { return {{"ok", true}, {"evenimente", a}}; }

QJsonObject vehicul(const QString& marca, bool poateDenumi = true)
{
    return QJsonObject {{"id", 77}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "vehicul"},
                        {"placuta", "B 123 OST"}, {"foto", ""}, {"clip", ""},
                        {"anpr", QJsonObject {{"marca", marca}, {"marca_cod", "D17"}, {"poate_denumi", poateDenumi}}}};
}

QPushButton* buton(QWidget* w, const QString& nume) { return w ? w->findChild<QPushButton*>(nume) : nullptr; }

// A plate event of camera c1 whose `anpr` is `anpr` (single quotes; none when empty), with
// `extra` added.
EvenimentPtr evenimentVehicul(const QByteArray& anpr, const QJsonObject& extra = {})
{
    QJsonObject o {{"id", 77}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "vehicul"},
                   {"placuta", "B 123 OST"}, {"foto", ""}, {"clip", ""}};
    if (!anpr.isEmpty())
        o.insert("anpr", jsonCuApostrofuri(anpr));
    for (auto i = extra.begin(); i != extra.end(); ++i)
        o.insert(i.key(), i.value());
    return Eveniment::din(o);
}

// The vehicle block's detail rows as "label=value", in order.
QStringList randuriBloc(const QWidget* bloc)
{
    QStringList r;
    for (const QWidget* w : bloc->findChildren<QWidget*>(u"randVehicul"_s))
        r << w->property("eticheta").toString() + u'=' + w->property("valoare").toString();
    return r;
}

// An address on the loopback that nothing answers: a picture that cannot be had.
const QString kAdresaMoarta = u"http://127.0.0.1:1/p.jpg"_s;

// The object names of the detail's actions, in their order.
QStringList actiuni(EvenimentScreen* e)
{
    QStringList r;
    QWidget* a = e->findChild<QWidget*>(u"actiuni"_s);
    for (QObject* o : a ? a->children() : QObjectList {})
        if (o->isWidgetType() && !o->objectName().isEmpty())
            r << o->objectName();
    return r;
}

// A small event of camera c1 with what `extra` adds or replaces.
EvenimentPtr evenimentMic(const QJsonObject& extra)
{
    QJsonObject o {{"id", 31}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "persoana"},
                   {"descriere", "Curte: Persoană detectată"}, {"foto", ""}, {"clip", ""}};
    for (auto i = extra.begin(); i != extra.end(); ++i)
        o.insert(i.key(), i.value());
    return Eveniment::din(o);
}

// The identifiers of the events the list's model holds, in order.
QList<qint64> ids(EvenimenteScreen* e)
{
    QList<qint64> r;
    for (int i = 0; i < e->model()->rowCount(); ++i)
        if (e->model()->rand(i).fel == ModelListaEvenimente::Fel::Eveniment)
            r << e->model()->rand(i).ev->id();
    return r;
}

QString paginaVazuta(EvenimenteScreen* e)
{
    return e->findChild<QStackedWidget*>()->currentWidget()->objectName();
}

} // namespace

class TestEcraneEvenimente : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    std::unique_ptr<FereastraTelefon> m_t;

    QList<QJsonObject> corpuri(const QString& act) { return corpuriCereri(m_s.backend, act); }
    // The page or dialog on top of the window's navigator, once no transition runs.
    QWidget* sus(int rute)
    {
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute && !m_t->nav->inTranzitie(); }, 5000))
            return nullptr;
        return m_t->nav->rutaSus()->pagina();
    }
    EvenimenteScreen* lista(ArgumenteEvenimente a)
    {
        a.stare = m_s.stare.get();
        auto* e = new EvenimenteScreen(a);
        auto p = m_t->nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        QSignalSpy citit(e, &EvenimenteScreen::citit);
        return citit.wait(10000) ? e : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        // Two cameras of a recorder for the picker, and one on the recorder's channel 10000.
        QJsonObject c1 = camera("c1", "Curte", "Sediu"), c2 = camera("c2", "Poarta", "Sediu"),
                    c3 = camera("c3", "Canal zero", "Sediu");
        c1.insert("isup", QJsonObject {{"device_id", "nvr-1"}, {"canal", 1}});
        c2.insert("isup", QJsonObject {{"device_id", "nvr-1"}, {"canal", 2}});
        c3.insert("isup", QJsonObject {{"device_id", "nvr-1"}, {"canal", 10000}});
        // c1 keeps recordings; c2 is live only; the intercom's camera c4 answers to its own id.
        c1.insert("caps", QJsonArray {"live", "playback"});
        QJsonObject c4 = camera("c4", "Interfon", "Sediu");
        c4.insert("interfon", QJsonObject {{"id", "int-7"}});
        QVERIFY(m_s.intra({c1, c2, c3, c4}));
        // The map's check of the vehicle route answers once for the whole run.
        QVERIFY(m_s.backend.raspunde("harta", 200, QJsonObject {{"ok", true}, {"camere", QJsonArray {}}, {"traseu", true}}));
        m_t = std::make_unique<FereastraTelefon>(QSize(1100, 800));
        QVERIFY(m_t->arata());
        // As the start-up does: the detail's recordings action opens the camera screen.
        EvenimentScreen::deschideInregistrari() = [](QWidget* c, std::shared_ptr<Camera> cam, QDateTime o, int tz) {
            return deschidePlayback(c, argumentePentruEveniment(std::move(cam), o, tz));
        };
        // As the start-up does: "Live" has a live screen to open (a stand-in page here).
        EvenimentScreen::ecranLive() = [](std::shared_ptr<Camera> cam, int) -> QWidget* {
            return new ui::Pagina(u"Live "_s + cam->id());
        };
    }
    void cleanupTestCase()
    {
        EvenimentScreen::deschideInregistrari() = {};
        EvenimentScreen::ecranLive() = {};
        m_t.reset();
    }
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(m_s.backend.goleste());
        Push::deschide().seteaza(std::nullopt);
    }

    void cereri_data()
    {
        QTest::addColumn<QStringList>("claseFixe");
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<int>("tinute");        // events the first read brings
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<bool>("poza");
        QTest::addColumn<QString>("cameraAleasa");
        QTest::addColumn<bool>("continua");
        QTest::addColumn<QJsonObject>("corp");  // the second request
        const QDate zi(2026, 3, 2);
        QTest::newRow("zi") << QStringList() << "" << 3 << "" << zi << "" << false << "" << false
                            << QJsonObject {{"zi", "2026-03-02"}};
        QTest::newRow("zi cu cautare vehicul") << QStringList() << "" << 3 << "" << zi << "B 12" << false << "" << false
                                               << QJsonObject {{"cauta_vehicul", "B 12"}};
        QTest::newRow("continua pe lista goala") << QStringList() << "nvr-1" << 0 << "" << QDate() << "" << false << ""
                                                 << true << QJsonObject {{"echipament", "nvr-1"}};
        QTest::newRow("continua") << QStringList() << "" << 3 << "" << zi << "" << false << "" << true
                                  << QJsonObject {{"zi", "2026-03-02"}, {"inainte_de", 998}};
        QTest::newRow("clasele fixe bat chipul") << QStringList {"acces", "apel"} << "" << 3 << "persoana" << QDate() << ""
                                                 << false << "" << false
                                                 << QJsonObject {{"clase", QJsonArray {"acces", "apel"}}};
        QTest::newRow("chip") << QStringList() << "" << 3 << "vehicul" << QDate() << "" << false << "" << false
                              << QJsonObject {{"clase", QJsonArray {"vehicul"}}};
        QTest::newRow("poza si camera aleasa") << QStringList() << "" << 3 << "" << QDate() << "" << true << "c2" << false
                                               << QJsonObject {{"camera", "c2"}, {"doar_cu_poza", true}};
    }
    void cereri()
    {
        QFETCH(QStringList, claseFixe);
        QFETCH(QString, echipament);
        QFETCH(int, tinute);
        QFETCH(QString, clasa);
        QFETCH(QDate, zi);
        QFETCH(QString, cautare);
        QFETCH(bool, poza);
        QFETCH(QString, cameraAleasa);
        QFETCH(bool, continua);
        QFETCH(QJsonObject, corp);
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(tinute))));
        QPointer<EvenimenteScreen> e = lista({.clase = claseFixe, .echipament = echipament, .titlu = u"Evenimente"_s});
        QVERIFY(e);
        QCOMPARE(e->lista().evenimente.size(), tinute);
        ListaEvenimente& l = e->lista();
        l.clasa = clasa;
        if (zi.isValid())
            l.zi = zi;
        l.cautaVehicul = cautare;
        l.doarCuPoza = poza;
        l.cameraAleasa = cameraAleasa;
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        auto t = e->citeste(continua);
        QVERIFY(citit.wait(10000));
        const QList<QJsonObject> c = corpuri(u"evenimente"_s);
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[1], corp);
        // A continued read appends; a fresh one starts again.
        QCOMPARE(e->lista().evenimente.size(), continua ? 2 * tinute : tinute);
    }

    // A page of 60 offers "Mai vechi" (one of them without an identifier still counts), which
    // asks for the older page and appends it; 59 do not.
    void maiVechi()
    {
        QJsonArray primele = evenimente(60);
        QJsonObject faraId = primele[30].toObject();
        faraId.remove("id");
        primele[30] = faraId;
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(primele), {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(59, 940))));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        QCOMPARE(e->model()->numarEvenimente(), 59);
        QPushButton* mai = buton(e, u"maiVechi"_s);
        QVERIFY(mai);
        QTRY_VERIFY(mai->isVisible());
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        mai->click();
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"evenimente"_s).last(), (QJsonObject {{"inainte_de", 941}}));
        QCOMPARE(e->lista().evenimente.size(), 118);
        QVERIFY(!e->lista().mai);
        QTRY_VERIFY(!buton(e, u"maiVechi"_s));
    }

    // Access events in the list: the terminal's action under those that offer one (a refused
    // face, an unnamed person let in, on a terminal's channel), in rows made taller for it;
    // none under a named person, another camera's access or a plain detection. Its press
    // reaches the action (the name dialog), not the event's detail.
    void actiuniAcces()
    {
        QJsonArray a = evenimente(4);
        const auto acces = [&a](int i, const QString& camera, QJsonObject acc, const QString& foto) {
            QJsonObject o = a[i].toObject();
            o["camera"] = camera;
            o["clasa"] = "acces";
            o["foto"] = foto;
            o["acces"] = acc;
            a[i] = o;
        };
        acces(0, u"isup_T7_c1"_s, {{"rezultat", "refuzat"}, {"mod", "față"}}, u"https://127.0.0.1:1/p.jpg"_s);
        acces(1, u"isup_T7_c1"_s, {{"rezultat", "ok"}, {"angajat", 4}, {"nume", "Ana"}}, {});
        acces(2, u"c1"_s, {{"rezultat", "ok"}, {"angajat", 4}, {"nume", ""}}, {});
        acces(3, u"isup_T7_c1"_s, {{"rezultat", "ok"}, {"angajat", 4}, {"nume", ""}}, {});
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(a), {{"ori", 1}}));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        QStringList texte;
        QList<int> inaltimi;
        for (int i = 0; i < e->model()->rowCount(); ++i) {
            if (e->model()->rand(i).fel != ModelListaEvenimente::Fel::Eveniment)
                continue;
            QWidget* w = e->vedere()->indexWidget(e->model()->index(i));
            auto* act = w ? w->findChild<AccesActiuni*>() : nullptr;
            texte << (act && act->buton() ? act->buton()->text() : QString());
            inaltimi << e->vedere()->visualRect(e->model()->index(i)).height();
        }
        QCOMPARE(texte, (QStringList {u"Adaugă pentru deschidere"_s, {}, {}, u"Pune nume"_s}));
        QCOMPARE(inaltimi.at(0), inaltimi.at(1) + DelegatListaEvenimente::inaltimeActiuni);
        QCOMPARE(inaltimi.at(3), inaltimi.at(2) + DelegatListaEvenimente::inaltimeActiuni);
        auto* b = e->vedere()->indexWidget(e->model()->index(4))->findChild<AccesActiuni*>()->buton();
        QTRY_VERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        QWidget* d = sus(3);
        QVERIFY(d && d->findChild<QLineEdit*>(u"campText"_s));
        QTest::keyClick(d->findChild<QLineEdit*>(u"campText"_s), Qt::Key_Escape);
        QVERIFY(sus(2) == e);
    }

    // A refused read: the error card with the backend's message above the rows still held;
    // "Mai vechi" stays as it was.
    void eroare()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(60)), {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("evenimente", 403, QJsonObject {{"ok", false}, {"eroare", "Acces refuzat."}}));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        auto t = e->citeste(true);
        QVERIFY(citit.wait(10000));
        QCOMPARE(e->lista().eroare, std::optional<QString>(u"Acces refuzat."_s));
        QVERIFY(e->lista().mai);
        QTRY_COMPARE(e->model()->numarEvenimente(), 60);
        auto* card = e->findChild<ui::MesajEroare*>(u"eroare"_s);
        QVERIFY(card);
        QCOMPARE(card->brut(), u"Acces refuzat."_s);
    }

    // What the list's controls ask: each step's request body, the skeleton shown at once.
    void controale_data()
    {
        QTest::addColumn<QString>("pas");
        QTest::addColumn<QList<QJsonObject>>("asteptate"); // bodies after the first read
        QTest::newRow("Vehicule apoi Toate") << "vehicule toate"
                                             << QList<QJsonObject> {{{"clase", QJsonArray {"vehicul"}}}, {}};
        QTest::newRow("chipul ales din nou reincarca")
            << "vehicule vehicule"
            << QList<QJsonObject> {{{"clase", QJsonArray {"vehicul"}}}, {{"clase", QJsonArray {"vehicul"}}}};
        QTest::newRow("zi apoi numar: tot istoricul")
            << "zi numar" << QList<QJsonObject> {{{"zi", "2026-03-02"}}, {{"cauta_vehicul", "b 12"}}};
        QTest::newRow("toate zilele") << "zi toateZilele" << QList<QJsonObject> {{{"zi", "2026-03-02"}}, {}};
        QTest::newRow("doar cu poza") << "poza" << QList<QJsonObject> {{{"doar_cu_poza", true}}};
        QTest::newRow("camera aleasa") << "camera" << QList<QJsonObject> {{{"camera", "c2"}}};
    }
    void controale()
    {
        QFETCH(QString, pas);
        QFETCH(QList<QJsonObject>, asteptate);
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(3))));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s, .cautareVehicul = true});
        QVERIFY(e);
        const auto chip = [&](const QString& eticheta) {
            for (auto* b : e->findChild<QWidget*>(u"chipuri"_s)->findChildren<QPushButton*>())
                if (b->text() == eticheta)
                    return b;
            return static_cast<QPushButton*>(nullptr);
        };
        for (const QString& p : pas.split(u' ')) {
            QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
            if (p == u"vehicule"_s)
                chip(u"Vehicule"_s)->click();
            else if (p == u"toate"_s)
                chip(u"Toate"_s)->click();
            else if (p == u"zi"_s)
                e->alegeZi(QDate(2026, 3, 2));
            else if (p == u"toateZilele"_s)
                buton(e, u"toateZilele"_s)->click();
            else if (p == u"numar"_s) {
                e->cautare()->controler()->setText(u" b   12 "_s);
                QTest::keyClick(e->cautare()->controler(), Qt::Key_Return);
            } else if (p == u"poza"_s)
                buton(e, u"doarCuPoza"_s)->click();
            else if (p == u"camera"_s)
                e->alegeCamera(u"c2"_s);
            QCOMPARE(paginaVazuta(e), u"schelet"_s);
            QVERIFY(citit.wait(10000));
            QCOMPARE(paginaVazuta(e), u"randuri"_s);
        }
        QCOMPARE(corpuri(u"evenimente"_s).mid(1), asteptate);
        QCOMPARE(buton(e, u"toateZilele"_s)->isVisibleTo(e), bool(e->lista().zi));
        auto* antet = e->findChild<QLabel*>(u"antetCautare"_s);
        if (pas.endsWith(u"numar"_s)) {
            QCOMPARE(antet->text(), u"3 treceri pentru „b 12” (tot istoricul)"_s);
            QVERIFY(antet->isVisibleTo(e));
        } else {
            QVERIFY(!antet->isVisibleTo(e));
        }
        if (pas == u"vehicule toate"_s)
            for (auto* b : e->findChild<QWidget*>(u"chipuri"_s)->findChildren<QPushButton*>())
                QCOMPARE(b->isChecked(), b->text() == u"Toate"_s);
    }

    // Five keystrokes 100 ms apart on the session's clock: one request 350 ms after the last;
    // typing back to the text in effect: none; the clear button: at once.
    void debounce()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(2))));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Caută un număr"_s, .cautareVehicul = true});
        QVERIFY(e);
        QLineEdit* camp = e->cautare()->controler();
        for (const char c : QByteArray("B 12 ")) {
            QTest::keyClick(camp, c);
            m_s.ceas.avanseaza(100ms);
        }
        m_s.ceas.avanseaza(249ms);
        QVERIFY(!e->lista().ocupat);
        QCOMPARE(e->lista().cautaVehicul, QString());
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        m_s.ceas.avanseaza(1ms);
        QCOMPARE(e->lista().cautaVehicul, u"B 12"_s);
        QVERIFY(e->lista().ocupat);
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"evenimente"_s), (QList<QJsonObject> {{}, {{"cauta_vehicul", "B 12"}}}));
        // Away and back before the wait ends.
        QTest::keyClick(camp, '3');
        m_s.ceas.avanseaza(200ms);
        QTest::keyClick(camp, Qt::Key_Backspace);
        QTest::keyClick(camp, Qt::Key_Backspace);
        QCOMPARE(camp->text(), u"B 12"_s);
        m_s.ceas.avanseaza(1000ms);
        QVERIFY(!e->lista().ocupat);
        QCOMPARE(corpuri(u"evenimente"_s).size(), 2);
        // The clear button searches at once with nothing, and empties the field.
        QTRY_VERIFY(e->cautare()->butonStergereVizibil());
        QTest::mouseClick(e->cautare()->butonStergere(), Qt::LeftButton);
        QVERIFY(e->lista().ocupat);
        QCOMPARE(camp->text(), QString());
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"evenimente"_s).last(), QJsonObject {});
        QCOMPARE(corpuri(u"evenimente"_s).size(), 3);
    }

    // A slow page of one chip, then another chip: only the second chip's rows are shown,
    // whichever answer arrives last.
    void paginaDepasita()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(3)), {{"ori", 1}}));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(5, 500)),
                                     {{"chei", QJsonObject {{"clase", QJsonArray {"persoana"}}}}, {"intarziere", 0.3}}));
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(2, 800)),
                                     {{"chei", QJsonObject {{"clase", QJsonArray {"vehicul"}}}}, {"intarziere", 0.9}}));
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        e->alegeClasa(u"persoana"_s);
        QTRY_COMPARE(corpuri(u"evenimente"_s).size(), 2);
        e->alegeClasa(u"vehicul"_s);
        QVERIFY(citit.wait(10000));
        QCOMPARE(citit.size(), 1);
        QCOMPARE(ids(e), (QList<qint64> {800, 799}));
        // The slow page was answered first, and dropped.
        const QJsonArray j = m_s.backend.jurnal();
        QVERIFY(j[j.size() - 2]["raspuns"].toDouble() < j[j.size() - 1]["raspuns"].toDouble());
        QCOMPARE(e->lista().clasa, u"vehicul"_s);
    }

    // "Mai vechi" pressed twice while its page comes: one request.
    void maiVechiOdata()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(60)), {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(10, 940)), {{"intarziere", 0.5}}));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        QPushButton* mai = buton(e, u"maiVechi"_s);
        QVERIFY(mai);
        mai->click();
        QVERIFY(e->lista().ocupat);
        mai->click();
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"evenimente"_s), (QList<QJsonObject> {{}, {{"inainte_de", 941}}}));
        QCOMPARE(e->model()->numarEvenimente(), 70);
        QTRY_VERIFY(!buton(e, u"maiVechi"_s));
        QCOMPARE(e->model()->randMai(), -1);
    }

    // The route button: shown for a plate while the map offers routes; it opens the route of
    // the plate without blanks.
    void traseu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("traseu");
        QTest::addColumn<QString>("eticheta"); // "" when hidden
        QTest::addColumn<QString>("placuta");
        QTest::newRow("numar cu blancuri") << "b 123 abc" << true << "Pe hartă: pe unde a trecut B 123 ABC" << "B123ABC";
        QTest::newRow("nu e numar") << "ab1234" << true << "" << "";
        QTest::newRow("traseu oprit") << "b 123 abc" << false << "" << "";
    }
    void traseu()
    {
        QFETCH(QString, text);
        QFETCH(bool, traseu);
        QFETCH(QString, eticheta);
        QFETCH(QString, placuta);
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(1))));
        StareHarta::i().seteaza(QJsonObject {{"camere", QJsonArray {QJsonObject {{"id", "c1"}}}}, {"traseu", traseu}});
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Caută un număr"_s, .cautareVehicul = true});
        QVERIFY(e);
        QTest::keyClicks(e->cautare()->controler(), text);
        QPushButton* b = e->butonTraseu();
        QCOMPARE(b->isVisibleTo(e), !eticheta.isEmpty());
        if (eticheta.isEmpty())
            return;
        QCOMPARE(b->text(), eticheta);
        b->click();
        QWidget* harta = sus(3);
        QVERIFY(harta);
        QCOMPARE(harta->objectName(), u"HartaScreen"_s);
        QCOMPARE(harta->property("placuta").toString(), placuta);
    }

    // The camera picker: every camera of a recorder but its channel 10000, after "Toate
    // camerele"; none with a fixed device; the picked camera's name on the chip.
    void alegereCamera()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(1))));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        QCOMPARE(e->camereMeniu(), (QStringList {"Toate camerele", "Curte", "Poarta"}));
        auto* chip = buton(e, u"alegeCamera"_s);
        QCOMPARE(chip->text(), u"Toate camerele"_s);
        QCOMPARE(chip->toolTip(), u"Alege camera"_s);
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        chip->menu()->actions().at(2)->trigger();
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"evenimente"_s).last(), (QJsonObject {{"camera", "c2"}}));
        QCOMPARE(chip->text(), u"Poarta"_s);
        QPointer<EvenimenteScreen> fix = lista({.echipament = u"nvr-1"_s, .titlu = u"NVR"_s});
        QVERIFY(fix);
        QVERIFY(fix->camereMeniu().isEmpty());
        QVERIFY(!buton(fix, u"alegeCamera"_s));
    }

    // The rows: a heading before each day's first event, the title with the access person,
    // the subtitle, the icon, the picture's source (face, small photo or none), the clip; the
    // empty texts.
    void randuri()
    {
        const QJsonArray a {
            QJsonObject {{"id", 9}, {"ora", "2026-03-02 09:30:05"}, {"categorie", "acces"}, {"descriere", "Poarta: Acces permis"},
                         {"acces", QJsonObject {{"nume", " Ion Pop "}, {"fata", QJsonObject {{"x", 0.4}, {"y", 0.3}, {"width", 0.2}, {"height", 0.3}}}}},
                         {"foto", "https://127.0.0.1/f.jpg"}, {"foto_mic", "https://127.0.0.1/m.jpg"}, {"canal_nume", "Poarta"}},
            QJsonObject {{"id", 8}, {"ora", "2026-03-02 08:00:00"}, {"categorie", "linie"}, {"tinta", "vehicul"}, {"descriere", "Trecere"},
                         {"foto", "https://127.0.0.1/f2.jpg"}, {"foto_mic", "https://127.0.0.1/m2.jpg"}, {"echipament_nume", "NVR Sediu"},
                         {"clip", "https://127.0.0.1/c.mp4"}},
            QJsonObject {{"id", 7}, {"ora", "2026-02-27 23:59:59"}, {"categorie", "sabotaj"}, {"descriere", "Cameră acoperită"}},
        };
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(a), {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente({})));
        QPointer<EvenimenteScreen> e = lista({.titlu = u"Evenimente"_s});
        QVERIFY(e);
        using F = ModelListaEvenimente::Fel;
        ModelListaEvenimente* m = e->model();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(m->rand(0).fel, F::Zi);
        QCOMPARE(m->rand(0).titlu, u"AZI · 2 MAR 2026"_s);
        QCOMPARE(m->rand(1).titlu, u"Ion Pop · Acces permis"_s);
        QCOMPARE(m->rand(1).subtitlu, u"09:30:05 · Poarta"_s);
        QCOMPARE(m->rand(1).foto, u"https://127.0.0.1/f.jpg"_s);
        QVERIFY(m->rand(1).fata);
        QVERIFY(m->rand(1).acces);
        QCOMPARE(m->rand(1).icon, IconEveniment::Acces);
        QVERIFY(!m->rand(1).brand);
        QCOMPARE(m->rand(2).subtitlu, u"08:00:00 · NVR Sediu"_s);
        QCOMPARE(m->rand(2).foto, u"https://127.0.0.1/m2.jpg"_s);
        QVERIFY(!m->rand(2).fata);
        QVERIFY(m->rand(2).clip);
        QVERIFY(m->rand(2).brand);
        QCOMPARE(m->rand(2).icon, IconEveniment::Vehicul);
        QCOMPARE(m->rand(3).fel, F::Zi);
        QCOMPARE(m->rand(3).titlu, u"27 FEB 2026"_s);
        QVERIFY(m->rand(4).foto.isEmpty());
        QCOMPARE(m->rand(4).icon, IconEveniment::Sabotaj);
        // An empty day.
        QSignalSpy citit(e.data(), &EvenimenteScreen::citit);
        e->alegeZi(QDate(2026, 3, 1));
        QVERIFY(citit.wait(10000));
        QCOMPARE(paginaVazuta(e), u"gol"_s);
        QCOMPARE(e->findChild<QLabel*>(u"gol"_s)->text(),
                 u"Niciun eveniment în ziua aleasă.\nCând camerele detectează ceva, evenimentul apare aici cu poză și clip."_s);
    }

    void deschideDupaId_data()
    {
        QTest::addColumn<QString>("situatie"); // "gol", "blocat", "plecat", "pagina", "fereastra"
        QTest::newRow("raspuns gol") << "gol";
        QTest::newRow("sesiune blocata") << "blocat";
        QTest::newRow("apelant plecat") << "plecat";
        QTest::newRow("pagina") << "pagina";
        QTest::newRow("fereastra") << "fereastra";
    }
    void deschideDupaId()
    {
        QFETCH(QString, situatie);
        QVERIFY(m_s.backend.raspunde("evenimente", 200,
                                     raspunsEvenimente(situatie == u"gol"_s ? QJsonArray {} : evenimente(1, 555))));
        auto* context = new ui::Pagina(u"Apelant"_s);
        auto p = m_t->nav->push(ui::rutaPagina(context), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == context);
        if (situatie == u"blocat"_s)
            m_s.stare->blocheaza();
        auto t = urmareste(EvenimentScreen::deschideDupaId(context, *m_s.stare, 555, situatie == u"fereastra"_s));
        if (situatie == u"plecat"_s)
            m_t->nav->pop(); // the caller goes while the request runs
        QTRY_VERIFY_WITH_TIMEOUT(!corpuri(u"evenimente"_s).isEmpty(), 10000);
        QCOMPARE(corpuri(u"evenimente"_s).first(), (QJsonObject {{"id", 555}}));

        if (situatie == u"gol"_s || situatie == u"blocat"_s) {
            QTRY_VERIFY_WITH_TIMEOUT(t->gata, 10000);
            QTest::qWait(50);
            QCOMPARE(m_t->nav->numarRute(), 2);
            QVariantMap parcat {{"tip", "detectie"}, {"ev", 555}};
            QCOMPARE(Push::deschide().valoare(),
                     situatie == u"blocat"_s ? std::optional<QVariantMap>(parcat) : std::optional<QVariantMap>());
            if (situatie == u"blocat"_s) {
                auto d = urmareste(m_s.stare->deblocat());
                QTRY_COMPARE_WITH_TIMEOUT(m_s.stare->stare(), Stare::gata, 10000);
            }
            return;
        }
        QVERIFY(!Push::deschide().valoare());
        if (situatie == u"plecat"_s || situatie == u"pagina"_s) {
            // On the root navigator (the caller's, when it is still there).
            auto* ev = qobject_cast<EvenimentScreen*>(sus(situatie == u"plecat"_s ? 2 : 3));
            QVERIFY(ev);
            QCOMPARE(ev->eveniment()->id(), 555);
            return;
        }
        QWidget* d = sus(3);
        QVERIFY(d);
        auto* cutie = d->objectName() == u"cutieEveniment"_s ? d : d->findChild<QWidget*>(u"cutieEveniment"_s);
        QVERIFY(cutie);
        QCOMPARE(cutie->size(), EvenimentScreen::marimeCutie);
        auto* ev = cutie->findChild<EvenimentScreen*>();
        QVERIFY(ev);
        QCOMPARE(ev->eveniment()->id(), 555);
        QVERIFY(ui::Navigator::alLui(ev) != m_t->nav); // pages it opens stay in the box
        // The box and every page opened in it (built in the program's palette, as the camera's
        // settings are) are readable on the ground the box paints them on.
        QString detalii;
        QTRY_VERIFY(ev->isVisible());
        QVERIFY2(contrast::titluPagina(ev, &detalii) >= 4.5, qPrintable(detalii));
        QVERIFY(cutie->findChild<QAbstractButton*>(u"inchideCutia"_s)->isVisible());
        auto* setari = new ui::Pagina(u"Setări · Intrare principală"_s);
        auto ps = ui::Navigator::alLui(ev)->push(ui::rutaPagina(setari), false);
        Q_UNUSED(ps);
        QTRY_VERIFY(setari->isVisible());
        QVERIFY2(contrast::titluPagina(setari, &detalii) >= 4.5, qPrintable(detalii));
        QVERIFY(setari->inapoi()->isVisible());
    }

    void marca_data()
    {
        QTest::addColumn<QString>("actiune"); // "salveaza", "renunta"
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("marcaDupa");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("salvata") << "salveaza" << "  mercedes-benz " << 200 << "Mercedes-Benz" << "Marca a fost salvată.";
        QTest::newRow("goala") << "salveaza" << "" << 200 << "" << "Marca a fost salvată.";
        QTest::newRow("renunta") << "renunta" << "Ford" << 200 << "Dacia" << "";
        QTest::newRow("refuzata") << "salveaza" << "Ford" << 403 << "Dacia" << "Nu ai dreptul.";
    }
    void marca()
    {
        QFETCH(QString, actiune);
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QString, marcaDupa);
        QFETCH(QString, mesaj);
        QVERIFY(m_s.backend.raspunde("anpr_marca", status,
                                     status == 200 ? QJsonObject {{"ok", true}, {"mesaj", "Marca a fost salvată."}}
                                                   : QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}}));
        const EvenimentPtr ev = Eveniment::din(vehicul(u"Dacia"_s));
        auto* detaliu = new EvenimentScreen(m_s.stare.get(), ev);
        auto p = m_t->nav->push(ui::rutaPagina(detaliu), false);
        Q_UNUSED(p);
        EvenimentScreen altul(m_s.stare.get(), ev); // another holder of the same record
        QVERIFY(sus(2) == detaliu);
        QPushButton* b = buton(detaliu, u"marcaButon"_s);
        QVERIFY(b);
        QCOMPARE(b->accessibleName(), u"Corectează marca (cod D17)"_s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        b->click();
        QWidget* d = sus(3);
        QVERIFY(d);
        auto* camp = d->findChild<QLineEdit*>(u"campText"_s);
        QVERIFY(camp);
        QCOMPARE(camp->text(), u"Dacia"_s);
        QCOMPARE(camp->maxLength(), 30);
        // Typed: each word starts with a capital.
        camp->clear();
        QTest::keyClicks(camp, text);
        QCOMPARE(camp->text(), ui::majusculeCuvinte(text));
        buton(d, actiune == u"renunta"_s ? u"renunta"_s : u"confirma"_s)->click();
        QVERIFY(sus(2));
        if (actiune == u"renunta"_s) {
            QTest::qWait(100);
            QVERIFY(corpuri(u"anpr_marca"_s).isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(corpuri(u"anpr_marca"_s).size(), 1, 10000);
            QCOMPARE(corpuri(u"anpr_marca"_s)[0],
                     (QJsonObject {{"cod", "D17"}, {"marca", ui::majusculeCuvinte(text).trimmed()}}));
            QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 1, 10000);
            QCOMPARE(afisate[0][0].toString(), mesaj);
            QCOMPARE(afisate[0][1].toBool(), status != 200);
        }
        // Every holder shows the make the record holds now.
        QCOMPARE(ev->anpr().value("marca").toString(), marcaDupa);
        for (EvenimentScreen* s : {detaliu, &altul}) {
            QTRY_VERIFY(buton(s, u"marcaButon"_s));
            QCOMPARE(buton(s, u"marcaButon"_s)->accessibleName(),
                     marcaDupa.isEmpty() ? u"Scrie marca (se aplică tuturor mașinilor cu codul D17)"_s
                                         : u"Corectează marca (cod D17)"_s);
        }
    }

    // The vehicle block: the plate row (plate, "Toate trecerile"), the route button while the
    // map offers routes, the make naming, the estimated speed, and the rows or the text
    // without them.
    void vehiculBloc_data()
    {
        QTest::addColumn<QByteArray>("anpr"); // empty: no `anpr`
        QTest::addColumn<bool>("traseu");
        QTest::addColumn<QStringList>("randuri");
        QTest::addColumn<QString>("marca");  // the naming's label; empty: none
        QTest::addColumn<QString>("viteza"); // the estimate's text; empty: none
        QTest::newRow("fara anpr") << QByteArray() << true << QStringList() << "" << "";
        QTest::newRow("fara anpr, fara traseu") << QByteArray() << false << QStringList() << "" << "";
        QTest::newRow("doar codul") << QByteArray("{'marca_cod': 'X9', 'poate_denumi': true}") << false
                                    << QStringList {u"Marcă=necunoscută încă"_s}
                                    << u"Scrie marca (se aplică tuturor mașinilor cu codul X9)"_s << "";
        QTest::newRow("viteza camerei") << QByteArray("{'viteza': 72, 'viteza_est': ''}") << false
                                        << QStringList {u"Viteză=72 km/h"_s} << "" << "";
        QTest::newRow("estimare fara limita") << QByteArray("{'viteza': 72, 'viteza_est': 68}") << false << QStringList()
                                              << "" << u"≈ 68 km/h · limita 50"_s;
        QTest::newRow("estimare cu limita") << QByteArray("{'viteza_est': ' 68 ', 'limita': '30', 'tara': 'RO'}") << false
                                            << QStringList {u"Țara=RO"_s} << "" << u"≈ 68 km/h · limita 30"_s;
        QTest::newRow("zero") << QByteArray("{'viteza': '0', 'banda': '0'}") << false << QStringList() << "" << "";
    }
    void vehiculBloc()
    {
        QFETCH(QByteArray, anpr);
        QFETCH(bool, traseu);
        QFETCH(QStringList, randuri);
        QFETCH(QString, marca);
        QFETCH(QString, viteza);
        StareHarta::i().seteaza(QJsonObject {{"camere", QJsonArray {QJsonObject {{"id", "c1"}}}}, {"traseu", traseu}});
        EvenimentScreen e(m_s.stare.get(), evenimentVehicul(anpr));
        auto* bloc = e.findChild<VehiculEv*>();
        QVERIFY(bloc);
        QCOMPARE(bloc->findChild<QWidget*>(u"placuta"_s)->accessibleName(), u"B 123 OST"_s);
        QVERIFY(buton(bloc, u"toateTrecerile"_s));
        QCOMPARE(buton(bloc, u"traseuHarta"_s) != nullptr, traseu);
        QCOMPARE(randuriBloc(bloc), randuri);
        auto* fara = bloc->findChild<QLabel*>(u"faraDetalii"_s);
        QCOMPARE(fara != nullptr, randuri.isEmpty());
        if (fara)
            QCOMPARE(fara->text(), u"Camera n-a trimis alte detalii despre vehicul la această trecere."_s);
        QPushButton* m = buton(bloc, u"marcaButon"_s);
        QCOMPARE(m ? m->accessibleName() : QString(), marca);
        auto* v = dynamic_cast<VitezaEst*>(bloc->findChild<QWidget*>(u"vitezaEst"_s));
        QCOMPARE(v ? v->text() : QString(), viteza);
        QVERIFY(!bloc->findChild<QWidget*>(u"oferta"_s));
        QVERIFY(!bloc->poze());
    }

    // The pictures: a plate picture that does not load gives way to the plate cut out of the
    // photo, else to the text; the cut-outs need the photo; the driver's box is approximate
    // without its own picture, and stays empty when its picture does not load.
    void vehiculPoze_data()
    {
        QTest::addColumn<QByteArray>("anpr");
        QTest::addColumn<bool>("foto");
        QTest::addColumn<QString>("placuta"); // "decupaj", "text" or "" (no plate box)
        QTest::addColumn<QString>("sofer");   // the driver's caption; "" (no driver box)
        const QByteArray rect = "{'x': 0.4, 'y': 0.6, 'width': 0.12, 'height': 0.05}";
        const QByteArray moarta = kAdresaMoarta.toUtf8();
        QTest::newRow("placuta esuata, decupata") << "{'foto_placuta': '" + moarta + "', 'placuta_rect': " + rect + "}" << true
                                                  << "decupaj" << "";
        QTest::newRow("placuta esuata, fara decupaj") << "{'foto_placuta': '" + moarta + "'}" << true << "text" << "";
        QTest::newRow("placuta esuata, fara poza") << "{'foto_placuta': '" + moarta + "', 'placuta_rect': " + rect + "}" << false
                                                   << "text" << "";
        QTest::newRow("doar decupaj") << "{'placuta_rect': " + rect + "}" << true << "decupaj" << "";
        QTest::newRow("sofer aproximat") << "{'sofer_rect': " + rect + "}" << true << "" << u"Șoferul (aprox.)"_s;
        QTest::newRow("sofer esuat") << "{'foto_sofer': '" + moarta + "', 'sofer_rect': " + rect + "}" << true << ""
                                     << u"Șoferul"_s;
    }
    void vehiculPoze()
    {
        QFETCH(QByteArray, anpr);
        QFETCH(bool, foto);
        QFETCH(QString, placuta);
        QFETCH(QString, sofer);
        EvenimentScreen e(m_s.stare.get(),
                          evenimentVehicul(anpr, QJsonObject {{"foto", foto ? u"http://127.0.0.1:1/f.jpg"_s : QString()}}));
        auto* bloc = e.findChild<VehiculEv*>();
        QVERIFY(bloc && bloc->poze());
        QWidget* p = bloc->poze()->findChild<QWidget*>(u"pozaPlacuta"_s);
        QCOMPARE(p != nullptr, !placuta.isEmpty());
        if (p) {
            QCOMPARE(p->findChild<QLabel*>(u"legenda"_s)->text(), u"Plăcuța"_s);
            if (placuta == u"decupaj"_s)
                QTRY_VERIFY_WITH_TIMEOUT(p->findChild<FataDecupata*>(), 10000);
            else
                QTRY_COMPARE_WITH_TIMEOUT(p->findChild<QLabel*>(u"placutaIndisponibila"_s)
                                              ? p->findChild<QLabel*>(u"placutaIndisponibila"_s)->text()
                                              : QString(),
                                          u"Poza plăcuței nu e disponibilă"_s, 10000);
        }
        QWidget* s = bloc->poze()->findChild<QWidget*>(u"pozaSofer"_s);
        QCOMPARE(s != nullptr, !sofer.isEmpty());
        if (s) {
            QCOMPARE(s->findChild<QLabel*>(u"legenda"_s)->text(), sofer);
            if (sofer == u"Șoferul"_s) {
                QWidget* a = s->findChild<QWidget*>(u"pozaAdresa"_s);
                QVERIFY(a);
                QTRY_COMPARE_WITH_TIMEOUT(a->property("stare").toString(), u"esuata"_s, 10000);
                QVERIFY(!s->findChild<FataDecupata*>());
            } else {
                QVERIFY(s->findChild<FataDecupata*>());
            }
        }
    }

    // The make named in the dialog: the block shows it in "Marcă / model" and offers to
    // correct it.
    void vehiculMarca()
    {
        QVERIFY(m_s.backend.raspunde("anpr_marca", 200, QJsonObject {{"ok", true}}));
        auto* detaliu = new EvenimentScreen(m_s.stare.get(),
                                            evenimentVehicul("{'marca_cod': 'X9', 'poate_denumi': true, 'tip_vehicul': 'suv'}"));
        auto p = m_t->nav->push(ui::rutaPagina(detaliu), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == detaliu);
        auto* bloc = detaliu->findChild<VehiculEv*>();
        QCOMPARE(randuriBloc(bloc), (QStringList {u"Marcă=necunoscută încă"_s, u"Tip=suv"_s}));
        buton(bloc, u"marcaButon"_s)->click();
        QWidget* d = sus(3);
        QVERIFY(d);
        auto* camp = d->findChild<QLineEdit*>(u"campText"_s);
        QVERIFY(camp && camp->text().isEmpty());
        QTest::keyClicks(camp, u"dacia"_s);
        buton(d, u"confirma"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(buton(bloc, u"marcaButon"_s) ? buton(bloc, u"marcaButon"_s)->accessibleName() : QString(),
                                  u"Corectează marca (cod X9)"_s, 10000);
        QCOMPARE(randuriBloc(bloc), (QStringList {u"Marcă / model=Dacia"_s, u"Tip=suv"_s}));
        QCOMPARE(corpuri(u"anpr_marca"_s), (QList<QJsonObject> {QJsonObject {{"cod", "X9"}, {"marca", "Dacia"}}}));
    }

    // Without the plate-reading modules: the plate row and the offer alone, whatever else the
    // reading holds; its button opens the modules' catalogue on "anpr_poarta".
    void vehiculBlocat()
    {
        StareHarta::i().seteaza(QJsonObject {{"camere", QJsonArray {QJsonObject {{"id", "c1"}}}}, {"traseu", true}});
        auto* detaliu = new EvenimentScreen(
            m_s.stare.get(),
            evenimentVehicul("{'blocat': true, 'marca': 'Dacia', 'marca_cod': 'D17', 'poate_denumi': true, 'viteza_est': 68,"
                             " 'tip_vehicul': 'suv', 'foto_placuta': 'http://127.0.0.1:1/p.jpg', 'placuta_rect': {}}",
                             QJsonObject {{"foto", kAdresaMoarta}}));
        auto p = m_t->nav->push(ui::rutaPagina(detaliu), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == detaliu);
        auto* bloc = detaliu->findChild<VehiculEv*>();
        QVERIFY(bloc->findChild<QWidget*>(u"placuta"_s));
        QVERIFY(buton(bloc, u"toateTrecerile"_s));
        for (const QString& nume : {u"traseuHarta"_s, u"marcaButon"_s})
            QVERIFY2(!buton(bloc, nume), qPrintable(nume));
        QVERIFY(!bloc->poze() && !bloc->findChild<QWidget*>(u"poze"_s));
        QVERIFY(!bloc->findChild<QWidget*>(u"vitezaEst"_s) && !bloc->findChild<QWidget*>(u"vitezaEstimativa"_s));
        QVERIFY(randuriBloc(bloc).isEmpty());
        QVERIFY(!bloc->findChild<QLabel*>(u"faraDetalii"_s));
        QWidget* oferta = bloc->findChild<QWidget*>(u"oferta"_s);
        QVERIFY(oferta);
        QCOMPARE(oferta->findChild<QLabel*>(u"titluOferta"_s)->text(), u"Cu modulele ANPR mai vezi"_s);
        QStringList linii;
        for (const QLabel* l : oferta->findChildren<QLabel*>(u"linieOferta"_s))
            linii << l->text();
        QCOMPARE(linii, (QStringList {u"•  Imagini separate: șoferul, mașina și numărul"_s,
                                      u"•  Marca, culoarea, tipul și numărul de persoane din mașină, analizate de AI"_s,
                                      u"•  Traseul mașinii pe hartă, de la o cameră la alta"_s,
                                      u"•  Descrierea a ceea ce a făcut vehiculul"_s,
                                      u"•  Lista albă și lista neagră, cu alarmă imediată"_s}));
        QPushButton* b = buton(oferta, u"veziModule"_s);
        QCOMPARE(b->text(), u"Vezi modulele ANPR"_s);
        b->click();
        auto* module = qobject_cast<ModuleScreen*>(sus(3));
        QVERIFY(module);
        QCOMPARE(module->cod(), u"anpr_poarta"_s);
    }

    // "Toate trecerile": the list of the plate's passes, vehicles only, searched by the plate
    // over every day, on no device or camera.
    void vehiculToateTrecerile()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, raspunsEvenimente(evenimente(1))));
        auto* detaliu = new EvenimentScreen(m_s.stare.get(), evenimentVehicul("{'marca': 'Dacia'}"));
        auto p = m_t->nav->push(ui::rutaPagina(detaliu), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == detaliu);
        buton(detaliu, u"toateTrecerile"_s)->click();
        auto* l = qobject_cast<EvenimenteScreen*>(sus(3));
        QVERIFY(l);
        QCOMPARE(l->argumente(), (ArgumenteEvenimente {.stare = m_s.stare.get(),
                                                       .clase = {u"vehicul"_s},
                                                       .titlu = u"Trecerile lui B 123 OST"_s,
                                                       .cautareVehicul = true,
                                                       .textCautare = u"B 123 OST"_s}));
        QCOMPARE(l->titlu()->text(), u"Trecerile lui B 123 OST"_s);
        QTRY_COMPARE_WITH_TIMEOUT(corpuri(u"evenimente"_s).size(), 1, 10000);
        QCOMPARE(corpuri(u"evenimente"_s)[0], (QJsonObject {{"cauta_vehicul", "B 123 OST"}, {"clase", QJsonArray {"vehicul"}}}));
    }

    // The route of the pass: from the block with the plate (the plate's route around this
    // pass), or by the event alone (with the message that it is being looked for).
    void vehiculTraseu_data()
    {
        QTest::addColumn<QString>("placuta");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("din bloc") << "B 123 OST" << "Traseu B 123 OST" << "";
        QTest::newRow("fara placuta") << "" << "Traseu" << "Se caută vehiculele din jurul trecerii…";
    }
    void vehiculTraseu()
    {
        QFETCH(QString, placuta);
        QFETCH(QString, titlu);
        QFETCH(QString, mesaj);
        StareHarta::i().seteaza(QJsonObject {{"camere", QJsonArray {QJsonObject {{"id", "c1"}}}}, {"traseu", true}});
        QVERIFY(m_s.backend.raspunde(u"harta"_s, 200,
                                     QJsonObject {{"ok", true}, {"camere", QJsonArray {QJsonObject {{"id", "c1"}, {"lat", 44.4}, {"lng", 26.1}}}}}));
        QWidget* inainte = placuta.isEmpty() ? static_cast<QWidget*>(new ui::Pagina(u"Apelant"_s))
                                             : new EvenimentScreen(m_s.stare.get(), evenimentVehicul({}));
        auto p = m_t->nav->push(ui::rutaPagina(inainte), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == inainte);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        if (placuta.isEmpty())
            neasteptat(deschideTraseu(inainte, m_s.stare.get(), 77, QString()));
        else
            buton(inainte, u"traseuHarta"_s)->click();
        auto* harta = qobject_cast<HartaScreen*>(sus(3));
        QVERIFY(harta);
        QVERIFY(harta->modTraseu());
        QCOMPARE(harta->titlu()->text(), titlu);
        QCOMPARE(harta->property("placuta").toString(), placuta);
        if (mesaj.isEmpty())
            QVERIFY(afisate.isEmpty());
        else
            QTRY_COMPARE(afisate.value(0).value(0).toString(), mesaj);
        // By plate the pass is the event's; by event the event alone.
        QTRY_VERIFY_WITH_TIMEOUT(!m_s.backend.corpuri(u"traseu"_s).isEmpty(), 10000);
        const QJsonObject corp = m_s.backend.corpuri(u"traseu"_s).at(0).toObject();
        QJsonObject asteptat {{"ev_id", 77}};
        if (!placuta.isEmpty())
            asteptat.insert(u"placuta"_s, placuta);
        QCOMPARE(corp, asteptat);
    }

    // The make field's capitals: the first letter of each word, nothing else.
    void majuscule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rezultat");
        QTest::newRow("gol") << "" << "";
        QTest::newRow("cuvinte") << "  alfa romeo " << "  Alfa Romeo ";
        QTest::newRow("cratima") << "mercedes-benz" << "Mercedes-Benz";
        QTest::newRow("restul ramane") << "bMW iX" << "BMW IX";
        QTest::newRow("diacritice") << "școda țara" << "Școda Țara";
        QTest::newRow("cifre") << "2cv citroën" << "2cv Citroën";
    }
    void majuscule()
    {
        QFETCH(QString, text);
        QFETCH(QString, rezultat);
        QCOMPARE(ui::majusculeCuvinte(text), rezultat);
    }

    // The rights and the content decide which actions the detail offers.
    void actiuniDetaliu()
    {
        EvenimentScreen faraDrept(m_s.stare.get(), Eveniment::din(vehicul(u"Dacia"_s, false)));
        QVERIFY(!buton(&faraDrept, u"marcaButon"_s));
        QVERIFY(!buton(&faraDrept, u"linkTemporar"_s)); // neither clip nor photo
        QVERIFY(buton(&faraDrept, u"inregistrari"_s)); // c1 is the session's, the time readable
        {
            // Without the camera screen's opener the detail offers no "Înregistrări".
            const auto opener = std::exchange(EvenimentScreen::deschideInregistrari(), {});
            EvenimentScreen faraOpener(m_s.stare.get(), Eveniment::din(vehicul(u"Dacia"_s, false)));
            EvenimentScreen::deschideInregistrari() = opener;
            QVERIFY(!buton(&faraOpener, u"inregistrari"_s));
        }
        QJsonObject o = vehicul(u""_s);
        o.insert("camera", "c9");
        o.insert("clip", "https://127.0.0.1:1/c.mp4");
        EvenimentScreen strain(m_s.stare.get(), Eveniment::din(o));
        QVERIFY(!buton(&strain, u"inregistrari"_s));
        QVERIFY(buton(&strain, u"linkTemporar"_s));
    }

    // A list row draws the AI's pieces with the routines of their widgets: the chip row it
    // paints is, pixel for pixel, the chips' widget; the AI text and the speed make it taller.
    void randAi()
    {
        const EvenimentPtr ev = Eveniment::din(QJsonObject {
            {"id", 5}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "persoana"}, {"descriere", "Poarta: Om"},
            {"ai", QJsonObject {{"clasa", "reala"}, {"incredere", 86}, {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou", "grup"}}}}});
        ModelListaEvenimente model(CeasCamera {nullptr, 7200});
        model.adauga({ev});
        DelegatListaEvenimente d;
        QStyleOptionViewItem o;
        o.font = QApplication::font();
        const int latime = 460;
        o.rect = QRect(0, 0, latime, 0);
        const QModelIndex i = model.index(1, 0);
        o.rect.setHeight(d.sizeHint(o, i).height());
        QImage rand(o.rect.size(), QImage::Format_ARGB32_Premultiplied);
        rand.fill(Qt::transparent);
        {
            QPainter p(&rand);
            d.paint(&p, o, i);
        }
        QWidget gazda;
        gazda.setFont(o.font);
        auto* w = new EticheteAi(*ev, 3, true, culoriChipuriLista(), &gazda);
        QCOMPARE(w->chipuri().size(), 4);
        const int lt = DelegatListaEvenimente::latimeText(latime);
        w->resize(lt, w->heightForWidth(lt));
        w->layout()->activate();
        int dreapta = 0, jos = 0;
        for (QWidget* c : w->findChildren<QWidget*>(u"chipAi"_s)) {
            dreapta = std::max(dreapta, c->geometry().right() + 1);
            jos = std::max(jos, c->geometry().bottom() + 1);
        }
        QImage chipuri(QSize(dreapta, jos), QImage::Format_ARGB32_Premultiplied);
        chipuri.fill(ui::kCard());
        w->render(&chipuri, {}, QRegion(0, 0, dreapta, jos), QWidget::DrawChildren);
        // The widget's picture somewhere in the row's, exactly.
        bool gasit = false;
        for (int y = 0; y + jos <= rand.height() && !gasit; ++y)
            for (int x = 0; x + dreapta <= rand.width() && !gasit; ++x) {
                bool la = true;
                for (int yy = 0; yy < jos && la; ++yy)
                    for (int xx = 0; xx < dreapta && la; ++xx)
                        la = rand.pixel(x + xx, y + yy) == chipuri.pixel(xx, yy);
                gasit = la;
            }
        QVERIFY2(gasit, "the row's chips are the widget's");

        // The AI text and a speed make the row taller than the bare one.
        QJsonObject cuTot = ev->obiect();
        QJsonObject ai = cuTot.value("ai").toObject();
        ai.insert("descriere", "Un bărbat se apropie de poartă și sună de două ori, apoi pleacă.");
        cuTot.insert("ai", ai);
        cuTot.insert("anpr", QJsonObject {{"viteza_est", 61}, {"limita", 50}});
        ModelListaEvenimente model2(CeasCamera {nullptr, 7200});
        model2.adauga({Eveniment::din(cuTot)});
        const int inalt = d.sizeHint(o, model2.index(1, 0)).height();
        QVERIFY2(inalt > o.rect.height() + 30, qPrintable(QString::number(inalt)));
        ModelListaEvenimente model3(CeasCamera {nullptr, 7200});
        model3.adauga({Eveniment::din(QJsonObject {{"id", 4}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}})});
        QCOMPARE(d.sizeHint(o, model3.index(1, 0)).height(), DelegatListaEvenimente::inaltimeEveniment);
    }

    // A detail made in the light scheme (the dialog's box) rebuilds in it, whatever the
    // program's scheme.
    void schemaLaReconstruire()
    {
        const EvenimentPtr ev = evenimentMic({{"ai", QJsonObject {{"clasa", "reala"}, {"descriere", "Un om."}}}});
        ui::temaIntunecata = false;
        EvenimentScreen e(m_s.stare.get(), ev);
        ui::temaIntunecata = true;
        const auto zona = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return e.findChild<QWidget*>(u"cutieAi"_s)->styleSheet();
        };
        QVERIFY(zona().contains(u"#e3f0fd"_s));
        ev->puneMarcaj(true); // every holder rebuilds
        QVERIFY2(zona().contains(u"#e3f0fd"_s), qPrintable(zona()));
    }

    // Which actions the detail offers and what its media area shows, over small events.
    void actiuniTabel_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QStringList>("asteptate");
        QTest::addColumn<int>("media"); // MediaEveniment::Continut
        using C = MediaEveniment::Continut;
        const QString clip = u"https://127.0.0.1:1/c.mp4"_s, foto = u"https://127.0.0.1:1/f.jpg"_s;
        QTest::newRow("clip fără poză") << QJsonObject {{"clip", clip}}
                                        << QStringList {"clip", "inregistrari", "live", "linkTemporar"} << int(C::faraImagine);
        QTest::newRow("nici clip, nici poză") << QJsonObject {} << QStringList {"inregistrari", "live"} << int(C::faraImagine);
        QTest::newRow("clip în pregătire") << QJsonObject {{"clip_stare", "asteapta"}, {"foto", foto}}
                                           << QStringList {"clipPregatit", "inregistrari", "live", "linkTemporar"}
                                           << int(C::pozaSeIncarca);
        QTest::newRow("interfon") << QJsonObject {{"camera", "int-7"}, {"categorie", "apel"}} << QStringList {"live"}
                                  << int(C::faraImagine);
        QTest::newRow("fără redare") << QJsonObject {{"camera", "c2"}} << QStringList {"live"} << int(C::faraImagine);
        QTest::newRow("fără cameră") << QJsonObject {{"camera", "c9"}, {"clip", clip}}
                                     << QStringList {"clip", "linkTemporar"} << int(C::faraImagine);
        QTest::newRow("ora necitibilă") << QJsonObject {{"ora", "ieri"}} << QStringList {"live"} << int(C::faraImagine);
    }
    void actiuniTabel()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QStringList, asteptate);
        QFETCH(int, media);
        EvenimentScreen e(m_s.stare.get(), evenimentMic(extra));
        QCOMPARE(actiuni(&e), asteptate);
        QCOMPARE(int(e.media()->continut()), media);
        QCOMPARE(e.titlu()->text(), u"Persoană detectată"_s);
        if (asteptate.contains(u"clipPregatit"_s))
            QCOMPARE(e.findChild<QWidget*>(u"clipPregatit"_s)->findChild<QLabel*>()->text(), u"Clipul se pregătește"_s);
        QCOMPARE(e.findChild<QLabel*>(u"nota"_s)->text(),
                 u"Poza și clipul sunt păstrate pe serverul Ostrel: le vezi chiar dacă echipamentul se deconectează."_s);
    }

    // The AI box: absent without a description; the re-check note; the confidence's colour
    // and bar; the risk line.
    void cutieAi_data()
    {
        QTest::addColumn<QJsonObject>("ai");
        QTest::addColumn<bool>("cutie");
        QTest::addColumn<QString>("procent"); // "" = no confidence row
        QTest::addColumn<QRgb>("culoare");
        QTest::addColumn<QString>("risc");
        QTest::addColumn<bool>("reverificare");
        const QRgb verde = 0xFF16A34A, ambra = 0xFFD97706, gri = 0xFF9CA3AF;
        QTest::newRow("fără descriere") << QJsonObject {{"taguri", QJsonArray {"persoana"}}, {"incredere", 90}, {"clasa", "reala"}}
                                        << false << "" << gri << "" << false;
        QTest::newRow("reverificare") << QJsonObject {{"descriere", "Umbră."}, {"reverificare", "asteapta"}}
                                      << true << "" << gri << "" << true;
        QTest::newRow("80") << QJsonObject {{"descriere", "Un om."}, {"incredere", 80}} << true << "80%" << verde << "" << false;
        QTest::newRow("79") << QJsonObject {{"descriere", "Un om."}, {"incredere", 79.4}} << true << "79%" << ambra << "" << false;
        QTest::newRow("59") << QJsonObject {{"descriere", "Un om."}, {"incredere", 59}} << true << "59%" << gri << "" << false;
        QTest::newRow("risc ridicat") << QJsonObject {{"descriere", "Un om."}, {"risc", "ridicat"}, {"motiv_risc", "  <b>noaptea</b> "}}
                                      << true << "" << gri << "Risc ridicat: <b>noaptea</b>" << false;
    }
    void cutieAi()
    {
        QFETCH(QJsonObject, ai);
        QFETCH(bool, cutie);
        QFETCH(QString, procent);
        QFETCH(QRgb, culoare);
        QFETCH(QString, risc);
        QFETCH(bool, reverificare);
        EvenimentScreen e(m_s.stare.get(), evenimentMic({{"ai", ai}}));
        QWidget* c = e.findChild<QWidget*>(u"cutieAi"_s);
        QCOMPARE(bool(c), cutie);
        if (!c)
            return;
        QCOMPARE(c->findChild<QLabel*>(u"antetAi"_s)->text(), u"CE S-A ÎNTÂMPLAT"_s);
        QCOMPARE(c->findChild<QLabel*>(u"descriereAi"_s)->text(), ai.value("descriere").toString());
        QCOMPARE(bool(c->findChild<QLabel*>(u"reverificareAi"_s)), reverificare);
        auto* p = c->findChild<QLabel*>(u"procentAi"_s);
        QWidget* bara = c->findChild<QWidget*>(u"baraIncredere"_s);
        QCOMPARE(p ? p->text() : QString(), procent);
        QCOMPARE(bool(bara), !procent.isEmpty());
        if (bara) {
            // Filled to the confidence in its colour, the rest the placeholder colour.
            bara->setParent(nullptr); // measured alone, out of the box's layout
            std::unique_ptr<QWidget> tine(bara);
            bara->resize(200, bara->height());
            const QImage img = bara->grab().toImage();
            const int f = int(procent.chopped(1).toInt() * 2 * img.devicePixelRatio());
            const int y = img.height() / 2;
            QCOMPARE(QColor(img.pixel(f - 8, y)).rgb(), culoare);
            QCOMPARE(QColor(img.pixel(f + 8, y)).rgb(), ui::kSoft().rgb());
        }
        auto* r = c->findChild<QLabel*>(u"textRisc"_s);
        QCOMPARE(r ? r->text() : QString(), risc);
        if (r)
            QCOMPARE(r->textFormat(), Qt::PlainText);
    }

    // The recordings action: the event's camera 10 s before the event, the event-only view,
    // no camera list, the session's offset.
    void inregistrari()
    {
        auto* detaliu = new EvenimentScreen(m_s.stare.get(), Eveniment::din(vehicul(u"Dacia"_s)));
        auto p = m_t->nav->push(ui::rutaPagina(detaliu), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == detaliu);
        buton(detaliu, u"inregistrari"_s)->click();
        QPointer<PlaybackScreen> ecran = qobject_cast<PlaybackScreen*>(sus(3));
        QVERIFY(ecran);
        const ArgumentePlayback& a = ecran->stare().argumente();
        const QDateTime ora(QDate(2026, 3, 2), QTime(9, 30, 5), Qt::UTC);
        QCOMPARE(a.camera->id(), u"c1"_s);
        QCOMPARE(a.start, std::optional<QDateTime>(ora.addSecs(-10)));
        QCOMPARE(a.oraEveniment, std::optional<QDateTime>(ora));
        QVERIFY(!a.camere);
        QCOMPARE(a.tz, m_s.stare->tz());
        QVERIFY(!a.live && !a.vorbesteLaPornire && !a.inclus && !a.glisat && !a.ecranComplet);
        m_t->nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!ecran);
    }

    // A reply with only a photo: one clipboard line, and that address shown.
    void linkTemporar()
    {
        QVERIFY(m_s.backend.raspunde("link_clip", 200,
                                     QJsonObject {{"ok", true}, {"mesaj", "Valabil 7 zile."}, {"clip", ""},
                                                  {"foto", "https://127.0.0.1:1/p/abc.jpg"}}));
        QJsonObject o = vehicul(u"Dacia"_s);
        o.insert("foto", "https://127.0.0.1:1/nu-exista.jpg");
        auto* detaliu = new EvenimentScreen(m_s.stare.get(), Eveniment::din(o));
        auto p = m_t->nav->push(ui::rutaPagina(detaliu), false);
        Q_UNUSED(p);
        QVERIFY(sus(2) == detaliu);
        QGuiApplication::clipboard()->setText(u"vechi"_s);
        buton(detaliu, u"linkTemporar"_s)->click();
        QWidget* d = sus(3);
        QVERIFY(d);
        QVERIFY(buton(d, u"zile7"_s)->isChecked());
        buton(d, u"zile30"_s)->click();
        buton(d, u"confirma"_s)->click();
        QWidget* copiat = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((copiat = sus(3)) && copiat->findChild<QLabel*>(u"link"_s), 10000);
        QCOMPARE(corpuri(u"link_clip"_s), (QList<QJsonObject> {{{"ev", 77}, {"zile", 30}}}));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Poză: https://127.0.0.1:1/p/abc.jpg"_s);
        QCOMPARE(copiat->findChild<QLabel*>(u"link"_s)->text(), u"https://127.0.0.1:1/p/abc.jpg"_s);
        QCOMPARE(copiat->findChild<QLabel*>(u"mesaj"_s)->text(), u"Valabil 7 zile."_s);
        buton(copiat, u"ok"_s)->click();
        QVERIFY(sus(2));

        // "Renunță" posts nothing.
        buton(detaliu, u"linkTemporar"_s)->click();
        QVERIFY((d = sus(3)));
        buton(d, u"renunta"_s)->click();
        QVERIFY(sus(2));
        QTest::qWait(50);
        QCOMPARE(corpuri(u"link_clip"_s).size(), 1);
    }

    // The arming page's visible texts: the switch card's title and subtitle.
    static QString textArmare(SetariEvenimenteScreen* s, const char* nume)
    {
        QWidget* card = s->findChild<QWidget*>(u"cardArmare"_s);
        if (!card)
            return {};
        if (auto* l = card->findChild<QLabel*>(QString::fromLatin1(nume)))
            return l->text();
        auto* t = card->findChild<ui::TextSpatiat*>(QString::fromLatin1(nume));
        return t ? t->text() : QString();
    }
    SetariEvenimenteScreen* paginaArmare(const QJsonObject& raspuns, const QJsonObject& echipament)
    {
        if (!m_s.backend.raspunde("ev_setari", 200, raspuns, {{"ori", 1}}))
            return nullptr;
        auto* s = new SetariEvenimenteScreen(echipament);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        return s;
    }

    // The arming switch: enabled only with the right; its request, the switch disabled while it
    // runs; a refusal (403) shown, the state kept; the schedules card only with the right.
    void setari()
    {
        QVERIFY(m_s.backend.raspunde("armare", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("armare", 403, QJsonObject {{"ok", false}, {"eroare", "Nu poți dezarma."}}));
        SetariEvenimenteScreen* s = paginaArmare(
            QJsonObject {{"ok", true}, {"setari", QJsonObject {}}, {"poate_schimba", true}, {"armat", true}},
            QJsonObject {{"id", 12}, {"nume", "NVR Sediu"}});
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Armare · NVR Sediu"_s);
        QVERIFY(s->findChild<ui::ScheletLista*>(u"schelet"_s));
        QTRY_VERIFY_WITH_TIMEOUT(s->setari(), 10000);
        QCOMPARE(corpuri(u"ev_setari"_s), (QList<QJsonObject> {{{"echipament", "12"}}}));
        QTRY_VERIFY(s->comutator() && s->comutator()->isEnabled());
        QVERIFY(s->comutator()->isChecked());
        QVERIFY(s->findChild<QWidget*>(u"programArmare"_s));
        QCOMPARE(textArmare(s, "titlu"), u"Armat"_s);
        QCOMPARE(textArmare(s, "subtitlu"), u"Primești notificări la detecții."_s);
        QVERIFY(s->findChild<ui::TextSpatiat*>(u"nota"_s)->text().startsWith(u"Ce detectează fiecare cameră"_s));

        // Switched off: "armare" with false, the switch disabled and on its old value meanwhile.
        QTest::mouseClick(s->comutator(), Qt::LeftButton);
        QVERIFY(s->ocupat());
        QTRY_VERIFY(s->comutator() && !s->comutator()->isEnabled());
        QVERIFY(s->comutator()->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!s->armat() && !s->ocupat(), 10000);
        QTRY_VERIFY(s->comutator() && s->comutator()->isEnabled() && !s->comutator()->isChecked());
        QCOMPARE(textArmare(s, "titlu"), u"Dezarmat"_s);
        QCOMPARE(textArmare(s, "subtitlu"), u"Fără notificări de detecție (evenimentele se salvează în continuare)."_s);

        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(s->comutator(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 1, 10000);
        QCOMPARE(afisate[0][0].toString(), u"Nu poți dezarma."_s);
        QTRY_VERIFY(!s->ocupat());
        QVERIFY(!s->armat());
        QTRY_VERIFY(s->comutator() && !s->comutator()->isChecked());
        QCOMPARE(textArmare(s, "titlu"), u"Dezarmat"_s);
        QCOMPARE(corpuri(u"armare"_s),
                 (QList<QJsonObject> {{{"echipament", "12"}, {"armat", false}}, {{"echipament", "12"}, {"armat", true}}}));
    }

    // Replies: without `poate_schimba` the switch is disabled and no schedules card shows;
    // without `armat` the device reads disarmed; without a `setari` map the page still shows.
    void setariRaspunsuri_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("poate");
        QTest::addColumn<bool>("armat");
        QTest::newRow("fara drept") << QJsonObject {{"ok", true}, {"setari", QJsonObject {}}, {"armat", true}} << false << true;
        QTest::newRow("drept ca text") << QJsonObject {{"ok", true}, {"setari", QJsonObject {}}, {"poate_schimba", "true"}}
                                       << false << false;
        QTest::newRow("fara armat") << QJsonObject {{"ok", true}, {"setari", QJsonObject {}}, {"poate_schimba", true}} << true
                                    << false;
        QTest::newRow("fara setari") << QJsonObject {{"ok", true}, {"poate_schimba", true}, {"armat", true}} << true << true;
        QTest::newRow("setari text") << QJsonObject {{"ok", true}, {"setari", "da"}, {"armat", false}} << false << false;
    }
    void setariRaspunsuri()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, poate);
        QFETCH(bool, armat);
        SetariEvenimenteScreen* s = paginaArmare(raspuns, QJsonObject {{"id", "dvr-2"}, {"nume", "DVR"}});
        QVERIFY(s);
        QTRY_VERIFY_WITH_TIMEOUT(s->setari(), 10000);
        QTRY_VERIFY(s->comutator());
        QCOMPARE(s->comutator()->isEnabled(), poate);
        QCOMPARE(s->comutator()->isChecked(), armat);
        QCOMPARE(bool(s->findChild<QWidget*>(u"programArmare"_s)), poate);
        QCOMPARE(textArmare(s, "titlu"), armat ? u"Armat"_s : u"Dezarmat"_s);
        QVERIFY(!s->findChild<ui::ScheletLista*>(u"schelet"_s) || !s->findChild<ui::ScheletLista*>(u"schelet"_s)->isVisibleTo(s));
        m_t->nav->inchideTotPestePrima(false);
        QTRY_COMPARE(m_t->nav->numarRute(), 1);
    }

    // A failed read: its message, and the skeleton stays; the card of the schedules opens the
    // maker's page with the device's identifier and name.
    void setariEroareSiProgram()
    {
        QVERIFY(m_s.backend.raspunde("ev_setari", 404, QJsonObject {{"ok", false}, {"eroare", "Echipamentul nu există."}},
                                     {{"ori", 1}}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto* s = new SetariEvenimenteScreen(QJsonObject {{"id", 5}, {"nume", "NVR"}});
        QSignalSpy citit(s, &SetariEvenimenteScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 1, 10000);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), u"Echipamentul nu există."_s);
        QVERIFY(!s->setari());
        QVERIFY(s->findChild<ui::ScheletLista*>(u"schelet"_s));
        QVERIFY(!s->comutator());
        m_t->nav->inchideTotPestePrima(false);
        QTRY_COMPARE(m_t->nav->numarRute(), 1);

        QStringList deschise;
        SetariEvenimenteScreen::ecranProgramArmare() = [&deschise](const QString& e, const QString& nume) -> QWidget* {
            deschise << e << nume;
            return new ui::Pagina(u"Program de armare"_s);
        };
        s = paginaArmare(QJsonObject {{"ok", true}, {"setari", QJsonObject {}}, {"poate_schimba", true}},
                         QJsonObject {{"id", 5}, {"nume", "NVR"}});
        QVERIFY(s);
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = s->findChild<QWidget*>(u"programArmare"_s)), 10000);
        QTRY_VERIFY(!m_t->nav->inTranzitie());
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_COMPARE(m_t->nav->numarRute(), 3);
        QCOMPARE(deschise, (QStringList {u"5"_s, u"NVR"_s}));
        SetariEvenimenteScreen::ecranProgramArmare() = {};
        m_t->nav->inchideTotPestePrima(false);
        QTRY_COMPARE(m_t->nav->numarRute(), 1);
    }
};

QTEST_MAIN(TestEcraneEvenimente)
#include "test_ecrane_evenimente.moc"
