// The order of a form's fields across the backend client, both ways: a reply's schemas
// (`campuri`, at any depth, in lists, with escaped and repeated keys) get their keys' order
// beside them, and nothing else of the reply changes; a request's ordered objects are written
// in the order given, at any depth, with the JSON writer's escaping.
#include "nucleu/api.h"
#include "nucleu/json_ordine.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// JSON written with ' for " (a backslash before ' stays a backslash before ").
QByteArray j(const char* text) { return QByteArray(text).replace('\'', '"'); }

QJsonObject citeste(const QByteArray& text)
{
    return json_ordine::cuOrdinea(text, QJsonDocument::fromJson(text).object());
}

QString chei(const Campuri& c)
{
    QStringList l;
    for (const auto& [cheie, camp] : c)
        l << cheie;
    return l.join(u',');
}

} // namespace

class TestJsonOrdine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordinea_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("asteptat"); // the reply after, compact
        QTest::newRow("fara schema") << QByteArray(j("{'ok':true,'z':1,'a':2}")) << QByteArray(j("{'a':2,'ok':true,'z':1}"));
        QTest::newRow("la radacina") << QByteArray(j("{'campuri':{'z':{},'cui':{'eticheta':'CUI'},'a':{}}}"))
                                     << QByteArray(j("{'campuri':{'a':{},'cui':{'eticheta':'CUI'},'z':{}},'campuri_ordine':['z','cui','a']}"));
        QTest::newRow("in lista, cu spatii") << QByteArray("{\"tipuri\" : [ {\"id\":1} , {\"campuri\" : { \"b\" : {} ,\n \"a\" : {\"x\":[1,{\"campuri\":5}]} } } ] }")
                                            << QByteArray(j("{'tipuri':[{'id':1},{'campuri':{'a':{'x':[1,{'campuri':5}]},'b':{}},'campuri_ordine':['b','a']}]}"));
        QTest::newRow("chei cu escape si repetate") << QByteArray(j("{'p':{'campuri':{'\\u0219ir \\'x\\'':{},'a':{},'\\u0219ir \\'x\\'':{'y':1}}}}"))
                                                   << QByteArray(j("{'p':{'campuri':{'a':{},'șir \\'x\\'':{'y':1}},'campuri_ordine':['șir \\'x\\'','a']}}"));
        QTest::newRow("schema care nu e obiect") << QByteArray(j("{'campuri':[{'a':1}],'b':{'campuri':'x'}}"))
                                                << QByteArray(j("{'b':{'campuri':'x'},'campuri':[{'a':1}]}"));
        QTest::newRow("siruri cu acolade") << QByteArray(j("{'t':'{\\'campuri\\':{\\'q\\':1}}','campuri':{'b':{},'a':{}}}"))
                                          << QByteArray(j("{'campuri':{'a':{},'b':{}},'campuri_ordine':['b','a'],'t':'{\\'campuri\\':{\\'q\\':1}}'}"));
    }
    void ordinea()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, asteptat);
        QCOMPARE(QJsonDocument(citeste(text)).toJson(QJsonDocument::Compact), asteptat);
    }

    // Deeper than the scan follows: left as parsed; a text that is not the object's adds nothing.
    void limite()
    {
        QByteArray adanc;
        for (int i = 0; i < 80; ++i)
            adanc += "{\"x\":";
        adanc += j("{'campuri':{'b':{},'a':{}}}");
        for (int i = 0; i < 80; ++i)
            adanc += '}';
        QVERIFY(!QJsonDocument(citeste(adanc)).toJson().contains("campuri_ordine"));
        const QJsonObject o {{u"campuri"_s, QJsonObject {{u"a"_s, QJsonObject()}}}};
        QCOMPARE(json_ordine::cuOrdinea(j("{'campuri':{'a':{}"), o), o);
        QCOMPARE(json_ordine::cuOrdinea(j("{'alt':{'campuri':{'a':{}}}}"), o), o);
    }

    // The schema read in the reply's order; keys the order does not list follow by key.
    void campuriInOrdine()
    {
        const QJsonObject r = citeste(j("{'campuri':{'nume':{'eticheta':'Nume'},'cui':{'eticheta':'CUI','obligatoriu':true},'adresa':{}}}"));
        QCOMPARE(chei(campuriDin(r.value(u"campuri"_s), r.value(u"campuri_ordine"_s))), u"nume,cui,adresa"_s);
        QCOMPARE(chei(campuriDin(r.value(u"campuri"_s), QJsonArray {u"cui"_s, u"lipsa"_s, 3})), u"cui,adresa,nume"_s);
        QCOMPARE(chei(campuriDin(r.value(u"campuri"_s))), u"adresa,cui,nume"_s);
    }

    // A request's ordered objects, nested, written in their order.
    void corpOrdonat()
    {
        const QByteArray corp = Api::corpOrdonat(
            u"profil_salveaza"_s,
            {{u"tip"_s, u"pj"_s},
             {u"date"_s, Api::ordonat({{u"nume"_s, u"Ana \"A\""_s}, {u"cui"_s, u"123"_s},
                                       {u"adresa"_s, Api::ordonat({{u"z"_s, 1}, {u"a"_s, QJsonArray {2}}})}})}});
        const QByteArray dispozitiv = QJsonDocument(QJsonArray {Api::dispozitiv()}).toJson(QJsonDocument::Compact);
        QCOMPARE(corp, j("{'act':'profil_salveaza','dispozitiv':") + dispozitiv.mid(1, dispozitiv.size() - 2)
                           + j(",'tip':'pj','date':{'nume':'Ana \\'A\\'','cui':'123','adresa':{'z':1,'a':[2]}}}"));
        QVERIFY(!QJsonDocument::fromJson(corp).isNull());
    }
};

QTEST_MAIN(TestJsonOrdine)
#include "test_json_ordine.moc"
