// The one redaction routine: every shape in which a secret has been seen to travel, and the
// ordinary text that must come back unchanged.
#include "nucleu/redactare.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestRedactare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void masca_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asteptat");
        const auto rand = [](const char* nume, const QString& text, const QString& asteptat) {
            QTest::newRow(nume) << text << asteptat;
        };

        // Media tokens in addresses.
        rand("token media in interogare", u"GET https://m1.exemplu.test/pbapi/snap?cam=c1&t=AbC123xyz&w=640"_s,
             u"GET https://m1.exemplu.test/pbapi/snap?cam=c1&t=***&w=640"_s);
        rand("token primul parametru", u"https://h/x?t=secret"_s, u"https://h/x?t=***"_s);
        rand("calea fluxului live", u"eroare la https://m.exemplu.test/v2/live/abc-c1.42.TOKENsecret_9/stream.mp4?x=1"_s,
             u"eroare la https://m.exemplu.test/v2/live/abc-c1.42.***/stream.mp4?x=1"_s);
        rand("calea fluxului inregistrat", u"/v2/playback/cam_7.1700000000.tk-77/stream.es"_s,
             u"/v2/playback/cam_7.1700000000.***/stream.es"_s);
        rand("adresa locala cu fluxul codificat", u"http://127.0.0.1:4455/es/aHR0cHM6Ly9tLmV4ZW1wbHUudGVzdC92Mi9saXZl.mkv"_s,
             u"http://127.0.0.1:4455/es/***.mkv"_s);
        rand("segmentul secret al serverului local",
             u"http://127.0.0.1:4455/0123456789abcdef0123456789abcdef/7/aHR0cA/x"_s, u"http://127.0.0.1:4455/***/7/aHR0cA/x"_s);
        // Stream paths in capitals, and camera names with dots.
        rand("cale live cu majuscule", u"/V2/LIVE/cam.1.TOKsecret/stream.mp4"_s, u"/V2/LIVE/cam.1.***/stream.mp4"_s);
        rand("cale inregistrata amestecata", u"https://m/V2/Playback/c7.1700000000.TOKsecret/stream.es"_s,
             u"https://m/V2/Playback/c7.1700000000.***/stream.es"_s);
        rand("nume cu punct", u"/v2/live/hol.intrare.42.TOKsecret/stream.mp4"_s, u"/v2/live/hol.intrare.42.***/stream.mp4"_s);
        rand("nume cu mai multe puncte", u"/v2/playback/a.b.c.1700000000.TOKsecret/stream.es"_s,
             u"/v2/playback/a.b.c.1700000000.***/stream.es"_s);
        rand("nume cu punct si cifre", u"/v2/live/etaj.2.hol.7.TOKsecret/x"_s, u"/v2/live/etaj.2.hol.7.***/x"_s);
        rand("cale in JSON cu bare escapate", u"{\"u\":\"https:\\/\\/m\\/v2\\/live\\/c.1.TOKsecret\\/stream.mp4\"}"_s,
             u"{\"u\":\"https:\\/\\/m\\/v2\\/live\\/c.1.***\\/stream.mp4\"}"_s);

        // Kept-clip downloads and cloud files: the token is a path segment of its own.
        rand("clip pastrat", u"descărcare eșuată: https://m.test/pbapi/fragf/17/isup_c1/TOKsecret_9/descarca.mp4"_s,
             u"descărcare eșuată: https://m.test/pbapi/fragf/17/isup_c1/***/descarca.mp4"_s);
        rand("fisier cloud", u"http://m.test/b/pbapi/cloudf/isup_c1/TOK-secret/f-01.2.mp4"_s,
             u"http://m.test/b/pbapi/cloudf/isup_c1/***/f-01.2.mp4"_s);
        rand("fisier cloud cu majuscule si camera codificata", u"/PBAPI/CloudF/isup_x%2F1/TOKsecret/f.mp4"_s,
             u"/PBAPI/CloudF/isup_x%2F1/***/f.mp4"_s);
        rand("clip pastrat in JSON", u"{\"u\":\"https:\\/\\/m\\/pbapi\\/fragf\\/17\\/c1\\/TOKsecret\\/descarca.mp4\"}"_s,
             u"{\"u\":\"https:\\/\\/m\\/pbapi\\/fragf\\/17\\/c1\\/***\\/descarca.mp4\"}"_s);
        rand("clip pastrat intr-o adresa codificata",
             u"https://h/x?u=https%3A%2F%2Fm%2Fpbapi%2Ffragf%2F17%2Fc1%2FTOKsecret%2Fdescarca.mp4"_s,
             u"https://h/x?u=https%3A%2F%2Fm%2Fpbapi%2Ffragf%2F17%2Fc1%2F***%2Fdescarca.mp4"_s);

        // Bearer and the other Authorization schemes.
        rand("bearer", u"Authorization: Bearer eyJhbGciOi.JIUzI1NiJ9-x_y"_s, u"Authorization: Bearer ***"_s);
        rand("bearer singur", u"cu Bearer abc.def-123 refuzat"_s, u"cu Bearer *** refuzat"_s);
        rand("bearer rupt de un rand nou", u"Bearer abcdefgh1234\nijklmnop5678"_s, u"Bearer ***"_s);
        rand("bearer rupt cu CRLF si spatiu", u"Authorization: Bearer abcdefgh1234\r\n  ijklmnop5678\r\nHost: h"_s,
             u"Authorization: Bearer ***\r\nHost: h"_s);
        rand("bearer pe randul urmator", u"Bearer\nabcdefgh1234"_s, u"Bearer ***"_s);
        rand("bearer urmat de text", u"Bearer abcdefgh1234\nurmătorul pas a eșuat"_s, u"Bearer ***\nurmătorul pas a eșuat"_s);
        rand("authorization Token", u"Authorization: Token abc123secret"_s, u"Authorization: Token ***"_s);
        rand("authorization Digest",
             u"Authorization: Digest username=\"ana\", realm=\"cam\", nonce=\"n1\", response=\"6629fae49393a053\""_s,
             u"Authorization: Digest ***"_s);
        rand("authorization Basic", u"Authorization: Basic YWRtaW46cHc="_s, u"Authorization: Basic ***"_s);
        rand("authorization fara schema", u"Authorization: abc123secret"_s, u"Authorization: ***"_s);
        rand("authorization in mijlocul randului", u"cerere cu Authorization: Token abc def\nalt rand"_s,
             u"cerere cu Authorization: Token ***\nalt rand"_s);
        rand("proxy-authorization", u"Proxy-Authorization: Basic dTpw"_s, u"Proxy-Authorization: Basic ***"_s);
        rand("authorization in JSON", u"{\"Authorization\":\"Bearer abc\",\"x\":1}"_s, u"{\"Authorization\":\"***\",\"x\":1}"_s);
        rand("x-auth-token", u"X-Auth-Token: abc123"_s, u"X-Auth-Token: ***"_s);
        // Cookies and API keys.
        rand("cookie", u"Cookie: sid=abc; lang=ro"_s, u"Cookie: ***"_s);
        rand("set-cookie", u"Set-Cookie: sesiune=abc; Path=/; HttpOnly"_s, u"Set-Cookie: ***"_s);
        rand("cookie in mijlocul randului", u"antete: Cookie: a=1; b=2\nstatus 403"_s, u"antete: Cookie: ***\nstatus 403"_s);
        rand("cookie cu litere mici", u"cookie: x=1"_s, u"cookie: ***"_s);
        rand("x-api-key antet", u"X-Api-Key: k-123secret"_s, u"X-Api-Key: ***"_s);
        rand("x-api-key parametru", u"x-api-key=k-123secret&y=2"_s, u"x-api-key=***&y=2"_s);
        rand("apiKey in JSON", u"{\"apiKey\":\"k\"}"_s, u"{\"apiKey\":\"***\"}"_s);
        rand("jwt singur", u"sesiune eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig-part_x expirată"_s, u"sesiune *** expirată"_s);
        rand("jwt fara semnatura", u"eyJhbGciOiJub25lIn0.eyJzdWIiOiIxIn0."_s, u"***"_s);

        // User information in any address.
        rand("utilizator si parola http", u"http://admin:pw@192.168.1.20/cgi-bin/x"_s, u"http://***@192.168.1.20/cgi-bin/x"_s);
        rand("utilizator si parola rtsp", u"rtsp://admin:Parola123@cam.local:554/stream1"_s, u"rtsp://***@cam.local:554/stream1"_s);
        rand("doar utilizator", u"https://ana@h/x"_s, u"https://***@h/x"_s);
        rand("parola cu @", u"rtsp://admin:p@ss@cam/x"_s, u"rtsp://***@cam/x"_s);
        rand("schema cu majuscule", u"HTTPS://a:b@h/"_s, u"HTTPS://***@h/"_s);
        rand("ftp", u"ftp://u:p@h"_s, u"ftp://***@h"_s);

        // Passwords, codes and PINs in JSON bodies.
        rand("corp autentificare", u"{\"act\":\"login\",\"ident\":\"ana@exemplu.ro\",\"parola\":\"Parolă \\\"grea\\\" 1\"}"_s,
             u"{\"act\":\"login\",\"ident\":\"ana@exemplu.ro\",\"parola\":\"***\"}"_s);
        rand("cod de acces si parola noua", u"{\"act\":\"rec_confirma\",\"cod\": \"123456\",\"parola_noua\":\"x\"}"_s,
             u"{\"act\":\"rec_confirma\",\"cod\": \"***\",\"parola_noua\":\"***\"}"_s);
        rand("pin numeric", u"{\"pin\":1234,\"g\":2}"_s, u"{\"pin\":\"***\",\"g\":2}"_s);
        rand("token in json", u"{\"token\":\"abc\",\"ok\":true}"_s, u"{\"token\":\"***\",\"ok\":true}"_s);
        rand("json cu ghilimele simple", u"{'token': 'abc', 'ok': 1}"_s, u"{'token': '***', 'ok': 1}"_s);
        // JSON inside JSON strings.
        rand("json in sir", u"{\"mesaj\":\"{\\\"token\\\":\\\"abc\\\"}\"}"_s, u"{\"mesaj\":\"{\\\"token\\\":\\\"***\\\"}\"}"_s);
        rand("json in sir in sir", u"{\"a\":\"{\\\"b\\\":\\\"{\\\\\\\"parola\\\\\\\":\\\\\\\"x y\\\\\\\"}\\\"}\"}"_s,
             u"{\"a\":\"{\\\"b\\\":\\\"{\\\\\\\"parola\\\\\\\":\\\\\\\"***\\\\\\\"}\\\"}\"}"_s);
        rand("json in sir cu ghilimea in valoare", u"{\"m\":\"{\\\"parola\\\":\\\"a\\\\\\\"b c\\\"}\"}"_s,
             u"{\"m\":\"{\\\"parola\\\":\\\"***\\\"}\"}"_s);
        rand("json in sir cu numar", u"\"{\\\"pin\\\":1234}\""_s, u"\"{\\\"pin\\\":\\\"***\\\"}\""_s);
        // Arrays and objects under a secret key go whole.
        rand("lista sub token", u"{\"token\":[\"a\",\"b\"],\"ok\":true}"_s, u"{\"token\":\"***\",\"ok\":true}"_s);
        rand("obiect sub parola", u"{\"parola\":{\"v\":\"x\",\"w\":[1,2]},\"ok\":1}"_s, u"{\"parola\":\"***\",\"ok\":1}"_s);
        rand("lista cu paranteze in siruri", u"{\"tokens\":[\"a]b\",\"c}\"],\"x\":1}"_s, u"{\"tokens\":\"***\",\"x\":1}"_s);
        rand("lista in json din sir", u"\"{\\\"token\\\":[\\\"a\\\",\\\"b\\\"],\\\"x\\\":1}\""_s,
             u"\"{\\\"token\\\":\\\"***\\\",\\\"x\\\":1}\""_s);
        rand("lista in formular", u"token=[a,b] rest"_s, u"token=*** rest"_s);

        // Quoted values, whole.
        rand("valoare intre ghilimele", u"parola=\"Zq9 x\""_s, u"parola=\"***\""_s);
        rand("valoare intre apostrofuri", u"parola='Zq9 x'"_s, u"parola='***'"_s);
        rand("egal cu spatii si ghilimele", u"token = \"abc def\" gata"_s, u"token = \"***\" gata"_s);
        rand("doua puncte si ghilimele", u"login cu parola: \"Zq9 x\" refuzat"_s, u"login cu parola: \"***\" refuzat"_s);
        rand("ghilimele neinchise", u"parola=\"Zq9 x"_s, u"parola=\"***"_s);
        // Free text.
        rand("text liber doua puncte", u"cerere refuzată, token: X9f2 invalid"_s, u"cerere refuzată, token: *** invalid"_s);
        rand("text liber egal", u"cerere refuzată, token = X9f2 invalid"_s, u"cerere refuzată, token = *** invalid"_s);
        rand("rand care incepe cu cheia", u"parola: Zq9 x\nurmătoarea linie"_s, u"parola: ***\nurmătoarea linie"_s);
        rand("passwd la inceput de rand", u"  passwd: abc def"_s, u"  passwd: ***"_s);
        rand("formular", u"ident=ana&parola=x y"_s, u"ident=ana&parola=*** y"_s);

        // Values holding "#", "&" or "'".
        rand("valoare cu diez", u"parola=ab#cd gata"_s, u"parola=*** gata"_s);
        rand("valoare cu ampersand", u"parola=p&ss w"_s, u"parola=*** w"_s);
        rand("valoare cu apostrof", u"parola=it's gata"_s, u"parola=*** gata"_s);
        rand("ampersand apoi parametru", u"token=a&b&c=1"_s, u"token=***&c=1"_s);
        rand("json cu diez ampersand apostrof", u"{\"parola\":\"a#b&c'd\"}"_s, u"{\"parola\":\"***\"}"_s);
        rand("token urmat de fragment", u"https://h/x?t=abc#frag"_s, u"https://h/x?t=***"_s);

        // Keys the first list did not know, in their usual notations.
        rand("token_cont", u"{\"token_cont\":\"abc\"}"_s, u"{\"token_cont\":\"***\"}"_s);
        rand("pin_hash", u"{\"pin_hash\":\"q8Y=\"}"_s, u"{\"pin_hash\":\"***\"}"_s);
        rand("pin_sare", u"pin_sare=AbC= gata"_s, u"pin_sare=*** gata"_s);
        rand("parolaNoua", u"{\"parolaNoua\":\"x\"}"_s, u"{\"parolaNoua\":\"***\"}"_s);
        rand("accessToken", u"https://h/cb?accessToken=abc&x=1"_s, u"https://h/cb?accessToken=***&x=1"_s);
        rand("api_key", u"api_key=abc"_s, u"api_key=***"_s);
        rand("passwd", u"{\"passwd\":\"abc\"}"_s, u"{\"passwd\":\"***\"}"_s);
        rand("x_token", u"x_token=abc"_s, u"x_token=***"_s);
        rand("session", u"{\"session\":\"abc\"}"_s, u"{\"session\":\"***\"}"_s);
        rand("sid", u"https://h/?sid=abc&x=1"_s, u"https://h/?sid=***&x=1"_s);
        rand("id_token in fragment", u"https://h/cb#id_token=abc&state=1"_s, u"https://h/cb#id_token=***&state=1"_s);
        rand("ACCESS_TOKEN", u"ACCESS_TOKEN=abc"_s, u"ACCESS_TOKEN=***"_s);
        rand("refreshToken", u"{\"refreshToken\":\"abc\"}"_s, u"{\"refreshToken\":\"***\"}"_s);
        rand("client-secret", u"client-secret=abc"_s, u"client-secret=***"_s);
        rand("sessionId", u"sessionId=abc"_s, u"sessionId=***"_s);
        rand("tokTalk", u"?tokTalk=abc"_s, u"?tokTalk=***"_s);

        // Keys written with percent escapes.
        rand("cheie codificata", u"https://h/x?%74oken=SECRET"_s, u"https://h/x?%74oken=***"_s);
        rand("cheie codificata partial", u"?t%6Fken=SECRET&a=1"_s, u"?t%6Fken=***&a=1"_s);
        rand("cheie codificata toata", u"%70%61%72%6F%6C%61=SECRET"_s, u"%70%61%72%6F%6C%61=***"_s);
        // Addresses inside addresses.
        rand("interogare codificata in adresa", u"https://h/r?next=https%3A%2F%2Fm.test%2Fx%3Ft%3DSECRET%26w%3D640&z=1"_s,
             u"https://h/r?next=https%3A%2F%2Fm.test%2Fx%3Ft%3D***%26w%3D640&z=1"_s);
        rand("interogare codificata de doua ori", u"https://h/r?u=https%253A%252F%252Fm%252Fx%253Ftoken%253DSECRET"_s,
             u"https://h/r?u=https%253A%252F%252Fm%252Fx%253Ftoken%253D***"_s);
        rand("utilizator codificat", u"https://h/r?u=rtsp%3A%2F%2Fadmin%3Apw%40cam.local%2Fs"_s,
             u"https://h/r?u=rtsp%3A%2F%2F***%40cam.local%2Fs"_s);
        rand("cale de flux codificata", u"https://h/r?u=https%3A%2F%2Fm%2Fv2%2Flive%2Fcam.1.TOKsecret%2Fstream.mp4"_s,
             u"https://h/r?u=https%3A%2F%2Fm%2Fv2%2Flive%2Fcam.1.***%2Fstream.mp4"_s);
        rand("json codificat", u"d=%7B%22parola%22%3A%22Zq9%20x%22%7D"_s, u"d=%7B%22parola%22%3A%22***%22%7D"_s);
        rand("valoare codificata", u"parola=Zq9%20x%26y gata"_s, u"parola=*** gata"_s);

        // The shapes that got through an attack on the redaction.
        // Face photos sent inline (the access terminals' screens).
        rand("poza_b64 in JSON", u"{\"poza_b64\":\"/9j/4AAQSkZJRgABAQ==\",\"cam\":\"c1\"}"_s,
             u"{\"poza_b64\":\"***\",\"cam\":\"c1\"}"_s);
        rand("fata_b64 in JSON", u"{\"fata_b64\": \"iVBORw0KGgoAAAANSUhEUg\"}"_s, u"{\"fata_b64\": \"***\"}"_s);
        rand("poza_b64 in formular", u"cam=c1&poza_b64=/9j/4AAQ+SkZJRg==&x=1"_s, u"cam=c1&poza_b64=***&x=1"_s);
        rand("fata_b64 in text liber", u"cerere refuzată: fata_b64: iVBORw0KGgo= prea mare"_s,
             u"cerere refuzată: fata_b64: *** prea mare"_s);
        // JSON spread over lines, and names written with escapes.
        rand("rand nou dupa doua puncte", u"{\"token\":\n \"X9secret\"}"_s, u"{\"token\":\n \"***\"}"_s);
        rand("rand nou inainte de doua puncte", u"{\"parola\"\r\n : \"X9secret\"}"_s, u"{\"parola\"\r\n : \"***\"}"_s);
        rand("cheie cu escape unicode", u"{\"\\u0074oken\":\"X9secret\"}"_s, u"{\"\\u0074oken\":\"***\"}"_s);
        rand("cheie toata cu escape", u"{\"\\u0070\\u0061rola\": \"X9secret\"}"_s, u"{\"\\u0070\\u0061rola\": \"***\"}"_s);
        // A key parameter.
        rand("key in interogare", u"https://h/tile?key=AIzaSecret&z=3"_s, u"https://h/tile?key=***&z=3"_s);
        rand("key in JSON", u"{\"key\":\"k-secret\"}"_s, u"{\"key\":\"***\"}"_s);
        // Stream paths in other spellings.
        rand("cale cu %2E", u"https://m/v2/live/cam%2E1%2ETOKsecret/stream.mp4"_s, u"https://m/v2/live/cam%2E1%2E***/stream.mp4"_s);
        rand("cale cu %2e mic", u"/v2/playback/c7%2e1700000000%2eTOKsecret/stream.es"_s,
             u"/v2/playback/c7%2e1700000000%2e***/stream.es"_s);
        rand("cale v3", u"https://m/v3/live/cam.1.TOKsecret/stream.mp4"_s, u"https://m/v3/live/cam.1.***/stream.mp4"_s);
        // A form value holding "&".
        rand("parola cu ampersand la sfarsit", u"parola=ab&X"_s, u"parola=***"_s);
        rand("parola cu ampersand in propozitie", u"login: parola=ab&X refuzat"_s, u"login: parola=*** refuzat"_s);
        rand("parola cu ampersand si egal", u"ident=ana&parola=ab&X=1 gata"_s, u"ident=ana&parola=*** gata"_s);
        rand("parola cu ampersand si egal codificata", u"u=%2Flogin%3Fparola%3Dab%26X%3D1"_s, u"u=%2Flogin%3Fparola%3D***"_s);
        // A reset link's code.
        rand("link de resetare", u"https://cont.ostrel.test/reset/8f3a9c0d11e2?x=1"_s, u"https://cont.ostrel.test/reset/***?x=1"_s);
        rand("link de resetare in JSON", u"{\"u\":\"https:\\/\\/h\\/reset\\/8f3a9c\"}"_s,
             u"{\"u\":\"https:\\/\\/h\\/reset\\/***\"}"_s);
        // A single-use share code's content, in free text and in JSON.
        rand("cod de partajare", u"anulare esuata pentru ostrel-acces:Zx9_k-Q2 (500)"_s, u"anulare esuata pentru ostrel-acces:*** (500)"_s);
        rand("cod de partajare in JSON", u"{\"continut\":\"ostrel-acces:Zx9_k-Q2\"}"_s, u"{\"continut\":\"ostrel-acces:***\"}"_s);
        // A map written by the debug stream.
        rand("QMap cu QVariant", u"QMap((\"cam\", QVariant(QString, \"c1\"))(\"token\", QVariant(QString, \"X9secret\")))"_s,
             u"QMap((\"cam\", QVariant(QString, \"c1\"))(\"token\", QVariant(QString, \"***\")))"_s);
        rand("QMap de texte", u"QMap((\"parola\", \"X 9\")(\"x\", \"1\"))"_s, u"QMap((\"parola\", \"***\")(\"x\", \"1\"))"_s);
        rand("QHash cu numar", u"QHash((\"pin\", QVariant(int, 1234)))"_s, u"QHash((\"pin\", QVariant(int, \"***\")))"_s);
        rand("QMap imbricat", u"QMap((\"sesiune\", QVariant(QVariantMap, QMap((\"accessToken\", QVariant(QString, \"X9\"))))))"_s,
             u"QMap((\"sesiune\", QVariant(QVariantMap, QMap((\"accessToken\", QVariant(QString, \"***\"))))))"_s);

        // Ordinary text stays as it is.
        for (const QString& t : {
                 u"Camera nu poate da poză acum."_s,
                 u"https://h/x?start=10&fmt=2"_s,
                 u"https://m.exemplu.test/pbapi/snap?cam=c1&w=640&h=360"_s,
                 u"Parola trebuie să aibă cel puțin 8 caractere."_s,
                 u"Tokenul a expirat; autentificați-vă din nou."_s,
                 u"Codul camerei: CAM-1, pinul nu s-a schimbat"_s,
                 u"eroare la 10:30:15, încercarea 3 din 5"_s,
                 u"contact: ana@exemplu.ro, mailto:ana@exemplu.ro"_s,
                 u"Lipsește antetul Authorization."_s,
                 u"stocare securizată: scriere: Store._set(\"token_cont\"): fișierul nu poate fi scris"_s,
                 u"2.50.2+159 Linux · Debian GNU/Linux 12"_s,
                 u"{\"camera\":\"c1\",\"hd\":true,\"ms\":830,\"fluxuri\":\"es\"}"_s,
                 u"Sesiunea a expirat: intrați din nou."_s,
                 u"http://127.0.0.1:4455/es/scurt.mkv"_s,
                 u"procent 100% din 50%, 3%2"_s,
                 u"{\"cod_postal\":\"010101\",\"oras\":\"București\"}"_s,
                 u"cod_postal=010101"_s,
                 u"{\"marca_cod\":\"VW-12\"}"_s,
                 u"tokens: 3 left"_s,
                 u"{\"tokens\": 12, \"ok\": true}"_s,
                 u"cod_eroare: 17"_s,
             })
            QTest::newRow(qPrintable(u"obisnuit: "_s + t.left(40))) << t << t;
    }
    void masca()
    {
        QFETCH(QString, text);
        QFETCH(QString, asteptat);
        const QString r = redacteaza(text);
        QCOMPARE(r, asteptat);
        // Masking again changes nothing.
        QCOMPARE(redacteaza(r), r);
    }

    // The same attack on report details: whatever sits under a photo's key goes whole.
    void valoriOstile()
    {
        const QVariantMap detalii {
            {u"camera"_s, u"c1"_s},
            {u"poza_b64"_s, u"/9j/4AAQSkZJRg=="_s},
            {u"fataB64"_s, QByteArray("\xff\xd8\xff")},
            {u"terminal"_s, QVariantMap {{u"fata_b64"_s, u"iVBORw0KGgo="_s}, {u"cod_postal"_s, u"010101"_s}}},
            {u"dump"_s, u"QMap((\"token\", QVariant(QString, \"X9secret\")))"_s},
        };
        const QVariantMap r = redacteazaValoare(detalii).toMap();
        QCOMPARE(r.value(u"camera"_s), QVariant(u"c1"_s));
        QCOMPARE(r.value(u"poza_b64"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"fataB64"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"terminal"_s).toMap().value(u"fata_b64"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"terminal"_s).toMap().value(u"cod_postal"_s), QVariant(u"010101"_s));
        QCOMPARE(r.value(u"dump"_s), QVariant(u"QMap((\"token\", QVariant(QString, \"***\")))"_s));
    }

    void chei_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<bool>("secreta");
        for (const char* n : {"t", "T", "token", "TOKEN", "token_cont", "tokenCont", "pin_hash", "pinHash", "pin_sare",
                              "parola", "parolaNoua", "parola_veche", "accessToken", "access-token", "ACCESS_TOKEN",
                              "id_token", "x_token", "XToken", "api_key", "apiKey", "X-Api-Key", "passwd", "password",
                              "session", "sessionId", "sid", "Cookie", "Set-Cookie", "Authorization",
                              "Proxy-Authorization", "secret", "client.secret", "sig", "cod", "%74oken", "%2574oken",
                              "key", "api-key", "signing_key", "poza_b64", "fata_b64", "fotoBase64", "\\u0074oken",
                              "cod_acces", "codConfirmare"})
            QTest::newRow(n) << QString::fromLatin1(n) << true;
        for (const char* n : {"camera", "start", "fmt", "ms", "hd", "tip", "ping", "broken", "descriere", "cont",
                              "autor", "passed", "act", "ident", "tabel", "cam_id", "mesaj", "cod_postal", "codPostal",
                              "marca_cod", "cod_eroare", "error_code", "keyframe", "cheie_publica"})
            QTest::newRow(n) << QString::fromLatin1(n) << false;
    }
    void chei()
    {
        QFETCH(QString, nume);
        QTEST(cheieSecreta(nume), "secreta");
    }

    // Report details: by key, whatever the value's type, and by value.
    void valori()
    {
        const QVariantMap detalii {
            {u"camera"_s, u"c1"_s},
            {u"token"_s, u"abc"_s},
            {u"parola"_s, 1234},
            {u"pinHash"_s, QVariantList {u"a"_s, u"b"_s}},
            {u"url"_s, u"https://m/x?t=abc"_s},
            {u"imbricat"_s, QVariantMap {{u"session"_s, QVariantMap {{u"x"_s, 1}}}, {u"hd"_s, true}}},
            {u"lista"_s, QVariantList {u"Bearer abcdefgh"_s, QVariantMap {{u"sid"_s, u"s"_s}}}},
            {u"json"_s, QJsonObject {{u"accessToken"_s, u"abc"_s}, {u"ms"_s, 5}}},
            {u"ms"_s, 830},
        };
        const QVariantMap r = redacteazaValoare(detalii).toMap();
        QCOMPARE(r.value(u"camera"_s), QVariant(u"c1"_s));
        QCOMPARE(r.value(u"token"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"parola"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"pinHash"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"url"_s), QVariant(u"https://m/x?t=***"_s));
        QCOMPARE(r.value(u"imbricat"_s).toMap().value(u"session"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"imbricat"_s).toMap().value(u"hd"_s), QVariant(true));
        QCOMPARE(r.value(u"lista"_s).toList().value(0), QVariant(u"Bearer ***"_s));
        QCOMPARE(r.value(u"lista"_s).toList().value(1).toMap().value(u"sid"_s), QVariant(u"***"_s));
        QCOMPARE(r.value(u"json"_s).toJsonObject().value(u"accessToken"_s).toString(), u"***"_s);
        QCOMPARE(r.value(u"json"_s).toJsonObject().value(u"ms"_s).toInt(), 5);
        QCOMPARE(r.value(u"ms"_s), QVariant(830));
    }
};

QTEST_GUILESS_MAIN(TestRedactare)
#include "test_redactare.moc"
