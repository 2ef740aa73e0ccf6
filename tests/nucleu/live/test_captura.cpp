// Saving a camera's snapshot into the gallery, against the fake media service, the real Linux
// gallery and the real store: the table of answers and gallery states with their texts (1000
// bytes FF D8 saved, 999 or an HTML page refused, a camera without media address or token, an
// album made read-only, a file where the album should be), the downloads entry of a saved
// picture, the file names (no backend text in them, a second picture in the same second, a link
// planted at the next name left alone), and the texts when no gallery was set up.
#include "captura_test.h"
#include "utilizator_obisnuit.h"

#include "nucleu/live/captura.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTest>

#include <QCoroTask>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

QByteArray citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString salveaza(const Camera& c) { return QCoro::waitFor(live::salveazaPoza(c)); }

} // namespace

class TestCaptura : public QObject {
    Q_OBJECT

    CapturaTest c_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(c_.porneste()); }

    void init()
    {
        QVERIFY(c_.media.goleste());
        c_.goleste();
        live::seteazaTermenPoza(0ms);
    }

    void raspunsuri_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");  // how the service answers c1's snapshots
        QTest::addColumn<QString>("camera");       // "fara pb", "fara tok", or the service's
        QTest::addColumn<QString>("album");        // "citire", "fisier", or nothing in the way
        QTest::addColumn<QString>("text");         // "" when saved
        const QString saved;
        QTest::newRow("1000 octeți FF D8") << QJsonObject {{"octeti", 1000}} << QString() << QString() << saved;
        QTest::newRow("poza camerei") << QJsonObject {} << QString() << QString() << saved;
        QTest::newRow("999 octeți FF D8") << QJsonObject {{"octeti", 999}} << QString() << QString() << live::textPozaEsuata;
        QTest::newRow("HTML cu 200") << QJsonObject {{"html", true}} << QString() << QString() << live::textPozaEsuata;
        QTest::newRow("503") << QJsonObject {{"status", 503}} << QString() << QString() << live::textPozaEsuata;
        QTest::newRow("peste limită") << QJsonObject {{"intarziere", 3}} << QString() << QString() << live::textPozaEsuata;
        QTest::newRow("fără pb") << QJsonObject {} << u"fara pb"_s << QString() << live::textFaraPoza;
        QTest::newRow("fără token") << QJsonObject {} << u"fara tok"_s << QString() << live::textFaraPoza;
        QTest::newRow("album doar de citit") << QJsonObject {} << QString() << u"citire"_s << live::textGalerieRefuzata;
        QTest::newRow("un fișier în locul albumului") << QJsonObject {} << QString() << u"fisier"_s << live::textGalerieEsuata;
    }
    void raspunsuri()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, camera);
        QFETCH(QString, album);
        QFETCH(QString, text);
        QVERIFY(c_.media.snap(u"c1"_s, raspuns));
        if (raspuns.contains("intarziere"))
            live::seteazaTermenPoza(300ms);
        const auto cam = camera == u"fara pb" ? c_.camera(u"c1"_s, QString(), MediaTest::token(u"c1"_s))
            : camera == u"fara tok"           ? c_.camera(u"c1"_s, c_.media.baza(), QString())
                                              : c_.camera(u"c1"_s);
        if (!album.isEmpty())
            QVERIFY(QDir().mkpath(c_.dosarPoze()));
        if (album == u"citire") {
            QVERIFY(QDir().mkpath(c_.albumPoze()));
            QVERIFY(QFile::setPermissions(c_.albumPoze(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else if (album == u"fisier") {
            QFile f(c_.albumPoze());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(UtilizatorObisnuit::daLui(c_.dosarGalerie()));

        QString e;
        {
            // Only the gallery's own folders are touched while the test is an ordinary user.
            std::optional<UtilizatorObisnuit> u;
            if (!album.isEmpty())
                u.emplace();
            e = salveaza(*cam);
        }
        QCOMPARE(e, text);
        QCOMPARE(c_.media.snapuri(u"c1"_s), camera.isEmpty() ? 1 : 0);
        if (!text.isEmpty()) {
            if (album != u"fisier")
                QCOMPARE(c_.poze(), QStringList());
            QCOMPARE(c_.descarcari(), QStringList());
            return;
        }
        QCOMPARE(c_.poze(), QStringList {u"20260302-080000-c1.jpg"_s});
        const QByteArray poza = citeste(c_.albumPoze() + u"/20260302-080000-c1.jpg"_s);
        QVERIFY(poza.startsWith("\xFF\xD8"));
        if (raspuns.contains("octeti"))
            QCOMPARE(poza.size(), 1000);
        else
            QVERIFY(poza.size() > 1000);
        QCOMPARE(c_.descarcari(), QStringList {u"foto Poză · Camera c1"_s});
    }

    // File names carry the time and the identifier made safe, never other backend text; two
    // pictures in one second make two files; a link planted at the next name is left alone.
    void nume()
    {
        QVERIFY(c_.media.snap(QString(), {{"octeti", 1200}}));
        QVERIFY(c_.media.seteazaToken(u"ab:12/x"_s, u"t"_s));
        QCOMPARE(salveaza(*c_.camera(u"ab:12/x"_s, c_.media.baza(), u"t"_s)), QString());
        QCOMPARE(salveaza(*c_.camera(u"c1"_s)), QString());
        QCOMPARE(salveaza(*c_.camera(u"c1"_s)), QString());

        QTemporaryDir strain;
        const QString tinta = strain.filePath(u"al-altcuiva.jpg"_s);
        {
            QFile f(tinta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("neatins") == 7);
        }
        QVERIFY(QFile::link(tinta, c_.albumPoze() + u"/20260302-080000-c1-3.jpg"_s));
        QCOMPARE(salveaza(*c_.camera(u"c1"_s)), QString());
        QCOMPARE(citeste(tinta), QByteArray("neatins"));
        QVERIFY(QFileInfo(c_.albumPoze() + u"/20260302-080000-c1-3.jpg"_s).isSymLink());

        c_.ceas.avanseaza(1s);
        QCOMPARE(salveaza(*c_.camera(u"c1"_s)), QString());
        const QString hash = QString::fromLatin1(QCryptographicHash::hash("ab:12/x", QCryptographicHash::Sha256).toHex().left(8));
        QCOMPARE(c_.poze(), (QStringList {u"20260302-080000-ab_12_x-"_s + hash + u".jpg"_s, u"20260302-080000-c1-2.jpg"_s,
                                          u"20260302-080000-c1-3.jpg"_s, u"20260302-080000-c1-4.jpg"_s,
                                          u"20260302-080000-c1.jpg"_s, u"20260302-080001-c1.jpg"_s}));
        for (const QString& f : c_.poze())
            if (!QFileInfo(c_.albumPoze() + u'/' + f).isSymLink())
                QCOMPARE(citeste(c_.albumPoze() + u'/' + f).size(), 1200);
        QCOMPARE(c_.descarcari().size(), 5);
        QCOMPARE(c_.descarcari().last(), u"foto Poză · Camera ab:12/x"_s);
    }

    // No gallery set up, or one that is unavailable: the picture is taken, then refused.
    void faraGalerie()
    {
        live::configureazaGalerie(nullptr);
        const QString e = salveaza(*c_.camera(u"c1"_s));
        live::configureazaGalerie(&c_.galerie());
        QCOMPARE(e, live::textGalerieEsuata);
        QCOMPARE(c_.media.snapuri(u"c1"_s), 1);
        QCOMPARE(c_.descarcari(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCaptura)
#include "test_captura.moc"
