// The recordings page against the scripted backend ("camere", "fragmente") and the fake media
// service (days, sessions, recorded HLS), with real libmpv players under the offscreen
// platform (wrapped to read back volumes) and the test clock for camera-local now and the tick:
// - start-up: camera-local 00:03 → second 0; a request of six ids plays the first four with
//   recordings, on its day and second; a request in the camera-local future lands on today's
//   limit;
// - the day and the limits: a past day at 23:00 → today at 10:15 is 10:15; → at the limit
//   stays; ← at 5 is 0; a day after today is ignored;
// - a storm of 30 seeks: the last create of every camera carries the final second, every
//   earlier session is replaced through `old` or dropped, at most four live afterwards;
// - pause (the stop signal): a seek opens paused sessions, the tick never moves; playing, the
//   tick follows the first player;
// - removal: a camera removed while its create waits leaves no player and its session dropped;
//   the sound follows the selected camera;
// - day loads: late replies of a previous day are dropped, failures reported under their
//   contexts as the call and its status; leaving drops every session and lets the screen sleep.
#include "../sesiune_bara.h"
#include "media_test.h"
#include "video_urmarit.h"

#include "desktop/inregistrari/celula_redare_pc.h"
#include "desktop/inregistrari/coloana_camere_pc.h"
#include "desktop/inregistrari/inregistrari_pc.h"
#include "desktop/inregistrari/redare_pc.h"
#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/live/treaz.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace inregistrari;

namespace {

class TrezireNumarata final : public platforma::TrezireEcran {
public:
    bool disponibil() const override { return true; }
    bool activa() const override { return detinatori() > 0; }

protected:
    void inhiba() override {}
    void ridica() override {}
};

// Camera-local 10:15:00 on 2 March 2026 (UTC + 7200).
const QDateTime kAcum(QDate(2026, 3, 2), QTime(8, 15), Qt::UTC);
const QDateTime kAzi(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
const QDateTime kIeri(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
constexpr int k1015 = 10 * 3600 + 15 * 60;

} // namespace

class TestInregistrariPC : public QObject {
    Q_OBJECT
    SesiuneBara s_;
    MediaTest media_;
    VideoUrmarit video_;
    TrezireNumarata trezire_;
    std::unique_ptr<CeasTest> ceas_;

    QJsonObject camera(const QString& id, bool playback = true, bool audio = false, bool pb = true)
    {
        QJsonArray caps {"live"};
        if (playback)
            caps.append("playback");
        if (audio)
            caps.append("audio");
        return QJsonObject {{"id", id}, {"nume", QString(u"Camera "_s + id)}, {"loc", "Sediu"}, {"pb", pb ? media_.baza() : QString()},
                {"tok", MediaTest::token(id)}, {"caps", caps}, {"on", true},
                {"isup", QJsonObject {{"device_id", QString(u"D"_s + id)}}}};
    }

    // The page in a shown window.
    struct Montaj {
        QWidget fereastra;
        QPointer<InregistrariPC> p;
        Montaj(AppState& stare, Ceas& ceas, bool arata = true)
        {
            P::tema().aplica(&fereastra);
            fereastra.resize(1200, 760);
            auto* l = new QVBoxLayout(&fereastra);
            l->setContentsMargins(0, 0, 0, 0);
            p = new InregistrariPC(stare, nullptr, &ceas);
            l->addWidget(p);
            if (arata)
                fereastra.show();
        }
    };
    std::unique_ptr<Montaj> deschide(const QStringList& camere, const QDateTime& moment, bool arata = true)
    {
        NavPC::redare().seteaza(CerereRedare {camere, moment});
        return std::make_unique<Montaj>(*s_.stare, *ceas_, arata);
    }
    // Waits for the start in flight (or the first one) to end.
    static void asteaptaPornirea(InregistrariPC& p, int gen = 1)
    {
        QTRY_VERIFY_WITH_TIMEOUT(p.generatie() >= gen && !p.seIncarca(), 20000);
    }
    static platforma::JucatorVideo* jucator(const Redare_* r)
    {
        return r && r->player() ? r->player()->jucator() : nullptr;
    }
    static JucatorUrmarit* urmarit(const Redare_* r) { return static_cast<JucatorUrmarit*>(jucator(r)); }
    static QString param(const QJsonValue& cerere, const QString& cheie) { return cerere[u"parametri"_s][cheie].toString(); }
    QJsonArray creari(const QString& cam)
    {
        QJsonArray r;
        for (const QJsonValue& c : media_.cereri(u"/pbapi/create"_s))
            if (param(c, u"cam"_s) == cam)
                r.append(c);
        return r;
    }
    static QStringList iduri(const InregistrariPC& p)
    {
        QStringList r;
        for (const Redare_* x : p.redari())
            r << x->camera()->id();
        return r;
    }
    static void tasta(InregistrariPC& p, Qt::Key k) { QTest::keyClick(&p, k); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        Treaz::configureaza(&trezire_);
        ClientMedia::seteazaTermene({.apel = 5000ms, .cloud = 5000ms, .control = 3000ms});
        Redare_::seteazaLimitaInitializare(5s);
        QVERIFY(s_.porneste());
        QVERIFY(s_.intra({camera(u"cx"_s, false), camera(u"c1"_s, true, true), camera(u"c2"_s, true, true),
                          camera(u"c3"_s, true, true), camera(u"cy"_s, true, false, false), camera(u"c4"_s),
                          camera(u"c5"_s)}));
    }
    void init()
    {
        QVERIFY(media_.goleste());
        QVERIFY(s_.backend.goleste());
        QVERIFY(s_.backend.raspunde(u"fragmente"_s, 200, QJsonObject {{"ok", true}, {"fragmente", QJsonArray {}}}));
        Raport::reseteaza();
        Raport::seteazaIntarziere(10h);
        ceas_ = std::make_unique<CeasTest>(kAcum);
        NavPC::reseteaza();
    }
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(JucatorInregistrare::vii(), 0, 10000);
        QCOMPARE(trezire_.detinatori(), 0);
    }
    void cleanupTestCase()
    {
        Redare_::seteazaLimitaInitializare();
        Treaz::configureaza(nullptr);
    }

    // Without a request: the first camera with recordings, five minutes ago, never below 0;
    // with one: its cameras that have recordings (the first four), its day and second; a
    // moment in the camera-local future lands on today's limit. The request is taken once.
    void pornirea_data()
    {
        QTest::addColumn<QDateTime>("acum");
        QTest::addColumn<QStringList>("cerute");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>("camere");
        QTest::addColumn<QDateTime>("zi");
        QTest::addColumn<int>("secunda");
        const QStringList sase {u"cx"_s, u"c1"_s, u"cy"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s};
        QTest::newRow("no request at 00:03 → 0")
            << QDateTime(QDate(2026, 3, 1), QTime(22, 3), Qt::UTC) << QStringList() << QDateTime() << QStringList {u"c1"_s} << kAzi << 0;
        QTest::newRow("no request at 10:15 → 10:10")
            << kAcum << QStringList() << QDateTime() << QStringList {u"c1"_s} << kAzi << k1015 - 300;
        QTest::newRow("six ids, two without recordings")
            << kAcum << sase << QDateTime(QDate(2026, 2, 20), QTime(23, 0, 5), Qt::UTC)
            << QStringList {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s} << QDateTime(QDate(2026, 2, 20), QTime(0, 0), Qt::UTC) << 82805;
        QTest::newRow("a moment in the future → today's limit")
            << kAcum << QStringList {u"c2"_s} << QDateTime(QDate(2026, 3, 3), QTime(1, 0), Qt::UTC) << QStringList {u"c2"_s}
            << kAzi << k1015;
        QTest::newRow("later today → today's limit")
            << kAcum << QStringList {u"c2"_s} << QDateTime(QDate(2026, 3, 2), QTime(23, 0), Qt::UTC) << QStringList {u"c2"_s}
            << kAzi << k1015;
    }
    void pornirea()
    {
        QFETCH(QDateTime, acum);
        QFETCH(QStringList, cerute);
        QFETCH(QDateTime, moment);
        ceas_ = std::make_unique<CeasTest>(acum);
        if (!cerute.isEmpty())
            NavPC::redare().seteaza(CerereRedare {cerute, moment});
        Montaj m(*s_.stare, *ceas_, false);
        QVERIFY(!NavPC::redare().valoare());
        QFETCH(QStringList, camere);
        QFETCH(QDateTime, zi);
        QFETCH(int, secunda);
        QCOMPARE(iduri(*m.p), camere);
        QCOMPARE(m.p->zi(), zi);
        QCOMPARE(m.p->secunda(), secunda);
        QCOMPARE(m.p->zi().timeSpec(), Qt::UTC);
        // The column: the five cameras with recordings, those playing ticked.
        QCOMPARE(m.p->cuRedare().size(), 5);
        for (const CameraPtr& c : m.p->cuRedare())
            QCOMPARE(m.p->coloana()->bifa(c->id())->isChecked(), iduri(*m.p).contains(c->id()));
        QVERIFY(!m.p->coloana()->bifa(u"cx"_s));
    }

    // The column's groups: group name, else device name, else place, else "Zadeda", in the
    // order of each group's first camera; without cameras, the note that there is no access.
    void coloana()
    {
        auto cam = [](const QString& id, const QString& grup, const QString& echip, const QString& loc) {
            QJsonObject o {{"id", id}, {"nume", id}, {"echip", echip}, {"loc", loc}};
            if (!grup.isEmpty())
                o.insert("grup_nume", grup);
            return Camera::fromJson(o);
        };
        const QList<CameraPtr> camere {cam(u"a"_s, {}, {}, u"Sediu"_s), cam(u"b"_s, u"Exterior"_s, u"NVR"_s, u"Sediu"_s),
                                       cam(u"c"_s, {}, u"NVR"_s, u"Sediu"_s), cam(u"d"_s, {}, {}, {}),
                                       cam(u"e"_s, {}, {}, u"Sediu"_s), cam(u"f"_s, u"Exterior"_s, {}, {})};
        QStringList r;
        for (const auto& [grup, lista] : grupeazaCamere(camere)) {
            QStringList iduri;
            for (const CameraPtr& c : lista)
                iduri << c->id();
            r << grup + u": "_s + iduri.join(u',');
        }
        QCOMPARE(r, (QStringList {u"Sediu: a,e"_s, u"Exterior: b,f"_s, u"NVR: c"_s, u"Zadeda: d"_s}));

        ColoanaCamerePC goala({}, {});
        auto* text = goala.findChild<QLabel*>(u"faraCamere"_s);
        QVERIFY(text);
        QCOMPARE(text->text(), ColoanaCamerePC::textGol);
    }

    // Day changes and the limits of a seek, and what was asked of the media service.
    void ziuaSiLimitele()
    {
        auto m = deschide({u"c1"_s}, QDateTime(QDate(2026, 3, 1), QTime(23, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        QCOMPARE(param(creari(u"c1"_s).last(), u"start"_s), u"20260301T230000Z"_s);

        p._schimbaZiua(kAzi);
        QCOMPARE(p.zi(), kAzi);
        QCOMPARE(p.secunda(), k1015);
        asteaptaPornirea(p, 2);
        QCOMPARE(param(creari(u"c1"_s).last(), u"start"_s), u"20260302T101500Z"_s);

        // → at the limit stays; a day after today is ignored.
        tasta(p, Qt::Key_Right);
        QCOMPARE(p.secunda(), k1015);
        p._schimbaZiua(kAzi.addDays(1));
        QCOMPARE(p.zi(), kAzi);
        // ← at 5 is 0.
        p._mutaLa(5);
        QCOMPARE(p.secunda(), 5);
        tasta(p, Qt::Key_Left);
        QCOMPARE(p.secunda(), 0);
        asteaptaPornirea(p, p.generatie());
        QCOMPARE(param(creari(u"c1"_s).last(), u"start"_s), u"20260302T000000Z"_s);
        QVERIFY(p.treaz());
    }

    // 30 seeks within a second on four cameras: only the last start's sessions stay.
    void furtuna()
    {
        auto m = deschide({u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s}, QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        for (int i = 0; i < 30; ++i) {
            tasta(p, Qt::Key_Right);
            QTest::qWait(33);
        }
        QCOMPARE(p.secunda(), 12 * 3600 + 300);
        const QString final = u"20260301T120500Z"_s;
        asteaptaPornirea(p, p.generatie());
        QStringList numite;
        for (const QJsonValue& c : media_.cereri(u"/pbapi/create"_s))
            numite << param(c, u"old"_s);
        for (const QJsonValue& c : media_.cereri(u"/pbapi/drop"_s))
            numite << param(c, u"name"_s);
        QStringList finale;
        for (const Redare_* r : p.redari()) {
            const QJsonArray c = creari(r->camera()->id());
            QCOMPARE(param(c.last(), u"start"_s), final);
            QVERIFY(r->player() && !r->eroare());
            finale << r->sesiune().value_or(QString());
        }
        for (const QJsonValue& s : media_.sesiuni(true)) {
            const QString nume = s[u"nume"_s].toString();
            if (!finale.contains(nume))
                QVERIFY2(numite.contains(nume), qPrintable(nume));
        }
        QTRY_VERIFY_WITH_TIMEOUT(media_.sesiuni().size() <= 4, 5000);
    }

    // Paused by the stop signal: a seek opens paused sessions and the tick never moves;
    // playing again, the tick follows the first player from the start's second.
    void pauzaSiTicul()
    {
        auto m = deschide({u"c1"_s, u"c2"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        semnalOpreste().ridica();
        QVERIFY(p.pauza());
        for (const Redare_* r : p.redari())
            QVERIFY(!jucator(r)->stare().reda);
        tasta(p, Qt::Key_Right);
        asteaptaPornirea(p, 2);
        for (const Redare_* r : p.redari()) {
            QVERIFY(jucator(r) && jucator(r)->stare().initializat);
            QVERIFY(!jucator(r)->stare().reda);
        }
        ceas_->avanseaza(5s);
        QCOMPARE(p.secunda(), 9 * 3600 + 10);
        // The page does not resume by itself.
        semnalReia().ridica();
        QVERIFY(p.pauza());

        tasta(p, Qt::Key_Space);
        QVERIFY(!p.pauza());
        platforma::JucatorVideo* j = jucator(p.redari().first());
        QVERIFY(j->stare().reda);
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs >= 1000, 10000);
        ceas_->avanseaza(500ms);
        QVERIFY(p.secunda() >= 9 * 3600 + 11);
        QCOMPARE(p.secunda(), p.secStart() + int(jucator(p.redari().first())->stare().pozitieMs / 1000));
    }

    // A click on a cell whose camera has no "audio" changes neither the selection nor any
    // volume; a click on one with "audio" makes it the only one heard.
    void sunetulLaClic()
    {
        auto m = deschide({u"c4"_s, u"c1"_s, u"c2"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        auto volume = [&p] {
            QList<QList<double>> r;
            for (const Redare_* x : p.redari())
                r << urmarit(x)->volume;
            return r;
        };
        QTest::mouseClick(p.celule()[2], Qt::LeftButton);
        QCOMPARE(p.selectat(), 2);
        QCOMPARE(volume()[1].last(), 0.0);
        QCOMPARE(volume()[2].last(), 1.0);
        const QList<QList<double>> inainte = volume();
        QTest::mouseClick(p.celule()[0], Qt::LeftButton);
        QCOMPARE(p.selectat(), 2);
        QCOMPARE(volume(), inainte);
        QVERIFY(p.celule()[2]->auzita() && !p.celule()[0]->auzita());
    }

    // A camera removed while its create waits leaves neither player nor session; the sound
    // follows the selected camera through removals.
    void eliminareaSiSunetul()
    {
        auto m = deschide({u"c1"_s, u"c2"_s, u"c3"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        auto volum = [&p](const QString& id) {
            for (const Redare_* r : p.redari())
                if (r->camera()->id() == id)
                    return urmarit(r)->volume.value(urmarit(r)->volume.size() - 1, -1);
            return -2.0;
        };
        p._selecteaza(2);
        QCOMPARE(p.selectat(), 2);
        QCOMPARE(volum(u"c1"_s), 0.0);
        QCOMPARE(volum(u"c3"_s), 1.0);

        // [c1, c2, c3] with c3 heard, c1 removed: c3 stays the heard one, c2 silent.
        p._comutaCamera(p.redari().first()->camera());
        QCOMPARE(iduri(p), (QStringList {u"c2"_s, u"c3"_s}));
        QCOMPARE(p.selectat(), 1);
        QCOMPARE(volum(u"c2"_s), 0.0);
        QCOMPARE(volum(u"c3"_s), 1.0);
        // The heard one removed: the first cell is heard.
        p._comutaCamera(p.redari().last()->camera());
        QCOMPARE(p.selectat(), 0);
        QCOMPARE(volum(u"c2"_s), 1.0);
        QCOMPARE(m->p->celule().size(), 1);

        // c4's create waits 2 s; it is removed meanwhile.
        QVERIFY(media_.felCamera(u"c4"_s, u"lenta"_s, 2.0));
        const CameraPtr c4 = p.cuRedare()[3];
        QCOMPARE(c4->id(), u"c4"_s);
        p._comutaCamera(c4);
        QCOMPARE(iduri(p), (QStringList {u"c2"_s, u"c4"_s}));
        QTRY_COMPARE(creari(u"c4"_s).size(), 1);
        p._comutaCamera(c4);
        QCOMPARE(iduri(p), QStringList {u"c2"_s});
        QCOMPARE(p.coloana()->bifa(u"c4"_s)->isChecked(), false);
        asteaptaPornirea(p, p.generatie());
        QTRY_VERIFY_WITH_TIMEOUT(!media_.cereri(u"/pbapi/drop"_s).isEmpty(), 6000);
        QString sesiuneC4;
        for (const QJsonValue& s : media_.sesiuni(true))
            if (s[u"cam"_s].toString() == u"c4"_s)
                sesiuneC4 = s[u"nume"_s].toString();
        QVERIFY(!sesiuneC4.isEmpty());
        QStringList dropuri;
        for (const QJsonValue& d : media_.cereri(u"/pbapi/drop"_s))
            dropuri << param(d, u"name"_s);
        QVERIFY(dropuri.contains(sesiuneC4));
        QTRY_COMPARE(JucatorInregistrare::vii(), 1);
        QCOMPARE(iduri(p), QStringList {u"c2"_s});
    }

    // A camera whose stream never sends does not hold the page: the group start ends with its
    // error once the (shortened) limit passes, the other camera plays, the tick moves.
    void cameraBlocata()
    {
        Redare_::seteazaLimitaInitializare(1500ms);
        QVERIFY(media_.felCamera(u"c2"_s, u"blocata"_s));
        auto m = deschide({u"c1"_s, u"c2"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        Redare_::seteazaLimitaInitializare(5s);
        QCOMPARE(p.redari().last()->eroare().value_or(QString()), Redare_::textNuPorneste);
        QVERIFY(!p.redari().last()->player());
        QCOMPARE(p.celule().last()->textEroare(), Redare_::textNuPorneste);
        platforma::JucatorVideo* j = jucator(p.redari().first());
        QVERIFY(j && j->stare().reda);
        QVERIFY(p.treaz());
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs >= 1000, 10000);
        ceas_->avanseaza(500ms);
        QVERIFY(p.secunda() > 9 * 3600);
        QTRY_VERIFY(p.celule().first()->imagineVizibila());
    }

    // A class chosen: the position goes to the day's first detection of the class when it lies
    // in none; playing past one, the tick skips to the next one; chosen again, no filter.
    void filtrulSiSaltul()
    {
        auto m = deschide({u"c1"_s, u"c2"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        asteaptaPornirea(p);
        p.redari()[1]->fragmente = {FragmentPC::fa(32500, 32510, u"vehicul"_s), FragmentPC::fa(32300, 32400, u"persoana"_s)};
        p.redari()[0]->fragmente = {FragmentPC::fa(32399, 32399, u"vehicul"_s), FragmentPC::fa(32450, 32460, u"miscare"_s)};
        QCOMPARE(p._fragmenteFiltrate().size(), 4);
        QCOMPARE(p._fragmenteFiltrate().first().de, 32300);
        p._alegeClasa(u"vehicul"_s);
        QCOMPARE(p.filtru(), std::optional<QString>(u"vehicul"_s));
        QCOMPARE(p.secunda(), 32399);
        asteaptaPornirea(p, p.generatie());
        platforma::JucatorVideo* j = jucator(p.redari().first());
        QTRY_VERIFY_WITH_TIMEOUT(j && j->stare().pozitieMs >= 2000, 10000);
        ceas_->avanseaza(500ms);
        QCOMPARE(p.secunda(), 32500);
        QCOMPARE(p.secStart(), 32500);
        p._alegeClasa(u"vehicul"_s);
        QVERIFY(!p.filtru());
    }

    // Four cameras is the most.
    void celMultPatru()
    {
        auto m = deschide({u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC), false);
        InregistrariPC& p = *m->p;
        p._comutaCamera(p.cuRedare()[4]);
        QCOMPARE(iduri(p), (QStringList {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s}));
        QCOMPARE(p.coloana()->bifa(u"c5"_s)->isChecked(), false);
        QLabel* mesaj = nullptr;
        QTRY_VERIFY((mesaj = GazdaMesajePC::pentru(&p)->curent() ? GazdaMesajePC::pentru(&p)->curent()->findChild<QLabel*>() : nullptr));
        QCOMPARE(mesaj->text(), InregistrariPC::textPreaMulte);
        // Without cameras: the invitation and the header's hint.
        while (!p.redari().isEmpty())
            p._comutaCamera(p.redari().first()->camera());
        QVERIFY(p.celule().isEmpty());
        auto* gol = p.findChild<QLabel*>(u"faraPlayere"_s);
        QVERIFY(gol && gol->isVisibleTo(&p));
        QCOMPARE(gol->text(), InregistrariPC::textFaraCamere);
        QCOMPARE(p.antet()->subtitlu()->text(), u"Bifează o cameră din stânga"_s);
    }

    // Late day loads of a previous day are dropped; failures are reported under their
    // contexts as the call and its status; leaving drops every session and lets go.
    void zileleSiPlecarea()
    {
        QVERIFY(media_.ziua(u"c1"_s, u"20260301"_s, {{0, 100}}));
        QVERIFY(media_.ziua(u"c1"_s, u"20260228"_s, {{200, 300}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/rec"}, {"day", "20260301"}, {"intarziere", 0.5}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/rec"}, {"cam", "c2"}, {"status", 500}}));
        // Keys the page does not read may be of any kind (an `id` or `n` that is no integer, an
        // `offline` that is no list): the day's detections are read all the same.
        auto fragmente = [](const QString& zi, int ora) {
            return QJsonObject {{"ok", true},
                                {"offline", 5},
                                {"fragmente", QJsonArray {QJsonObject {{"de", u"%1 %2:00:00"_s.arg(zi).arg(ora, 2, 10, QChar(u'0'))},
                                                                       {"pana", u"%1 %2:00:30"_s.arg(zi).arg(ora, 2, 10, QChar(u'0'))},
                                                                       {"clasa", "persoana"}, {"id", "x"}, {"n", 1.5}}}}};
        };
        QVERIFY(s_.backend.goleste());
        QVERIFY(s_.backend.raspunde(u"fragmente"_s, 200, fragmente(u"2026-03-01"_s, 9),
                                    {{"chei", QJsonObject {{"zi", "2026-03-01"}}}, {"intarziere", 0.5}}));
        QVERIFY(s_.backend.raspunde(u"fragmente"_s, 500, QJsonObject {{"ok", false}}, {{"chei", QJsonObject {{"camera", "c2"}}}}));
        QVERIFY(s_.backend.raspunde(u"fragmente"_s, 200, fragmente(u"2026-02-28"_s, 7)));

        auto m = deschide({u"c1"_s, u"c2"_s}, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        InregistrariPC& p = *m->p;
        QTRY_VERIFY(p.generatie() >= 1);
        // The day changes before the first day's answers come.
        p._schimbaZiua(kIeri.addDays(-1));
        Redare_* c1 = p.redari().first();
        QTRY_VERIFY_WITH_TIMEOUT(c1->segmente.has_value() && !c1->fragmente.isEmpty(), 5000);
        // The first day's answers come meanwhile.
        QTest::qWait(800);
        QCOMPARE(c1->segmente->size(), 1);
        QCOMPARE(c1->segmente->first().de, 200);
        QCOMPARE(c1->fragmente, (QList<FragmentPC> {FragmentPC::fa(7 * 3600, 7 * 3600 + 30, u"persoana"_s)}));

        // c2's failures, reported once per day load that was current.
        QStringList rapoarte;
        for (const QVariantMap& r : Raport::coada())
            rapoarte << r.value(u"mesaj"_s).toString();
        QVERIFY2(rapoarte.contains(InregistrariPC::contextSegmente + u": /pbapi/rec: HTTP 500"_s), qPrintable(rapoarte.join(u'\n')));
        QVERIFY2(rapoarte.contains(InregistrariPC::contextDetectii + u": fragmente: HTTP 500"_s), qPrintable(rapoarte.join(u'\n')));
        for (const QString& r : rapoarte)
            QVERIFY2(!r.contains(u"t="_s) && !r.contains(MediaTest::token(u"c2"_s)), qPrintable(r));

        asteaptaPornirea(p, p.generatie());
        QVERIFY(p.treaz());
        QStringList sesiuni;
        for (const Redare_* r : p.redari())
            sesiuni << r->sesiune().value_or(QString());
        delete m->p;
        QCOMPARE(trezire_.detinatori(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(media_.sesiuni().size(), 0, 5000);
        QStringList dropuri;
        for (const QJsonValue& d : media_.cereri(u"/pbapi/drop"_s))
            dropuri << param(d, u"name"_s);
        for (const QString& s : sesiuni)
            QVERIFY(dropuri.contains(s));
    }
};

QTEST_MAIN(TestInregistrariPC)
#include "test_inregistrari_pc.moc"
