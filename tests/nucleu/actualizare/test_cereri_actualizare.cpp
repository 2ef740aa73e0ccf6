// The update's two requests against the scripted backend: the bodies as sent, the announcement
// and the newer notes read from the replies, a malformed announcement and a refusal as
// failures.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/actualizare/anunt_actualizare.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the update module's announcement and notes requests against a scripted backend, in one
// sequence. Replies are queued first, then four requests consume them in queue order, so the order
// of the raspunde calls decides which request meets which reply. A result comes back as an Iesire,
// whose eroare stays empty on success and carries a text on failure. The recorded bodies are
// compared at the end.
class TestCereriActualizare : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    void cereri()
    {
        QVERIFY(m_b.raspunde("versiune", 200,
                             QJsonObject {{"ok", true}, {"build", 170}, {"url", "https://d.test/i"}, {"obligatorie", true}},
                             {{"ori", 1}}));
        // A build sent as text instead of a number makes the whole announcement a failure, which
        // the second cereAnunt call meets.
        QVERIFY(m_b.raspunde("versiune", 200, QJsonObject {{"ok", true}, {"build", "170"}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("noutati", 200,
                             QJsonObject {{"ok", true},
                                          {"versiuni", QJsonArray {QJsonObject {{"build", 170}, {"text", "Nou"}},
                                                                   QJsonObject {{"build", 150}, {"text", "Vechi"}}, "x"}}},
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("noutati", 500, QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}));

        const Iesire<actualizare::Anunt> a = asteaptaSarcina(actualizare::cereAnunt(u"linux"_s, 159));
        QCOMPARE(a.eroare, QString());
        QCOMPARE(a.valoare.build, 170);
        QVERIFY(a.valoare.obligatorie);
        QVERIFY(actualizare::peOferta(a.valoare, 159));
        QVERIFY(!asteaptaSarcina(actualizare::cereAnunt(u"linux"_s, 159)).eroare.isEmpty());
        QCOMPARE(m_b.corpuri(u"versiune"_s), (QJsonArray {QJsonObject {{"platforma", "linux"}, {"build_local", 159}},
                                                          QJsonObject {{"platforma", "linux"}, {"build_local", 159}}}));

        const Iesire<QList<actualizare::Noutate>> n = asteaptaSarcina(actualizare::cereNoutati(u"linux"_s, 159));
        QCOMPARE(n.eroare, QString());
        // Of the three entries only build 170 remains: 150 is not newer than the local 159, and
        // "x" is not an object.
        QCOMPARE(n.valoare.size(), 1);
        QCOMPARE(n.valoare[0].text, u"Nou"_s);
        QCOMPARE(asteaptaSarcina(actualizare::cereNoutati(u"linux"_s, 159)).eroare, u"Indisponibil."_s);
        QCOMPARE(m_b.corpuri(u"noutati"_s), (QJsonArray {QJsonObject {{"platforma", "linux"}}, QJsonObject {{"platforma", "linux"}}}));
    }
};

QTEST_GUILESS_MAIN(TestCereriActualizare)
#include "test_cereri_actualizare.moc"
