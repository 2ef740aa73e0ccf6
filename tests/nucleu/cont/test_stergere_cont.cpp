// The account's own actions as sent: the deletion with the password exactly as given (blanks
// kept) or with a code asked for first (trimmed); the password and contact changes with their
// keys; a refusal as the backend's text; the contact confirmation's whole reply.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/cont/schimbari_cont.h"
#include "nucleu/cont/stergere_cont.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the account's deletion and its password and contact changes against one scripted backend,
// which is started once and shared by the slots. A slot scripts its replies, waits for each task
// with asteaptaSarcina, and then compares both what the task returned and the request bodies the
// backend recorded. The first slot runs on the fresh backend. The later ones call goleste() first,
// since the body lists are compared whole and cont_sterge is used by two slots.
class TestStergereCont : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    void stergere()
    {
        // `ori` 1 uses this reply up after one request, so the second deletion gets the 403
        // scripted below it.
        QVERIFY(m_b.raspunde("cont_sterge", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cont_sterge", 403, QJsonObject {{"ok", false}, {"eroare", "Parola nu este corectă."}}));
        QCOMPARE(asteaptaSarcina(stergeContulLaServer(u" Demo-2026 "_s)).eroare, QString());
        QCOMPARE(asteaptaSarcina(stergeContulLaServer(u"gresita"_s)).eroare, u"Parola nu este corectă."_s);
        // The blanks around the password must reach the backend, since trimming would send a
        // different password.
        QCOMPARE(m_b.corpuri(u"cont_sterge"_s),
                 (QJsonArray {QJsonObject {{"parola", " Demo-2026 "}}, QJsonObject {{"parola", "gresita"}}}));
    }

    void stergereCuCod()
    {
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("sterge_cere", 200, QJsonObject {{"ok", true}}));
        QVERIFY(m_b.raspunde("cont_sterge", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cont_sterge", 400, QJsonObject {{"ok", false}, {"eroare", "Codul nu este corect."}}));
        QCOMPARE(asteaptaSarcina(cereCodStergere()).eroare, QString());
        // A code is trimmed, unlike the password: "  654321 " goes out as "654321".
        QCOMPARE(asteaptaSarcina(stergeContulCuCod(u"  654321 "_s)).eroare, QString());
        QCOMPARE(asteaptaSarcina(stergeContulCuCod(u"000000"_s)).eroare, u"Codul nu este corect."_s);
        // Asking for the code sends no keys of its own, so the recorded body is an empty object.
        QCOMPARE(m_b.corpuri(u"sterge_cere"_s), (QJsonArray {QJsonObject {}}));
        // A deletion carries either `cod` or `parola`; here `parola` must be absent, not empty.
        QCOMPARE(m_b.corpuri(u"cont_sterge"_s),
                 (QJsonArray {QJsonObject {{"cod", "654321"}}, QJsonObject {{"cod", "000000"}}}));
    }

    void schimbari()
    {
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde("parola_schimba", 400, QJsonObject {{"ok", false}, {"eroare", "Parola nouă e prea scurtă."}}));
        QVERIFY(m_b.raspunde("contact_cere", 200, QJsonObject {{"ok", true}}));
        const QJsonObject profil {{"telefon", "+44 20 7946 0000"}, {"telefon_ok", true}};
        QVERIFY(m_b.raspunde("contact_confirma", 200, QJsonObject {{"ok", true}, {"profil", profil}}));
        QCOMPARE(asteaptaSarcina(schimbari_cont::schimbaParola(u" a b "_s, u"scurta"_s)).eroare, u"Parola nouă e prea scurtă."_s);
        QCOMPARE(asteaptaSarcina(schimbari_cont::cereCodContact(u"telefon"_s, u"+44 20 7946 0000"_s, u"whatsapp"_s)).eroare,
                 QString());
        // The confirmation returns the reply object itself, so the caller can take the new
        // `profil` from it without another request.
        auto r = asteaptaSarcina(schimbari_cont::confirmaContact(u"telefon"_s, u"+44 20 7946 0000"_s, u"123456"_s));
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.value(u"profil"_s).toObject(), profil);
        // The old password keeps its outer blanks here too.
        QCOMPARE(m_b.corpuri(u"parola_schimba"_s), (QJsonArray {QJsonObject {{"parola_veche", " a b "}, {"parola_noua", "scurta"}}}));
        QCOMPARE(m_b.corpuri(u"contact_cere"_s),
                 (QJsonArray {QJsonObject {{"camp", "telefon"}, {"valoare", "+44 20 7946 0000"}, {"canal", "whatsapp"}}}));
        QCOMPARE(m_b.corpuri(u"contact_confirma"_s),
                 (QJsonArray {QJsonObject {{"camp", "telefon"}, {"valoare", "+44 20 7946 0000"}, {"cod", "123456"}}}));
    }
};

QTEST_GUILESS_MAIN(TestStergereCont)
#include "test_stergere_cont.moc"
