// The sign-in protocol against the scripted HTTPS backend: each action's body exactly as the
// backend reads it (passwords and codes as given), and the typed reply a session is opened with.
#include "backend_test.h"
#include "nucleu/api.h"
#include "nucleu/autentificare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"
#include "urmarire.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

// Drives the sign-in calls against a scripted backend and checks both directions: the body that
// reached the backend and the value the caller gets back. One backend serves the whole class;
// initTestCase starts it and points the settings at it, and init calls goleste on it before each
// row. The table in actiuni_data feeds actiuni, which scripts a reply, makes the matching call and
// then reads the journal.
class TestAutentificare : public QObject {
    Q_OBJECT
    BackendTest backend_;

    // The body of the newest journal entry. An empty journal gives an empty object, since last()
    // must not be called on an empty array.
    QJsonObject ultimulCorp()
    {
        const QJsonArray j = backend_.jurnal();
        return j.isEmpty() ? QJsonObject() : j.last().toObject().value(QStringLiteral("corp")).toObject();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(backend_.porneste());
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        PinOstrel::reseteaza();
    }
    void init() { QVERIFY(backend_.goleste()); }

    void actiuni_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QJsonObject>("corp"); // without the envelope's "act" and "dispozitiv"
        QTest::addColumn<bool>("deschide");    // the reply opens a session
        using namespace Autentificare;
        // Outer and inner spaces must arrive unchanged: a password trimmed to "p a s" would fail
        // the body comparison.
        QTest::newRow("cont, parola cu spatii") << "login"
            << QJsonObject{{"ident", "ana@exemplu.ro"}, {"parola", "  p a s  "}} << true;
        QTest::newRow("cod de acces") << "login_cod" << QJsonObject{{"cod", "DEMO2026CAM1"}} << true;
        QTest::newRow("cere cod pe whatsapp") << "rec_cere"
            << QJsonObject{{"ident", "+40722000000"}, {"canal", "whatsapp"}} << false;
        QTest::newRow("confirma") << "rec_confirma"
            << QJsonObject{{"ident", "ana@exemplu.ro"}, {"cod", "123456"}, {"parola_noua", "Noua-2026 "}} << true;
    }
    void actiuni()
    {
        QFETCH(QString, act);
        QFETCH(QJsonObject, corp);
        QFETCH(bool, deschide);
        const QJsonObject profil{{"nume", "Ana Pop"}};
        QVERIFY(backend_.raspunde(act, 200, QJsonObject{{"ok", true}, {"token", "T-1"}, {"profil", profil}}));

        // The chain below sets exactly one of these, so a null sesiune later means the code
        // request was made.
        std::shared_ptr<Rezultat<SesiuneNoua>> sesiune;
        std::shared_ptr<Rezultat<bool>> cerut;
        const auto s = [&](const char* k) { return corp.value(QLatin1String(k)).toString(); };
        if (act == u"login")
            sesiune = urmareste(Autentificare::cuCont(s("ident"), s("parola")));
        else if (act == u"login_cod")
            sesiune = urmareste(Autentificare::cuCod(s("cod")));
        else if (act == u"rec_confirma")
            sesiune = urmareste(Autentificare::confirmaRecuperare(s("ident"), s("cod"), s("parola_noua")));
        else
            cerut = urmareste([](QString i, QString c) -> QCoro::Task<bool> {
                // The strings are by-value parameters, not captures, so the coroutine keeps its
                // own copies after the temporary lambda is gone.
                co_await Autentificare::cereCodRecuperare(i, c);
                co_return true;
            }(s("ident"), s("canal")));

        QTRY_VERIFY_WITH_TIMEOUT(sesiune ? sesiune->gata : cerut->gata, 10000);
        // With "act" checked and "dispozitiv" dropped, the rest must equal the row exactly; a
        // missing or extra field fails.
        QJsonObject trimis = ultimulCorp();
        QCOMPARE(trimis.take(QStringLiteral("act")).toString(), act);
        trimis.remove(QStringLiteral("dispozitiv"));
        QCOMPARE(trimis, corp);
        QCOMPARE(bool(sesiune), deschide);
        if (sesiune) {
            QCOMPARE(sesiune->valoare.token, "T-1");
            QCOMPARE(sesiune->valoare.profil.toObject(), profil);
        }
    }

    void raspunsFaraToken()
    {
        // A null token reads as an empty string, while an absent profile stays undefined.
        const SesiuneNoua s = SesiuneNoua::dinRaspuns({{"ok", true}, {"token", QJsonValue::Null}});
        QCOMPARE(s.token, QString());
        QVERIFY(s.profil.isUndefined());
    }

    void refuzAjungeLaEcran()
    {
        // The status is 200, so the refusal is carried by the body alone.
        QVERIFY(backend_.raspunde(QStringLiteral("login"), 200, QJsonObject{{"ok", false}, {"eroare", "Parolă greșită."}}));
        auto r = urmareste([]() -> QCoro::Task<QString> {
            try {
                co_await Autentificare::cuCont(QStringLiteral("ana@exemplu.ro"), QStringLiteral("x"));
            } catch (const ApiError& e) {
                co_return e.mesaj;
            }
            // Reached only if no error was thrown; the empty text then fails the comparison below.
            co_return QString();
        }());
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QCOMPARE(r->valoare, "Parolă greșită.");
    }
};

QTEST_GUILESS_MAIN(TestAutentificare)
#include "test_autentificare.moc"
