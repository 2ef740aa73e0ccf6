// Hostile bodies on loopback: a snapshot, a thumbnail, an event photo or a reply far larger than
// any real one, announced or not. Each is refused while it arrives (at its announced length, or
// at the cap of the bytes read), the program's memory stays under a bound the whole time, and
// the thumbnail cache stores nothing of it; an ordinary picture still passes.
#include "backend_test.h"
#include "memorie_varf.h"
#include "nucleu/api.h"
#include "nucleu/miniaturi.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/poza_camera.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "sub_sanitizer.h"

#include <QFile>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// What a refused body may add to the process at its peak: the cap (8 MiB) and the network
// layer's buffers, with room to spare; far below any of the bodies sent.
constexpr qint64 plafonKiB = 48 * 1024;

// A generated body of `octeti` bytes after a JPEG start; `faraLungime`: no length announced.
QJsonObject corp(qint64 octeti, bool faraLungime = false)
{
    QJsonObject g {{"inceput_b64", QString::fromLatin1(QByteArray("\xFF\xD8\xFF\xE0").toBase64())},
                   {"element", QString(64 * 1024, u'x')},
                   {"ori", double(octeti / (64 * 1024))}};
    QJsonObject r {{"generat", g}, {"tip", "image/jpeg"}};
    if (faraLungime)
        r.insert("fara_lungime", true);
    return r;
}

// The text of the error a backend call ends with ("" when it succeeds). The error is caught
// inside a coroutine: an exception does not cross QCoro::waitFor.
QCoro::Task<QString> eroareApi(QString act)
{
    try {
        co_await Api::post(act);
    } catch (const ApiError& e) {
        co_return e.mesaj;
    }
    co_return QString();
}

} // namespace

class TestCorpuriOstile : public QObject {
    Q_OBJECT

    BackendTest backend_;
    QTemporaryDir date_;

    QString adresa(const QString& cale) const { return backend_.adresa(cale); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(date_.isValid());
        QVERIFY(backend_.porneste());
        Setari::seteaza(u"backend/gazda"_s, backend_.gazda());
        Setari::seteaza(u"backend/domeniu"_s, u"ostrel.test"_s);
        Setari::seteaza(u"backend/radacini"_s, BackendTest::certificat(u"ca_a.pem"_s));
        Setari::seteaza(u"backend/rezolvitor1"_s, QString());
        Setari::seteaza(u"backend/rezolvitor2"_s, QString());
        PinOstrel::reseteaza();
        qputenv("XDG_DATA_HOME", date_.path().toUtf8());
        Program::seteaza(u"2.50.2+159"_s, u"Ostrel"_s, u"Ostrel Zadeda"_s, u"ostrel_camere"_s);
    }
    void init() { QVERIFY(backend_.goleste()); }

    void corpuriMari_data()
    {
        QTest::addColumn<QString>("cale");     // the path the client fetches
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<bool>("acceptat");    // an ordinary answer, which must pass
        QTest::newRow("instantaneu de 1 GiB anunțat") << u"/pbapi/snap"_s << corp(1024 * MiB) << false;
        QTest::newRow("instantaneu de 1 GiB fără lungime") << u"/pbapi/snap"_s << corp(1024 * MiB, true) << false;
        QTest::newRow("instantaneu de 9 MiB fără lungime") << u"/pbapi/snap"_s << corp(9 * MiB, true) << false;
        QTest::newRow("miniatură de 300 MiB") << u"miniatura"_s << corp(300 * MiB) << false;
        QTest::newRow("miniatură de 300 MiB fără lungime") << u"miniatura"_s << corp(300 * MiB, true) << false;
        QTest::newRow("fotografie de eveniment de 5 MiB") << u"/poze/ev1.jpg"_s << corp(5 * MiB) << false;
        QTest::newRow("fotografie de eveniment de 5 MiB fără lungime") << u"/poze/ev2.jpg"_s << corp(5 * MiB, true) << false;
        QTest::newRow("listă de 1 GiB printr-o cerere urmată") << u"/pbapi/days"_s << corp(1024 * MiB, true) << false;
        QTest::newRow("răspuns de 1 GiB al backendului") << u"api"_s << corp(1024 * MiB) << false;
        QTest::newRow("răspuns de 1 GiB al backendului fără lungime") << u"api"_s << corp(1024 * MiB, true) << false;
        // The same paths with bodies of real sizes.
        QTest::newRow("instantaneu obișnuit") << u"/pbapi/snap"_s << corp(2 * MiB) << true;
        QTest::newRow("miniatură obișnuită") << u"miniatura"_s << corp(1 * MiB, true) << true;
        QTest::newRow("fotografie obișnuită") << u"/poze/ev3.jpg"_s << corp(3 * MiB) << true;
    }
    void corpuriMari()
    {
        QFETCH(QString, cale);
        QFETCH(QJsonObject, regula);
        QFETCH(bool, acceptat);
        if (cale == u"api") {
            regula.insert("act", "camere");
        } else {
            regula.insert("cale", cale == u"miniatura" ? u"/pbapi/snap"_s : cale);
            regula.insert("metoda", "GET");
        }
        QVERIFY(backend_.regula(regula));
        memorie::reseteazaVarful();
        const qint64 inainte = memorie::kib("VmRSS:");

        if (cale == u"miniatura") {
            const QString id = QString::fromLatin1(QTest::currentDataTag()).contains(u"fără"_s) ? u"m2"_s : u"m1"_s;
            const auto c = Camera::fromJson(QJsonObject {{"id", id}, {"pb", adresa(QString())}, {"tok", "tk"}});
            QCoro::waitFor(Miniaturi::i().sterge());
            QCoro::waitFor(Miniaturi::i().actualizeaza(*c));
            const QString fisier = QCoro::waitFor(Miniaturi::i().fisier(id));
            // The cache never stores what was refused.
            QCOMPARE(!fisier.isEmpty(), acceptat);
            if (acceptat)
                QCOMPARE(QFile(fisier).size(), 1 * MiB + 4);
        } else if (cale == u"/pbapi/snap" || cale.startsWith(u"/poze/"_s)) {
            // Event photos are fetched with their own, smaller cap.
            const qsizetype maxim = cale.startsWith(u"/poze/"_s) ? 4 * MiB : live::maximPoza;
            const auto poza = QCoro::waitFor(live::cerePoza(QUrl(adresa(cale)), 100, 60s, maxim));
            QCOMPARE(poza.has_value(), acceptat);
        } else if (cale == u"api") {
            QCOMPARE(QCoro::waitFor(eroareApi(u"camere"_s)), Api::textPreaMare);
        } else {
            std::unique_ptr<QNetworkReply> r(QCoro::waitFor(PinOstrel::urmeaza(QNetworkRequest(QUrl(adresa(cale))))));
            QVERIFY(r);
            QVERIFY(PinOstrel::corpPreaMare(r.get()));
            QCOMPARE(r->error(), QNetworkReply::OperationCanceledError);
        }

        const qint64 crestere = memorie::kib("VmHWM:") - inainte;
        if (!subSanitizer::adresa())
            QVERIFY2(crestere < plafonKiB, qPrintable(u"+%1 KiB"_s.arg(crestere)));
    }
};

QTEST_GUILESS_MAIN(TestCorpuriOstile)
#include "test_corpuri_ostile.moc"
