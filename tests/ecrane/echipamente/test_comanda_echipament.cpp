// The device command as the user sees it, against the scripted backend, on a navigator in an
// offscreen window:
// - the outcome table of `_comanda`: the one message of each reply (not-answered, the reply's
//   text in its text form, "Gata."), a refusal in the error style, and nothing shown once the
//   context is gone while the answer still comes;
// - the name prompt: its field (hint, current name, focus, 32 characters and the counter) and
//   its three ways out;
// - the channel rename: what it sends for each name typed, what it answers, and the answer
//   written into a record that a second holder reads;
// - a setting copied to other cameras: no target (the error, no dialog), the choice (count,
//   "Toate", "Niciuna", rows and subtitles, "Aplică" only with a camera ticked), the ways out
//   that send nothing, the progress counter, the summary of mixed answers, and the progress
//   dialog closed at the end under a dialog pushed above it, or with its caller gone.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/echipamente/comanda_echipament.h"
#include "ecrane/echipamente/copiaza_pe_camere.h"
#include "nucleu/echipamente/copiere_camere.h"
#include "nucleu/modele.h"
#include "ui/dialoguri.h"
#include "ui/eticheta_taiata.h"
#include "ui/pictograme.h"
#include "nucleu/echipamente/echipament.h"
#include "ui/camp.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString kRefuz = u"Nu ai dreptul să schimbi acest echipament."_s;

// A camera of device `echip` (channel `canal`) that takes image settings and recording
// schedules, or what `caps` says.
CameraPtr camera(const QString& id, const QString& loc, const QString& echip, int canal,
                 const QStringList& caps = {u"privat_comanda"_s, u"rec_comanda"_s})
{
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Camera "_s + id)}, {"loc", loc}, {"echip", QString(u"NVR "_s + echip)},
                                         {"caps", QJsonArray::fromStringList(caps)},
                                         {"isup", QJsonObject {{"device_id", echip}, {"canal", canal}}}});
}
const QJsonObject kCfg {{"luminozitate", 40}, {"zi_noapte", "night"}};

bool areEticheta(const QWidget* w, const QString& text)
{
    const QList<QLabel*> etichete = w->findChildren<QLabel*>();
    return std::any_of(etichete.begin(), etichete.end(), [&](const QLabel* e) { return e->text() == text; });
}
} // namespace

class TestComandaEchipament : public QObject {
    Q_OBJECT
    BackendTest m_b;
    std::unique_ptr<FereastraTelefon> m_t;

    QFrame* dialogDeschis()
    {
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<QFrame*>(m_t->nav->rutaSus()->pagina());
    }
    bool inchis()
    {
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie(); }, 5000);
    }
    // Types `tastat` over the prompt's name and leaves it as `cum` says: "salveaza", "renunta",
    // "bariera".
    void raspundeLaNume(QFrame* d, const QString& tastat, const QString& cum)
    {
        auto* l = d->findChild<QLineEdit*>(u"campText"_s);
        QVERIFY(l);
        l->selectAll();
        QTest::keyClicks(l, tastat);
        if (tastat.isEmpty())
            QTest::keyClick(l, Qt::Key_Delete);
        if (cum == u"salveaza")
            QTest::mouseClick(d->findChild<QPushButton*>(u"confirma"_s), Qt::LeftButton);
        else if (cum == u"renunta")
            QTest::mouseClick(d->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        else {
            QWidget* b = m_t->nav->childAt(3, 3);
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(m_t->nav, QPoint(3, 3)));
        }
    }

    template <class T> T* ruta() const
    {
        for (ui::Ruta* r : m_t->nav->rute())
            if (auto* d = qobject_cast<T*>(r->pagina()))
                return d;
        return nullptr;
    }
    template <class T> T* deschis()
    {
        T* d = nullptr;
        if (!QTest::qWaitFor([&] { return (d = ruta<T>()) && !m_t->nav->inTranzitie(); }, 10000))
            return nullptr;
        return d;
    }
    // A press on a button, or on a check row's box.
    void apasa(QAbstractButton* b)
    {
        const bool bifa = qobject_cast<QCheckBox*>(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, bifa ? QPoint(8, b->height() / 2) : QPoint());
    }
    // The copy started over `camere` from camera "1", its choice answered with "Toate", "Aplică".
    std::shared_ptr<Rezultat<void>> copiazaPeToate(QWidget* context, const QList<CameraPtr>& camere)
    {
        auto r = urmareste(echipament::copiazaPeCamere(context, camere, u"img_salveaza"_s, kCfg, u"1"_s, u"reglajul imaginii"_s));
        DialogAlegereCamere* d = deschis<DialogAlegereCamere>();
        if (!d)
            return nullptr;
        apasa(d->toate());
        apasa(d->aplica());
        return r;
    }
    // A command to device `echip` answering `status` with `corp` after `intarziere` seconds.
    bool raspundeComanda(const char* echip, int status, const QJsonObject& corp, double intarziere = 0)
    {
        return m_b.raspunde(u"comanda"_s, status, corp,
                            QJsonObject {{"chei", QJsonObject {{"echipament", echip}}}, {"intarziere", intarziere}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        // Wide enough for the copy's 440-pixel dialogs and their margins.
        m_t = std::make_unique<FereastraTelefon>(QSize(560, 760));
        QVERIFY(m_t->arata());
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
    }
    void cleanupTestCase() { m_t.reset(); }
    void init() { QVERIFY(m_b.goleste()); }

    void rezultat_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        QTest::newRow("neconfirmata") << 200 << QJsonObject {{"ok", true}, {"gata", false}, {"mesaj", "x"}}
                                      << textComandaNeconfirmata << false;
        QTest::newRow("fara gata si mesaj") << 200 << QJsonObject {{"ok", true}} << u"Gata."_s << false;
        QTest::newRow("mesaj") << 200 << QJsonObject {{"ok", true}, {"gata", true}, {"mesaj", "<b>Redenumit</b>"}}
                               << u"<b>Redenumit</b>"_s << false;
        QTest::newRow("mesaj numar") << 200 << QJsonObject {{"ok", true}, {"mesaj", 12}} << u"12"_s << false;
        QTest::newRow("mesaj obiect") << 200 << QJsonObject {{"ok", true}, {"mesaj", QJsonObject {{"a", 1}}}}
                                      << uR"({"a":1})"_s << false;
        QTest::newRow("refuz 403") << 403 << QJsonObject {{"ok", false}, {"eroare", kRefuz}} << kRefuz << true;
        QTest::newRow("ok fals") << 200 << QJsonObject {{"ok", false}, {"eroare", "Echipamentul e ocupat."}}
                                 << u"Echipamentul e ocupat."_s << true;
    }
    void rezultat()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QVERIFY(m_b.raspunde(u"comanda"_s, status, raspuns));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(echipament::_comanda(m_t->pagina, u"12"_s, u"redenumire_echip"_s, {{u"nume"_s, "NVR"}}));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, !eroare);
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty() && afisate.last().at(0).toString() == mesaj, 5000);
        QCOMPARE(afisate.last().at(1).toBool(), eroare);
        QCOMPARE(m_t->mesaje->bula()->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "12"}, {"actiune", "redenumire_echip"}, {"nume", "NVR"}}}));
    }

    // The context goes while the command runs: no message, the answer still comes.
    void contextSters_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("raspunsul");
        QTest::newRow("acceptata") << 200 << true;
        QTest::newRow("refuzata") << 403 << false;
    }
    void contextSters()
    {
        QFETCH(int, status);
        QFETCH(bool, raspunsul);
        const QString text = u"Răspuns pentru un ecran închis"_s;
        QVERIFY(m_b.raspunde(u"comanda"_s, status, QJsonObject {{"ok", status == 200}, {"mesaj", text}, {"eroare", text}}));
        auto* ecran = new QWidget(m_t->pagina);
        auto r = urmareste(echipament::_comanda(ecran, u"12"_s, u"redenumire_echip"_s, {{u"nume"_s, "NVR"}}));
        delete ecran;
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, raspunsul);
        QVERIFY(m_t->mesaje->textAfisat() != text && m_t->mesaje->textInAsteptare() != text);
        QCOMPARE(m_b.corpuri(u"comanda"_s).size(), 1);
    }

    // The prompt's field, and its three ways out.
    void cereNume_data()
    {
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QString>("cum");
        QTest::addColumn<std::optional<QString>>("nume");
        QTest::newRow("salveaza") << u"  Curte spate "_s << u"salveaza"_s << std::optional<QString>(u"Curte spate"_s);
        QTest::newRow("taiat la 32") << QString(40, u'a') << u"salveaza"_s << std::optional<QString>(QString(32, u'a'));
        QTest::newRow("gol") << QString() << u"salveaza"_s << std::optional<QString>(QString());
        QTest::newRow("renunta") << u"Curte spate"_s << u"renunta"_s << std::optional<QString>();
        QTest::newRow("bariera") << u"Curte spate"_s << u"bariera"_s << std::optional<QString>();
    }
    void cereNume()
    {
        QFETCH(QString, tastat);
        QFETCH(QString, cum);
        auto r = urmareste(echipament::_cereNume(m_t->pagina, u"Redenumește echipamentul"_s, u"Curte"_s));
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        auto* l = d->findChild<QLineEdit*>(u"campText"_s);
        QVERIFY(l);
        QCOMPARE(l->text(), u"Curte"_s);
        QCOMPARE(l->maxLength(), 32);
        QTRY_COMPARE(m_t->fereastra->focusWidget(), l);
        auto* camp = qobject_cast<ui::Camp*>(l->parentWidget());
        QVERIFY(camp);
        QCOMPARE(camp->eticheta()->text(), u"Nume nou"_s);
        const auto contor = [d] {
            for (QLabel* e : d->findChildren<QLabel*>())
                if (e->isVisible() && e->text().endsWith(u"/32"))
                    return e->text();
            return QString();
        };
        QCOMPARE(contor(), u"5/32"_s);
        QVERIFY(areEticheta(d, u"Redenumește echipamentul"_s));
        QCOMPARE(d->findChild<QPushButton*>(u"confirma"_s)->text(), u"Salvează"_s);
        QCOMPARE(d->findChild<QPushButton*>(u"renunta"_s)->text(), u"Renunță"_s);
        raspundeLaNume(d, tastat, cum);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QTEST(r->valoare, "nume");
        QVERIFY(inchis());
    }

    // The channel rename: only a new, non-empty name is sent, and answered only when accepted;
    // the caller writes it into the record that every holder reads.
    void redenumesteCanal_data()
    {
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QString>("cum");
        QTest::addColumn<int>("status"); // the backend's reply; 0: nothing may be sent
        QTest::addColumn<bool>("gata");
        QTest::addColumn<std::optional<QString>>("nume");
        QTest::newRow("nou") << u"Curte spate"_s << u"salveaza"_s << 200 << true << std::optional<QString>(u"Curte spate"_s);
        QTest::newRow("nou, neconfirmat") << u"Curte spate"_s << u"salveaza"_s << 200 << false
                                          << std::optional<QString>(u"Curte spate"_s);
        QTest::newRow("refuzat") << u"Curte spate"_s << u"salveaza"_s << 403 << true << std::optional<QString>();
        QTest::newRow("neschimbat") << u"Curte"_s << u"salveaza"_s << 0 << true << std::optional<QString>();
        QTest::newRow("neschimbat cu spatii") << u" Curte  "_s << u"salveaza"_s << 0 << true << std::optional<QString>();
        QTest::newRow("gol") << QString() << u"salveaza"_s << 0 << true << std::optional<QString>();
        QTest::newRow("doar spatii") << u"    "_s << u"salveaza"_s << 0 << true << std::optional<QString>();
        QTest::newRow("renunta") << u"Curte spate"_s << u"renunta"_s << 0 << true << std::optional<QString>();
    }
    void redenumesteCanal()
    {
        QFETCH(QString, tastat);
        QFETCH(QString, cum);
        QFETCH(int, status);
        QFETCH(bool, gata);
        QFETCH(std::optional<QString>, nume);
        if (status)
            QVERIFY(m_b.raspunde(u"comanda"_s, status, QJsonObject {{"ok", status == 200}, {"gata", gata}, {"eroare", kRefuz}}));
        // The device as the list and its menu hold it: one record, two holders.
        const EchipamentPtr lista = Echipament::din(QJsonObject {
            {"id", 12}, {"lista_canale", QJsonArray {QJsonObject {{"id", 3}, {"nume", "Curte"}, {"stare", "online"}}}}});
        const EchipamentPtr meniu = lista;
        const CanalEchipament canal = lista->listaCanale().value(0);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(echipament::redenumesteCanal(m_t->pagina, lista->id(), canal.id, canal.nume));
        QFrame* d = dialogDeschis();
        QVERIFY(d);
        QVERIFY(areEticheta(d, u"Redenumește camera"_s));
        raspundeLaNume(d, tastat, cum);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, nume);
        if (r->valoare)
            QVERIFY(lista->seteazaNumeCanal(canal.id, *r->valoare));
        QCOMPARE(meniu->listaCanale().value(0).nume, nume.value_or(u"Curte"_s));
        const QJsonArray trimise = m_b.corpuri(u"comanda"_s);
        if (!status) {
            QCOMPARE(trimise, QJsonArray {});
            return;
        }
        QCOMPARE(trimise, (QJsonArray {QJsonObject {
                              {"echipament", "12"}, {"actiune", "redenumire_canal"}, {"canal", 3}, {"nume", "Curte spate"}}}));
        const QString mesaj = status != 200 ? kRefuz : gata ? u"Gata."_s : textComandaNeconfirmata;
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty() && afisate.last().at(0).toString() == mesaj, 5000);
        QVERIFY(inchis());
    }

    // Nobody to copy to: the error message, no dialog, nothing sent.
    void faraTinte_data()
    {
        QTest::addColumn<QList<CameraPtr>>("camere");
        QTest::addColumn<bool>("sesiune");
        QTest::newRow("fara sesiune") << QList<CameraPtr>() << true;
        QTest::newRow("doar sursa") << QList<CameraPtr> {camera(u"1"_s, u"Sediu"_s, u"nvr-a"_s, 1)} << false;
        QTest::newRow("fara echipament sau capabilitati")
            << QList<CameraPtr> {camera(u"1"_s, u"Sediu"_s, u"nvr-a"_s, 1), camera(u"2"_s, u"Sediu"_s, QString(), 0),
                                 camera(u"3"_s, u"Sediu"_s, u"nvr-a"_s, 3, {u"live"_s})}
            << false;
    }
    void faraTinte()
    {
        QFETCH(QList<CameraPtr>, camere);
        QFETCH(bool, sesiune);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = sesiune ? urmareste(echipament::copiazaPeCamere(m_t->pagina, u"img_salveaza"_s, kCfg, u"1"_s, u"x"_s))
                         : urmareste(echipament::copiazaPeCamere(m_t->pagina, camere, u"img_salveaza"_s, kCfg, u"1"_s, u"x"_s));
        QTRY_VERIFY(r->gata);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate.first().at(0).toString(), copiere::textFaraTinte);
        QCOMPARE(afisate.first().at(1).toBool(), true);
        QCOMPARE(m_t->nav->numarRute(), 1);
        QVERIFY(m_b.corpuri(u"comanda"_s).isEmpty());
    }

    // The choice: the title, the count from 0, "Aplică" only with a camera ticked, "Toate",
    // "Niciuna", a tick on the name or on the subtitle (the place, else the device's name);
    // "Toate" then "Aplică" sends one command per target, in target order.
    void alegere()
    {
        for (const char* e : {"nvr-a", "nvr-b"})
            QVERIFY(raspundeComanda(e, 200, QJsonObject {{"ok", true}}));
        const QList<CameraPtr> camere {camera(u"2"_s, u"Curte"_s, u"nvr-a"_s, 2), camera(u"1"_s, u"Sediu"_s, u"nvr-a"_s, 1),
                                       camera(u"3"_s, QString(), u"nvr-b"_s, 5, {u"privat_comanda"_s})};
        auto r = urmareste(echipament::copiazaPeCamere(m_t->pagina, camere, u"img_salveaza"_s, kCfg, u"1"_s, u"reglajul imaginii"_s));
        DialogAlegereCamere* d = deschis<DialogAlegereCamere>();
        QVERIFY(d);
        QVERIFY(areEticheta(d, u"Copiază reglajul imaginii"_s));
        QCOMPARE(d->findChild<QFrame*>(u"dialogUi"_s)->size(), QSize(DialogAlegereCamere::latime, DialogAlegereCamere::inaltime));
        QCOMPARE(d->randuri().size(), 2);
        QCOMPARE(d->randuri().at(0)->text(), u"Camera 2"_s);
        QCOMPARE(d->findChild<QLabel*>(u"subtitlu_2"_s)->text(), u"Curte"_s);
        QCOMPARE(d->findChild<QLabel*>(u"subtitlu_3"_s)->text(), u"NVR nvr-b"_s);
        const auto stare = [d](const QString& numar, bool aplica, const QStringList& alese) {
            return d->numar()->text() == numar && d->aplica()->isEnabled() == aplica && d->alese() == alese;
        };
        QVERIFY(stare(u"0 alese"_s, false, {}));
        apasa(d->randuri().at(1));
        QVERIFY(stare(u"1 alese"_s, true, {u"3"_s}));
        QTest::mouseClick(d->findChild<QLabel*>(u"subtitlu_2"_s), Qt::LeftButton);
        QVERIFY(stare(u"2 alese"_s, true, {u"2"_s, u"3"_s}));
        QVERIFY(d->randuri().at(0)->isChecked());
        apasa(d->niciuna());
        QVERIFY(stare(u"0 alese"_s, false, {}));
        QVERIFY(!d->randuri().at(0)->isChecked());
        apasa(d->aplica());
        QCOMPARE(ruta<DialogAlegereCamere>(), d);
        apasa(d->toate());
        QVERIFY(stare(u"2 alese"_s, true, {u"2"_s, u"3"_s}));
        apasa(d->aplica());
        DialogRezumatCopiere* rez = deschis<DialogRezumatCopiere>();
        QVERIFY(rez);
        QCOMPARE(rez->titlu(), u"Copiat pe 2 din 2 camere"_s);
        QVERIFY(!r->gata);
        apasa(rez->ok());
        QTRY_VERIFY(r->gata);
        QVERIFY(m_t->asezat(1));
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "nvr-a"}, {"actiune", "img_salveaza"}, {"canal", 2}, {"cfg", kCfg}},
                              QJsonObject {{"echipament", "nvr-b"}, {"actiune", "img_salveaza"}, {"canal", 5}, {"cfg", kCfg}}}));
    }

    // Anything but "Aplică", or a caller gone before it, sends nothing and shows nothing.
    void faraAplica_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::newRow("renunta") << u"renunta"_s;
        QTest::newRow("bariera") << u"bariera"_s;
        QTest::newRow("apelant inchis") << u"apelant"_s;
    }
    void faraAplica()
    {
        QFETCH(QString, cum);
        QPointer<QWidget> ecran = new QWidget(m_t->pagina);
        ecran->show();
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        const QList<CameraPtr> camere {camera(u"1"_s, u"Sediu"_s, u"nvr-a"_s, 1), camera(u"2"_s, u"Sediu"_s, u"nvr-a"_s, 2)};
        auto r = urmareste(echipament::copiazaPeCamere(ecran, camere, u"img_salveaza"_s, kCfg, u"1"_s, u"x"_s));
        DialogAlegereCamere* d = deschis<DialogAlegereCamere>();
        QVERIFY(d);
        apasa(d->toate());
        if (cum == u"renunta") {
            apasa(d->findChild<QPushButton*>(u"renunta"_s));
        } else if (cum == u"bariera") {
            QWidget* b = m_t->nav->childAt(3, 3);
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->mapFrom(m_t->nav, QPoint(3, 3)));
        } else {
            delete ecran;
            apasa(d->aplica());
        }
        QTRY_VERIFY(r->gata);
        QVERIFY(m_t->asezat(1));
        QVERIFY(afisate.isEmpty());
        QVERIFY(m_b.corpuri(u"comanda"_s).isEmpty());
        delete ecran.data();
    }

    // Three cameras answering late (the first one very late): the progress reads 0 of 3 until
    // the first answer and 3 of 3 after the last, then closes.
    void progres()
    {
        QVERIFY(raspundeComanda("nvr-a", 200, QJsonObject {{"ok", true}}, 2));
        for (const char* e : {"nvr-b", "nvr-c"})
            QVERIFY(raspundeComanda(e, 200, QJsonObject {{"ok", true}}, 0.3));
        const QList<CameraPtr> camere {camera(u"2"_s, u"Sediu"_s, u"nvr-a"_s, 2), camera(u"3"_s, u"Sediu"_s, u"nvr-b"_s, 1),
                                       camera(u"4"_s, u"Sediu"_s, u"nvr-c"_s, 1)};
        auto r = copiazaPeToate(m_t->pagina, camere);
        QVERIFY(r);
        DialogProgresCopiere* p = deschis<DialogProgresCopiere>();
        QVERIFY(p);
        QSignalSpy texte(p, &DialogProgresCopiere::textSchimbat);
        QCOMPARE(p->text(), u"Se aplică… 0 / 3"_s);
        DialogRezumatCopiere* rez = deschis<DialogRezumatCopiere>();
        QVERIFY(rez);
        QCOMPARE(texte.size(), 3);
        QCOMPARE(texte.last().at(0).toString(), u"Se aplică… 3 / 3"_s);
        QVERIFY(!ruta<DialogProgresCopiere>());
        apasa(rez->ok());
        QTRY_VERIFY(r->gata);
        QCOMPARE(m_b.corpuri(u"comanda"_s).size(), 3);
    }

    // The first camera passes the command on without its answer, the second refuses: 0 of 2,
    // two amber rows with their texts.
    void rezumat()
    {
        const QString ocupata = u"Camera e ocupată; încearcă peste un minut."_s;
        const QString refuz = u"Camera nu acceptă această setare."_s;
        QVERIFY(raspundeComanda("nvr-a", 200, QJsonObject {{"ok", true}, {"gata", false}, {"mesaj", ocupata}}));
        QVERIFY(raspundeComanda("nvr-b", 403, QJsonObject {{"ok", false}, {"eroare", refuz}}));
        auto r = copiazaPeToate(m_t->pagina, {camera(u"2"_s, u"Sediu"_s, u"nvr-a"_s, 2), camera(u"3"_s, u"Sediu"_s, u"nvr-b"_s, 1)});
        QVERIFY(r);
        DialogRezumatCopiere* rez = deschis<DialogRezumatCopiere>();
        QVERIFY(rez);
        QCOMPARE(rez->titlu(), u"Copiat pe 0 din 2 camere"_s);
        const QStringList mesaje {ocupata, refuz};
        for (int i = 0; i < 2; ++i) {
            QWidget* rand = rez->findChild<QWidget*>(u"rezultat%1"_s.arg(i));
            QVERIFY(rand);
            QCOMPARE(static_cast<ui::Icon*>(rand->findChild<QWidget*>(u"semn"_s))->culoare(), QColor::fromRgba(0xFFD97706));
            QCOMPARE(rand->findChild<QLabel*>(u"nume"_s)->text(), u"Camera %1"_s.arg(i + 2));
            auto* m = rand->findChild<ui::EtichetaTaiata*>(u"mesaj"_s);
            QCOMPARE(m->textIntreg(), mesaje.at(i));
            QCOMPARE(m->liniiMaxime(), 3);
            QCOMPARE(m->textFormat(), Qt::PlainText);
        }
        QCOMPARE(rez->findChild<QFrame*>(u"dialogUi"_s)->width(), DialogRezumatCopiere::latime);
        apasa(rez->ok());
        QTRY_VERIFY(r->gata);
    }

    // The progress dialog is closed through its own route: a dialog pushed above it during the
    // copy stays. With the caller gone the commands still all go, the progress dialog closes and
    // no summary shows.
    void progresInchis_data()
    {
        QTest::addColumn<bool>("apelantInchis");
        QTest::newRow("dialog deasupra") << false;
        QTest::newRow("apelant inchis") << true;
    }
    void progresInchis()
    {
        QFETCH(bool, apelantInchis);
        QVERIFY(raspundeComanda("nvr-a", 200, QJsonObject {{"ok", true}}, 0.5));
        QVERIFY(raspundeComanda("nvr-b", 200, QJsonObject {{"ok", true}}, 0.3));
        QPointer<QWidget> ecran = new QWidget(m_t->pagina);
        ecran->show();
        auto r = copiazaPeToate(ecran, {camera(u"2"_s, u"Sediu"_s, u"nvr-a"_s, 2), camera(u"3"_s, u"Sediu"_s, u"nvr-b"_s, 1)});
        QVERIFY(r);
        QPointer<DialogProgresCopiere> p = deschis<DialogProgresCopiere>();
        QVERIFY(p);
        std::shared_ptr<Rezultat<bool>> intrebare;
        if (apelantInchis) {
            delete ecran;
        } else {
            intrebare = urmareste(ui::confirma(m_t->pagina, u"Altceva"_s, u"Un dialog deasupra."_s, u"Da"_s));
            QVERIFY(m_t->asezat(3));
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_b.corpuri(u"comanda"_s).size() == 2 && !ruta<DialogProgresCopiere>(), 20000);
        if (apelantInchis) {
            QTRY_VERIFY(r->gata);
            QVERIFY(m_t->asezat(1));
            QVERIFY(!ruta<DialogRezumatCopiere>());
            return;
        }
        DialogRezumatCopiere* rez = deschis<DialogRezumatCopiere>();
        QVERIFY(rez);
        QCOMPARE(m_t->nav->numarRute(), 3);
        QVERIFY(!intrebare->gata);
        apasa(rez->ok());
        QTRY_VERIFY(r->gata);
        QVERIFY(m_t->asezat(2));
        QVERIFY(!intrebare->gata);
        apasa(qobject_cast<QWidget*>(m_t->nav->rutaSus()->pagina())->findChild<QPushButton*>(u"nu"_s));
        QTRY_VERIFY(intrebare->gata);
        QVERIFY(m_t->asezat(1));
        delete ecran.data();
    }
};

QTEST_MAIN(TestComandaEchipament)
#include "test_comanda_echipament.moc"
