// The site reports and the detection statistics, their core: the statistics read from a table
// of replies (counts in text form, hours always 24, busiest cameras in order, values of another
// type), and both requests against the scripted backend with their bodies and refusals.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/evenimente/raport_obiectiv.h"
#include "nucleu/evenimente/statistici.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Statistici)

namespace {

QList<double> ore(std::initializer_list<double> primele)
{
    QList<double> r(primele);
    r.resize(24, 0.0);
    return r;
}

} // namespace

class TestEvenimenteRapoarte : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    void init() { QVERIFY(m_b.goleste()); }

    void statistici_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<Statistici>("asteptat");
        Statistici s;
        s.total = u"412"_s;
        s.persoane = u"236"_s;
        s.vehicule = u"151"_s;
        s.peOra = ore({1, 2, 3});
        s.topCamere = {{u"<i>Curte</i>"_s, u"9"_s}, {u""_s, u"0"_s}};
        QTest::newRow("intreaga") << QJsonObject {{"ok", true}, {"total", 412},
                                                  {"pe_categorie", QJsonObject {{"persoana", 236}, {"vehicul", 151}}},
                                                  {"pe_ora", QJsonArray {1, 2, 3}},
                                                  {"top_camere", QJsonArray {QJsonObject {{"nume", "<i>Curte</i>"}, {"n", 9}}, "x"}}}
                                  << s;
        s = {};
        s.total = s.persoane = s.vehicule = u"0"_s;
        s.peOra = ore({});
        QTest::newRow("goala") << QJsonObject {{"ok", true}} << s;
        s.total = u"12"_s;
        s.trunchiat = true;
        s.peOra = ore({0, 0, 4.5});
        QTest::newRow("trunchiata, ore ciudate") << QJsonObject {{"ok", true}, {"total", "12"}, {"trunchiat", true},
                                                                 {"pe_ora", QJsonArray {"3", -2, 4.5}},
                                                                 {"pe_categorie", "nu"}, {"top_camere", 7}}
                                                 << s;
        s.trunchiat = false;
        QTest::newRow("trunchiat text") << QJsonObject {{"ok", true}, {"total", "12"}, {"trunchiat", "true"},
                                                        {"pe_ora", QJsonArray {"3", -2, 4.5}}}
                                        << s;
    }
    void statistici()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(Statistici, asteptat);
        QCOMPARE(Statistici::din(raspuns), asteptat);
        QVERIFY(m_b.raspunde("statistici", 200, raspuns));
        const Iesire<Statistici> r = asteaptaSarcina(cereStatistici(30, u"nvr-1"_s));
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare, asteptat);
    }

    // The bodies: the period, and the device only when one is given; a refusal's text.
    void cereri()
    {
        QVERIFY(m_b.raspunde("statistici", 200, QJsonObject {{"ok", true}}, {{"ori", 2}}));
        QVERIFY(m_b.raspunde("statistici", 500, QJsonObject {{"ok", false}, {"eroare", "Statisticile nu sunt gata."}}));
        QCOMPARE(asteaptaSarcina(cereStatistici(7, QString())).eroare, QString());
        QCOMPARE(asteaptaSarcina(cereStatistici(30, u"nvr-1"_s)).eroare, QString());
        QCOMPARE(asteaptaSarcina(cereStatistici(7, QString())).eroare, u"Statisticile nu sunt gata."_s);
        QCOMPARE(m_b.corpuri(u"statistici"_s), (QJsonArray {QJsonObject {{"zile", 7}}, QJsonObject {{"zile", 30}, {"echipament", "nvr-1"}},
                                                            QJsonObject {{"zile", 7}}}));

        QVERIFY(m_b.raspunde("rapoarte", 200,
                             QJsonObject {{"ok", true},
                                          {"rapoarte", QJsonArray {QJsonObject {{"tip", "lunar"}, {"titlu", "Martie"}}, 3}}},
                             {{"ori", 1}}));
        QVERIFY(m_b.raspunde("rapoarte", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acces."}}));
        const Iesire<QList<RaportObiectiv>> r = asteaptaSarcina(cereRapoarte());
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.size(), 1);
        QCOMPARE(r.valoare[0].tip, u"lunar"_s);
        QCOMPARE(r.valoare[0].titlu, u"Martie"_s);
        QCOMPARE(asteaptaSarcina(cereRapoarte()).eroare, u"Nu ai acces."_s);
        QCOMPARE(m_b.corpuri(u"rapoarte"_s), (QJsonArray {QJsonObject {}, QJsonObject {}}));
    }
};

QTEST_GUILESS_MAIN(TestEvenimenteRapoarte)
#include "test_evenimente_rapoarte.moc"
