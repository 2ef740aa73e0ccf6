// The device list against the scripted backend, on a navigator in an offscreen window:
// - the groups as shown (headers, their arming buttons once arming is wired, the cards in
//   order) and a filter that matches nothing (the empty state);
// - the card as a table of devices: which buttons show for the rights and the state (every
//   action wired by the test), the health block, the channel section (rows made on its first
//   opening, kept open when the card is made again), the painted texts;
// - the reads: the skeleton only before the first reply, a refresh that fails after a good read
//   (the error card above the old cards), F5, a reply of the wrong shape;
// - a long list: cards made only near the viewport, also after scrolling to its end;
// - "Evenimente" and the channel rename through the backend (the record and the card follow);
// - the device actions against the scripted backend with a signed-in session: private mode as
//   a table (its dialog, what it sends, the session's cameras before the reload's reply, the
//   reload, the ways out), arming a group's owned devices (a refusal changes nothing, a second
//   press while the first runs sends nothing), the channel sheet as a table, the device rename;
// - a disk's format: the typed confirmation as a table (the field in capitals), the progress
//   dialog on the test clock (the bar mid-way, an indeterminate bar, the end icon and "OK" of a
//   finished, a refused and an unknown format), the list and the dialog closed mid-way while the
//   format goes on to its end and frees itself;
// - the add-device request from the title bar and the empty state, as a table;
// - the device's action menu: opening as a table (the device gone, a failed read, one device,
//   two in the picker: dismissed, nothing is sent after "echipamente"; chosen), the sheet's
//   items as a table of rights and states, arming without a question (a refusal changes
//   nothing and reloads nothing), private mode (the dialog, every camera of the device flagged
//   before the reload's reply), the rename dialog's fields as a table, the renames sent one at
//   a time in order (none when unchanged, the reload always), the pages it opens;
// - the configuration page from the card's "Configurare": its rows as a table of devices, the
//   "Armat" switch refused (the old state on the page and the list) and accepted, a rename
//   (the page's title and the list's record), the detection-box switch kept in the real store
//   (a new run reads it back), and a channel's sheet from its row.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "tastare.h"
#include "urmarire.h"

#include "asteptare_evenimente.h"
#include "ceas_test.h"
#include "formatare_test.h"
#include "ecrane/echipamente/configurare_echipament.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/formatare_dialog.h"
#include "ecrane/echipamente/meniu_echip.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "nucleu/echipamente/casete.h"
#include "nucleu/modele.h"
#include "nucleu/store.h"
#include "stocare_secret.h"
#include "ui/comutator.h"
#include "ui/foaie_jos.h"
#include "ui/lista_virtuala.h"
#include "ui/mesaj_eroare.h"
#include "ui/camp.h"
#include "ui/mesaje.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
QJsonObject dispozitiv(const QString& id, QJsonObject extra = {})
{
    QJsonObject o {{"id", id}, {"nume", QString(u"Echipament "_s + id)}, {"tip", "NVR"}, {"tip_nume", "Videorecorder"}, {"canale", 2},
                   {"online", true}, {"ultima_conectare", "2026-03-02 09:05:00"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
const QJsonObject kToate {{"proprietar", true}, {"control", true}, {"redenumire", true}, {"formatare", true}, {"partajare", true}};
QJsonObject canal(int id, const QString& nume) { return QJsonObject {{"id", id}, {"nume", nume}, {"stare", "online"}}; }
const QStringList kChei {"partajare", "evenimente", "redenumire", "privat", "armare", "tot"};
const QJsonArray kDouaCanale {QJsonObject {{"id", 1}, {"nume", "Curte"}, {"stare", "online"}},
                              QJsonObject {{"id", 2}, {"nume", "Poartă"}, {"stare", "fără semnal"}}};
} // namespace

class TestEchipamenteScreen : public QObject {
    Q_OBJECT
    SesiuneBara m_s;
    BackendTest& m_b = m_s.backend;
    std::unique_ptr<FereastraTelefon> m_t;
    QPointer<EchipamenteScreen> m_e;
    QTemporaryDir m_dosar {QDir::homePath() + u"/configurare-XXXXXX"_s};
    std::unique_ptr<platforma::StocareSecretLinux> m_secret;

    // The configuration page of device `id`, from its card's "Configurare".
    ConfigurareEchipament* configurare(EchipamenteScreen* s, const QString& id)
    {
        CardEchipament* c = s->card(id);
        QPushButton* b = c ? c->findChild<QPushButton*>(u"configurare"_s) : nullptr;
        if (!b || b->isHidden())
            return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
        return qobject_cast<ConfigurareEchipament*>(deasupra(3));
    }
    static ui::Comutator* comutator(ConfigurareEchipament* p, const QString& rand)
    {
        QWidget* r = p->findChild<QWidget*>(rand);
        return r ? r->findChild<ui::Comutator*>() : nullptr;
    }

    // Opens the list over `echipamente` (every action wired when `toate` is set).
    EchipamenteScreen* deschide(const QJsonArray& echipamente, std::optional<QSet<QString>> filtru = std::nullopt, bool toate = false,
                                Ceas* ceas = nullptr)
    {
        m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", echipamente}}, {{"ori", 1}});
        auto* s = new EchipamenteScreen(std::move(filtru), std::nullopt, nullptr, true, ceas);
        if (toate) {
            ActiuniCard& a = s->actiuni();
            const auto nimic = [](const EchipamentPtr&) {};
            a.configurare = a.centrala = a.armeaza = a.setariEvenimente = a.modPrivat = a.redenumeste = a.partajeaza = nimic;
            a.formateaza = [](const EchipamentPtr&, const DiscEchipament&) {};
            a.armeazaGrup = [](const QList<EchipamentPtr>&, bool) {};
        }
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        m_e = s;
        return s;
    }
    bool citit() { return QTest::qWaitFor([&] { return m_e && !m_e->incarcare() && m_e->lista(); }, 20000); }
    void inchide()
    {
        while (m_t->nav->numarRute() > 1)
            ui::Navigator::inchide(m_t->nav->rutaSus()->pagina());
        QTRY_VERIFY(m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie());
    }
    static QStringList vizibile(const QWidget* card, const QStringList& nume)
    {
        QStringList r;
        for (const QString& n : nume)
            for (QPushButton* b : card->findChildren<QPushButton*>(n))
                if (!b->isHidden())
                    r << n;
        return r;
    }

    // The dialog or sheet on top of the navigator, once shown.
    QWidget* deasupra(int rute = 3)
    {
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute && !m_t->nav->inTranzitie(); }, 5000))
            return nullptr;
        return m_t->nav->rutaSus()->pagina();
    }
    // Signs in with these cameras ("camere" elements); `privat` marks some as private.
    bool intra(const QStringList& camere, const QStringList& private_ = {})
    {
        QJsonArray lista;
        for (const QString& c : camere) {
            const QStringList p = c.split(u'/'); // id/device/channel
            QJsonObject o = ::camera(p[0], u"Camera "_s + p[0]);
            o.insert("isup", QJsonObject {{"device_id", p[1]}, {"canal", p[2].toInt()}});
            if (private_.contains(p[0]))
                o.insert("privat", true);
            lista.append(o);
        }
        return m_s.intra(lista);
    }
    // A recorder with two disks that the account may format.
    static QJsonObject deFormatat()
    {
        return dispozitiv("nvr-f", {{"perm", kToate}, {"hdd", QJsonArray {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "ok"}},
                                                                          QJsonObject {{"id", 2}, {"capacitate", "2 TB"}, {"liber", "2 TB"}, {"stare", "unformatted"}}}}});
    }
    bool scrieFormatarea(int status, const QJsonObject& pornire, const QJsonArray& citiri)
    {
        return ::scrieFormatarea(m_b, status, pornire, citiri);
    }
    int citiriStare() { return ::citiriStare(m_b); }
    // Confirms the format of the card's second disk on the list: the dialog, the word typed.
    bool confirmaFormatarea(EchipamenteScreen* s, const QString& cuvant = u"formateaza"_s)
    {
        CardEchipament* c = s->card(u"nvr-f"_s);
        if (!c || c->findChildren<QPushButton*>(u"formateaza"_s).size() != 2)
            return false;
        QTest::mouseClick(c->findChildren<QPushButton*>(u"formateaza"_s)[1], Qt::LeftButton);
        QWidget* d = deasupra();
        QLineEdit* camp = d ? d->findChild<QLineEdit*>(u"campConfirmare"_s) : nullptr;
        if (!camp || !QTest::qWaitFor([&] { return camp->hasFocus(); }, 5000))
            return false;
        tasteaza(camp, cuvant);
        QTest::mouseClick(d->findChild<QPushButton*>(u"da"_s), Qt::LeftButton);
        return true;
    }
    DialogFormatare* dialogFormatare()
    {
        DialogFormatare* d = nullptr;
        return QTest::qWaitFor([&] { return (d = m_t->nav->findChild<DialogFormatare*>()) != nullptr; }, 10000) ? d : nullptr;
    }
    QStringList privateCamere() const
    {
        QStringList r;
        for (const CameraPtr& c : m_s.stare->camere())
            if (c->privat())
                r << c->id();
        return r;
    }

    // ---- the device menu's helpers ----
    // The route on top (a sheet, a dialog or a page) once `rute` routes stand still.
    QWidget* sus(int rute = 2)
    {
        if (!m_t->asezat(rute, 5000))
            return nullptr;
        return m_t->nav->rutaSus()->pagina();
    }
    // The sheet's rows, each "key|title|subtitle|1" (0 when it cannot be tapped), in order.
    static QStringList randuriFoaie(QWidget* foaie)
    {
        QStringList r;
        for (QPushButton* b : foaie->findChildren<QPushButton*>())
            if (kChei.contains(b->objectName())) {
                const auto* s = b->findChild<QLabel*>(u"subtitlu"_s);
                r << u"%1|%2|%3|%4"_s.arg(b->objectName(), b->findChild<QLabel*>(u"titlu"_s)->text(), s ? s->text() : QString(),
                                          b->isEnabled() ? u"1"_s : u"0"_s);
            }
        return r;
    }
    // The next reload answers after `intarziere` seconds with no cameras; the log starts empty.
    bool reincarcareLenta(double intarziere = 2)
    {
        return m_b.goleste() && m_b.raspunde(u"legal_stare"_s, 200, raspunsOk({{"necesar", QJsonArray {}}}))
            && m_b.raspunde(u"camere"_s, 200, raspunsOk({{"profil", QJsonObject {{"id", 7}, {"nume", "Ana Pop"}}}, {"camere", QJsonArray {}}}),
                            {{"intarziere", intarziere}});
    }
    // Waits for a reload that was started to end (its empty list), so the next case signs in
    // anew.
    bool reincarcat() { return QTest::qWaitFor([this] { return m_s.stare->camere().isEmpty(); }, 20000); }
    // The sheet of `e` on the window's page; the task follows the menu to its end.
    std::shared_ptr<Rezultat<void>> meniu(const EchipamentPtr& e) { return urmareste(echipament::_meniu(m_t->pagina, e)); }
    // Presses the sheet's row `cheie`.
    bool apasa(const QString& cheie)
    {
        QWidget* foaie = sus();
        QPushButton* b = foaie ? foaie->findChild<QPushButton*>(cheie) : nullptr;
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    // The texts of every label and text block of `w`.
    static QStringList texte(QWidget* w)
    {
        QStringList r;
        for (QLabel* l : w->findChildren<QLabel*>())
            r << l->text();
        for (ui::TextSpatiat* t : w->findChildren<ui::TextSpatiat*>())
            r << t->text();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        Setari::seteaza(u"suport/telefon"_s, u"0800 800 800"_s);
        m_secret = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(m_secret.get(), m_dosar.filePath(u"stocare.bin"_s));
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
    }
    void cleanupTestCase()
    {
        m_t.reset();
        QCoro::waitFor(Store::asteaptaOperatiile());
        Casete::reseteaza();
    }
    void init()
    {
        QVERIFY(m_b.goleste());
        // The dialogs' fields take the focus only in the active window.
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
    }
    void cleanup() { inchide(); }

    // The rows: headers (with arming buttons) and cards, in order; the empty state.
    void grupuri_data()
    {
        QTest::addColumn<QJsonArray>("echipamente");
        QTest::addColumn<QStringList>("randuri"); // "antet:text[+]" (+: arming buttons), "card:id", "gol", "suport"
        const QJsonObject proprietar {{"perm", QJsonObject {{"proprietar", true}}}};
        QTest::newRow("fara grup, unul propriu") << QJsonArray {dispozitiv("1", proprietar), dispozitiv("2")}
                                                 << QStringList {"card:1", "card:2", "suport"};
        QTest::newRow("fara grup, doua proprii") << QJsonArray {dispozitiv("1", proprietar), dispozitiv("2", proprietar)}
                                                 << QStringList {"antet:Toate echipamentele+", "card:1", "card:2", "suport"};
        QTest::newRow("un grup, un echipament") << QJsonArray {dispozitiv("1", {{"grup_nume", "Sediu"}})}
                                                << QStringList {"antet:Sediu", "card:1", "suport"};
        QTest::newRow("grupuri si fara grup")
            << QJsonArray {dispozitiv("1", {{"grup_nume", "Sediu"}}), dispozitiv("2", proprietar), dispozitiv("3", {{"grup_nume", "Depozit"}})}
            << QStringList {"antet:Sediu", "card:1", "antet:Alte echipamente+", "card:2", "antet:Depozit", "card:3", "suport"};
    }
    void grupuri()
    {
        QFETCH(QJsonArray, echipamente);
        EchipamenteScreen* s = deschide(echipamente, std::nullopt, true);
        QVERIFY(citit());
        QStringList r;
        for (int i = 0; i < int(s->randuri().size()); ++i) {
            const auto& rand = s->randuri()[size_t(i)];
            QWidget* w = s->lista()->rand(i);
            QVERIFY2(w, "every row of a short list is made");
            switch (rand.fel) {
            case EchipamenteScreen::FelRand::antet:
                r << u"antet:"_s + w->findChild<QLabel*>(u"titluGrup"_s)->text()
                        + (w->findChild<QPushButton*>(u"armeazaTot"_s) && w->findChild<QPushButton*>(u"dezarmeazaTot"_s) ? u"+"_s : u""_s);
                break;
            case EchipamenteScreen::FelRand::card:
                r << u"card:"_s + qobject_cast<CardEchipament*>(w)->echipament()->id();
                break;
            case EchipamenteScreen::FelRand::gol:
                r << u"gol"_s;
                break;
            case EchipamenteScreen::FelRand::suport:
                QCOMPARE(w->findChild<QPushButton*>(u"suport"_s)->text(), u"Probleme? Sună-ne la 0800 800 800"_s);
                r << u"suport"_s;
                break;
            case EchipamenteScreen::FelRand::eroare:
                r << u"eroare"_s;
            }
        }
        QTEST(r, "randuri");
    }

    // A filter that matches nothing: the empty state with its add button, and the support
    // line.
    void filtruGol()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("1")}, QSet<QString> {u"9"_s});
        QVERIFY(citit());
        QCOMPARE(s->randuri().size(), size_t(2));
        QWidget* gol = s->lista()->rand(0);
        QVERIFY(gol && gol->findChild<QLabel*>());
        QVERIFY(qobject_cast<ui::GolState*>(gol));
        QCOMPARE(static_cast<ui::GolState*>(gol)->titlu()->text(), u"Nu ai încă echipamente"_s);
        QVERIFY(gol->findChild<QPushButton*>(u"adaugaGol"_s));
        QCOMPARE(gol->findChild<QPushButton*>(u"adaugaGol"_s)->text(), u"Adaugă echipament"_s);
    }

    // Which buttons a card shows, with every action wired.
    void card_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QStringList>("butoane");
        QTest::addColumn<bool>("sanatate");
        QTest::addColumn<int>("formateaza");
        QTest::addColumn<bool>("canale");
        const QStringList toateNumele {"configurare", "centrala", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"};
        const QJsonArray disc {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "ok"}}};
        const QJsonObject san {{"retentie_zile", 5}};
        QTest::newRow("proprietar online")
            << dispozitiv("1", {{"perm", kToate}, {"hdd", disc}, {"sanatate", san}, {"lista_canale", kDouaCanale}})
            << QStringList {"configurare", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"} << true << 1 << true;
        QTest::newRow("offline") << dispozitiv("1", {{"online", false}, {"perm", kToate}, {"hdd", disc}, {"sanatate", san}, {"lista_canale", kDouaCanale}})
                                 << QStringList {"configurare", "armare", "evenimente", "setariEvenimente", "modPrivat", "partajeaza"} << false << 0 << true;
        QTest::newRow("centrala online") << dispozitiv("1", {{"centrala", true}, {"perm", kToate}})
                                         << QStringList {"configurare", "centrala", "evenimente", "setariEvenimente", "redenumeste", "partajeaza"}
                                         << false << 0 << false;
        QTest::newRow("centrala offline") << dispozitiv("1", {{"centrala", true}, {"online", false}, {"perm", kToate}})
                                          << QStringList {"configurare", "evenimente", "setariEvenimente", "partajeaza"} << false << 0 << false;
        QTest::newRow("fara perm") << dispozitiv("1", {{"centrala", true}, {"hdd", disc}, {"sanatate", san}, {"lista_canale", kDouaCanale}})
                                   << QStringList {"configurare", "centrala", "evenimente"} << true << 0 << true;
        QTest::newRow("un canal CAM") << dispozitiv("1", {{"tip", "CAM"}, {"lista_canale", QJsonArray {kDouaCanale[0]}}})
                                      << QStringList {"configurare", "evenimente"} << false << 0 << false;
        QTest::newRow("un canal recorder") << dispozitiv("1", {{"lista_canale", QJsonArray {kDouaCanale[0]}}})
                                           << QStringList {"configurare", "evenimente"} << false << 0 << true;
        Q_UNUSED(toateNumele);
    }
    void card()
    {
        QFETCH(QJsonObject, e);
        QFETCH(QStringList, butoane);
        QFETCH(bool, sanatate);
        QFETCH(int, formateaza);
        QFETCH(bool, canale);
        EchipamenteScreen* s = deschide(QJsonArray {e}, std::nullopt, true);
        QVERIFY(citit());
        CardEchipament* c = s->card(u"1"_s);
        QVERIFY(c);
        QCOMPARE(vizibile(c, {"configurare", "centrala", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"}),
                 butoane);
        QCOMPARE(c->texte().join(u'\n').contains(u"Ține înregistrarea\t≈ 5 zile"_s), sanatate);
        QCOMPARE(int(c->findChildren<QPushButton*>(u"formateaza"_s).size()), formateaza);
        QCOMPARE(c->comutatorCanale() != nullptr, canale);
    }

    // Without the tests' wiring only what is built shows: "Configurare", "Evenimente", "Setări
    // evenimente", arming, private mode, the rename, sharing, and the channel rename. "Setări evenimente"
    // opens the device's arming page; closing it reads the devices again.
    void butoaneConstruite()
    {
        const QJsonArray doua {dispozitiv("1", {{"perm", kToate}, {"centrala", false}, {"lista_canale", kDouaCanale}}),
                               dispozitiv("2", {{"perm", kToate}})};
        EchipamenteScreen* s = deschide(doua);
        QVERIFY(citit());
        CardEchipament* c = s->card(u"1"_s);
        QVERIFY(c);
        QCOMPARE(vizibile(c, {"configurare", "centrala", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"}),
                 (QStringList {"configurare", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"}));
        QSignalSpy citiri(s, &EchipamenteScreen::citit);
        m_b.raspunde(u"ev_setari"_s, 200, QJsonObject {{"ok", true}, {"setari", QJsonObject {}}, {"armat", true}}, {{"ori", 1}});
        m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", doua}}, {{"ori", 1}});
        QTest::mouseClick(c->findChild<QPushButton*>(u"setariEvenimente"_s), Qt::LeftButton);
        auto* setari = qobject_cast<SetariEvenimenteScreen*>(deasupra(3));
        QVERIFY(setari);
        QCOMPARE(setari->dev(), u"1"_s);
        QTRY_VERIFY_WITH_TIMEOUT(setari->setari(), 10000);
        QCOMPARE(citiri.size(), 0);
        ui::Navigator::inchide(setari);
        QTRY_COMPARE_WITH_TIMEOUT(citiri.size(), 1, 10000);
        QCOMPARE(s->echipamente().size(), 2);
        c = s->card(u"1"_s);
        QVERIFY(c);
        QVERIFY(s->lista()->rand(0)->findChild<QPushButton*>(u"armeazaTot"_s));
        // "Evenimente" is enabled only while a session exists.
        QCOMPARE(c->findChild<QPushButton*>(u"evenimente"_s)->isEnabled(), AppState::curent() != nullptr);
        QVERIFY(!c->randuriCanale());
        QTest::mouseClick(c->comutatorCanale(), Qt::LeftButton);
        QVERIFY(c->randuriCanale());
        QCOMPARE(c->randuriCanale()->findChildren<QAbstractButton*>(u"canal"_s).size(), 2);
        QCOMPARE(c->randuriCanale()->findChildren<QToolButton*>(u"modificaCanal"_s).size(), 2);
    }

    // The channel section: closed at first, its rows made on the first opening, still open when
    // the card is made again (a record change makes it anew); the rename goes to the backend
    // and the new name reaches the record and the card.
    void canale()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("7", {{"perm", kToate}, {"lista_canale", kDouaCanale}})});
        QVERIFY(citit());
        CardEchipament* c = s->card(u"7"_s);
        QVERIFY(c && c->comutatorCanale() && !c->randuriCanale());
        QCOMPARE(c->comutatorCanale()->text(), u"Canale (2)"_s);
        const int inainte = c->height();
        c->deschideCanale(true);
        Q_EMIT c->canaleComutate(true);
        QTRY_VERIFY(s->lista()->rand(s->randul(u"7"_s))->height() > inainte);
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Redenumit."}}));
        QToolButton* m = c->randuriCanale()->findChildren<QToolButton*>(u"modificaCanal"_s).value(1);
        QVERIFY(m);
        QTest::mouseClick(m, Qt::LeftButton);
        QLineEdit* camp = nullptr;
        QTRY_VERIFY((camp = m_t->nav->findChild<QLineEdit*>(u"campText"_s)) != nullptr);
        QCOMPARE(camp->text(), u"Poartă"_s);
        camp->selectAll();
        QTest::keyClicks(camp, u"Poarta spate"_s);
        QTest::keyClick(camp, Qt::Key_Return);
        const EchipamentPtr e = s->echipamente().constFirst();
        QTRY_COMPARE_WITH_TIMEOUT(e->listaCanale()[1].nume, u"Poarta spate"_s, 20000);
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "7"}, {"actiune", "redenumire_canal"}, {"canal", 2}, {"nume", "Poarta spate"}}}));
        // The card was made anew, still open, with the new name.
        QTRY_VERIFY(s->card(u"7"_s) && s->card(u"7"_s) != c);
        c = s->card(u"7"_s);
        QVERIFY(c->randuriCanale() && c->randuriCanale()->isVisibleTo(c));
        QCOMPARE(c->randuriCanale()->findChildren<QAbstractButton*>(u"canal"_s).value(1)->accessibleName(), u"Poarta spate"_s);
    }

    // Reads: the skeleton only before the first reply; a refresh that fails keeps the cards
    // under the error card; F5 reads again; a reply without the list is an error.
    void reimprospatare()
    {
        QVERIFY(m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {dispozitiv("1"), dispozitiv("2")}}},
                             {{"ori", 1}, {"intarziere", 0.5}}));
        auto* s = new EchipamenteScreen;
        m_e = s;
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        QVERIFY(s->incarcare());
        QVERIFY(s->findChild<QWidget*>(u"schelet"_s));
        QVERIFY(citit());
        QCOMPARE(s->echipamente().size(), 2);
        QVERIFY(!s->findChild<QWidget*>(u"schelet"_s) || s->findChild<QWidget*>(u"schelet"_s)->isHidden());

        QVERIFY(m_b.raspunde(u"echipamente"_s, 503, QJsonObject {{"ok", false}, {"eroare", "Serverul e în mentenanță."}},
                             {{"ori", 1}, {"intarziere", 0.3}}));
        auto* suport = s->lista()->rand(int(s->randuri().size()) - 1)->findChild<QPushButton*>(u"suport"_s);
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        suport->setFocus();
        QTRY_VERIFY(suport->hasFocus());
        QTest::keyClick(suport, Qt::Key_F5);
        QVERIFY(s->tragere()->activ());
        QVERIFY(!s->incarcare());
        QTRY_VERIFY_WITH_TIMEOUT(!s->tragere()->activ(), 20000);
        QVERIFY(s->eroare());
        QCOMPARE(s->randuri()[0].fel, EchipamenteScreen::FelRand::eroare);
        auto* m = qobject_cast<ui::MesajEroare*>(s->lista()->rand(0));
        QVERIFY(m);
        QCOMPARE(m->brut(), u"Serverul e în mentenanță."_s);
        QVERIFY(s->card(u"1"_s) && s->card(u"2"_s));
        QVERIFY(s->lista()->rand(1)->y() > s->lista()->rand(0)->y());
        // The card's retry reads again; this time the reply has no list.
        QVERIFY(m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QTRY_VERIFY(m->reincearca());
        QTest::mouseClick(m->reincearca(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s->eroare().value_or(QString()), u"Lista echipamentelor nu a putut fi citită."_s, 20000);
        QCOMPARE(s->echipamente().size(), 2);
        QCOMPARE(m_b.corpuri(u"echipamente"_s).size(), 3);
    }

    // Hundreds of devices: a few cards made; the end of the list reached by scrolling, where
    // the first cards are gone; the row of a made card sits where the measures put it.
    void listaLunga()
    {
        QJsonArray multe;
        for (int i = 0; i < 400; ++i)
            multe.append(dispozitiv(QString::number(i), {{"grup_nume", u"Grup %1"_s.arg(i / 50)}, {"lista_canale", kDouaCanale},
                                                        {"hdd", QJsonArray {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "ok"}}}}}));
        EchipamenteScreen* s = deschide(multe);
        QVERIFY(citit());
        ui::ListaVirtuala* l = s->lista();
        QCOMPARE(l->numarRanduri(), 400 + 8 + 1);
        QTRY_VERIFY(l->numarConstruite() > 0);
        QVERIFY2(l->numarConstruite() < 20, qPrintable(QString::number(l->numarConstruite())));
        QVERIFY(s->card(u"0"_s));
        QScrollBar* b = l->verticalScrollBar();
        for (int pas = 0; pas < 200 && b->value() < b->maximum(); ++pas)
            b->setValue(b->value() + b->pageStep());
        // Measures that replace estimates near the end move the end: go there until it stays.
        QTRY_VERIFY((b->setValue(b->maximum()), QCoreApplication::processEvents(), b->value() == b->maximum()));
        QVERIFY(s->card(u"399"_s));
        QVERIFY(!s->card(u"0"_s));
        QVERIFY(l->numarConstruite() < 20);
        QWidget* ultim = l->rand(l->numarRanduri() - 1);
        QVERIFY(ultim);
        QVERIFY2(ultim->geometry().bottom() <= l->viewport()->height(),
                 qPrintable(u"%1 %2 %3 %4"_s.arg(ultim->geometry().bottom()).arg(l->viewport()->height()).arg(b->value()).arg(b->maximum())));
        QVERIFY(ultim->findChild<QPushButton*>(u"suport"_s));
    }


    // Private mode: the dialog's button for the session's cameras, what is sent, the cameras
    // of the device (and only those) before the reload's reply, then the reload; the ways out.
    void modPrivat_data()
    {
        QTest::addColumn<QStringList>("private_");  // private cameras at sign-in
        QTest::addColumn<QString>("iesire");        // "da", "nu", "bariera"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("buton");         // the dialog's action
        QTest::addColumn<QStringList>("dupa");      // private cameras afterwards
        QTest::newRow("nicio camera a lui") << QStringList {} << "da" << 200 << "Pornește" << QStringList {"a1", "a2"};
        QTest::newRow("una privata") << QStringList {"a2", "b1"} << "da" << 200 << "Oprește modul privat" << QStringList {"b1"};
        QTest::newRow("renunta") << QStringList {} << "nu" << 200 << "Pornește" << QStringList {};
        QTest::newRow("bariera") << QStringList {"a1"} << "bariera" << 200 << "Oprește modul privat" << QStringList {"a1"};
        QTest::newRow("refuz") << QStringList {} << "da" << 403 << "Pornește" << QStringList {};
    }
    void modPrivat()
    {
        QFETCH(QStringList, private_);
        QFETCH(QString, iesire);
        QFETCH(int, status);
        QFETCH(QString, buton);
        QFETCH(QStringList, dupa);
        QVERIFY(intra({"a1/nvr-a/1", "a2/nvr-a/3", "b1/nvr-b/1"}, private_));
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("nvr-a", {{"perm", kToate}, {"lista_canale", QJsonArray {
            QJsonObject {{"id", 1}, {"nume", "Curte"}}, QJsonObject {{"id", 3}, {"nume", "Hol"}}, QJsonObject {{"id", 4}, {"nume", "Fără cameră"}}}}})});
        QVERIFY(citit());
        // The reload's reply comes late: the flags are set before it. (The sign-in's rules go:
        // the first rule that matches answers.)
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde(u"legal_stare"_s, 200, raspunsOk({{"necesar", QJsonArray {}}})));
        QVERIFY(m_b.raspunde(u"camere"_s, 200, raspunsOk({{"profil", QJsonObject {{"id", 7}, {"nume", "Ana Pop"}}}, {"camere", QJsonArray {}}}),
                             {{"intarziere", 2}}));
        QSignalSpy reincarcat(m_s.stare.get(), &AppState::schimbat);
        QVERIFY(m_b.raspunde(u"mod_privat"_s, status, QJsonObject {{"ok", status == 200}, {"eroare", "Nu ai dreptul."}}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        const qsizetype citiri = 0;
        auto r = urmareste(s->_modPrivat(s->echipamente().constFirst()));
        QWidget* d = deasupra();
        QVERIFY(d);
        QVERIFY(d->findChildren<QLabel*>().size() > 0);
        QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), buton);
        QCOMPARE(d->findChild<QPushButton*>(u"nu"_s)->text(), u"Renunță"_s);
        if (iesire == u"bariera") {
            QWidget* b = m_t->nav->childAt(3, 3);
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(m_t->nav, QPoint(3, 3)));
        } else
            QTest::mouseClick(d->findChild<QPushButton*>(iesire), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        const QJsonArray trimise = m_b.corpuri(u"mod_privat"_s);
        if (iesire != u"da") {
            QVERIFY(trimise.isEmpty());
            QCOMPARE(privateCamere(), private_);
            return;
        }
        QCOMPARE(trimise, (QJsonArray {QJsonObject {{"echipament", "nvr-a"}, {"canale", QJsonArray {1, 3, 4}}, {"on", buton == u"Pornește"}}}));
        QCOMPARE(privateCamere(), status == 200 ? dupa : private_);
        if (status == 200) {
            // The reload was started and is not over yet (its reply waits 1.5 s).
            QTRY_VERIFY(m_b.corpuri(u"camere"_s).size() == citiri + 1);
            QTRY_VERIFY(!afisate.isEmpty() && afisate.last().at(0).toString() == u"Gata."_s);
            QTRY_VERIFY_WITH_TIMEOUT(m_t->nav->numarRute() == 2, 5000);
            // The reload ends (its empty list) before the next case signs in again.
            QTRY_VERIFY_WITH_TIMEOUT(!reincarcat.isEmpty() && m_s.stare->camere().isEmpty(), 20000);
        } else {
            QTRY_VERIFY(!afisate.isEmpty() && afisate.last().at(0).toString() == u"Nu ai dreptul."_s && afisate.last().at(1).toBool());
            QCOMPARE(m_b.corpuri(u"camere"_s).size(), citiri);
        }
    }

    // "Armează tot" on a group of an owned recorder, an owned alarm panel and a shared device:
    // the two owned ones in order; a refusal changes nothing; while a request runs the group's
    // controls are disabled and a second request of its devices sends nothing.
    void armare()
    {
        const QJsonObject proprietar {{"perm", QJsonObject {{"proprietar", true}}}, {"grup_nume", "Sediu"}};
        QJsonObject centrala = proprietar;
        centrala.insert("centrala", true);
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("r1", proprietar), dispozitiv("p1", centrala),
                                                    dispozitiv("x1", {{"grup_nume", "Sediu"}, {"perm", QJsonObject {{"inregistrari", true}}}}),
                                                    dispozitiv("r2", {{"perm", QJsonObject {{"proprietar", true}}}, {"armat", false}})});
        QVERIFY(citit());
        QVERIFY(m_b.raspunde(u"armare"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {"r1", "p1"}}},
                             {{"ori", 1}, {"intarziere", 1}}));
        QVERIFY(m_b.raspunde(u"armare"_s, 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul să armezi acest echipament."}}));
        QWidget* antet = s->lista()->rand(0);
        QVERIFY(antet && antet->findChild<QPushButton*>(u"dezarmeazaTot"_s));
        QTest::mouseClick(antet->findChild<QPushButton*>(u"dezarmeazaTot"_s), Qt::LeftButton);
        // While it runs: the header's and the cards' arming controls are disabled.
        QTRY_VERIFY(s->armareInCurs(u"r1"_s) && s->armareInCurs(u"p1"_s));
        QTRY_VERIFY(s->lista()->rand(0) && !s->lista()->rand(0)->findChild<QPushButton*>(u"armeazaTot"_s)->isEnabled());
        QTRY_VERIFY(s->card(u"r1"_s) && !s->card(u"r1"_s)->findChild<QPushButton*>(u"armare"_s)->isEnabled());
        QVERIFY(!s->card(u"p1"_s)->findChild<QPushButton*>(u"armare"_s)); // a panel arms on its own page
        auto doi = urmareste(s->_armeaza({s->echipamente()[0]}, true));
        QTRY_VERIFY(doi->gata);
        QVERIFY(!doi->valoare);
        QTRY_VERIFY_WITH_TIMEOUT(!s->armareInCurs(u"r1"_s), 20000);
        QCOMPARE(m_b.corpuri(u"armare"_s), (QJsonArray {QJsonObject {{"echipamente", QJsonArray {"r1", "p1"}}, {"armat", false}}}));
        QVERIFY(!s->echipamente()[0]->armat() && !s->echipamente()[1]->armat() && s->echipamente()[2]->armat());
        QTRY_VERIFY(s->card(u"r1"_s) && s->card(u"r1"_s)->findChild<QPushButton*>(u"armare"_s)->text() == u"Dezarmat"_s);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Dezarmat: evenimentele se salvează, fără notificări."_s);
        // A refusal: nothing changes, false.
        auto trei = urmareste(s->_armeaza({s->echipamente()[3]}, true));
        QTRY_VERIFY_WITH_TIMEOUT(trei->gata, 20000);
        QVERIFY(!trei->valoare);
        QVERIFY(!s->echipamente()[3]->armat());
        QTRY_VERIFY(m_t->mesaje->textAfisat() == u"Nu ai dreptul să armezi acest echipament."_s
                    || m_t->mesaje->textInAsteptare() == u"Nu ai dreptul să armezi acest echipament."_s);
    }

    // The channel sheet: its rows for the camera found and the device's state.
    void optiuniCanal_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QStringList>("randuri");
        QTest::addColumn<bool>("nota");
        QTest::newRow("camera, online") << true << 1 << QStringList {"live", "setari", "redenumeste"} << false;
        QTest::newRow("camera, offline") << false << 1 << QStringList {"live"} << true;
        QTest::newRow("fara camera") << true << 2 << QStringList {"redenumeste"} << false;
    }
    void optiuniCanal()
    {
        QFETCH(bool, online);
        QFETCH(int, canal);
        QFETCH(QStringList, randuri);
        QFETCH(bool, nota);
        QVERIFY(intra({"c1/nvr-c/1"}));
        EchipamenteScreen::ecranLive() = [](std::shared_ptr<Camera> c, int) -> QWidget* {
            auto* p = new ui::Pagina(u"Live · "_s + c->nume());
            p->setObjectName(u"live_"_s + c->id());
            return p;
        };
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("nvr-c", {{"online", online}, {"perm", kToate}, {"lista_canale", kDouaCanale}})});
        QVERIFY(citit());
        const EchipamentPtr e = s->echipamente().constFirst();
        QCOMPARE(s->_camera(*e, e->listaCanale()[0]), m_s.stare->camere().constFirst());
        QVERIFY(!s->_camera(*e, e->listaCanale()[1]));
        auto r = urmareste(s->_optiuniCanal(e, e->listaCanale()[canal - 1]));
        QWidget* foaie = deasupra();
        QVERIFY(foaie);
        QCOMPARE(foaie->findChild<QLabel*>(u"titluCanal"_s)->text(), canal == 1 ? u"Canal 1 · Curte"_s : u"Canal 2 · Poartă"_s);
        QStringList are;
        for (QPushButton* b : foaie->findChildren<QPushButton*>())
            if (QStringList {"live", "setari", "redenumeste"}.contains(b->objectName()))
                are << b->objectName();
        QCOMPARE(are, randuri);
        QCOMPARE(foaie->findChild<QLabel*>(u"notaOffline"_s) != nullptr, nota);
        // "Live" (or the first row) closes the sheet, then opens its page; the task ends with
        // the sheet.
        QTest::mouseClick(foaie->findChild<QPushButton*>(randuri[0]), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        if (randuri[0] == u"live") {
            QTRY_VERIFY(m_t->nav->paginaSus() && m_t->nav->paginaSus()->objectName() == u"live_c1"_s);
        } else {
            QLineEdit* camp = nullptr;
            QTRY_VERIFY((camp = m_t->nav->findChild<QLineEdit*>(u"campText"_s)) != nullptr);
            QCOMPARE(camp->text(), u"Poartă"_s);
        }
        EchipamenteScreen::ecranLive() = nullptr;
    }

    // The device's rename: a new name reaches the record and the card; an unchanged one is
    // sent all the same.
    void redenumeste_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::newRow("schimbat") << "NVR Parter";
        QTest::newRow("neschimbat") << "Echipament 9";
    }
    void redenumeste()
    {
        QFETCH(QString, nume);
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("9", {{"perm", kToate}})});
        QVERIFY(citit());
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}}));
        QPointer<CardEchipament> c = s->card(u"9"_s);
        QVERIFY(c);
        QTest::mouseClick(c->findChild<QPushButton*>(u"redenumeste"_s), Qt::LeftButton);
        QLineEdit* camp = nullptr;
        QTRY_VERIFY((camp = m_t->nav->findChild<QLineEdit*>(u"campText"_s)) != nullptr);
        QCOMPARE(camp->text(), u"Echipament 9"_s);
        camp->selectAll();
        QTest::keyClicks(camp, nume);
        QTest::keyClick(camp, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_b.corpuri(u"comanda"_s).size() == 1, 20000);
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "9"}, {"actiune", "redenumire_echip"}, {"nume", nume}}}));
        QTRY_COMPARE(s->echipamente().constFirst()->nume(), nume);
        // A new name makes the card anew; the same name leaves it.
        QTRY_VERIFY(s->card(u"9"_s) && (c.isNull() == (nume != u"Echipament 9")));
    }

    // The format's confirmation: only the word (trimmed, in capitals) starts the format (here
    // refused at once, so the progress dialog ends on the refusal); any other text, or
    // "Renunță", sends nothing and shows no message. The field turns what is typed into
    // capitals.
    void confirmareFormatare_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("buton");
        QTest::addColumn<bool>("confirmat");
        QTest::newRow("mici, cu blanc") << "formateaza " << "da" << true;
        QTest::newRow("cu diacritic") << "FORMATEAZĂ" << "da" << false;
        QTest::newRow("gol") << "" << "da" << false;
        QTest::newRow("renunta") << "FORMATEAZA" << "nu" << false;
    }
    void confirmareFormatare()
    {
        QFETCH(QString, text);
        QFETCH(QString, buton);
        QFETCH(bool, confirmat);
        CeasTest ceas;
        EchipamenteScreen* s = deschide(QJsonArray {deFormatat()}, std::nullopt, false, &ceas);
        QVERIFY(citit());
        QVERIFY(scrieFormatarea(409, QJsonObject {{"ok", false}, {"eroare", "Discul nu răspunde."}}, {}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        const EchipamentPtr e = s->echipamente().constFirst();
        auto r = urmareste(s->_formateaza(e, e->hdd()[1]));
        QWidget* d = deasupra();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>()->text(), u"Formatezi discul 2?"_s);
        QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), u"Formatează"_s);
        QCOMPARE(d->findChild<QPushButton*>(u"nu"_s)->text(), u"Renunță"_s);
        QLineEdit* camp = d->findChild<QLineEdit*>(u"campConfirmare"_s);
        QTRY_VERIFY(camp->hasFocus());
        tasteaza(camp, text);
        QCOMPARE(camp->text(), text.toUpper());
        QTest::mouseClick(d->findChild<QPushButton*>(buton), Qt::LeftButton);
        if (!confirmat) {
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
            QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
            QVERIFY(m_b.corpuri(u"comanda"_s).isEmpty());
            QVERIFY(afisate.isEmpty());
            return;
        }
        DialogFormatare* p = dialogFormatare();
        QVERIFY(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(m_b.corpuri(u"comanda"_s), (QJsonArray {QJsonObject {{"echipament", "nvr-f"}, {"actiune", "formatare"}, {"hdd", "2"}}}));
        QCOMPARE(p->text(), u"Discul nu răspunde."_s);
        QVERIFY(afisate.isEmpty());
        QTest::mouseClick(p->ok(), Qt::LeftButton);
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
    }

    // The progress dialog follows the format on the test clock: the bar mid-way and without a
    // percentage, "Închide (continuă pe echipament)" while it runs; at its end the icon, the text
    // and "OK": the check when the device finished, the error when the start was refused, the
    // information sign when 120 reads brought no end.
    void progresFormatare_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonArray>("citiri");
        QTest::addColumn<int>("treceri");
        QTest::addColumn<QColor>("culoare");
        QTest::addColumn<QString>("text");
        QTest::newRow("terminata") << 200 << QJsonArray {u"{\"procent\": 42.5, \"gata\": true}"_s, u"{\"gata\": false}"_s, u"{\"gata\": true}"_s}
                                   << 3 << QColor::fromRgba(0xFF16A34A)
                                   << "Formatarea s-a terminat. Discul e gol și înregistrarea a pornit din nou.";
        QTest::newRow("refuzata") << 409 << QJsonArray {} << 0 << QColor::fromRgba(0xFFDC2626) << "Discul nu răspunde.";
        QTest::newRow("prea lunga") << 200 << QJsonArray {u"{\"procent\": 12}"_s} << 120 << ui::kInfo()
                                    << "Formatarea durează mai mult decât de obicei. Verifică discul în Echipamente peste câteva minute.";
    }
    void progresFormatare()
    {
        QFETCH(int, status);
        QFETCH(QJsonArray, citiri);
        QFETCH(int, treceri);
        QFETCH(QColor, culoare);
        CeasTest ceas;
        EchipamenteScreen* s = deschide(QJsonArray {deFormatat()}, std::nullopt, false, &ceas);
        QVERIFY(citit());
        QVERIFY(scrieFormatarea(status, QJsonObject {{"ok", status == 200}, {"eroare", "Discul nu răspunde."}}, citiri));
        QVERIFY(confirmaFormatarea(s));
        DialogFormatare* d = dialogFormatare();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>()->text(), u"Formatare disc 2"_s);
        for (int i = 0; i < treceri; ++i) {
            QVERIFY(asteaptaConditia([&] { return ceas.asteptari() == QList<qint64> {5000}; }));
            // Running: the bar, no end icon, the button that only closes the dialog.
            QVERIFY(d->bara()->isVisibleTo(d) && !d->pictograma()->isVisibleTo(d));
            QVERIFY(d->inchide()->isVisibleTo(d) && !d->ok()->isVisibleTo(d));
            QCOMPARE(d->inchide()->text(), u"Închide (continuă pe echipament)"_s);
            if (i == 1 && treceri == 3) {
                QCOMPARE(d->bara()->maximum(), DialogFormatare::pasiBara);
                QCOMPARE(d->bara()->value(), 425);
                QCOMPARE(d->text(), u"Se formatează… 43%\nPoți închide fereastra: formatarea continuă pe echipament."_s);
            }
            if (i == 2 && treceri == 3) {
                QCOMPARE(d->bara()->maximum(), 0);
                QCOMPARE(d->text(), u"Se formatează… \nPoți închide fereastra: formatarea continuă pe echipament."_s);
            }
            ceas.avanseaza(5s);
        }
        QTRY_VERIFY_WITH_TIMEOUT(d->stare().gata(), 20000);
        QTEST(d->text(), "text");
        QVERIFY(!d->bara()->isVisibleTo(d));
        QVERIFY(d->pictograma()->isVisibleTo(d));
        QCOMPARE(d->pictograma()->culoare(), culoare);
        QVERIFY(d->ok()->isVisibleTo(d) && !d->inchide()->isVisibleTo(d));
        QCOMPARE(citiriStare(), treceri);
        QTest::mouseClick(d->ok(), Qt::LeftButton);
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
    }

    // The list and the dialog closed after the second pass: the reads go on to the end and the
    // format frees itself.
    void formatareDupaInchidere()
    {
        CeasTest ceas;
        EchipamenteScreen* s = deschide(QJsonArray {deFormatat()}, std::nullopt, false, &ceas);
        QVERIFY(citit());
        QVERIFY(scrieFormatarea(200, QJsonObject {{"ok", true}},
                                {u"{\"procent\": 10}"_s, u"{\"procent\": 20}"_s, u"{\"procent\": 30}"_s, u"{\"gata\": true}"_s}));
        QVERIFY(confirmaFormatarea(s));
        DialogFormatare* d = dialogFormatare();
        QVERIFY(d);
        QPointer<FormatareDisc> f;
        for (FormatareDisc* l : qApp->findChildren<FormatareDisc*>())
            if (!l->terminat())
                f = l;
        QVERIFY(f);
        for (int i = 0; i < 2; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(ceas.asteptari() == QList<qint64> {5000}, 20000);
            ceas.avanseaza(5s);
        }
        QTRY_VERIFY_WITH_TIMEOUT(citiriStare() == 2 && d->stare().fractie == std::optional(0.2), 20000);
        QTest::mouseClick(d->inchide(), Qt::LeftButton);
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        inchide();
        QTRY_VERIFY(m_e.isNull());
        for (int i = 0; i < 2; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(ceas.asteptari() == QList<qint64> {5000}, 20000);
            ceas.avanseaza(5s);
        }
        QTRY_VERIFY_WITH_TIMEOUT(f.isNull(), 20000);
        QCOMPARE(citiriStare(), 4);
        QVERIFY(ceas.asteptari().isEmpty());
    }

    // The add-device request: from the title bar or the empty state, its three fields (the
    // serial in capitals as typed), what is sent and the message; "Renunță" sends nothing.
    void adauga_data()
    {
        QTest::addColumn<bool>("gol");          // from the empty state
        QTest::addColumn<QStringList>("scris"); // serial, name, place; empty: "Renunță"
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QJsonArray>("trimise");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("trei goale") << false << QStringList {"  ", " ", ""} << 200 << QJsonObject {{"ok", true}}
                                    << QJsonArray {QJsonObject {{"serie", ""}, {"nume", ""}, {"locatie", ""}}} << "Cererea a fost trimisă.";
        QTest::newRow("completate") << true << QStringList {"oz4n-2311b ", "Hală", " rafturi spate"} << 200
                                    << QJsonObject {{"ok", true}, {"mesaj", "Am primit cererea."}}
                                    << QJsonArray {QJsonObject {{"serie", "OZ4N-2311B"}, {"nume", "Hală"}, {"locatie", "rafturi spate"}}}
                                    << "Am primit cererea.";
        QTest::newRow("refuz") << false << QStringList {"X", "", ""} << 400 << QJsonObject {{"ok", false}, {"eroare", "Seria nu este validă."}}
                               << QJsonArray {QJsonObject {{"serie", "X"}, {"nume", ""}, {"locatie", ""}}} << "Seria nu este validă.";
        QTest::newRow("renunta") << true << QStringList {} << 200 << QJsonObject {{"ok", true}} << QJsonArray {} << "";
    }
    void adauga()
    {
        QFETCH(bool, gol);
        QFETCH(QStringList, scris);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        EchipamenteScreen* s = deschide(gol ? QJsonArray {} : QJsonArray {dispozitiv("1")});
        QVERIFY(citit());
        QVERIFY(m_b.raspunde(u"cerere_echipament"_s, status, raspuns));
        QPushButton* b = gol ? s->lista()->rand(0)->findChild<QPushButton*>(u"adaugaGol"_s) : s->findChild<QPushButton*>(u"adauga"_s);
        QVERIFY(b);
        QCOMPARE(b->toolTip().isEmpty() ? b->text() : b->toolTip(), u"Adaugă echipament"_s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(b, Qt::LeftButton);
        QWidget* d = deasupra();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>()->text(), u"Adaugă echipament"_s);
        const QStringList campuri {u"serie"_s, u"nume"_s, u"locatie"_s};
        const QList<int> lungimi {40, 40, 80};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d->findChild<QLineEdit*>(campuri[i])->maxLength(), lungimi[i]);
        QTRY_VERIFY(d->findChild<QLineEdit*>(u"serie"_s)->hasFocus());
        if (scris.isEmpty()) {
            QTest::mouseClick(d->findChild<QPushButton*>(u"nu"_s), Qt::LeftButton);
        } else {
            for (int i = 0; i < 3; ++i)
                tasteaza(d->findChild<QLineEdit*>(campuri[i]), scris[i]);
            QCOMPARE(d->findChild<QLineEdit*>(u"serie"_s)->text(), scris[0].toUpper());
            QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), u"Trimite cererea"_s);
            QTest::mouseClick(d->findChild<QPushButton*>(u"da"_s), Qt::LeftButton);
        }
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        if (mesaj.isEmpty()) {
            QVERIFY(m_b.corpuri(u"cerere_echipament"_s).isEmpty());
            QVERIFY(afisate.isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 20000);
        QCOMPARE(afisate.last().at(0).toString(), mesaj);
        QCOMPARE(afisate.last().at(1).toBool(), status != 200);
        QTEST(m_b.corpuri(u"cerere_echipament"_s), "trimise");
        // The list is not read again.
        QCOMPARE(m_b.corpuri(u"echipamente"_s).size(), 1);
    }

    // The configuration page's rows and notes, in order, for the rights and the state.
    void configurareRanduri_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QStringList>("randuri");
        QTest::addColumn<int>("armat"); // the "Armat" switch: -1 none, else its value
        const QJsonArray disc {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "ok"}}};
        const QJsonArray unCanal {kDouaCanale[0]};
        const QJsonObject proprietar {{"proprietar", true}};
        QTest::newRow("doar vizualizare")
            << dispozitiv("1", {{"perm", QJsonObject {{"inregistrari", true}}}, {"lista_canale", kDouaCanale}, {"hdd", disc}})
            << QStringList {"notaVizualizare", "sectiuneSistem", "casete", "evenimente", "sectiuneCamere", "canal:1", "canal:2"} << -1;
        QTest::newRow("centrala proprie online")
            << dispozitiv("1", {{"tip", "CP"}, {"centrala", true}, {"perm", kToate}})
            << QStringList {"sectiuneSistem", "centrala", "armareProgram", "casete", "redenumeste", "partajeaza", "evenimente"} << -1;
        QTest::newRow("centrala proprie offline")
            << dispozitiv("1", {{"tip", "CP"}, {"centrala", true}, {"online", false}, {"perm", kToate}})
            << QStringList {"notaOffline", "sectiuneSistem", "armareProgram", "casete", "partajeaza", "evenimente"} << -1;
        QTest::newRow("armat absent") << dispozitiv("1", {{"perm", proprietar}})
                                      << QStringList {"sectiuneSistem", "armat", "armareProgram", "casete", "evenimente"} << 1;
        QTest::newRow("dezarmat") << dispozitiv("1", {{"perm", proprietar}, {"armat", false}})
                                  << QStringList {"sectiuneSistem", "armat", "armareProgram", "casete", "evenimente"} << 0;
        QTest::newRow("control fara canale") << dispozitiv("1", {{"perm", QJsonObject {{"control", true}}}})
                                             << QStringList {"sectiuneSistem", "casete", "evenimente"} << -1;
        QTest::newRow("control cu canale") << dispozitiv("1", {{"perm", QJsonObject {{"control", true}}}, {"tip", "CAM"}, {"lista_canale", unCanal}})
                                           << QStringList {"sectiuneSistem", "modPrivat", "casete", "evenimente"} << -1;
        QTest::newRow("CAM cu un canal") << dispozitiv("1", {{"tip", "CAM"}, {"perm", kToate}, {"lista_canale", unCanal}})
                                         << QStringList {"sectiuneSistem", "armat", "armareProgram", "modPrivat", "casete", "redenumeste",
                                                         "partajeaza", "evenimente"}
                                         << 1;
        QTest::newRow("recorder cu un canal")
            << dispozitiv("1", {{"perm", kToate}, {"lista_canale", unCanal}})
            << QStringList {"sectiuneSistem", "armat", "armareProgram", "modPrivat", "casete", "redenumeste", "partajeaza", "evenimente",
                            "sectiuneCamere", "canal:1"}
            << 1;
        QTest::newRow("discuri online")
            << dispozitiv("1", {{"perm", kToate}, {"hdd", disc}})
            << QStringList {"sectiuneSistem", "armat", "armareProgram", "casete", "redenumeste", "partajeaza", "evenimente", "sectiuneStocare", "disc:1"}
            << 1;
        QTest::newRow("discuri offline cu formatare")
            << dispozitiv("1", {{"online", false}, {"perm", kToate}, {"hdd", disc}, {"lista_canale", kDouaCanale}})
            << QStringList {"notaOffline", "sectiuneSistem", "armat", "armareProgram", "modPrivat", "casete", "partajeaza", "evenimente",
                            "sectiuneCamere", "canal:1", "canal:2"}
            << 1;
    }
    void configurareRanduri()
    {
        QFETCH(QJsonObject, e);
        QFETCH(QStringList, randuri);
        QFETCH(int, armat);
        EchipamenteScreen::ecranCentrala() = [](const QJsonObject&) -> QWidget* { return new ui::Pagina(u"Centrală"_s); };
        EchipamenteScreen* s = deschide(QJsonArray {e});
        QVERIFY(citit());
        ConfigurareEchipament* p = configurare(s, u"1"_s);
        EchipamenteScreen::ecranCentrala() = nullptr;
        QVERIFY(p);
        QCOMPARE(p->titlu()->text(), u"Configurare · Echipament 1"_s);
        QCOMPARE(p->randuri(), randuri);
        QCOMPARE(comutator(p, u"armat"_s) ? int(comutator(p, u"armat"_s)->isChecked()) : -1, armat);
        QVERIFY(comutator(p, u"casete"_s));
        QCOMPARE(p->findChild<QPushButton*>(u"evenimente"_s)->isEnabled(), AppState::curent() != nullptr);
        // The channels: "Live" for an account that may not control, the rename only with
        // `redenumire` online.
        const EchipamentPtr d = p->echipament();
        const bool control = d->are(u"proprietar"_s) || d->are(u"control"_s);
        for (QPushButton* c : p->findChildren<QPushButton*>(u"canal"_s))
            QCOMPARE(c->findChild<QLabel*>(u"subtitlu"_s)->text(), control ? u"Mod privat, înregistrare, imagine"_s : u"Live"_s);
        QCOMPARE(p->findChildren<QToolButton*>(u"redenumesteCanal"_s).size(),
                 d->are(u"redenumire"_s) && d->online() ? p->findChildren<QPushButton*>(u"canal"_s).size() : 0);
        if (QWidget* t = p->findChild<QWidget*>(u"sectiuneCamere"_s))
            QCOMPARE(t->findChild<QLabel*>()->text(), u"CAMERE (%1)"_s.arg(d->listaCanale().size()));
        // Closing it lays the list out again.
        ui::Navigator::inchide(p);
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
    }

    // The "Armat" switch: a refusal leaves the device disarmed on the page and on the list;
    // an accepted arming shows on both.
    void configurareArmare()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("a1", {{"perm", QJsonObject {{"proprietar", true}}}, {"armat", false}})});
        QVERIFY(citit());
        ConfigurareEchipament* p = configurare(s, u"a1"_s);
        QVERIFY(p);
        const EchipamentPtr e = p->echipament();
        QCOMPARE(e, s->echipamente().constFirst());
        QVERIFY(m_b.raspunde(u"armare"_s, 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul să armezi acest echipament."}},
                             {{"ori", 1}, {"intarziere", 0.3}}));
        QVERIFY(!comutator(p, u"armat"_s)->isChecked());
        QTest::mouseClick(comutator(p, u"armat"_s), Qt::LeftButton);
        // While it runs the switch shows the choice, disabled.
        QVERIFY(comutator(p, u"armat"_s)->isChecked() && !comutator(p, u"armat"_s)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!s->armareInCurs(u"a1"_s), 20000);
        QTRY_VERIFY(comutator(p, u"armat"_s) && comutator(p, u"armat"_s)->isEnabled());
        QVERIFY(!comutator(p, u"armat"_s)->isChecked());
        QVERIFY(!e->armat());
        QTRY_VERIFY(s->card(u"a1"_s) && s->card(u"a1"_s)->findChild<QPushButton*>(u"armare"_s)->text() == u"Dezarmat"_s);
        QTRY_VERIFY(m_t->mesaje->textAfisat() == u"Nu ai dreptul să armezi acest echipament."_s
                    || m_t->mesaje->textInAsteptare() == u"Nu ai dreptul să armezi acest echipament."_s);

        QVERIFY(m_b.raspunde(u"armare"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {"a1"}}}, {{"ori", 1}}));
        QTest::keyClick(comutator(p, u"armat"_s), Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(e->armat() && !s->armareInCurs(u"a1"_s), 20000);
        QTRY_VERIFY(comutator(p, u"armat"_s) && comutator(p, u"armat"_s)->isChecked() && comutator(p, u"armat"_s)->isEnabled());
        // The keyboard's focus stays on the switch across the rebuild.
        QTRY_VERIFY(comutator(p, u"armat"_s)->hasFocus());
        QTRY_VERIFY(s->card(u"a1"_s) && s->card(u"a1"_s)->findChild<QPushButton*>(u"armare"_s)->text() == u"Armat"_s);
        QCOMPARE(m_b.corpuri(u"armare"_s), (QJsonArray {QJsonObject {{"echipamente", QJsonArray {"a1"}}, {"armat", true}},
                                                      QJsonObject {{"echipamente", QJsonArray {"a1"}}, {"armat", true}}}));
    }

    // A rename from the page: the page's title and the list's record (and card) take the name.
    void configurareRedenumire()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("9", {{"perm", kToate}})});
        QVERIFY(citit());
        QPointer<CardEchipament> card = s->card(u"9"_s);
        ConfigurareEchipament* p = configurare(s, u"9"_s);
        QVERIFY(p);
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}}));
        QTest::mouseClick(p->findChild<QPushButton*>(u"redenumeste"_s), Qt::LeftButton);
        QLineEdit* camp = nullptr;
        QTRY_VERIFY((camp = m_t->nav->findChild<QLineEdit*>(u"campText"_s)) != nullptr);
        camp->selectAll();
        QTest::keyClicks(camp, u"NVR Parter"_s);
        QTest::keyClick(camp, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(p->titlu()->text(), u"Configurare · NVR Parter"_s, 20000);
        QCOMPARE(s->echipamente().constFirst()->nume(), u"NVR Parter"_s);
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "9"}, {"actiune", "redenumire_echip"}, {"nume", "NVR Parter"}}}));
        // The channel's rename from its row's button.
        ui::Navigator::inchide(p);
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        QTRY_VERIFY(card.isNull() && s->card(u"9"_s));
    }

    // The detection-box switch: written to the store at once, read back by a new run; a
    // channel's row opens the channel's sheet and the page is built again once it closes.
    void configurareCasete()
    {
        Casete::reseteaza();
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("c7", {{"perm", kToate}, {"lista_canale", kDouaCanale}})});
        QVERIFY(citit());
        ConfigurareEchipament* p = configurare(s, u"c7"_s);
        QVERIFY(p);
        QTRY_VERIFY(Casete::incarcat());
        QVERIFY(!comutator(p, u"casete"_s)->isChecked());
        QTest::mouseClick(comutator(p, u"casete"_s), Qt::LeftButton);
        QTRY_VERIFY(Casete::arata(u"c7"_s));
        QCoro::waitFor(Store::asteaptaOperatiile());
        QCOMPARE(QCoro::waitFor(Store::_get(Casete::cheieStore)), u"{\"c7\":true}"_s);
        QTRY_VERIFY(comutator(p, u"casete"_s) && comutator(p, u"casete"_s)->isChecked());
        ui::Navigator::inchide(p);
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());

        // The next run: the page shows the switch on once the stored map is read.
        Casete::reseteaza();
        p = configurare(s, u"c7"_s);
        QVERIFY(p);
        QTRY_VERIFY(comutator(p, u"casete"_s) && comutator(p, u"casete"_s)->isChecked());

        QSignalSpy refacut(p, &ConfigurareEchipament::reconstruit);
        QTest::mouseClick(p->findChildren<QPushButton*>(u"canal"_s).at(1), Qt::LeftButton);
        QWidget* foaie = deasupra(4);
        QVERIFY(foaie && foaie->findChild<QLabel*>(u"titluCanal"_s));
        QCOMPARE(foaie->findChild<QLabel*>(u"titluCanal"_s)->text(), u"Canal 2 · Poartă"_s);
        QCOMPARE(refacut.size(), 0);
        ui::Navigator::inchide(foaie);
        QTRY_VERIFY(refacut.size() == 1);
        QCOMPARE(m_t->nav->rutaSus()->pagina(), p);
    }

    // "Evenimente" pushes the event list of the device, titled with its name.
    void evenimente()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("5", {{"nume", "NVR Hol"}})});
        QVERIFY(citit());
        s->actiuni().sesiune = [] { return true; };
        const EchipamentPtr e = s->echipamente().constFirst();
        s->actiuni().evenimente(e);
        EvenimenteScreen* ev = nullptr;
        QTRY_VERIFY((ev = qobject_cast<EvenimenteScreen*>(m_t->nav->rutaSus()->pagina())) != nullptr);
        QCOMPARE(ev->argumente().echipament, u"5"_s);
        QCOMPARE(ev->argumente().titlu, u"NVR Hol"_s);
        QVERIFY(ev->argumente().camera.isEmpty() && !ev->argumente().cautareVehicul && ev->argumente().clase.isEmpty());
    }

    // Opening: what is read, what shows, what is sent after.
    void meniuDeschidere_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QStringList>("iduri");
        QTest::addColumn<QString>("mesaj");      // the error message, or none
        QTest::addColumn<QStringList>("alegere"); // the picker's rows, or none
        QTest::addColumn<QString>("antet");      // the action sheet's header, or none
        const QJsonObject trei {{"ok", true}, {"echipamente", QJsonArray {dispozitiv("a"), dispozitiv("b", {{"tip_nume", QJsonValue()}}), dispozitiv("c")}}};
        QTest::newRow("disparut") << 200 << trei << QStringList {"x"} << u"Echipamentul nu mai e în contul tău."_s << QStringList {} << QString();
        QTest::newRow("500") << 500 << QJsonObject {{"ok", false}, {"eroare", "Serverul nu răspunde."}} << QStringList {"a"}
                             << u"Serverul nu răspunde."_s << QStringList {} << QString();
        QTest::newRow("fara lista") << 200 << QJsonObject {{"ok", true}} << QStringList {"a"}
                                    << u"Lista echipamentelor nu a putut fi citită."_s << QStringList {} << QString();
        QTest::newRow("unul") << 200 << trei << QStringList {"c"} << QString() << QStringList {} << u"Echipament c"_s;
        QTest::newRow("doua, alegere") << 200 << trei << QStringList {"c", "b"} << QString()
                                       << QStringList {"echipament_b|Echipament b|", "echipament_c|Echipament c|Videorecorder"} << QString();
    }
    void meniuDeschidere()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QStringList, iduri);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, alegere);
        QFETCH(QString, antet);
        QVERIFY(m_b.raspunde(u"echipamente"_s, status, raspuns));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(echipament::meniuEchipament(m_t->pagina, QSet<QString>(iduri.begin(), iduri.end()), u"Alege echipamentul"_s));
        if (!mesaj.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
            QCOMPARE(afisate.size(), 1);
            QCOMPARE(afisate[0], (QVariantList {mesaj, true}));
            QCOMPARE(m_t->nav->numarRute(), 1);
            return;
        }
        QWidget* foaie = sus();
        QVERIFY(foaie);
        if (!alegere.isEmpty()) {
            QCOMPARE(foaie->findChild<QLabel*>(u"titluFoaie"_s)->text(), u"Alege echipamentul"_s);
            QStringList are;
            for (QPushButton* b : foaie->findChildren<QPushButton*>())
                if (b->objectName().startsWith(u"echipament_"_s)) {
                    const auto* s = b->findChild<QLabel*>(u"subtitlu"_s);
                    are << b->objectName() + u'|' + b->findChild<QLabel*>(u"titlu"_s)->text() + u'|' + (s ? s->text() : QString());
                }
            QCOMPARE(are, alegere);
            // Dismissed: the menu ends and sends nothing more.
            ui::Navigator::inchide(foaie);
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
            QCOMPARE(m_b.actiuni(), QStringList {u"echipamente"_s});
            QVERIFY(afisate.isEmpty());
            // Chosen: that device's sheet.
            QVERIFY(m_b.raspunde(u"echipamente"_s, status, raspuns));
            r = urmareste(echipament::meniuEchipament(m_t->pagina, QSet<QString>(iduri.begin(), iduri.end()), u"Alege"_s));
            foaie = sus();
            QVERIFY(foaie && foaie->findChild<QPushButton*>(u"echipament_c"_s));
            const QPointer<QWidget> alegerea(foaie);
            QTest::mouseClick(foaie->findChild<QPushButton*>(u"echipament_c"_s), Qt::LeftButton);
            QTRY_VERIFY(!alegerea && m_t->asezat(2));
            foaie = sus();
            antet = u"Echipament c"_s;
        }
        QCOMPARE(foaie->findChild<QLabel*>(u"titluFoaie"_s)->text(), antet);
        QVERIFY(foaie->findChild<QPushButton*>(u"tot"_s));
        ui::Navigator::inchide(foaie);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }

    // The sheet's items for the rights and the state.
    void meniuFoaie_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QStringList>("randuri");
        const QString tot = u"tot|Mai multe setări|Configurare, discuri, canale|1"_s;
        const QString partajare = u"partajare|Partajare|Dă acces altcuiva la camere|1"_s;
        const QString evenimente = u"evenimente|Setări evenimente|Ce evenimente primești și când|1"_s;
        const QString privat = u"privat|Mod privat|Camerele nu se văd, nu înregistrează, nu trimit evenimente|1"_s;
        const QString dezarmeaza = u"armare|Dezarmează|Acum e armat: primești notificări la detecții|1"_s;
        const QString armeaza = u"armare|Armează|Acum e dezarmat: evenimentele se salvează, fără notificări|1"_s;
        const QJsonArray unu {canal(1, u"Curte"_s)};
        QTest::newRow("fara perm") << QJsonObject {{"lista_canale", unu}} << QStringList {tot};
        QTest::newRow("perm cu texte") << QJsonObject {{"perm", QJsonObject {{"proprietar", "true"}, {"partajare", 1}}}, {"lista_canale", unu}}
                                       << QStringList {tot};
        QTest::newRow("proprietar") << QJsonObject {{"perm", kToate}, {"armat", true}, {"lista_canale", unu}}
                                    << QStringList {partajare, evenimente, u"redenumire|Redenumire|Numele echipamentului și al camerelor|1"_s,
                                                    privat, dezarmeaza, tot};
        QTest::newRow("offline") << QJsonObject {{"perm", QJsonObject {{"redenumire", true}}}, {"online", QJsonValue()}}
                                 << QStringList {u"redenumire|Redenumire|Echipamentul e offline|0"_s, tot};
        QTest::newRow("centrala") << QJsonObject {{"perm", QJsonObject {{"proprietar", true}}}, {"centrala", true}, {"armat", false}}
                                  << QStringList {evenimente, tot};
        QTest::newRow("armat lipsa") << QJsonObject {{"perm", QJsonObject {{"proprietar", true}}}} << QStringList {evenimente, dezarmeaza, tot};
        QTest::newRow("dezarmat") << QJsonObject {{"perm", QJsonObject {{"proprietar", true}}}, {"armat", false}}
                                  << QStringList {evenimente, armeaza, tot};
        QTest::newRow("control fara canale") << QJsonObject {{"perm", QJsonObject {{"control", true}}}, {"lista_canale", QJsonArray {}}}
                                             << QStringList {tot};
        QTest::newRow("control cu canale") << QJsonObject {{"perm", QJsonObject {{"control", true}}}, {"lista_canale", unu}}
                                           << QStringList {privat, tot};
    }
    void meniuFoaie()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(QJsonObject, extra);
        QFETCH(QStringList, randuri);
        QJsonObject d = dispozitiv(u"d1"_s, extra);
        if (extra.value("online").isNull())
            d.remove("online");
        const EchipamentPtr e = Echipament::din(d);
        auto r = meniu(e);
        QWidget* f = sus();
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel*>(u"titluFoaie"_s)->text(), u"Echipament d1"_s);
        QCOMPARE(randuriFoaie(f), randuri);
        // The same table as the sheet shows it.
        QCOMPARE(echipament::elementeMeniu(*e, false).size(), randuri.size());
        ui::Navigator::inchide(f);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_b.jurnal().isEmpty());
    }

    // Arming: the body, the record, the message, the reload; a refusal changes nothing.
    void meniuArmare_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<QJsonValue>("armat"); // null: the key is missing
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("trimis");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("armat lipsa") << QJsonValue() << 200 << false << u"Dezarmat: evenimentele se salvează, fără notificări."_s;
        QTest::newRow("dezarmat") << QJsonValue(false) << 200 << true << u"Armat: primești notificări la detecții."_s;
        QTest::newRow("refuzat") << QJsonValue(false) << 403 << true << u"Nu ai dreptul să armezi."_s;
    }
    void meniuArmare()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(QJsonValue, armat);
        QFETCH(int, status);
        QFETCH(bool, trimis);
        QFETCH(QString, mesaj);
        QVERIFY(intra({"a1/d1/1"}));
        QVERIFY(reincarcareLenta(0.5));
        QVERIFY(m_b.raspunde(u"armare"_s, status, QJsonObject {{"ok", status == 200}, {"eroare", "Nu ai dreptul să armezi."}}));
        QJsonObject d = dispozitiv(u"d1"_s, {{"perm", QJsonObject {{"proprietar", true}}}});
        if (!armat.isNull())
            d.insert("armat", armat);
        const EchipamentPtr e = Echipament::din(d);
        const bool inainte = e->armat();
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = meniu(e);
        QVERIFY(apasa(u"armare"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        // No question was asked.
        QCOMPARE(m_b.corpuri(u"armare"_s), (QJsonArray {QJsonObject {{"echipamente", QJsonArray {"d1"}}, {"armat", trimis}}}));
        QTRY_VERIFY(!afisate.isEmpty());
        QCOMPARE(afisate.last(), (QVariantList {mesaj, status != 200}));
        if (status == 200) {
            QCOMPARE(e->armat(), trimis);
            QTRY_COMPARE(m_b.corpuri(u"camere"_s).size(), 1);
            QVERIFY(reincarcat());
        } else {
            QCOMPARE(e->armat(), inainte);
            QCOMPARE(m_b.corpuri(u"camere"_s).size(), 0);
        }
    }

    // Private mode: the sheet's item, the dialog, the body, the cameras before the reload.
    void meniuPrivat_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<QStringList>("private_");
        QTest::addColumn<QString>("iesire"); // "da" or "nu"
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("titlu");  // the sheet's item and the dialog's action
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QStringList>("dupa");
        const QJsonObject ok {{"ok", true}, {"mesaj", "Modul privat e oprit: camerele se văd din nou."}};
        QTest::newRow("una privata") << QStringList {"a2", "b1"} << "da" << 200 << ok << u"Oprește modul privat"_s
                                     << u"Modul privat e oprit: camerele se văd din nou."_s << QStringList {"b1"};
        QTest::newRow("niciuna") << QStringList {"b1"} << "da" << 200 << QJsonObject {{"ok", true}} << u"Mod privat"_s << u"Gata."_s
                                 << QStringList {"a1", "a2", "b1"};
        QTest::newRow("renunta") << QStringList {} << "nu" << 200 << ok << u"Mod privat"_s << QString() << QStringList {};
        QTest::newRow("refuz") << QStringList {"a1"} << "da" << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}}
                               << u"Oprește modul privat"_s << u"Nu ai dreptul."_s << QStringList {"a1"};
    }
    void meniuPrivat()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(QStringList, private_);
        QFETCH(QString, iesire);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, titlu);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, dupa);
        QVERIFY(intra({"a1/nvr-a/1", "a2/nvr-a/3", "b1/nvr-b/1"}, private_));
        QVERIFY(reincarcareLenta());
        QVERIFY(m_b.raspunde(u"mod_privat"_s, status, raspuns));
        const EchipamentPtr e = Echipament::din(dispozitiv(u"nvr-a"_s, {{"perm", QJsonObject {{"control", true}}}, {"lista_canale", QJsonArray {
            canal(1, u"Curte"_s), canal(3, u"Hol"_s), QJsonObject {{"id", "4"}, {"nume", "Fără cameră"}}}}}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = meniu(e);
        QWidget* f = sus();
        QVERIFY(f);
        QCOMPARE(f->findChild<QPushButton*>(u"privat"_s)->findChild<QLabel*>(u"titlu"_s)->text(), titlu);
        const QPointer<QWidget> sheet(f);
        QVERIFY(apasa(u"privat"_s));
        QTRY_VERIFY(!sheet && m_t->asezat(2));
        QWidget* d = sus();
        const bool porneste = titlu == u"Mod privat";
        QVERIFY(texte(d).contains(u"Mod privat · Echipament nvr-a"_s));
        QVERIFY(texte(d).contains(porneste ? u"Toate camerele echipamentului nu se mai văd în aplicații, nu mai trimit evenimente și nu mai "
                                              "înregistrează, până oprești modul privat."_s
                                           : u"Camerele se văd din nou și înregistrează."_s));
        QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), porneste ? u"Pornește"_s : u"Oprește modul privat"_s);
        QCOMPARE(d->findChild<QPushButton*>(u"nu"_s)->text(), u"Renunță"_s);
        QTest::mouseClick(d->findChild<QPushButton*>(iesire), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        // The flags as they stand before the reload's reply (it comes 2 s later, empty).
        QCOMPARE(m_s.stare->camere().size(), 3);
        QCOMPARE(privateCamere(), dupa.isEmpty() && iesire == u"nu" ? private_ : dupa);
        if (iesire == u"nu") {
            QVERIFY(m_b.corpuri(u"mod_privat"_s).isEmpty());
            return;
        }
        QCOMPARE(m_b.corpuri(u"mod_privat"_s),
                 (QJsonArray {QJsonObject {{"echipament", "nvr-a"}, {"canale", QJsonArray {1, 3, 4}}, {"on", porneste}}}));
        QTRY_VERIFY(!afisate.isEmpty());
        QCOMPARE(afisate.last(), (QVariantList {mesaj, status != 200}));
        if (status == 200) {
            QTRY_COMPARE(m_b.corpuri(u"camere"_s).size(), 1);
            QVERIFY(reincarcat());
        } else {
            QCOMPARE(m_b.corpuri(u"camere"_s).size(), 0);
        }
    }

    // The rename dialog: which fields, their labels and limits.
    void meniuRedenumireDialog_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QStringList>("campuri"); // "label=text"
        const QString numeEch = u"Numele echipamentului=Echipament d1"_s;
        const QJsonArray doua {canal(1, u"Curte"_s), canal(2, u"Poartă"_s)};
        QTest::newRow("CAM") << QJsonObject {{"tip", "CAM"}, {"tip_nume", "Cameră"}, {"lista_canale", doua}} << QStringList {numeEch};
        QTest::newRow("un canal, Cameră IP") << QJsonObject {{"tip", "IPC"}, {"tip_nume", "Cameră IP"}, {"lista_canale", QJsonArray {canal(1, u"Curte"_s)}}}
                                             << QStringList {numeEch};
        QTest::newRow("un canal, NVR") << QJsonObject {{"tip_nume", "NVR"}, {"lista_canale", QJsonArray {canal(5, u"Curte"_s)}}}
                                       << QStringList {numeEch, u"Canal 5=Curte"_s};
        QTest::newRow("doua canale, camer") << QJsonObject {{"tip", "IPC"}, {"tip_nume", "Cameră dublă"}, {"lista_canale", doua}}
                                            << QStringList {numeEch, u"Canal 1=Curte"_s, u"Canal 2=Poartă"_s};
        QTest::newRow("fara canale") << QJsonObject {} << QStringList {numeEch};
    }
    void meniuRedenumireDialog()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(QJsonObject, extra);
        QFETCH(QStringList, campuri);
        extra.insert("perm", QJsonObject {{"redenumire", true}});
        const EchipamentPtr e = Echipament::din(dispozitiv(u"d1"_s, extra));
        auto r = meniu(e);
        QVERIFY(apasa(u"redenumire"_s));
        QTRY_VERIFY(m_t->asezat(2) && m_t->nav->rutaSus()->pagina()->findChild<QLineEdit*>(u"numeEchipament"_s));
        QWidget* d = sus();
        auto* cadru = d->objectName() == u"redenumire" ? d : d->findChild<QWidget*>(u"redenumire"_s);
        QVERIFY(cadru);
        QCOMPARE(cadru->width(), 380);
        QVERIFY(texte(d).contains(u"Redenumire"_s));
        QCOMPARE(d->findChild<QLabel*>(u"camerele"_s) != nullptr, campuri.size() > 1);
        QStringList are;
        for (QLineEdit* l : d->findChildren<QLineEdit*>()) {
            QCOMPARE(l->maxLength(), 32);
            auto* camp = qobject_cast<ui::Camp*>(l->parentWidget());
            QVERIFY(camp);
            are << camp->eticheta()->text() + u'=' + l->text();
        }
        QCOMPARE(are, campuri);
        QTRY_VERIFY(d->findChild<QLineEdit*>(u"numeEchipament"_s)->hasFocus());
        QCOMPARE(d->findChild<QPushButton*>(u"da"_s)->text(), u"Salvează"_s);
        QCOMPARE(d->findChild<QPushButton*>(u"nu"_s)->text(), u"Renunță"_s);
        QTest::mouseClick(d->findChild<QPushButton*>(u"nu"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_b.jurnal().isEmpty());
    }

    // Saving: unchanged sends no command and reloads once; changed names go one at a time, in
    // order, each after the reply of the one before; a refused device rename keeps the name.
    void meniuRedenumireTrimite_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<QStringList>("texte");     // device, then channels 1, 3, 4
        QTest::addColumn<int>("statusEchip");
        QTest::addColumn<QJsonArray>("comenzi");
        QTest::addColumn<QString>("nume");           // the record's name afterwards
        QTest::newRow("neschimbat") << QStringList {"Echipament d1", "Curte", "Hol", "Scară"} << 200 << QJsonArray {} << u"Echipament d1"_s;
        const QJsonArray canale {QJsonObject {{"echipament", "d1"}, {"actiune", "redenumire_canal"}, {"canal", 1}, {"nume", "Curtea mare"}},
                                 QJsonObject {{"echipament", "d1"}, {"actiune", "redenumire_canal"}, {"canal", 4}, {"nume", "Scara B"}}};
        QTest::newRow("doua canale") << QStringList {" Echipament d1 ", " Curtea mare ", "  ", "Scara B"} << 200 << canale << u"Echipament d1"_s;
        QJsonArray toate {QJsonObject {{"echipament", "d1"}, {"actiune", "redenumire_echip"}, {"nume", "Sediu"}}};
        for (const QJsonValue& c : canale)
            toate.append(c);
        QTest::newRow("echipament si canale") << QStringList {"Sediu", "Curtea mare", "Hol", "Scara B"} << 200 << toate << u"Sediu"_s;
        QTest::newRow("echipament refuzat") << QStringList {"Sediu", "Curtea mare", "Hol", "Scara B"} << 403 << toate << u"Echipament d1"_s;
    }
    void meniuRedenumireTrimite()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(QStringList, texte);
        QFETCH(int, statusEchip);
        QFETCH(QJsonArray, comenzi);
        QFETCH(QString, nume);
        QVERIFY(intra({"a1/d1/1"}));
        QVERIFY(reincarcareLenta(0.5));
        QVERIFY(m_b.raspunde(u"comanda"_s, statusEchip, QJsonObject {{"ok", statusEchip == 200}, {"eroare", "Nu ai dreptul."}, {"mesaj", "Gata."}},
                             {{"chei", QJsonObject {{"actiune", "redenumire_echip"}}}}));
        // The first channel's reply is slow: the second is sent only after it.
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}}, {{"chei", QJsonObject {{"actiune", "redenumire_canal"}}},
                                                                             {"ori", 1}, {"intarziere", 1}}));
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}}, {{"chei", QJsonObject {{"actiune", "redenumire_canal"}}}}));
        const EchipamentPtr e = Echipament::din(dispozitiv(u"d1"_s, {{"perm", kToate}, {"lista_canale", QJsonArray {
            canal(1, u"Curte"_s), canal(3, u"Hol"_s), canal(4, u"Scară"_s)}}}));
        auto r = meniu(e);
        QVERIFY(apasa(u"redenumire"_s));
        QTRY_VERIFY(m_t->asezat(2) && m_t->nav->rutaSus()->pagina()->findChild<QLineEdit*>(u"numeEchipament"_s));
        QWidget* d = sus();
        const QList<QLineEdit*> campuri = d->findChildren<QLineEdit*>();
        QCOMPARE(campuri.size(), texte.size());
        for (int i = 0; i < campuri.size(); ++i)
            campuri[i]->setText(texte[i]);
        QTest::mouseClick(d->findChild<QPushButton*>(u"da"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 15000);
        QCOMPARE(m_b.corpuri(u"comanda"_s), comenzi);
        QCOMPARE(e->nume(), nume);
        if (comenzi.size() >= 2) {
            // The two channel commands: the second arrived after the first was answered.
            QList<QJsonObject> canale;
            for (const QJsonValue& j : m_b.jurnal())
                if (j[u"corp"_s][u"actiune"_s] == u"redenumire_canal"_s)
                    canale << j.toObject();
            QCOMPARE(canale.size(), 2);
            QVERIFY(canale[1][u"sosit"_s].toDouble() >= canale[0][u"raspuns"_s].toDouble());
            QCOMPARE(e->listaCanale()[0].nume, u"Curtea mare"_s);
        }
        // One quiet reload at the end, whatever was sent.
        QTRY_COMPARE(m_b.corpuri(u"camere"_s).size(), 1);
        QVERIFY(reincarcat());
    }

    // The pages: sharing, the event settings, the device list on the device alone; the menu
    // ends when the page closes. A row pressed from the keyboard runs as a click does.
    void meniuPagini_data()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("partajare") << "partajare" << "PartajareScreen";
        QTest::newRow("evenimente") << "evenimente" << "SetariEvenimenteScreen";
        QTest::newRow("tot") << "tot" << "EchipamenteScreen";
    }
    void meniuPagini()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
        QFETCH(QString, cheie);
        QFETCH(QString, pagina);
        QVERIFY(m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {dispozitiv(u"d1"_s, {{"perm", kToate}})}}}));
        const EchipamentPtr e = Echipament::din(dispozitiv(u"d1"_s, {{"perm", kToate}}));
        auto r = meniu(e);
        QWidget* f = sus();
        QVERIFY(f);
        QPushButton* b = f->findChild<QPushButton*>(cheie);
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(m_t->asezat(2) && m_t->nav->paginaSus()->metaObject()->className() == pagina, 5000);
        auto* p = qobject_cast<ui::Pagina*>(m_t->nav->paginaSus());
        QVERIFY(p);
        if (cheie == u"tot") {
            QCOMPARE(p->titlu()->text(), u"Echipament d1"_s);
            auto* lista = qobject_cast<EchipamenteScreen*>(p);
            QTRY_VERIFY_WITH_TIMEOUT(!lista->incarcare(), 10000);
            QCOMPARE(lista->echipamente().size(), 1);
        }
        QVERIFY(!r->gata);
        ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }
};

QTEST_MAIN(TestEchipamenteScreen)
#include "test_echipamente_screen.moc"
