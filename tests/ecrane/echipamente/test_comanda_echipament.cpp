// The device command as the user sees it, against the scripted backend, on a navigator in an
// offscreen window:
// - the outcome table of `_comanda`: the one message of each reply (not-answered, the reply's
//   text in its text form, "Gata."), a refusal in the error style, and nothing shown once the
//   context is gone while the answer still comes;
// - the name prompt: its field (hint, current name, focus, 32 characters and the counter) and
//   its three ways out;
// - the channel rename: what it sends for each name typed, what it answers, and the answer
//   written into a record that a second holder reads.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/echipamente/comanda_echipament.h"
#include "nucleu/echipamente/echipament.h"
#include "ui/camp.h"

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

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>();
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
};

QTEST_MAIN(TestComandaEchipament)
#include "test_comanda_echipament.moc"
