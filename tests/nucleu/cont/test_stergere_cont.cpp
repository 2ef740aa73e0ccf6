// The account's deletion as sent: the password exactly as given (blanks kept), and a refusal
// (a wrong password) as the backend's text.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/cont/stergere_cont.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStergereCont : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    void stergere()
    {
        QVERIFY(m_b.raspunde("cont_sterge", 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cont_sterge", 403, QJsonObject {{"ok", false}, {"eroare", "Parola nu este corectă."}}));
        QCOMPARE(asteaptaSarcina(stergeContulLaServer(u" Demo-2026 "_s)).eroare, QString());
        QCOMPARE(asteaptaSarcina(stergeContulLaServer(u"gresita"_s)).eroare, u"Parola nu este corectă."_s);
        QCOMPARE(m_b.corpuri(u"cont_sterge"_s),
                 (QJsonArray {QJsonObject {{"parola", " Demo-2026 "}}, QJsonObject {{"parola", "gresita"}}}));
    }
};

QTEST_GUILESS_MAIN(TestStergereCont)
#include "test_stergere_cont.moc"
