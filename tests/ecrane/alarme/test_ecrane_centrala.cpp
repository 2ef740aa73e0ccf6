// The alarm panel's screen against the scripted backend (its request log and delayed rules), on
// a navigator of a phone-sized window, with a hand-moved clock:
// - what one status shows: partition states, open-zone lines, zone lines and icon colours, the
//   buttons a partition offers, the heading and the note;
// - the confirmations of the six commands, with and without open zones, and a dialog closed
//   without "Da" sending nothing;
// - the right: without it no command button anywhere, the note, and the poll going on;
// - a slow read overtaken by a command's re-read: the re-read's state stays when it lands;
// - a panel that does not answer: the error card on the first read, nothing on a quiet read
//   after a good one, the staleness line after three failures in a row and gone after a good one;
// - the local demo's panel as the README's run command serves it: arming, bypassing, clearing
//   its alarm; a picture saved in the build folder (centrala_demo.png) for a person to look at;
// - the access journal: an empty journal, the members' rows, the kind chips (no read), a period
//   read with its skeleton and the kind kept, a slow period overtaken by the one chosen since,
//   an error card after a good read and its retry; the demo's journal, with a picture
//   (jurnal_acces_demo.png);
// - the equipment inventory on "Sistemele mele": the spinner of the first read, the rows of the
//   tree (a grandchild indented 32, a loop shown), the summary, the count line, the details of
//   a card by mouse and by keyboard, a pull that keeps the rows and a failed one that adds the
//   error card, an account without a customer record; the demo's tree, with pictures
//   (inventar_demo.png, inventar_demo_jos.png, inventar_detalii.png);
// - the maintenance card in the inventory's head (frame, title, lines, button) and the request
//   for an offer: a dialog closed without sending, blanks sent as "", the button disabled while
//   sending and enabled after a refusal shown on dark red, the 501st character refused; the
//   demo's active and ended contracts, with pictures (mentenanta_activa.png, mentenanta_inactiva.png).
#include "backend_folosit.h"
#include "ceas_test.h"
#include "demo_sesiune.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/alarme/cadru_inventar.h"
#include "ecrane/alarme/centrala_screen.h"
#include "ecrane/alarme/inventar_vedere.h"
#include "ecrane/alarme/lista_inventar.h"
#include "ecrane/alarme/jurnal_acces_screen.h"
#include "ecrane/alarme/lista_jurnal_acces.h"
#include "ecrane/alarme/sisteme_screen.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ui/mesaj_eroare.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

const QJsonObject kProprietar {{"proprietar", true}};

QJsonObject panou(const QJsonValue& perm = kProprietar)
{
    QJsonObject o {{"id", "cp-1"}, {"nume", "Centrală Test"}, {"tip", "CP"}, {"centrala", true}, {"online", true}};
    if (!perm.isUndefined())
        o.insert("perm", perm);
    return o;
}

QJsonObject partitie(int id, const QString& nume, const QString& armare, bool alarma = false)
{
    return {{"id", id}, {"nume", nume}, {"armare", armare}, {"alarma", alarma}};
}

QJsonObject zona(int id, int sub, const QString& nume, QJsonObject extra = {})
{
    QJsonObject z {{"id", id}, {"sub", sub}, {"nume", nume}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        z.insert(it.key(), it.value());
    return z;
}

QString text(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The status of every table case: "Parter" in alarm and armed away with one open zone, "Etaj"
// partially armed with two open zones and one bypassed open zone, "Pod" disarmed.
QJsonObject stareBogata()
{
    return {{"subsisteme", QJsonArray {partitie(1, "Parter", "away", true), partitie(2, "Etaj", "stay"), partitie(3, "Pod", "disarm"),
                                       QJsonObject {{"id", 4}}}},
            {"zone", QJsonArray {zona(1, 1, "Ușă", {{"deschis", true}, {"semnal", 4}}),
                                 zona(2, 2, "Geam", {{"deschis", true}}),
                                 zona(3, 2, "Hol", {{"deschis", true}}),
                                 zona(4, 2, "Birou", {{"deschis", true}, {"ocolit", true}, {"semnal", QJsonValue::Null}}),
                                 zona(5, 3, "Scară", {{"baterie", "LOW"}, {"semnal", ""}}),
                                 zona(6, 3, "Pivniță", {{"stare", "Offline"}}),
                                 zona(7, 1, "Sirenă", {{"alarma", true}, {"sabotaj", true}}),
                                 QJsonObject {{"id", 8}, {"sub", 3}}}}};
}

QJsonObject raspunsStare(const QJsonObject& stare, bool gata = true)
{
    return {{"ok", true}, {"gata", gata}, {"mesaj", text(stare)}};
}

} // namespace

class TestEcraneCentrala : public QObject {
    Q_OBJECT
    BackendTest m_b;
    std::unique_ptr<FereastraTelefon> m_t;
    std::unique_ptr<CeasTest> m_ceas;

    // The status read answers `corp` (`ori` times; always without), after `intarziere` s.
    bool stare(const QJsonObject& corp, int ori = 0, double intarziere = 0)
    {
        QJsonObject extra {{"chei", QJsonObject {{"actiune", "cp_stare"}}}};
        if (ori)
            extra.insert("ori", ori);
        if (intarziere > 0)
            extra.insert("intarziere", intarziere);
        return m_b.raspunde(u"comanda"_s, 200, corp, extra);
    }
    // Every other command answers `corp`.
    bool comenzi(const QJsonObject& corp) { return m_b.raspunde(u"comanda"_s, 200, corp); }
    QJsonArray trimise(const QString& actiune)
    {
        QJsonArray r;
        for (const QJsonValue& c : m_b.corpuri(u"comanda"_s))
            if (c[u"actiune"].toString() == actiune)
                r << c;
        return r;
    }
    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }
    CentralaScreen* deschide(const QJsonObject& echipament = panou())
    {
        auto* s = new CentralaScreen(echipament, m_ceas.get());
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return !s->incarcare(); }, 20000))
            return nullptr;
        return s;
    }
    // Whether `text` was shown, is on screen or waits to be shown, since `spion` started.
    bool vazut(const QSignalSpy& spion, const QString& text)
    {
        const ui::GazdaMesaje* m = m_t->mesaje;
        return QTest::qWaitFor([&] {
            if (m->textAfisat() == text || m->textInAsteptare() == text)
                return true;
            for (const QList<QVariant>& a : spion)
                if (a[0].toString() == text)
                    return true;
            return false;
        }, 20000);
    }
    template<class W = QWidget> static W* in(QWidget* w, const QString& nume) { return w ? w->findChild<W*>(nume) : nullptr; }
    static QString eticheta(QWidget* w, const QString& nume)
    {
        auto* l = in<QLabel>(w, nume);
        return l ? l->text() : u"<lipsă>"_s;
    }
    static QStringList butoane(QWidget* w)
    {
        QStringList r;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (!b->isHidden() && !b->objectName().isEmpty())
                r << b->objectName();
        return r;
    }
    // Visible command buttons anywhere in the screen's body.
    static int comenziVizibile(CentralaScreen* s)
    {
        int n = 0;
        for (QPushButton* b : s->tragere()->findChildren<QPushButton*>())
            if (QStringList {u"total"_s, u"acasa"_s, u"dezarmeaza"_s, u"stergeAlarma"_s, u"ocoleste"_s, u"activeaza"_s}.contains(b->objectName())
                && b->isVisibleTo(s))
                ++n;
        return n;
    }

    // The access journal, pushed on the navigator; with `asteapta`, once its first read ended.
    JurnalAccesScreen* jurnal(bool asteapta = true)
    {
        auto* s = new JurnalAccesScreen(m_ceas.get());
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || (asteapta && !QTest::qWaitFor([s] { return !s->seCiteste(); }, 20000)))
            return nullptr;
        return s;
    }
    // The journal's reply to a read of `zile` days (any, when 0), after `intarziere` s, `ori` times.
    bool jurnalRaspunde(const QJsonObject& corp, int zile = 0, double intarziere = 0, int ori = 0)
    {
        QJsonObject extra;
        if (zile)
            extra.insert("chei", QJsonObject {{"zile", zile}});
        if (intarziere > 0)
            extra.insert("intarziere", intarziere);
        if (ori)
            extra.insert("ori", ori);
        return m_b.raspunde(u"jurnal_acces"_s, 200, corp, extra);
    }
    static QJsonObject evJ(const QString& tip, const QString& la = u"2026-03-05 09:05"_s, const QString& ip = {})
    {
        return {{"tip", tip}, {"cine", "Ana Pop"}, {"text", QString(u"a făcut "_s + tip)}, {"la", la}, {"ip", ip}};
    }
    static QJsonObject jurnalOk(const QJsonArray& evenimente, const QJsonArray& membri = {})
    {
        return {{"ok", true}, {"evenimente", evenimente}, {"membri", membri}};
    }
    // The kinds of the rows the journal's view shows, in order.
    static QStringList tipuriAfisate(JurnalAccesScreen* s)
    {
        QStringList r;
        const QAbstractItemModel* m = s->vedere()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data(ModelJurnalAcces::RolTip).toString();
        return r;
    }
    static QWidget* paginaCurenta(JurnalAccesScreen* s) { return s->findChild<QStackedWidget*>()->currentWidget(); }

    // The systems screen, pushed; once its first read ended.
    InventarVedere* sisteme()
    {
        auto* s = new SistemeScreen(nullptr, m_ceas.get());
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return !s->vedere()->seIncarca(); }, 20000))
            return nullptr;
        return s->vedere();
    }
    static QJsonObject inv(int id, const QJsonValue& parinte = {}, QJsonObject extra = {})
    {
        QJsonObject o {{"id", id}, {"nume", u"E%1"_s.arg(id)}, {"tip", "NVR"}};
        if (!parinte.isUndefined())
            o.insert("parinte", parinte);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            o.insert(it.key(), it.value());
        return o;
    }
    // "nume@adancime" of the rows the view shows.
    static QStringList randuriInv(InventarVedere* v)
    {
        QStringList r;
        const QAbstractItemModel* m = v->lista()->model();
        for (int i = 1; i < m->rowCount(); ++i)
            r << u"%1@%2"_s.arg(m->index(i, 0).data().toString()).arg(m->index(i, 0).data(ModelInventar::RolAdancime).toInt());
        return r;
    }
    // The first column, from the left, where row `rand` of the list's picture leaves the background.
    static int margineCard(InventarVedere* v, int rand)
    {
        QListView* l = v->lista();
        l->scrollTo(l->model()->index(rand, 0));
        const QRect r = l->visualRect(l->model()->index(rand, 0));
        const QImage img = l->viewport()->grab().toImage();
        const int y = r.top() + 20;
        const QRgb fond = img.pixel(0, y);
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != fond)
                return x;
        return -1;
    }
    QWidget* dialogDetalii() { return m_t->fereastra->findChild<QWidget*>(u"detaliiEchipament"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        QVERIFY(m_b.goleste());
        m_ceas = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC));
    }
    void cleanup()
    {
        while (m_t->nav->numarRute() > 1)
            ui::Navigator::inchide(m_t->nav->rutaSus()->pagina());
        QTRY_VERIFY(m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie());
    }

    // What one status shows, card by card.
    void afisare_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("stare");  // the state line (partition) or the second line (zone)
        QTest::addColumn<QString>("extra");  // the open-zone line (partition) or "" ("<lipsă>" when absent)
        QTest::addColumn<QRgb>("culoare");   // the icon's colour; 0: muted
        QTest::addColumn<QStringList>("butoane");
        const QStringList arme {u"total"_s, u"acasa"_s, u"dezarmeaza"_s};
        QTest::newRow("alarma si armat total") << "partitie_1" << "ALARMĂ" << "1 zonă deschisă" << QRgb(0xFFDC2626)
                                              << (arme + QStringList {u"stergeAlarma"_s});
        QTest::newRow("doua deschise, una ocolita") << "partitie_2" << "Armat parțial (acasă)" << "2 zone deschise" << QRgb(0xFF22C55E) << arme;
        QTest::newRow("dezarmat fara deschise") << "partitie_3" << "Dezarmat" << "<lipsă>" << QRgb(0xFF64748B) << arme;
        QTest::newRow("fara nume si armare") << "partitie_4" << "stare necunoscută" << "<lipsă>" << QRgb(0xFF64748B) << arme;
        QTest::newRow("deschisa cu semnal") << "zona_1" << "deschisă · semnal 4" << "" << QRgb(0xFFD97706) << QStringList {u"ocoleste"_s};
        QTest::newRow("ocolita si deschisa") << "zona_4" << "ocolită · deschisă" << "" << QRgb(0) << QStringList {u"activeaza"_s};
        QTest::newRow("baterie LOW, semnal gol") << "zona_5" << "baterie slabă" << "" << QRgb(0xFFD97706) << QStringList {u"ocoleste"_s};
        QTest::newRow("Offline") << "zona_6" << "fără legătură" << "" << QRgb(0xFFD97706) << QStringList {u"ocoleste"_s};
        QTest::newRow("alarma si sabotaj") << "zona_7" << "alarmă · sabotaj" << "" << QRgb(0xFFDC2626) << QStringList {u"ocoleste"_s};
        QTest::newRow("in regula, fara nume") << "zona_8" << "în regulă" << "" << QRgb(0xFF22C55E) << QStringList {u"ocoleste"_s};
    }
    void afisare()
    {
        QFETCH(QString, card);
        QFETCH(QString, stare);
        QFETCH(QString, extra);
        QFETCH(QRgb, culoare);
        QFETCH(QStringList, butoane);
        QVERIFY(this->stare(raspunsStare(stareBogata())));
        CentralaScreen* s = deschide();
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Centrală · Centrală Test"_s);
        QWidget* c = in(s, card);
        QVERIFY2(c, qPrintable(card));
        const bool zona = card.startsWith(u"zona");
        QCOMPARE(eticheta(c, zona ? u"linie"_s : u"stare"_s), stare);
        if (!zona)
            QCOMPARE(eticheta(c, u"deschise"_s), extra);
        auto* icon = in<ui::Icon>(c, u"icon"_s);
        QVERIFY(icon);
        QCOMPARE(icon->culoare().rgba(), culoare ? culoare : ui::kMut().rgba());
        QCOMPARE(this->butoane(c), butoane);
        if (card == u"partitie_4")
            QCOMPARE(eticheta(c, u"nume"_s), u"Partiția 4"_s);
        if (card == u"zona_8")
            QCOMPARE(eticheta(c, u"nume"_s), u"Zona 8"_s);
        QCOMPARE(eticheta(s, u"antetZone"_s), u"ZONE ȘI SENZORI"_s);
        QVERIFY(!in(s, u"nota"_s));
        QVERIFY(!in(s, u"eroare"_s));
    }

    // Each command: what it sends, and whether it asks first.
    void confirmari_data()
    {
        QTest::addColumn<QString>("buton");      // "<card>/<button>"
        QTest::addColumn<bool>("deschise");      // the status has an open zone on "Parter"
        QTest::addColumn<QString>("intrebare");  // "" when it never asks
        QTest::addColumn<QString>("iesire");     // "da", "nu" or "escape"
        QTest::addColumn<QJsonObject>("corp");   // the keys sent besides `echipament`
        const QJsonObject total {{"actiune", "cp_armare"}, {"sub", 1}, {"mod", "away"}};
        QTest::newRow("Total cu deschise, Da") << "partitie_1/total" << true << "Sunt 1 zone deschise. Armezi totuși?" << "da" << total;
        QTest::newRow("Total cu deschise, Renunță") << "partitie_1/total" << true << "Sunt 1 zone deschise. Armezi totuși?" << "nu" << QJsonObject {};
        QTest::newRow("Total cu deschise, Escape") << "partitie_1/total" << true << "Sunt 1 zone deschise. Armezi totuși?" << "escape" << QJsonObject {};
        QTest::newRow("Total fara deschise") << "partitie_1/total" << false << "" << "" << total;
        QTest::newRow("Acasă") << "partitie_1/acasa" << true << "" << ""
                               << QJsonObject {{"actiune", "cp_armare"}, {"sub", 1}, {"mod", "stay"}};
        QTest::newRow("Dezarmează") << "partitie_1/dezarmeaza" << true << "" << ""
                                    << QJsonObject {{"actiune", "cp_armare"}, {"sub", 1}, {"mod", "disarm"}};
        QTest::newRow("Șterge alarma") << "partitie_1/stergeAlarma" << true << "" << ""
                                       << QJsonObject {{"actiune", "cp_sterge_alarma"}, {"sub", 1}};
        QTest::newRow("Ocolește, Da") << "zona_1/ocoleste" << true
                                      << "Ocolești zona „Ușă”? Nu va mai declanșa alarma până o activezi din nou." << "da"
                                      << QJsonObject {{"actiune", "cp_ocolire"}, {"zona", 1}, {"on", true}};
        QTest::newRow("Ocolește, Renunță") << "zona_1/ocoleste" << false
                                           << "Ocolești zona „Ușă”? Nu va mai declanșa alarma până o activezi din nou." << "nu"
                                           << QJsonObject {};
        QTest::newRow("Activează") << "zona_2/activeaza" << true << "" << ""
                                   << QJsonObject {{"actiune", "cp_ocolire"}, {"zona", 2}, {"on", false}};
    }
    void confirmari()
    {
        QFETCH(QString, buton);
        QFETCH(bool, deschise);
        QFETCH(QString, intrebare);
        QFETCH(QString, iesire);
        QFETCH(QJsonObject, corp);
        const QJsonObject st {{"subsisteme", QJsonArray {partitie(1, "Parter", "away", true)}},
                              {"zone", QJsonArray {zona(1, 1, "Ușă", {{"deschis", deschise}}),
                                                   zona(2, 1, "Geam", {{"deschis", true}, {"ocolit", true}})}}};
        QVERIFY(stare(raspunsStare(st)));
        QVERIFY(comenzi(QJsonObject {{"ok", true}, {"gata", true}}));
        CentralaScreen* s = deschide();
        QVERIFY(s);
        const QStringList parti = buton.split(u'/');
        auto* b = in<QPushButton>(in(s, parti[0]), parti[1]);
        QVERIFY(b);
        QSignalSpy gata(s, &CentralaScreen::comandaTerminata);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(b, Qt::LeftButton);
        if (!intrebare.isEmpty()) {
            QVERIFY(asezat(3));
            QWidget* d = m_t->nav->rutaSus()->pagina();
            QVERIFY(d->findChildren<QLabel*>().isEmpty()); // no title
            QStringList texte;
            for (ui::TextSpatiat* t : d->findChildren<ui::TextSpatiat*>())
                texte << t->accessibleName();
            QCOMPARE(texte, QStringList {intrebare});
            QCOMPARE(in<QPushButton>(d, u"nu"_s)->text(), u"Renunță"_s);
            QCOMPARE(in<QPushButton>(d, u"da"_s)->text(), u"Da"_s);
            if (iesire == u"escape")
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            else
                QTest::mouseClick(in<QPushButton>(d, iesire), Qt::LeftButton);
        }
        QVERIFY(gata.wait(20000) || gata.size() == 1);
        QJsonArray trimis;
        for (const QJsonValue& c : m_b.corpuri(u"comanda"_s)) {
            QJsonObject o = c.toObject();
            QCOMPARE(o.take(u"echipament"_s).toString(), u"cp-1"_s);
            if (o[u"actiune"].toString() != u"cp_stare")
                trimis << o;
        }
        if (corp.isEmpty()) {
            QVERIFY(trimis.isEmpty());
            QVERIFY(!s->ocupat());
            return;
        }
        QCOMPARE(trimis, QJsonArray {corp});
        // The reply had no text: "Gata.", and the panel read again quietly.
        QVERIFY(vazut(afisate, u"Gata."_s));
        QCOMPARE(trimise(u"cp_stare"_s).size(), 2);
        QVERIFY(!s->ocupat());
        QVERIFY(in<QPushButton>(in(s, parti[0]), parti[1])->isEnabled());
    }

    // While a command runs every command button is disabled; a reply the panel has not
    // confirmed says so rather than "Gata.".
    void ocupat()
    {
        const QJsonObject st {{"subsisteme", QJsonArray {partitie(1, "Parter", "disarm")}}, {"zone", QJsonArray {zona(1, 1, "Ușă")}}};
        QVERIFY(stare(raspunsStare(st)));
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}, {"gata", false}}, {{"intarziere", 1.5}}));
        CentralaScreen* s = deschide();
        QVERIFY(s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(in<QPushButton>(in(s, u"partitie_1"_s), u"acasa"_s), Qt::LeftButton);
        QVERIFY(s->ocupat());
        for (const QString& n : {u"partitie_1"_s, u"zona_1"_s})
            for (QPushButton* b : in(s, n)->findChildren<QPushButton*>())
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // A tick while busy reads nothing.
        m_ceas->avanseaza(std::chrono::seconds(CentralaScreen::secundePoll));
        QTRY_VERIFY_WITH_TIMEOUT(!s->ocupat(), 20000);
        QVERIFY(vazut(afisate, u"Comanda e trimisă; echipamentul n-a răspuns încă. Verifică peste un minut."_s));
        QCOMPARE(trimise(u"cp_stare"_s).size(), 2); // the first read and the one after the command
    }

    // Without the command right: no command button anywhere, the note; the poll goes on.
    void drepturi_data()
    {
        QTest::addColumn<QJsonValue>("perm");
        QTest::newRow("fara perm") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("perm nu e obiect") << QJsonValue(u"control"_s);
        QTest::newRow("doar redenumire") << QJsonValue(QJsonObject {{"redenumire", true}});
        QTest::newRow("control ca text") << QJsonValue(QJsonObject {{"control", "true"}});
    }
    void drepturi()
    {
        QFETCH(QJsonValue, perm);
        QVERIFY(stare(raspunsStare(stareBogata())));
        CentralaScreen* s = deschide(panou(perm));
        QVERIFY(s);
        QVERIFY(!s->_poate());
        QVERIFY(in(s, u"partitie_1"_s));
        QCOMPARE(comenziVizibile(s), 0);
        QCOMPARE(eticheta(s, u"nota"_s),
                 u"Poți vedea starea centralei; comenzile le poate da proprietarul sau cine are dreptul de control."_s);
        QSignalSpy citit(s, &CentralaScreen::citit);
        m_ceas->avanseaza(std::chrono::seconds(CentralaScreen::secundePoll));
        QVERIFY(citit.wait(20000) || citit.size() == 1);
        QCOMPARE(trimise(u"cp_stare"_s).size(), 2);
        m_ceas->avanseaza(std::chrono::seconds(CentralaScreen::secundePoll));
        QVERIFY(citit.wait(20000) || citit.size() == 2);
        QCOMPARE(trimise(u"cp_stare"_s).size(), 3);
    }

    // A slow read overtaken by a command: the re-read's state is shown and stays when the slow
    // reply lands; a tick never starts a read while one runs.
    void citireInvechita()
    {
        const auto st = [](const QString& armare) {
            return raspunsStare({{"subsisteme", QJsonArray {partitie(1, "Parter", armare)}}, {"zone", QJsonArray {}}});
        };
        QVERIFY(stare(st(u"disarm"_s), 1));
        CentralaScreen* s = deschide();
        QVERIFY(s);
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Dezarmat"_s);
        // The tick's read takes 3 s and tells the state from before the command.
        QVERIFY(stare(st(u"disarm"_s), 1, 3));
        QVERIFY(stare(st(u"away"_s)));
        QVERIFY(comenzi(QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "Parter: armată total."}}));
        QSignalSpy citit(s, &CentralaScreen::citit);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        m_ceas->avanseaza(std::chrono::seconds(CentralaScreen::secundePoll));
        QTRY_COMPARE(trimise(u"cp_stare"_s).size(), 2);
        // A second tick while the slow read runs starts none.
        m_ceas->avanseaza(std::chrono::seconds(CentralaScreen::secundePoll));
        QTest::mouseClick(in<QPushButton>(in(s, u"partitie_1"_s), u"total"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(citit.size() == 2, 20000); // the command's re-read, then the slow one
        QCOMPARE(trimise(u"cp_stare"_s).size(), 3);
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Armat total"_s);
        QVERIFY(vazut(afisate, u"Parter: armată total."_s));
        // The log tells the order: the slow reply left last.
        const QJsonArray j = m_b.jurnal();
        double ultimulLent = 0, reCitire = 0;
        int nr = 0;
        for (const QJsonValue& e : j) {
            if (e[u"corp"][u"actiune"].toString() != u"cp_stare")
                continue;
            ++nr;
            if (nr == 2)
                ultimulLent = e[u"raspuns"].toDouble();
            if (nr == 3)
                reCitire = e[u"raspuns"].toDouble();
        }
        QVERIFY(ultimulLent > reCitire);
    }

    // The panel does not answer: the card on a first read, nothing on quiet reads after a good
    // one, then the staleness line; a good read takes both away. A status that does not read
    // shows its error on a quiet read too.
    void faraRaspuns()
    {
        QVERIFY(stare(raspunsStare({}, false), 1));
        CentralaScreen* s = deschide();
        QVERIFY(s);
        QCOMPARE(s->eroare().value_or(QString()), u"Centrala nu a răspuns la timp."_s);
        QVERIFY(in<ui::MesajEroare>(s, u"eroare"_s));

        QSignalSpy citit(s, &CentralaScreen::citit);
        const auto tic = [&](int n) {
            m_ceas->avanseaza(std::chrono::seconds(CentralaScreen::secundePoll));
            return QTest::qWaitFor([&] { return citit.size() == n; }, 20000);
        };
        QVERIFY(stare(raspunsStare({{"subsisteme", QJsonArray {partitie(1, "Parter", "stay")}}}), 1));
        QVERIFY(tic(1));
        QVERIFY(!s->eroare());
        QVERIFY(!in(s, u"eroare"_s));
        QVERIFY(stare(raspunsStare({}, false)));
        for (int i = 2; i <= 4; ++i) {
            QVERIFY(tic(i));
            QVERIFY(!s->eroare());
            QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Armat parțial (acasă)"_s);
            QCOMPARE(s->vechime()->isVisibleTo(s), i == 4);
        }
        QCOMPARE(s->vechime()->text(), u"Ultima citire reușită: acum 1 min"_s);
        QVERIFY(tic(5));
        QCOMPARE(s->vechime()->text(), u"Ultima citire reușită: acum 1 min"_s);
        QVERIFY(tic(6));
        QCOMPARE(s->vechime()->text(), u"Ultima citire reușită: acum 1 min"_s);
        QVERIFY(tic(7));
        QCOMPARE(s->vechime()->text(), u"Ultima citire reușită: acum 2 min"_s);

        QVERIFY(m_b.goleste());
        QVERIFY(stare(QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "[1, 2]"}}, 1));
        QVERIFY(tic(8));
        QCOMPARE(s->eroare().value_or(QString()), u"Răspuns neașteptat de la centrală."_s);
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Armat parțial (acasă)"_s);

        QVERIFY(stare(raspunsStare({{"subsisteme", QJsonArray {partitie(1, "Parter", "disarm")}}})));
        s->tragere()->reimprospateaza();
        QTRY_VERIFY_WITH_TIMEOUT(citit.size() == 9, 20000);
        QVERIFY(!s->eroare());
        QVERIFY(!s->vechime()->isVisibleTo(s));
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Dezarmat"_s);
    }

    // "Sistemele mele" opens the device list, whose panel card opens the panel's screen (the
    // start-up's maker) on the panel's own map.
    void deLaSisteme()
    {
        QVERIFY(m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {panou()}}}));
        QVERIFY(stare(raspunsStare(stareBogata())));
        EchipamenteScreen::ecranCentrala() = [this](const QJsonObject& e) -> QWidget* { return new CentralaScreen(e, m_ceas.get()); };
        auto p = m_t->nav->push(ui::rutaPagina(new SistemeScreen), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        auto* rand = in<QPushButton>(m_t->nav->rutaSus()->pagina(), u"echipamenteleMele"_s);
        QVERIFY(rand);
        QTest::mouseClick(rand, Qt::LeftButton);
        QVERIFY(asezat(3));
        auto* lista = qobject_cast<EchipamenteScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(lista);
        QPushButton* b = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (b = in<QPushButton>(lista, u"centrala"_s)) != nullptr; }, 20000));
        QCOMPARE(b->text(), u"Centrală: zone și armare"_s);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(asezat(4));
        auto* s = qobject_cast<CentralaScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Centrală · Centrală Test"_s);
        QVERIFY(s->_poate());
        EchipamenteScreen::ecranCentrala() = {};
    }

    // An empty journal: the members card without rows, the chips with "Toate", the empty text
    // and the closing note; the first read asks for 30 days.
    void jurnalGol()
    {
        QVERIFY(jurnalRaspunde(jurnalOk({})));
        JurnalAccesScreen* s = jurnal();
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Jurnal de acces"_s);
        QCOMPARE(m_b.corpuri(u"jurnal_acces"_s), (QJsonArray {QJsonObject {{"zile", 30}}}));
        QCOMPARE(paginaCurenta(s)->objectName(), u"continut"_s);
        QVERIFY(in(s, u"antetMembri"_s)->isVisible());
        QVERIFY(in(s, u"membri"_s)->isVisible());
        QVERIFY(!in(s, u"membru"_s));
        QStringList chipuri, alese;
        for (QPushButton* b : in(s, u"chipuri"_s)->findChildren<QPushButton*>()) {
            chipuri << b->text();
            if (b->isChecked())
                alese << b->text();
        }
        QCOMPARE(chipuri, (QStringList {u"Toate"_s, u"Ușă"_s, u"Conectări"_s, u"Armare"_s, u"Accese"_s}));
        QCOMPARE(alese, QStringList {u"Toate"_s});
        QVERIFY(in(s, u"gol"_s)->isVisible());
        QCOMPARE(eticheta(s, u"gol"_s), u"Nimic de afișat în perioada aleasă."_s);
        QVERIFY(!s->vedere()->isVisible());
        QVERIFY(in(s, u"nota"_s)->isVisible());
        QCOMPARE(eticheta(s, u"nota"_s), u"Jurnalul nu se poate șterge sau modifica din aplicație. Îl vede doar proprietarul contului."_s);
    }

    // The members' rows: the signed-in user first with a filled person and " (tu)"; sessions
    // 1, 0 and 2; texts from the backend as written, never as markup.
    void jurnalMembri()
    {
        const QJsonArray membri {
            QJsonObject {{"nume", "Ana Pop"}, {"tu", true}, {"contact", "ana@exemplu.ro"}, {"ultima_conectare", "2026-03-05 09:05"}, {"sesiuni", 1}},
            QJsonObject {{"nume", "<b>Ion</b>"}, {"contact", "0722 000 111"}, {"ultima_conectare", ""}, {"sesiuni", 0}},
            QJsonObject {{"nume", "Dan"}, {"tu", false}, {"contact", ""}, {"ultima_conectare", "2025-03-05 09:05"}, {"sesiuni", 2}}};
        QVERIFY(jurnalRaspunde(jurnalOk({}, membri)));
        JurnalAccesScreen* s = jurnal();
        QVERIFY(s);
        const QList<QWidget*> randuri = in(s, u"membri"_s)->findChildren<QWidget*>(u"membru"_s);
        QCOMPARE(randuri.size(), 3);
        const QStringList titluri {u"Ana Pop (tu)"_s, u"<b>Ion</b>"_s, u"Dan"_s};
        const QStringList subtitluri {u"ana@exemplu.ro\nUltima conectare: azi 09:05 · 1 dispozitiv"_s,
                                      u"0722 000 111\nUltima conectare: — · 0 dispozitive"_s,
                                      u"\nUltima conectare: 05.03 09:05 · 2 dispozitive"_s};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(eticheta(randuri[i], u"titluMembru"_s), titluri[i]);
            QCOMPARE(in<QLabel>(randuri[i], u"titluMembru"_s)->textFormat(), Qt::PlainText);
            QCOMPARE(eticheta(randuri[i], u"subtitluMembru"_s), subtitluri[i]);
            QVERIFY(in(randuri[i], i == 0 ? u"persoanaPlina"_s : u"persoanaContur"_s));
        }
    }

    // A chip filters what is loaded, without a read; the kind "altceva" shows only under "Toate".
    void jurnalFiltre_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("tipuri");
        QTest::newRow("Ușă") << "usa" << QStringList {u"usa"_s};
        QTest::newRow("Conectări") << "conectari" << QStringList {u"login"_s, u"login_nou"_s};
        QTest::newRow("Armare") << "armare" << QStringList {u"armare"_s, u"armare_auto"_s};
        QTest::newRow("Accese") << "acces" << QStringList {u"partajare"_s, u"retragere"_s};
        QTest::newRow("Toate") << "toate"
                               << QStringList {u"login"_s, u"usa"_s, u"login_nou"_s, u"armare"_s, u"partajare"_s,
                                               u"altceva"_s, u"armare_auto"_s, u"retragere"_s};
    }
    void jurnalFiltre()
    {
        QFETCH(QString, chip);
        QFETCH(QStringList, tipuri);
        QJsonArray ev;
        for (const char* t : {"login", "usa", "login_nou", "armare", "partajare", "altceva", "armare_auto", "retragere"})
            ev << evJ(QString::fromLatin1(t));
        QVERIFY(jurnalRaspunde(jurnalOk(ev)));
        JurnalAccesScreen* s = jurnal();
        QVERIFY(s);
        // Another chip first, so that "Toate" is a change too.
        QTest::mouseClick(in<QPushButton>(s, chip == u"usa" ? u"chip_acces"_s : u"chip_usa"_s), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(s, u"chip_"_s + chip), Qt::LeftButton);
        QCOMPARE(s->filtru(), chip);
        QVERIFY(in<QPushButton>(s, u"chip_"_s + chip)->isChecked());
        QCOMPARE(tipuriAfisate(s), tipuri);
        QVERIFY(s->vedere()->isVisible());
        QVERIFY(!in(s, u"gol"_s)->isVisible());
        QCOMPARE(m_b.corpuri(u"jurnal_acces"_s).size(), 1);
    }

    // A period from the menu: its days sent, the skeleton until the reply, the kind filter kept;
    // pull-to-refresh (F5) reads the same period without the skeleton.
    void jurnalPerioada()
    {
        QVERIFY(jurnalRaspunde(jurnalOk({evJ(u"usa"_s), evJ(u"login"_s)}), 30));
        QVERIFY(jurnalRaspunde(jurnalOk({evJ(u"usa"_s), evJ(u"usa"_s), evJ(u"login"_s)}), 90, 0.5));
        JurnalAccesScreen* s = jurnal();
        QVERIFY(s);
        QTest::mouseClick(in<QPushButton>(s, u"chip_usa"_s), Qt::LeftButton);
        QCOMPARE(s->butonPerioada()->toolTip(), u"Perioada"_s);
        QStringList meniu;
        for (QAction* a : s->meniuPerioada()->actions())
            meniu << a->text() + (a->isChecked() ? u"*"_s : QString());
        QCOMPARE(meniu, (QStringList {u"Ultimele 7 zile"_s, u"Ultimele 30 de zile*"_s, u"Ultimele 90 de zile"_s}));
        QSignalSpy citit(s, &JurnalAccesScreen::citit);
        s->meniuPerioada()->actions().at(2)->trigger();
        QVERIFY(s->seCiteste());
        QCOMPARE(paginaCurenta(s)->objectName(), u"schelet"_s);
        QVERIFY(citit.wait(20000) || citit.size() == 1);
        QCOMPARE(m_b.corpuri(u"jurnal_acces"_s), (QJsonArray {QJsonObject {{"zile", 30}}, QJsonObject {{"zile", 90}}}));
        QCOMPARE(s->perioada(), 90);
        QVERIFY(s->meniuPerioada()->actions().at(2)->isChecked());
        QCOMPARE(s->filtru(), u"usa"_s);
        QCOMPARE(tipuriAfisate(s), (QStringList {u"usa"_s, u"usa"_s}));
        QCOMPARE(paginaCurenta(s)->objectName(), u"continut"_s);
        // F5: the same period again, the list staying on screen while it runs.
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        s->vedere()->setFocus();
        QTRY_VERIFY(s->vedere()->hasFocus());
        QTest::keyClick(s->vedere(), Qt::Key_F5);
        QVERIFY(s->tragere()->activ());
        QVERIFY(!s->seCiteste());
        QCOMPARE(paginaCurenta(s)->objectName(), u"continut"_s);
        QVERIFY(citit.wait(20000) || citit.size() == 2);
        QCOMPARE(m_b.corpuri(u"jurnal_acces"_s).last(), QJsonValue(QJsonObject {{"zile", 90}}));
    }

    // 30 → 7 while the 30-day reply is slow: the 7-day data are shown and stay when the slow
    // reply lands after them.
    void jurnalPerioadaInvechita()
    {
        QVERIFY(jurnalRaspunde(jurnalOk({evJ(u"login"_s), evJ(u"login"_s), evJ(u"login"_s)}), 30, 1.5));
        QVERIFY(jurnalRaspunde(jurnalOk({evJ(u"usa"_s)}), 7));
        JurnalAccesScreen* s = jurnal(false);
        QVERIFY(s);
        QTRY_COMPARE(m_b.corpuri(u"jurnal_acces"_s).size(), 1);
        QSignalSpy citit(s, &JurnalAccesScreen::citit);
        QSignalSpy abandonata(s, &JurnalAccesScreen::abandonata);
        s->meniuPerioada()->actions().at(0)->trigger();
        QVERIFY(citit.wait(20000) || citit.size() == 1);
        QCOMPARE(tipuriAfisate(s), QStringList {u"usa"_s});
        QVERIFY(abandonata.wait(20000) || abandonata.size() == 1);
        QCOMPARE(citit.size(), 1);
        QCOMPARE(s->perioada(), 7);
        QCOMPARE(tipuriAfisate(s), QStringList {u"usa"_s});
        QCOMPARE(paginaCurenta(s)->objectName(), u"continut"_s);
        // The log tells the order: the 30-day reply left last.
        double lent = 0, scurt = 0;
        for (const QJsonValue& e : m_b.jurnal())
            if (e[u"corp"][u"act"].toString() == u"jurnal_acces")
                (e[u"corp"][u"zile"].toInt() == 30 ? lent : scurt) = e[u"raspuns"].toDouble();
        QVERIFY(lent > scurt);
    }

    // An error after a good read: the error card alone, the lists kept but hidden; its retry reads
    // again and the good read shows them.
    void jurnalEroare()
    {
        QVERIFY(jurnalRaspunde(jurnalOk({evJ(u"usa"_s)}, {QJsonObject {{"nume", "Ana"}, {"sesiuni", 1}}}), 0, 0, 1));
        QVERIFY(jurnalRaspunde(QJsonObject {{"ok", false}, {"eroare", "Jurnalul nu e disponibil acum."}}, 0, 0, 1));
        QVERIFY(jurnalRaspunde(jurnalOk({evJ(u"usa"_s), evJ(u"login"_s)}, {QJsonObject {{"nume", "Ana"}, {"sesiuni", 1}}})));
        JurnalAccesScreen* s = jurnal();
        QVERIFY(s);
        QCOMPARE(tipuriAfisate(s), QStringList {u"usa"_s});
        QSignalSpy citit(s, &JurnalAccesScreen::citit);
        s->tragere()->reimprospateaza();
        QVERIFY(citit.wait(20000) || citit.size() == 1);
        QCOMPARE(s->eroare(), std::optional<QString>(u"Jurnalul nu e disponibil acum."_s));
        QCOMPARE(paginaCurenta(s)->objectName(), u"paginaEroare"_s);
        QVERIFY(s->cardEroare() && s->cardEroare()->isVisible());
        QVERIFY(!in(s, u"continut"_s)->isVisible());
        QCOMPARE(s->jurnal().evenimente.size(), 1);
        QTRY_VERIFY(s->cardEroare()->reincearca() && s->cardEroare()->reincearca()->isVisible());
        QTest::mouseClick(s->cardEroare()->reincearca(), Qt::LeftButton);
        QVERIFY(citit.wait(20000) || citit.size() == 2);
        QVERIFY(!s->eroare());
        QCOMPARE(paginaCurenta(s)->objectName(), u"continut"_s);
        QCOMPARE(tipuriAfisate(s), (QStringList {u"usa"_s, u"login"_s}));
        QCOMPARE(in(s, u"membri"_s)->findChildren<QWidget*>(u"membru"_s).size(), 1);
    }


    // The first read shows the spinner alone, then the tree: a grandchild indented 32, a loop's
    // items as roots, an unknown parent a root; the health summary, the count line, the maintenance
    // slot; the details of a card by a click and by the keyboard.
    void inventar()
    {
        const QJsonArray ech {inv(1, {}, {{"online", true}, {"router", 9}}), inv(2, 1, {{"online", false}}), inv(3, 2),
                              inv(5, 6), inv(6, 5, {{"garantie", "expirata"}, {"garantie_pana", "2025-01-02"}}),
                              inv(7, 99, {{"serial", "SN-7"}, {"ip", "10.0.0.7"}, {"brand", "Ostrel"}, {"model", "X"},
                                          {"instalat", "2024-05-01 10:00"}, {"garantie", "activa"}, {"garantie_pana", "2027-01-01"}})};
        const QJsonObject corp {{"ok", true}, {"echipamente", ech},
                                {"routere", QJsonArray {QJsonObject {{"id", 9}, {"online", true}, {"wan", true}, {"bare", 1}}}}};
        QVERIFY(m_b.raspunde(u"inventar"_s, 200, corp, QJsonObject {{"intarziere", 0.5}, {"ori", 1}}));
        auto* s = new SistemeScreen(nullptr, m_ceas.get());
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        InventarVedere* v = s->vedere();
        QVERIFY(v->seIncarca());
        QVERIFY(in(v, u"incarcare"_s)->isVisible());
        QVERIFY(!v->lista()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!v->seIncarca(), 20000);
        QVERIFY(v->lista()->isVisible());
        QVERIFY2(!v->eroare(), qPrintable(v->eroare().value_or(QString())));
        QCOMPARE(m_b.corpuri(u"inventar"_s), (QJsonArray {QJsonObject {}}));
        QCOMPARE(randuriInv(v), (QStringList {u"E1@0"_s, u"E2@1"_s, u"E3@2"_s, u"E5@0"_s, u"E6@0"_s, u"E7@0"_s}));
        QCOMPARE(eticheta(v, u"titluSanatate"_s), u"Sănătate: un lucru de rezolvat"_s);
        QCOMPARE(eticheta(v, u"textSanatate"_s), u"E2: fără internet sau fără curent."_s);
        QCOMPARE(v->linieNumar()->text(), u"6 echipamente · 1 din 2 online · 1 cu garanția expirată"_s);
        QVERIFY(!v->gol()->isVisible());
        QVERIFY(!v->cardEroare());
        // The cards: a root at the list's edge, the grandchild 32 further in.
        QTRY_VERIFY(v->lista()->visualRect(v->lista()->model()->index(3, 0)).height() > 40);
        const int x0 = margineCard(v, 1);
        QVERIFY2(x0 >= 0 && x0 <= 1, qPrintable(QString::number(x0)));
        // (The borders are drawn smooth: a pixel either way.)
        const int x2 = margineCard(v, 3);
        QVERIFY2(qAbs(x2 - x0 - 32) <= 1, qPrintable(u"%1 %2"_s.arg(x0).arg(x2)));

        // A click on the last card: its details.
        QListView* l = v->lista();
        l->scrollTo(l->model()->index(6, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(6, 0)).center());
        QVERIFY(asezat(3));
        QWidget* d = dialogDetalii();
        QVERIFY(d);
        QCOMPARE(eticheta(d, u"titluDetalii"_s), u"E7"_s);
        QStringList valori;
        for (int i = 0; i < 8; ++i)
            if (auto* e = in<QLabel>(d, u"valoare_%1"_s.arg(i)))
                valori << e->accessibleName() + u'=' + e->text();
        QCOMPARE(valori, (QStringList {u"Tip=NVR"_s, u"Model=Ostrel X"_s, u"Serie=SN-7"_s, u"Adresă IP=10.0.0.7"_s,
                                       u"Instalat=01.05.2024"_s, u"Stare=stare necunoscută"_s, u"Garanție=activă, până la 01.01.2027"_s}));
        QVERIFY(in<QLabel>(d, u"valoare_0"_s)->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(in(d, u"valori"_s)->width(), 420);
        QTest::mouseClick(in<QPushButton>(d, u"inchide"_s), Qt::LeftButton);
        QVERIFY(asezat(2));

        // The keyboard: the first card, Enter; "Conectate" counts its direct children.
        l->setFocus();
        l->setCurrentIndex(l->model()->index(1, 0));
        QTest::keyClick(l, Qt::Key_Return);
        QVERIFY(asezat(3));
        d = dialogDetalii();
        QVERIFY(d);
        QStringList chei;
        for (QLabel* e : d->findChildren<QLabel*>())
            if (e->objectName().startsWith(u"valoare_"_s))
                chei << e->accessibleName() + u'=' + e->text();
        QVERIFY2(chei.contains(u"Conectate=1"_s), qPrintable(chei.join(u'|')));
        QVERIFY2(chei.contains(u"Garanție=necunoscută"_s), qPrintable(chei.join(u'|')));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(asezat(2));

        // A pull keeps the rows (no spinner); a failed one adds the error card above them.
        QVERIFY(m_b.raspunde(u"inventar"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Serverul e ocupat."}}, QJsonObject {{"ori", 1}}));
        QSignalSpy citit(v, &InventarVedere::citit);
        v->tragere()->reimprospateaza();
        QVERIFY(!v->seIncarca());
        QVERIFY(citit.wait(20000) || citit.size() == 1);
        QVERIFY(v->cardEroare());
        QCOMPARE(v->cardEroare()->brut(), u"Serverul e ocupat."_s);
        QCOMPARE(randuriInv(v).size(), 6);
        QVERIFY(v->lista()->isVisible());
        // The next good read clears it.
        QVERIFY(m_b.raspunde(u"inventar"_s, 200, corp));
        QTest::keyClick(v->lista(), Qt::Key_F5);
        QVERIFY(citit.wait(20000) || citit.size() == 2);
        QVERIFY(!v->cardEroare());
    }

    // An account not linked to a customer record: no maintenance card, its own empty text.
    void inventarFaraClient_data()
    {
        QTest::addColumn<bool>("faraClient");
        QTest::addColumn<QString>("gol");
        QTest::newRow("fara client") << true
                                     << u"Contul tău nu este legat de o fișă de client Ostrel. Lista echipamentelor apare după ce te legăm de fișa ta."_s;
        QTest::newRow("client fara echipamente")
            << false << u"Echipamentele apar aici automat, după ce sistemele tale sunt conectate la serverul Ostrel (înregistratoare video, camere sau routere)."_s;
    }
    void inventarFaraClient()
    {
        QFETCH(bool, faraClient);
        QFETCH(QString, gol);
        QVERIFY(m_b.raspunde(u"inventar"_s, 200, QJsonObject {{"ok", true}, {"fara_client", faraClient}}));
        InventarVedere* v = sisteme();
        QVERIFY(v);
        QVERIFY(v->gol()->isVisible());
        QCOMPARE(v->gol()->text(), gol);
        QCOMPARE(v->linieNumar()->text(), u"Echipamente"_s);
        QVERIFY(!v->sanatate()->isVisible());
        if (faraClient)
            QVERIFY(!v->slotMentenanta()->isVisible());
        QCOMPARE(v->lista()->model()->rowCount(), 1);
    }

    // The maintenance card in the inventory's head, built from the reply's object.
    void mentenantaCard_data()
    {
        QTest::addColumn<QJsonObject>("m");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("linii");
        QTest::newRow("activ")
            << QJsonObject {{"are", true}, {"pana_la", "2026-12-31 00:00:00"}, {"numar", "MNT-7"},
                            {"facturare_urmatoare", "2026-02-01 00:00:00"}, {"valoare", 1234.5}, {"valoare_tva", 1469.06}}
            << u"mentenantaActiva"_s
            << QStringList {u"Contract de mentenanță activ"_s, u"Valabil până la 31.12.2026 · contract nr. MNT-7"_s,
                            u"Următoarea facturare: 01.02.2026 · 1.234,50 lei + TVA (1.469,06 lei cu TVA) pentru 12 luni"_s};
        QTest::newRow("expirat") << QJsonObject {{"are", false}, {"pana_la", "2025-11-30"}} << u"faraMentenanta"_s
                                 << QStringList {u"Fără contract de mentenanță activ"_s, u"Contractul anterior a expirat la 30.11.2025."_s,
                                                 u"Cu mentenanță: verificări periodice, intervenție prioritară, sisteme mereu funcționale."_s};
        QTest::newRow("lipsa") << QJsonObject {} << u"faraMentenanta"_s
                               << QStringList {u"Fără contract de mentenanță activ"_s,
                                               u"Cu mentenanță: verificări periodice, intervenție prioritară, sisteme mereu funcționale."_s};
    }
    void mentenantaCard()
    {
        QFETCH(QJsonObject, m);
        QFETCH(QString, card);
        QFETCH(QStringList, linii);
        QJsonObject corp {{"ok", true}, {"echipamente", QJsonArray {inv(1)}}};
        if (!m.isEmpty())
            corp.insert("mentenanta", m);
        QVERIFY(m_b.raspunde(u"inventar"_s, 200, corp));
        InventarVedere* v = sisteme();
        QVERIFY(v);
        QVERIFY2(!v->eroare(), qPrintable(v->eroare().value_or(QString())));
        QVERIFY(v->slotMentenanta()->isVisible());
        auto* c = in<CadruInv>(v->slotMentenanta(), card);
        QVERIFY(c);
        const bool activ = card == u"mentenantaActiva";
        QColor verde(0xFF22C55E);
        verde.setAlphaF(0.45);
        QCOMPARE(c->margine(), activ ? verde : v->culori().linie);
        QStringList vazute {eticheta(c, u"titluMentenanta"_s)};
        for (int i = 0; in<QLabel>(c, u"linieMentenanta_%1"_s.arg(i)); ++i)
            vazute << eticheta(c, u"linieMentenanta_%1"_s.arg(i));
        QCOMPARE(vazute, linii);
        auto* b = in<QPushButton>(c, u"cereMentenanta"_s);
        QCOMPARE(b != nullptr, !activ);
        if (b) {
            QCOMPARE(b->text(), u"Cere contract de mentenanță"_s);
            QVERIFY(b->isVisible() && b->isEnabled());
        }
        // Above the count line.
        QVERIFY(c->mapTo(v, QPoint(0, c->height())).y() <= v->linieNumar()->mapTo(v, QPoint(0, 0)).y());
    }

    // The request for an offer.
    void mentenantaCerere()
    {
        QVERIFY(m_b.raspunde(u"inventar"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {inv(1)}}}));
        InventarVedere* v = sisteme();
        QVERIFY(v);
        const auto buton = [v] { return in<QPushButton>(v->slotMentenanta(), u"cereMentenanta"_s); };
        const auto deschide = [&]() -> QWidget* {
            QPushButton* b = buton();
            if (!b)
                return nullptr;
            QTest::mouseClick(b, Qt::LeftButton);
            if (!asezat(3))
                return nullptr;
            return m_t->fereastra->findChild<QWidget*>(u"dialogMentenanta"_s);
        };
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);

        // The keyboard reaches the button (Tab goes through it) and Space presses it.
        QVERIFY(buton()->focusPolicy() & Qt::TabFocus);
        bool inLant = false;
        for (QWidget* w = m_t->fereastra->nextInFocusChain(); w != m_t->fereastra && !inLant; w = w->nextInFocusChain())
            inLant = w == buton();
        QVERIFY(inLant);
        buton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buton(), Qt::Key_Space);
        QVERIFY(asezat(3));
        QTest::keyClick(m_t->fereastra->findChild<QWidget*>(u"dialogMentenanta"_s), Qt::Key_Escape);
        QVERIFY(asezat(2));

        // "Renunță": nothing sent.
        QWidget* d = deschide();
        QVERIFY(d);
        // At most 420 of content, and inside the phone's window.
        QVERIFY(d->width() <= 420 + 48);
        QTRY_VERIFY(!m_t->nav->inTranzitie());
        QVERIFY2(d->mapTo(m_t->fereastra, QPoint(d->width(), 0)).x() <= m_t->fereastra->width(), qPrintable(QString::number(d->width())));
        QCOMPARE(in<QPlainTextEdit>(d, u"detaliiMentenanta"_s)->placeholderText(), u"Detalii (opțional): ce sisteme, ce te interesează"_s);
        QTest::mouseClick(in<QPushButton>(d, u"renunta"_s), Qt::LeftButton);
        QVERIFY(asezat(2));
        QVERIFY(!v->seTrimite());

        // Blanks only: sent as "".
        QVERIFY(m_b.raspunde(u"cere_mentenanta"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Te sunăm."}}, QJsonObject {{"ori", 1}}));
        d = deschide();
        QVERIFY(d);
        QTest::keyClicks(in<QPlainTextEdit>(d, u"detaliiMentenanta"_s), u"   "_s);
        QTest::mouseClick(in<QPushButton>(d, u"trimite"_s), Qt::LeftButton);
        QVERIFY(vazut(afisate, u"Te sunăm."_s));
        QTRY_VERIFY(!v->seTrimite());
        QCOMPARE(m_b.corpuri(u"cere_mentenanta"_s), (QJsonArray {QJsonObject {{"mesaj", ""}}}));

        // A slow refusal: the button disabled while it runs, enabled after; the error on dark red.
        QVERIFY(m_b.raspunde(u"cere_mentenanta"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Serverul e ocupat."}},
                             QJsonObject {{"ori", 1}, {"intarziere", 0.5}}));
        QVERIFY(asezat(2));
        d = deschide();
        QVERIFY(d);
        QTest::keyClicks(in<QPlainTextEdit>(d, u"detaliiMentenanta"_s), u" NVR "_s);
        QTest::mouseClick(in<QPushButton>(d, u"trimite"_s), Qt::LeftButton);
        QTRY_VERIFY(v->seTrimite());
        QTRY_VERIFY(buton() && !buton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!v->seTrimite(), 20000);
        QVERIFY(buton() && buton()->isEnabled());
        QVERIFY(vazut(afisate, u"Serverul e ocupat."_s));
        QTRY_COMPARE(m_t->mesaje->textAfisat(), u"Serverul e ocupat."_s);
        QCOMPARE(m_t->mesaje->fondAfisat(), QColor(0xFF7F1D1D));
        QCOMPARE(m_b.corpuri(u"cere_mentenanta"_s).last().toObject(), (QJsonObject {{"mesaj", "NVR"}}));
        // The card stays as the last read left it.
        QCOMPARE(eticheta(v->slotMentenanta(), u"titluMentenanta"_s), u"Fără contract de mentenanță activ"_s);

        // The 501st character is refused as typed, wherever the cursor stands.
        d = deschide();
        QVERIFY(d);
        auto* camp = in<QPlainTextEdit>(d, u"detaliiMentenanta"_s);
        camp->setPlainText(QString(499, u'a'));
        QCOMPARE(eticheta(d, u"contor"_s), u"499/500"_s);
        QTextCursor cur = camp->textCursor();
        cur.setPosition(10);
        camp->setTextCursor(cur);
        QTest::keyClicks(camp, u"bc"_s);
        QCOMPARE(camp->toPlainText(), QString(10, u'a') + u'b' + QString(489, u'a'));
        QCOMPARE(camp->textCursor().position(), 11);
        QCOMPARE(eticheta(d, u"contor"_s), u"500/500"_s);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(asezat(2));
        QCOMPARE(m_b.corpuri(u"cere_mentenanta"_s).size(), 2);
    }

    // The demo's panel as the README's run command serves it.
    void demo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        QJsonObject e {{"id", "centrala-sediu"}, {"nume", "Centrală Sediu"}, {"centrala", true}, {"perm", kProprietar}};
        CentralaScreen* s = deschide(e);
        QVERIFY(s);
        QVERIFY2(!s->eroare(), qPrintable(s->eroare().value_or(QString())));
        QCOMPARE(s->stare().subsisteme.size(), 2);
        QCOMPARE(s->stare().zone.size(), 8);
        QCOMPARE(eticheta(in(s, u"partitie_2"_s), u"stare"_s), u"ALARMĂ"_s);
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"deschise"_s), u"1 zonă deschisă"_s);
        // The cards take their place once the layouts have run.
        QTRY_VERIFY(in(s, u"partitie_1"_s)->height() >= in(s, u"partitie_1"_s)->minimumSizeHint().height()
                    && !in(s, u"incarcare"_s));
        QVERIFY(m_t->fereastra->grab().save(cale(u"centrala_demo.png"_s)));

        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        const auto apasa = [&](const QString& card, const QString& buton) {
            afisate.clear();
            QSignalSpy gata(s, &CentralaScreen::comandaTerminata);
            auto* b = in<QPushButton>(in(s, card), buton);
            QVERIFY2(b, qPrintable(card + u'/' + buton));
            QTest::mouseClick(b, Qt::LeftButton);
            if (buton == u"ocoleste") {
                QVERIFY(asezat(3));
                QTest::mouseClick(in<QPushButton>(m_t->nav->rutaSus()->pagina(), u"da"_s), Qt::LeftButton);
            }
            QVERIFY(gata.wait(20000) || gata.size() == 1);
        };
        apasa(u"partitie_2"_s, u"stergeAlarma"_s);
        QVERIFY(vazut(afisate, u"Alarma de pe Etaj s-a șters."_s));
        QCOMPARE(eticheta(in(s, u"partitie_2"_s), u"stare"_s), u"Armat total"_s);
        apasa(u"zona_2"_s, u"ocoleste"_s);
        QCOMPARE(eticheta(in(s, u"zona_2"_s), u"linie"_s), u"ocolită · deschisă · semnal 3"_s);
        QVERIFY(!in(in(s, u"partitie_1"_s), u"deschise"_s));
        // With its only open zone bypassed, "Parter" arms without asking.
        apasa(u"partitie_1"_s, u"total"_s);
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Armat total"_s);
        apasa(u"zona_2"_s, u"activeaza"_s);
        QCOMPARE(eticheta(in(s, u"zona_2"_s), u"linie"_s), u"deschisă · semnal 3"_s);
        // The fifth command of the run is the one the panel has not confirmed yet.
        apasa(u"partitie_1"_s, u"dezarmeaza"_s);
        QVERIFY(vazut(afisate, u"Comanda e trimisă; echipamentul n-a răspuns încă. Verifică peste un minut."_s));
        QCOMPARE(eticheta(in(s, u"partitie_1"_s), u"stare"_s), u"Dezarmat"_s);
    }

    // The demo's inventory as the README's run command serves it, with pictures to look at.
    void inventarDemo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        m_ceas.reset();
        InventarVedere* v = sisteme();
        QVERIFY(v);
        QVERIFY2(!v->eroare(), qPrintable(v->eroare().value_or(QString())));
        QCOMPARE(v->inventar().echipamente.size(), 36);
        QCOMPARE(randuriInv(v).size(), 36);
        QVERIFY(randuriInv(v).contains(u"Cameră Wi-Fi curte@0"_s));
        QCOMPARE(eticheta(v, u"titluSanatate"_s), u"Sănătate: 2 lucruri de rezolvat"_s);
        QTRY_VERIFY(v->lista()->visualRect(v->lista()->model()->index(2, 0)).height() > 40);
        // The head's card holds its whole title.
        auto* titlu = in<QLabel>(v, u"titluSanatate"_s);
        QTRY_VERIFY(titlu->height() >= titlu->heightForWidth(titlu->width()));
        // The head's row is as tall as the head.
        QWidget* antet = in(v, u"antet"_s);
        QTRY_COMPARE(v->lista()->visualRect(v->lista()->model()->index(1, 0)).top(),
                     antet->layout()->totalHeightForWidth(antet->width()));
        // (No message of an earlier test over the pictures.)
        QTRY_VERIFY_WITH_TIMEOUT(m_t->mesaje->textAfisat().isEmpty() && m_t->mesaje->textInAsteptare().isEmpty(), 10000);
        QVERIFY(m_t->fereastra->grab().save(cale(u"inventar_demo.png"_s)));
        QListView* l = v->lista();
        l->scrollTo(l->model()->index(26, 0), QAbstractItemView::PositionAtTop);
        QVERIFY(m_t->fereastra->grab().save(cale(u"inventar_demo_jos.png"_s)));
        l->setFocus();
        l->setCurrentIndex(l->model()->index(26, 0));
        QTest::keyClick(l, Qt::Key_Space);
        QVERIFY(asezat(3));
        QTRY_VERIFY(!m_t->nav->inTranzitie());
        QVERIFY(m_t->fereastra->grab().save(cale(u"inventar_detalii.png"_s)));
    }

    // The demo's two contracts on "Sistemele mele": the account's active one and the
    // access-code session's ended one, with pictures to look at.
    void mentenantaDemo_data()
    {
        QTest::addColumn<bool>("cod");
        QTest::newRow("cont: activ") << false;
        QTest::newRow("cod de acces: expirat") << true;
    }
    void mentenantaDemo()
    {
        QFETCH(bool, cod);
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare;
        if (cod) {
            auto s = urmareste(Autentificare::cuCod(DemoBackend::cont().value("cod").toString()));
            QVERIFY(QTest::qWaitFor([&s] { return s->gata; }, 10000));
            stare = std::make_unique<AppState>();
            auto gata = urmareste(stare->seteazaSesiune(s->valoare));
            QVERIFY(QTest::qWaitFor([&gata] { return gata->gata; }, 10000) && stare->stare() == Stare::gata);
        } else {
            stare = intraInDemo();
            QVERIFY(stare);
        }
        m_ceas.reset();
        InventarVedere* v = sisteme();
        QVERIFY(v);
        QVERIFY2(!v->eroare(), qPrintable(v->eroare().value_or(QString())));
        QWidget* slot = v->slotMentenanta();
        QCOMPARE(eticheta(slot, u"titluMentenanta"_s),
                 cod ? u"Fără contract de mentenanță activ"_s : u"Contract de mentenanță activ"_s);
        if (cod) {
            QVERIFY(eticheta(slot, u"linieMentenanta_0"_s).startsWith(u"Contractul anterior a expirat la 30.11."_s));
            // The button's whole text fits.
            auto* b = in<QPushButton>(slot, u"cereMentenanta"_s);
            QVERIFY(b);
            QTRY_VERIFY2(b->width() >= b->sizeHint().width(), qPrintable(u"%1 %2"_s.arg(b->width()).arg(b->sizeHint().width())));
        } else {
            QVERIFY(eticheta(slot, u"linieMentenanta_0"_s).contains(u" · contract nr. MNT-2025-0147"_s));
            QVERIFY(eticheta(slot, u"linieMentenanta_1"_s).endsWith(u" · 1.234,50 lei + TVA (1.469,06 lei cu TVA) pentru 12 luni"_s));
        }
        QWidget* antet = in(v, u"antet"_s);
        QTRY_COMPARE(v->lista()->visualRect(v->lista()->model()->index(1, 0)).top(),
                     antet->layout()->totalHeightForWidth(antet->width()));
        QTRY_VERIFY_WITH_TIMEOUT(m_t->mesaje->textAfisat().isEmpty() && m_t->mesaje->textInAsteptare().isEmpty(), 10000);
        const QString nume = cod ? u"mentenanta_inactiva"_s : u"mentenanta_activa"_s;
        QVERIFY(m_t->fereastra->grab().save(cale(nume + u".png"_s)));
        if (cod) {
            // The demo's answer to a request.
            QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
            QTest::mouseClick(in<QPushButton>(slot, u"cereMentenanta"_s), Qt::LeftButton);
            QVERIFY(asezat(3));
            QTRY_VERIFY(!m_t->nav->inTranzitie());
            QVERIFY(m_t->fereastra->grab().save(cale(u"mentenanta_dialog.png"_s)));
            QWidget* d = m_t->fereastra->findChild<QWidget*>(u"dialogMentenanta"_s);
            // On a wide window the content is 420 wide.
            const QSize telefon = m_t->fereastra->size();
            m_t->fereastra->resize(1024, 768);
            QTRY_COMPARE(d->width(), 420 + 48);
            QVERIFY(m_t->fereastra->grab().save(cale(u"mentenanta_dialog_1024.png"_s)));
            m_t->fereastra->resize(telefon);
            QTest::keyClicks(in<QPlainTextEdit>(d, u"detaliiMentenanta"_s), u"Sediu si depozit"_s);
            QTest::mouseClick(in<QPushButton>(d, u"trimite"_s), Qt::LeftButton);
            QVERIFY(vazut(afisate, u"Te contactăm în două zile lucrătoare."_s));
        }
    }

    // The demo's journal as the README's run command serves it: three members, a history that
    // grows with the period, a new sign-in; a picture saved in the build folder
    // (jurnal_acces_demo.png) for a person to look at.
    void jurnalDemo()
    {
        DemoBackend demo;
        QVERIFY(pornesteDemo(demo));
        std::unique_ptr<AppState> stare = intraInDemo();
        QVERIFY(stare);
        JurnalAccesScreen* s = jurnal();
        QVERIFY(s);
        QVERIFY2(!s->eroare(), qPrintable(s->eroare().value_or(QString())));
        QCOMPARE(s->jurnal().membri.size(), 3);
        const qsizetype luna = s->jurnal().evenimente.size();
        QVERIFY(tipuriAfisate(s).contains(u"login_nou"_s));
        QSignalSpy citit(s, &JurnalAccesScreen::citit);
        s->alegePerioada(7);
        QVERIFY(citit.wait(20000) || citit.size() == 1);
        const qsizetype saptamana = s->jurnal().evenimente.size();
        s->alegePerioada(90);
        QVERIFY(citit.wait(20000) || citit.size() == 2);
        QVERIFY2(0 < saptamana && saptamana < luna && luna < s->jurnal().evenimente.size(), qPrintable(u"%1 %2 %3"_s.arg(saptamana).arg(luna).arg(s->jurnal().evenimente.size())));
        QTest::mouseClick(in<QPushButton>(s, u"chip_conectari"_s), Qt::LeftButton);
        QVERIFY(m_t->fereastra->grab().save(cale(u"jurnal_acces_demo.png"_s)));
    }
};

QTEST_MAIN(TestEcraneCentrala)
#include "test_ecrane_centrala.moc"
