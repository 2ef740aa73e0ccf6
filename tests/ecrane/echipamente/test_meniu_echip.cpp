// The device's action menu against the scripted backend with a signed-in session, on a
// navigator in an offscreen window:
// - opening as a table: the device gone (its message, no sheet), a failed read (its text), one
//   device found (its sheet at once), two found (the picker in reply order; dismissed, nothing
//   is sent after "echipamente"; a choice opens that device's sheet);
// - the sheet as a table of devices: its items in order, their texts and whether they can be
//   tapped, for the rights and the state (no rights, offline, an alarm panel, `armat` missing);
//   a row pressed with Enter runs its action;
// - arming without a question as a table (the body, the device record, the message, the quiet
//   reload; a refusal changes nothing and reloads nothing);
// - private mode as a table (the sheet's item, the dialog's texts and button, the body, every
//   camera of the device flagged before the reload's reply; a refusal and "Renunță");
// - the rename dialog as a table of devices (which fields it shows, their labels and limits),
//   saving it unchanged (no command, one reload), and the changed names sent one at a time in
//   order (a refused device rename keeps the name and the channels still go);
// - the pages it opens: sharing, event settings and the device list on the device alone.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/meniu_echip.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/camp.h"
#include "ui/mesaje.h"
#include "ui/text.h"

#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
QJsonObject dispozitiv(const QString& id, QJsonObject extra = {})
{
    QJsonObject o {{"id", id}, {"nume", QString(u"Echipament "_s + id)}, {"tip", "NVR"}, {"tip_nume", "Videorecorder"}, {"online", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
const QJsonObject kToate {{"proprietar", true}, {"control", true}, {"redenumire", true}, {"formatare", true}, {"partajare", true}};
QJsonObject canal(int id, const QString& nume) { return QJsonObject {{"id", id}, {"nume", nume}, {"stare", "online"}}; }
const QStringList kChei {"partajare", "evenimente", "redenumire", "privat", "armare", "tot"};
} // namespace

class TestMeniuEchip : public QObject {
    Q_OBJECT
    SesiuneBara m_s;
    BackendTest& m_b = m_s.backend;
    std::unique_ptr<FereastraTelefon> m_t;

    // The route on top (a sheet, a dialog or a page) once `rute` routes stand still.
    QWidget* sus(int rute = 2)
    {
        if (!m_t->asezat(rute, 5000))
            return nullptr;
        return m_t->nav->rutaSus()->pagina();
    }
    void inchideTot()
    {
        while (m_t->nav->numarRute() > 1)
            ui::Navigator::inchide(m_t->nav->rutaSus()->pagina());
        QTRY_VERIFY(m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie());
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }
    // The sheet's rows, each "key|title|subtitle|1" (0 when it cannot be tapped), in order.
    static QStringList randuri(QWidget* foaie)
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
    // Signs in with these cameras ("id/device/channel"); `private_` marks some as private.
    bool intra(const QStringList& camere, const QStringList& private_ = {})
    {
        QJsonArray lista;
        for (const QString& c : camere) {
            const QStringList p = c.split(u'/');
            QJsonObject o = ::camera(p[0], u"Camera "_s + p[0]);
            o.insert("isup", QJsonObject {{"device_id", p[1]}, {"canal", p[2].toInt()}});
            if (private_.contains(p[0]))
                o.insert("privat", true);
            lista.append(o);
        }
        return m_s.intra(lista);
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
    QStringList privateCamere() const
    {
        QStringList r;
        for (const CameraPtr& c : m_s.stare->camere())
            if (c->privat())
                r << c->id();
        return r;
    }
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
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        QVERIFY(m_b.goleste());
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
    }
    void cleanup() { inchideTot(); }

    // Opening: what is read, what shows, what is sent after.
    void deschidere_data()
    {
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
    void deschidere()
    {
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
    void foaie_data()
    {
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
    void foaie()
    {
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
        QCOMPARE(TestMeniuEchip::randuri(f), randuri);
        // The same table as the sheet shows it.
        QCOMPARE(echipament::elementeMeniu(*e, false).size(), randuri.size());
        ui::Navigator::inchide(f);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_b.jurnal().isEmpty());
    }

    // Arming: the body, the record, the message, the reload; a refusal changes nothing.
    void armare_data()
    {
        QTest::addColumn<QJsonValue>("armat"); // null: the key is missing
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("trimis");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("armat lipsa") << QJsonValue() << 200 << false << u"Dezarmat: evenimentele se salvează, fără notificări."_s;
        QTest::newRow("dezarmat") << QJsonValue(false) << 200 << true << u"Armat: primești notificări la detecții."_s;
        QTest::newRow("refuzat") << QJsonValue(false) << 403 << true << u"Nu ai dreptul să armezi."_s;
    }
    void armare()
    {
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
    void privat_data()
    {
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
    void privat()
    {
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
    void redenumireDialog_data()
    {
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
    void redenumireDialog()
    {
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
    void redenumireTrimite_data()
    {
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
    void redenumireTrimite()
    {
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
    // ends when the page closes. A row pressed with Enter runs as a click does.
    void pagini_data()
    {
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("partajare") << "partajare" << "PartajareScreen";
        QTest::newRow("evenimente") << "evenimente" << "SetariEvenimenteScreen";
        QTest::newRow("tot") << "tot" << "EchipamenteScreen";
    }
    void pagini()
    {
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
        QTest::keyClick(b, Qt::Key_Return);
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

QTEST_MAIN(TestMeniuEchip)
#include "test_meniu_echip.moc"
