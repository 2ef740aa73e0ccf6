#include "nucleu/redactare.h"

#include <QTest>

class TestRedactare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void masca_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("token media in interogare")
            << "GET https://m1.exemplu.test/pbapi/snap?cam=c1&t=AbC123xyz&w=640"
            << "GET https://m1.exemplu.test/pbapi/snap?cam=c1&t=***&w=640";
        QTest::newRow("token primul parametru") << "https://h/x?t=secret" << "https://h/x?t=***";
        QTest::newRow("parametru care doar se termina in t ramane") << "https://h/x?start=10&fmt=2"
                                                                     << "https://h/x?start=10&fmt=2";
        QTest::newRow("calea fluxului live")
            << "eroare la https://m.exemplu.test/v2/live/abc-c1.42.TOKENsecret_9/stream.mp4?x=1"
            << "eroare la https://m.exemplu.test/v2/live/abc-c1.42.***/stream.mp4?x=1";
        QTest::newRow("calea fluxului inregistrat")
            << "/v2/playback/cam_7.1700000000.tk-77/stream.es" << "/v2/playback/cam_7.1700000000.***/stream.es";
        QTest::newRow("adresa locala cu fluxul codificat")
            << "http://127.0.0.1:4455/es/aHR0cHM6Ly9tLmV4ZW1wbHUudGVzdC92Mi9saXZl.mkv"
            << "http://127.0.0.1:4455/es/***.mkv";
        QTest::newRow("bearer") << "Authorization: Bearer eyJhbGciOi.JIUzI1NiJ9-x_y" << "Authorization: Bearer ***";
        QTest::newRow("corp autentificare")
            << "{\"act\":\"login\",\"ident\":\"ana@exemplu.ro\",\"parola\":\"Parolă \\\"grea\\\" 1\"}"
            << "{\"act\":\"login\",\"ident\":\"ana@exemplu.ro\",\"parola\":\"***\"}";
        QTest::newRow("cod de acces si parola noua")
            << "{\"act\":\"rec_confirma\",\"cod\": \"123456\",\"parola_noua\":\"x\"}"
            << "{\"act\":\"rec_confirma\",\"cod\": \"***\",\"parola_noua\":\"***\"}";
        QTest::newRow("pin numeric") << "{\"pin\":1234,\"g\":2}" << "{\"pin\":\"***\",\"g\":2}";
        QTest::newRow("token in json") << "{\"token\":\"abc\",\"ok\":true}" << "{\"token\":\"***\",\"ok\":true}";
        QTest::newRow("text obisnuit ramane") << "Camera nu poate da poză acum." << "Camera nu poate da poză acum.";
        QTest::newRow("formular") << "ident=ana&parola=x y" << "ident=ana&parola=*** y";
    }
    void masca()
    {
        QFETCH(QString, text);
        QTEST(redacteaza(text), "asteptat");
    }
};

QTEST_GUILESS_MAIN(TestRedactare)
#include "test_redactare.moc"
