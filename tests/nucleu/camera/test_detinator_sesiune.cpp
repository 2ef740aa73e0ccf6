// The owner of a recorded playback session against the fake media service, read back from its
// session table and request log: each create names the kept session as `old`; a refusal (with
// and without the service's text, and a status other than 200) forgets it, so the next create
// names none; an answer that never came keeps it; a create answered after its start was
// overtaken leaves no session open on the service; the drop ends the kept session once; a token
// with reserved characters arrives as it is.
#include "media_test.h"

#include "nucleu/camera/detinator_sesiune.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <QCoroTask>

using namespace Qt::StringLiterals;
using namespace inregistrari;

class TestDetinatorSesiune : public QObject {
    Q_OBJECT
    MediaTest media_;

    CameraPtr camera(const QString& tok = MediaTest::token(u"c1"_s))
    {
        return Camera::fromJson(QJsonObject {{"id", "c1"}, {"pb", media_.baza()}, {"tok", tok}});
    }
    static CerereSesiune cerere() { return {.start = u"20260302T080000Z"_s, .cal = u"max"_s, .old = {}}; }
    static std::optional<DetinatorSesiune::Rezultat> creeaza(DetinatorSesiune& s, const Camera& c, bool actuala = true)
    {
        return QCoro::waitFor(s.creeaza(c, cerere(), [actuala] { return actuala; }));
    }
    // The `old` of every create in the log, in order ("" for none).
    QStringList olduri()
    {
        QStringList r;
        for (const QJsonValue& v : media_.cereri(u"/pbapi/create"_s))
            r << v[u"parametri"_s][u"old"_s].toString();
        return r;
    }
    QString stare(const QString& nume)
    {
        for (const QJsonValue& s : media_.sesiuni(true))
            if (s[u"nume"_s].toString() == nume)
                return s[u"stare"_s].toString();
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        ClientMedia::seteazaTermene({.apel = std::chrono::milliseconds(3000), .cloud = std::chrono::milliseconds(3000),
                                     .control = std::chrono::milliseconds(3000)});
    }
    void init() { QVERIFY(media_.goleste()); }
    // A drop is sent and not waited for: its reply must be in before the next case (or the
    // end of the program, where a pending one would be a leak).
    void cleanup() { QTRY_COMPARE(ClientMedia::dropuriInCurs(), 0); }

    // old carried from one create to the next; the service replaces the session it names.
    void oldPurtat()
    {
        DetinatorSesiune s;
        const CameraPtr c = camera();
        const auto a = creeaza(s, *c);
        QVERIFY(a && a->ok());
        QCOMPARE(s.nume(), a->valoare->nume);
        const auto b = creeaza(s, *c);
        QVERIFY(b && b->ok());
        QCOMPARE(s.nume(), b->valoare->nume);
        QCOMPARE(olduri(), (QStringList {u""_s, a->valoare->nume}));
        QCOMPARE(stare(a->valoare->nume), u"inlocuita"_s);
        s.renunta(*c);
        QVERIFY(!s.nume());
        QTRY_COMPARE(stare(b->valoare->nume), u"oprita"_s);
        s.renunta(*c); // nothing kept: nothing sent
        QTest::qWait(200);
        QCOMPARE(media_.cereri(u"/pbapi/drop"_s).size(), 1);
    }

    // After a refusal the kept name is gone: the next create names none. An answer that
    // never came keeps it.
    void refuzSiEsec_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<bool>("uitat");
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ok false cu text") << QJsonObject {{"eroare", "Nu e nimic aici."}} << true
                                          << int(EsecMedia::Fel::Refuzat) << u"Nu e nimic aici."_s;
        QTest::newRow("ok false fara text") << QJsonObject {{"corp", QJsonObject {{"ok", false}}}} << true
                                            << int(EsecMedia::Fel::Refuzat) << u""_s;
        QTest::newRow("status 500") << QJsonObject {{"status", 500}, {"corp", QJsonObject {{"ok", false}}}} << true
                                    << int(EsecMedia::Fel::Status) << u""_s;
        // Qt sends a GET once more when its connection closes unanswered.
        QTest::newRow("conexiune inchisa") << QJsonObject {{"mod", "inchide"}, {"ori", 2}} << false << int(EsecMedia::Fel::Retea)
                                           << u""_s;
        QTest::newRow("nu e JSON") << QJsonObject {{"text", "<html>"}} << false << int(EsecMedia::Fel::NuJson) << u""_s;
        QTest::newRow("nume nesigur") << QJsonObject {{"peste", QJsonObject {{"nume", "a/../b"}}}} << false
                                      << int(EsecMedia::Fel::Forma) << u""_s;
    }
    void refuzSiEsec()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(bool, uitat);
        QFETCH(int, fel);
        QFETCH(QString, mesaj);
        DetinatorSesiune s;
        const CameraPtr c = camera();
        const auto a = creeaza(s, *c);
        QVERIFY(a && a->ok());
        regula.insert(u"cale"_s, u"/pbapi/create"_s);
        if (!regula.contains(u"ori"_s))
            regula.insert(u"ori"_s, 1);
        QVERIFY(media_.regula(regula));
        const auto b = creeaza(s, *c);
        QVERIFY(b && !b->ok());
        QCOMPARE(int(b->esec.fel), fel);
        if (b->esec.fel != EsecMedia::Fel::Forma) // a Forma failure's text says what was wrong
            QCOMPARE(b->esec.mesaj, mesaj);
        QCOMPARE(DetinatorSesiune::refuz(b->esec), uitat);
        QCOMPARE(s.nume().has_value(), !uitat);
        const auto d = creeaza(s, *c);
        QVERIFY(d && d->ok());
        QCOMPARE(olduri().last(), uitat ? u""_s : a->valoare->nume);
    }

    // A create answered after its start was overtaken: nothing kept changes, and the session
    // it opened is dropped at once.
    void raspunsVechiRenuntat()
    {
        DetinatorSesiune s;
        const CameraPtr c = camera();
        const auto a = creeaza(s, *c);
        QVERIFY(a && a->ok());
        const auto b = creeaza(s, *c, false);
        QVERIFY(!b);
        QCOMPARE(s.nume(), a->valoare->nume);
        const QJsonArray toate = media_.sesiuni(true);
        QCOMPARE(toate.size(), 2);
        const QString vechi = toate.last()[u"nume"_s].toString();
        QTRY_COMPARE(stare(vechi), u"oprita"_s);
        QCOMPARE(media_.cereri(u"/pbapi/drop"_s).last()[u"parametri"_s][u"name"_s].toString(), vechi);
        // A stale refusal drops nothing.
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"eroare", "Nu."}, {"ori", 1}}));
        QVERIFY(!creeaza(s, *c, false));
        QTest::qWait(200);
        QCOMPARE(media_.cereri(u"/pbapi/drop"_s).size(), 1);
        QCOMPARE(s.nume(), a->valoare->nume);
    }

    // The camera record may go while the create waits: the stale session is still dropped.
    void cameraDisparuta()
    {
        DetinatorSesiune s;
        CameraPtr c = camera();
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.3}, {"ori", 1}}));
        bool actuala = true;
        auto t = s.creeaza(*c, cerere(), [&actuala] { return actuala; });
        c.reset();
        actuala = false;
        QVERIFY(!QCoro::waitFor(std::move(t)));
        QTRY_COMPARE(media_.cereri(u"/pbapi/drop"_s).size(), 1);
        QTRY_VERIFY(media_.sesiuni().isEmpty());
    }

    void tokenIntact()
    {
        const QString tok = u"a+b&c=d/%e#f"_s;
        QVERIFY(media_.seteazaToken(u"c1"_s, tok));
        DetinatorSesiune s;
        const CameraPtr c = camera(tok);
        const auto a = creeaza(s, *c);
        QVERIFY(a && a->ok());
        QCOMPARE(media_.cereri(u"/pbapi/create"_s).last()[u"parametri"_s][u"t"_s].toString(), tok);
        s.renunta(*c);
        QTRY_COMPARE(stare(a->valoare->nume), u"oprita"_s);
        QCOMPARE(media_.cereri(u"/pbapi/drop"_s).last()[u"parametri"_s][u"t"_s].toString(), tok);
    }
};

QTEST_GUILESS_MAIN(TestDetinatorSesiune)
#include "test_detinator_sesiune.moc"
