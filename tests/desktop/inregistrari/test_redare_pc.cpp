// One camera of the recordings page against the fake media service, with real libmpv players
// under the offscreen platform, read back from the service's request log and session table and
// from what the application asked of each player:
// - the create, the create with `old`, the drop; a start paused or played at its volume (a
//   camera with sound started at 0 stays silent); a stop of one never started sends nothing;
// - an answer without `ok` true shows "Nu există înregistrare la această oră" and forgets the
//   session (the next create names none); every other failure shows "Nu am putut porni
//   înregistrarea" and keeps it; an unsafe `cale` is never opened;
// - an absolute `cale` is opened as it is without a hint, a relative one under `pb` with the
//   HLS hint (an MP4 behind such a path then does not open: the hint reaches the player);
// - overtaken starts (while the create waits, while the player initialises) leave the newer
//   start's player and session only, the stale session dropped; the object may go meanwhile;
//   one create of a camera is out at a time (unless it hangs), and starts overtaken while it
//   is send none;
// - a camera that accepts and never sends fails within the (shortened) limit, the others play.
#include "media_test.h"
#include "video_urmarit.h"

#include "desktop/inregistrari/redare_pc.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <QCoroTask>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace inregistrari;

namespace {

const QString kStart = u"20260302T093000Z"_s;
const QString kStart2 = u"20260302T094000Z"_s;
const ClientMedia::Termene kTermene {.apel = 5000ms, .cloud = 5000ms, .control = 3000ms};

} // namespace

class TestRedarePC : public QObject {
    Q_OBJECT
    MediaTest media_;
    VideoUrmarit video_;

    // `sub`: a path of the media base address (the service answers under /media/NAME/ as at
    // its root).
    CameraPtr camera(const QString& id, const QString& sub = {})
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Curte "_s + id)}, {"pb", QString(media_.baza() + sub)},
                                             {"tok", MediaTest::token(id)}, {"caps", QJsonArray {"playback", "audio"}}});
    }
    static void porneste(Redare_& r, const QString& start = kStart, bool pauza = false, double volum = 1.0)
    {
        QCoro::waitFor(r.porneste(start, pauza, [] { return true; }, volum));
    }
    static QString eroare(const Redare_& r) { return r.eroare().value_or(QString()); }
    static QString sesiune(const Redare_& r) { return r.sesiune().value_or(QString()); }
    static JucatorUrmarit* urmarit(const Redare_& r)
    {
        return r.player() ? static_cast<JucatorUrmarit*>(r.player()->jucator()) : nullptr;
    }
    static QString param(const QJsonValue& cerere, const QString& cheie)
    {
        return cerere[u"parametri"_s][cheie].toString();
    }
    QJsonArray creari() { return media_.cereri(u"/pbapi/create"_s); }
    QJsonArray dropuri() { return media_.cereri(u"/pbapi/drop"_s); }
    QString stare(const QString& nume)
    {
        for (const QJsonValue& s : media_.sesiuni(true))
            if (s[u"nume"_s].toString() == nume)
                return s[u"stare"_s].toString();
        return {};
    }
    // The session made for the start `start` (the service numbers them as it answers).
    QString sesiuneLa(const QString& start)
    {
        for (const QJsonValue& s : media_.sesiuni(true))
            if (s[u"start"_s].toString() == start)
                return s[u"nume"_s].toString();
        return {};
    }
    QStringList active()
    {
        QStringList r;
        for (const QJsonValue& s : media_.sesiuni())
            r << s[u"nume"_s].toString();
        return r;
    }
    // A create answered with the absolute address of a stream that is accepted and never sends.
    static QJsonObject tacuta() { return {{"cale", "/pbapi/create"}, {"flux", "mp4"}, {"interogare_flux", "mod=taci"}}; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        ClientMedia::seteazaTermene(kTermene);
        Redare_::seteazaLimitaInitializare(3s);
    }
    void init() { QVERIFY(media_.goleste()); }
    void cleanup() { QTRY_COMPARE(JucatorInregistrare::vii(), 0); }
    void cleanupTestCase() { Redare_::seteazaLimitaInitializare(); }

    // Create, create with `old`, drop; played at volume 1, then paused and silent.
    void jurnalul()
    {
        Redare_ r(camera(u"c1"_s));
        int schimbari = 0;
        connect(&r, &Redare_::schimbat, this, [&schimbari] { ++schimbari; });
        porneste(r);
        QVERIFY(schimbari > 0);
        QVERIFY(!r.eroare());
        const QPointer<JucatorUrmarit> unu = urmarit(r);
        QVERIFY(unu);
        QVERIFY(unu->stare().initializat);
        QVERIFY(unu->stare().reda);
        QCOMPARE(unu->volume, QList<double> {1.0});
        QTRY_VERIFY(unu->cadreDesenate() > 0);
        const QString s1 = sesiuneLa(kStart);
        QCOMPARE(sesiune(r), s1);

        // A camera with sound started at volume 0 stays silent: nothing else is ever set.
        porneste(r, kStart2, true, 0.0);
        QVERIFY(!unu || !unu->stare().reda);
        JucatorUrmarit* doi = urmarit(r);
        QVERIFY(doi && doi != unu);
        QVERIFY(doi->stare().initializat);
        QVERIFY(!doi->stare().reda);
        QCOMPARE(doi->volume, QList<double> {0.0});
        const QString s2 = sesiuneLa(kStart2);
        QCOMPARE(sesiune(r), s2);
        QCOMPARE(stare(s1), u"inlocuita"_s);

        const QJsonArray c = creari();
        QCOMPARE(c.size(), 2);
        for (const QJsonValue& v : c) {
            QCOMPARE(param(v, u"cam"_s), u"c1"_s);
            QCOMPARE(param(v, u"t"_s), MediaTest::token(u"c1"_s));
            QVERIFY(!v[u"parametri"_s].toObject().contains(u"cal"_s));
        }
        QVERIFY(!c[0][u"parametri"_s].toObject().contains(u"old"_s));
        QCOMPARE(param(c[1], u"old"_s), s1);
        QCOMPARE(param(c[0], u"start"_s), kStart);

        r.opreste();
        QVERIFY(!r.player());
        QVERIFY(!r.sesiune());
        QTRY_COMPARE(stare(s2), u"oprita"_s);
        QCOMPARE(dropuri().size(), 1);
        QCOMPARE(param(dropuri()[0], u"name"_s), s2);
        QCOMPARE(param(dropuri()[0], u"t"_s), MediaTest::token(u"c1"_s));
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);

        // Stopped again, and a stop of one never started: nothing is sent. (The requests of a
        // start made afterwards arrive after anything they would have sent.)
        r.opreste();
        Redare_ niciodata(camera(u"c2"_s));
        niciodata.opreste();
        Redare_ martor(camera(u"c3"_s));
        porneste(martor);
        martor.opreste();
        QTRY_COMPARE(dropuri().size(), 2);
        QCOMPARE(param(dropuri()[1], u"t"_s), MediaTest::token(u"c3"_s));
        QCOMPARE(creari().size(), 3);
    }

    // How each failed start shows, and what the next create names as `old`.
    void esecuri_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pastrata"); // the failed start's session (or the earlier one) is named next
        const QString fara = Redare_::textFaraInregistrare;
        const QString nu = Redare_::textNuPorneste;
        QTest::newRow("ok false") << QJsonObject {{"eroare", "Nu."}} << fara << false;
        QTest::newRow("ok lipsa") << QJsonObject {{"corp", QJsonObject {{"nume", "pb9"}, {"cale", "/x"}}}} << fara << false;
        QTest::newRow("status 500") << QJsonObject {{"status", 500}, {"corp", QJsonObject {{"ok", false}}}} << fara << false;
        QTest::newRow("nu e JSON") << QJsonObject {{"text", "<html>"}} << nu << true;
        QTest::newRow("fara raspuns") << QJsonObject {{"mod", "taci"}} << nu << true;
        QTest::newRow("cale ftp") << QJsonObject {{"peste", QJsonObject {{"cale", "ftp://127.0.0.1/x"}}}} << nu << true;
        QTest::newRow("cale file") << QJsonObject {{"peste", QJsonObject {{"cale", "file:///etc/passwd"}}}} << nu << true;
        QTest::newRow("cale cu ..") << QJsonObject {{"peste", QJsonObject {{"cale", "/pbapi/../v2/x"}}}} << nu << true;
        QTest::newRow("cale alta gazda") << QJsonObject {{"peste", QJsonObject {{"cale", "//127.0.0.1:1/x.m3u8"}}}} << nu << true;
        QTest::newRow("nu se deschide") << QJsonObject {{"peste", QJsonObject {{"cale", "/pbapi/hls/lipsa/index.m3u8"}}}}
                                        << nu << true;
    }
    void esecuri()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, text);
        QFETCH(bool, pastrata);
        if (regula.value(u"mod"_s) == u"taci"_s)
            ClientMedia::seteazaTermene({.apel = 1000ms, .cloud = 1000ms, .control = 1000ms});
        Redare_ r(camera(u"c1"_s));
        porneste(r);
        QVERIFY(r.player());
        const QString s1 = *r.sesiune();

        regula.insert(u"cale"_s, u"/pbapi/create"_s);
        regula.insert(u"ori"_s, 1);
        QVERIFY(media_.regula(regula));
        porneste(r, kStart2);
        ClientMedia::seteazaTermene(kTermene);
        QCOMPARE(eroare(r), text);
        QVERIFY(!r.player());
        QCOMPARE(r.sesiune().has_value(), pastrata);
        // Nothing unsafe was opened: the only players are those of the good starts.
        for (const auto& j : video_.create)
            QVERIFY(!j || j->adresa().scheme() == u"http"_s);

        // The next create, refused so that no player is opened again, names what was kept.
        const std::optional<QString> numit = r.sesiune();
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"eroare", "Nu."}, {"ori", 1}}));
        porneste(r);
        QCOMPARE(eroare(r), Redare_::textFaraInregistrare);
        const QJsonValue ultima = creari().last();
        if (pastrata)
            QCOMPARE(param(ultima, u"old"_s), *numit);
        else
            QVERIFY(!ultima[u"parametri"_s].toObject().contains(u"old"_s));
        if (pastrata && regula.contains(u"peste"_s))
            QCOMPARE(stare(s1), u"inlocuita"_s);
        r.opreste();
    }

    // An absolute `cale` opened as it is with no hint; a relative one under `pb` with the HLS
    // hint, which really reaches the player: an MP4 behind a relative path does not open. A
    // base address with a path keeps it for the create and for the stream alike.
    void adresa_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<bool>("absoluta");
        QTest::addColumn<bool>("reda");
        QTest::newRow("relativa") << QJsonObject {} << u""_s << false << true;
        QTest::newRow("relativa, baza cu cale") << QJsonObject {} << u"/media/cam7"_s << false << true;
        QTest::newRow("relativa, baza cu cale si bara") << QJsonObject {} << u"/media/cam7/"_s << false << true;
        QTest::newRow("absoluta") << QJsonObject {{"flux", "mp4"}} << u""_s << true << true;
        QTest::newRow("relativa spre MP4")
            << QJsonObject {{"peste", QJsonObject {{"cale", "/pbapi/cloudf/c1/tok_c1/f1.mp4"}}}} << u""_s << false << false;
    }
    void adresa()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, sub);
        QFETCH(bool, absoluta);
        QFETCH(bool, reda);
        regula.insert(u"cale"_s, u"/pbapi/create"_s);
        QVERIFY(media_.regula(regula));
        Redare_ r(camera(u"c1"_s, sub));
        const qsizetype inainte = video_.create.size();
        porneste(r);
        QCOMPARE(video_.create.size(), inainte + 1);
        const QPointer<JucatorUrmarit> j = video_.create.last();
        QVERIFY(j);
        QCOMPARE(j->optiuni.size(), 1);
        QCOMPARE(j->optiuni[0].format, absoluta ? platforma::OptiuniDeschidere::Format::Automat
                                                : platforma::OptiuniDeschidere::Format::Hls);
        QCOMPARE(j->optiuni[0].startMs, 0);
        // What the service sent, and what was opened.
        QString baza = media_.baza() + sub;
        while (baza.endsWith(u'/'))
            baza.chop(1);
        QCOMPARE(media_.cereri(baza.mid(media_.baza().size()) + u"/pbapi/create"_s).size(), 1);
        const QString nume = *r.sesiune();
        const QString cale = absoluta ? u"http://127.0.0.1:%1/v2/playback/%2.1.%3/stream.mp4"_s.arg(media_.port())
                                            .arg(nume, MediaTest::token(u"c1"_s))
                                      : regula.value(u"peste"_s)[u"cale"_s].toString(u"/pbapi/hls/%1/index.m3u8"_s.arg(nume));
        QCOMPARE(j->adresa().toString(QUrl::FullyEncoded), absoluta ? cale : baza + cale);
        if (reda) {
            QVERIFY(!r.eroare());
            QCOMPARE(r.player()->jucator(), j.data());
            QTRY_VERIFY(j && j->cadreDesenate() > 0);
        } else {
            QCOMPARE(eroare(r), Redare_::textNuPorneste);
            QVERIFY(!r.player());
        }
        r.opreste();
        QTRY_COMPARE(media_.cereri(baza.mid(media_.baza().size()) + u"/pbapi/drop"_s).size(), 1);
    }

    // A start whose `actual()` turns false while its create waits: when its answer comes, the
    // player and the message are still empty and its session is dropped; the newer start, whose
    // answer comes later, fills them.
    void invechitLaCreare()
    {
        // The newer start's create goes out only once the older one is answered.
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.3}, {"ori", 1}}));
        Redare_ r(camera(u"c1"_s));
        bool aActual = true;
        auto a = r.porneste(kStart, false, [&aActual] { return aActual; }, 1.0);
        QTRY_COMPARE(creari().size(), 1);
        aActual = false;
        auto b = r.porneste(kStart2, false, [] { return true; }, 1.0);
        QCoro::waitFor(std::move(a));
        QVERIFY(!r.player());
        QVERIFY(!r.eroare());
        QVERIFY(!r.sesiune());
        const QString vechi = sesiuneLa(kStart);
        QTRY_COMPARE(stare(vechi), u"oprita"_s);
        QCOMPARE(param(dropuri()[0], u"name"_s), vechi);

        QCoro::waitFor(std::move(b));
        QVERIFY(r.player() && r.player()->jucator());
        QVERIFY(r.player()->jucator()->stare().reda);
        QVERIFY(!r.eroare());
        const QString nou = sesiuneLa(kStart2);
        QCOMPARE(sesiune(r), nou);
        QCOMPARE(active(), QStringList {nou});
        QCOMPARE(JucatorInregistrare::vii(), 1);
        // Neither create named another session: none was kept when either was sent.
        for (const QJsonValue& v : creari())
            QVERIFY(!v[u"parametri"_s].toObject().contains(u"old"_s));
        r.opreste();
        QTRY_VERIFY(active().isEmpty());
    }

    // Overtaken while its player initialises: the newer start disposes that player, names its
    // session as `old`, and only the newer player and session remain.
    void invechitLaInitializare()
    {
        QJsonObject t = tacuta();
        t.insert(u"ori"_s, 1);
        QVERIFY(media_.regula(t));
        Redare_ r(camera(u"c1"_s));
        bool aActual = true;
        auto a = r.porneste(kStart, false, [&aActual] { return aActual; }, 1.0);
        QTRY_VERIFY(r.player());
        const QString vechi = *r.sesiune();
        aActual = false;
        auto b = r.porneste(kStart2, false, [] { return true; }, 1.0);
        QCoro::waitFor(std::move(b));
        QCoro::waitFor(std::move(a));
        QVERIFY(r.player() && r.player()->jucator());
        QVERIFY(r.player()->jucator()->stare().reda);
        QVERIFY(!r.eroare());
        QTRY_COMPARE(JucatorInregistrare::vii(), 1);
        QCOMPARE(param(creari().last(), u"old"_s), vechi);
        QCOMPARE(stare(vechi), u"inlocuita"_s);
        QCOMPARE(active(), QStringList {*r.sesiune()});
        r.opreste();
    }

    // Starts in quick succession (a held arrow key): one create of the camera is out at a
    // time, the starts overtaken while it is out send none, and the newest start plays.
    void oCreareOdata()
    {
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.3}}));
        Redare_ r(camera(u"c1"_s));
        int gen = 0;
        std::vector<QCoro::Task<>> pornite;
        const QStringList secunde {kStart, u"20260302T093010Z"_s, u"20260302T093020Z"_s, kStart2};
        for (const QString& s : secunde) {
            const int g = ++gen;
            pornite.push_back(r.porneste(s, false, [&gen, g] { return gen == g; }, 1.0));
        }
        for (auto& p : pornite)
            QCoro::waitFor(std::move(p));
        const QJsonArray c = creari();
        QCOMPARE(c.size(), 2);
        QCOMPARE(param(c[0], u"start"_s), kStart);
        QCOMPARE(param(c[1], u"start"_s), kStart2);
        QTRY_COMPARE(stare(sesiuneLa(kStart)), u"oprita"_s);
        QCOMPARE(sesiune(r), sesiuneLa(kStart2));
        QVERIFY(r.player() && r.player()->jucator() && r.player()->jucator()->stare().reda);
        QCOMPARE(JucatorInregistrare::vii(), 1);
        r.opreste();
    }

    // A create that hangs holds the next start back only for a while: the newer start sends
    // its own and plays while the older create is still unanswered.
    void creareBlocata()
    {
        ClientMedia::seteazaTermene({.apel = 2500ms, .cloud = 2500ms, .control = 2500ms});
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"mod", "taci"}, {"ori", 1}}));
        Redare_ r(camera(u"c1"_s));
        int gen = 1;
        auto a = r.porneste(kStart, false, [&gen] { return gen == 1; }, 1.0);
        QTRY_COMPARE(creari().size(), 1);
        gen = 2;
        auto b = r.porneste(kStart2, false, [&gen] { return gen == 2; }, 1.0);
        QTRY_COMPARE(creari().size(), 2);
        QCOMPARE(creari()[0][u"sfarsit"_s].toString(), u"activ"_s);
        QCoro::waitFor(std::move(b));
        QVERIFY(r.player() && r.player()->jucator() && r.player()->jucator()->stare().reda);
        QCoro::waitFor(std::move(a));
        ClientMedia::seteazaTermene(kTermene);
        QVERIFY(!r.eroare());
        QCOMPARE(sesiune(r), sesiuneLa(kStart2));
        r.opreste();
    }

    // A stop while a start waits makes that start stale: nothing comes back after it.
    void opritInTimpulPornirii()
    {
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"intarziere", 0.3}, {"ori", 1}}));
        Redare_ r(camera(u"c1"_s));
        auto a = r.porneste(kStart, false, [] { return true; }, 1.0);
        QTRY_COMPARE(creari().size(), 1);
        r.opreste();
        QCoro::waitFor(std::move(a));
        QVERIFY(!r.player());
        QVERIFY(!r.eroare());
        QVERIFY(!r.sesiune());
        QTRY_VERIFY(!sesiuneLa(kStart).isEmpty() && stare(sesiuneLa(kStart)) == u"oprita"_s);
    }

    // The object goes while its start waits for the service or for the player: the stale
    // session is dropped and no player is left.
    void distrus_data()
    {
        QTest::addColumn<bool>("laInitializare");
        QTest::newRow("la creare") << false;
        QTest::newRow("la initializare") << true;
    }
    void distrus()
    {
        QFETCH(bool, laInitializare);
        QVERIFY(media_.regula(laInitializare ? tacuta() : QJsonObject {{"cale", "/pbapi/create"}, {"intarziere", 0.3}}));
        auto r = std::make_unique<Redare_>(camera(u"c1"_s));
        auto a = r->porneste(kStart, false, [] { return true; }, 1.0);
        if (laInitializare)
            QTRY_VERIFY(r->player());
        else
            QTRY_COMPARE(creari().size(), 1);
        r.reset();
        QCoro::waitFor(std::move(a));
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
        if (!laInitializare) // answered after the object went: dropped
            QTRY_COMPARE(stare(sesiuneLa(kStart)), u"oprita"_s);
    }

    // Four cameras started together, one of which accepts the stream's connection and never
    // sends: that one shows the message within the limit, the other three play.
    void cameraTacuta()
    {
        QJsonObject t = tacuta();
        t.insert(u"cam"_s, u"c2"_s);
        QVERIFY(media_.regula(t));
        std::vector<std::unique_ptr<Redare_>> r;
        for (const QString& id : {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s})
            r.push_back(std::make_unique<Redare_>(camera(id)));
        std::vector<QCoro::Task<>> pornite;
        for (auto& x : r)
            pornite.push_back(x->porneste(kStart, false, [] { return true; }, 1.0));
        for (auto& p : pornite)
            QCoro::waitFor(std::move(p));
        for (size_t i = 0; i < r.size(); ++i) {
            if (i == 1) {
                QCOMPARE(eroare(*r[i]), Redare_::textNuPorneste);
                QVERIFY(!r[i]->player());
                continue;
            }
            QVERIFY(!r[i]->eroare());
            QVERIFY(r[i]->player() && r[i]->player()->jucator());
            QTRY_VERIFY(r[i]->player()->jucator()->cadreDesenate() > 0);
        }
        QCOMPARE(active().size(), 4);
        for (auto& x : r)
            x->opreste();
        QTRY_VERIFY(active().isEmpty());
    }
};

QTEST_MAIN(TestRedarePC)
#include "test_redare_pc.moc"
