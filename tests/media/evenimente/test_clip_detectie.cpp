// The detection clip against the fake media service, with real libmpv players under the
// offscreen platform and the test's clock for the tick and the stopwatch:
// - five kinds of camera in one grid (normal, refusing, slow, silent, a stream that never
//   sends): each failing cell shows its own text, the others play, the start completes, and
//   the clip ends at 20 s with "Reia clipul" and "Înapoi la live";
// - every camera failing, and no camera at all, end the clip at once;
// - a single event camera with its own clip plays it without a session; in a grid the same
//   camera uses a session; a clip that is not http(s) is never opened;
// - "Reia clipul" and another event name the previous sessions as `old`; disposing drops every
//   session; a create answered after the component went opens no player and is dropped;
// - the edge cases as one table: whether a clip can be offered, the same cameras in another
//   order (every session dropped, a new start), `sunet` for the same event (volumes only, no
//   request), the component going while its players still open;
// - session names: one that would change the drop's address is never sent; a safe one reaches
//   the service exactly; a failed drop leaves no token in the reports or the log;
// - the screen kept awake through the freedesktop screen saver (python3-dbusmock on the run's
//   own bus): one inhibition for the clip, lifted once when it goes;
// - the application-wide stop pauses, and only a click resumes;
// - eight cameras on one host are all asked at once;
// - which cell a double click names, and enlarging and restoring.
#include "ceas_test.h"
#include "jurnal_capturat.h"
#include "media_test.h"

#include "media/camera/jucator_inregistrare.h"
#include "media/evenimente/celula_clip.h"
#include "media/evenimente/clip_detectie.h"
#include "media/evenimente/grila_clip.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/live/treaz.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "screensaver_mock.h"
#include "trezire_ecran_linux.h"
#include "video_mpv.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace inregistrari;

namespace {

const QDateTime kAcum(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
// The event at 09:00:08: the clip starts at 09:00:00.
const QString kStart = u"20260302T090000Z"_s;
const QString kNuPorneste = u"Nu am putut porni înregistrarea"_s;
const QString kFaraInregistrare = u"Nu există înregistrare la această oră"_s;
const QString kFaraAcces = u"Fără acces la înregistrări"_s;

class TrezireNumarata final : public platforma::TrezireEcran {
public:
    bool disponibil() const override { return true; }
    bool activa() const override { return detinatori() > 0; }

protected:
    void inhiba() override {}
    void ridica() override {}
};

} // namespace

class TestClipDetectie : public QObject {
    Q_OBJECT
    MediaTest media_;
    platforma::VideoMpv video_;
    TrezireNumarata trezire_;
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<ClipDetectie> clip_;
    int inapoi_ = 0;

    CameraPtr camera(const QString& id, QJsonArray caps = {"playback", "audio"})
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Camera "_s + id)}, {"pb", media_.baza()},
                                             {"tok", MediaTest::token(id)}, {"caps", caps}});
    }
    static EvenimentPtr eveniment(qint64 id = 1, const QString& cam = u"c1"_s, const QString& clip = {})
    {
        return Eveniment::din(QJsonObject {{"id", id}, {"ora", "2026-03-02 09:00:08"}, {"camera", cam},
                                           {"clasa", "persoana"}, {"clip", clip}});
    }
    ArgumenteClip argumente(QList<CameraPtr> camere, EvenimentPtr ev = eveniment(), int coloane = 2, bool sunet = false)
    {
        return {.camere = std::move(camere), .eveniment = std::move(ev), .inapoiLaLive = [this] { ++inapoi_; },
                .coloane = coloane, .sunet = sunet};
    }
    ClipDetectie* deschide(ArgumenteClip a)
    {
        clip_ = std::make_unique<ClipDetectie>(std::move(a), nullptr, ceas_.get(), 0);
        clip_->resize(640, 360);
        clip_->show();
        return clip_.get();
    }
    // The start has completed (every camera settled).
    bool pornit(int ms = 15000)
    {
        return QTest::qWaitFor([this] { return !clip_->pornire(); }, ms);
    }
    ClipPtr clip(const QString& id) const
    {
        for (const ClipPtr& c : clip_->clipuri())
            if (c->camera()->id() == id)
                return c;
        return {};
    }
    CelulaClip* celula(const QString& id) const { return clip_->findChild<CelulaClip*>(u"celula_"_s + id); }
    bool butonVizibil(const QString& nume) const
    {
        auto* b = clip_->findChild<QPushButton*>(nume);
        return b && b->isVisible();
    }
    // Waits until camera `id` plays (ready, playing, not buffering).
    bool reda(const QString& id, int ms = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                const ClipPtr c = clip(id);
                platforma::JucatorVideo* j = c ? c->gata() : nullptr;
                return j && j->stare().reda && !j->stare().bufferizeaza;
            },
            ms);
    }
    QJsonArray creari() { return media_.cereri(u"/pbapi/create"_s); }
    static QString param(const QJsonValue& v, const QString& k) { return v[u"parametri"_s][k].toString(); }
    static bool areParam(const QJsonValue& v, const QString& k) { return v[u"parametri"_s].toObject().contains(k); }
    // The names the drops asked for, sorted.
    QStringList dropate()
    {
        QStringList r;
        for (const QJsonValue& v : media_.cereri(u"/pbapi/drop"_s))
            r << param(v, u"name"_s);
        r.sort();
        return r;
    }
    // The names of the sessions still open on the service.
    QStringList sesiuniActive()
    {
        QStringList r;
        for (const QJsonValue& s : media_.sesiuni())
            r << s[u"nume"_s].toString();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        Treaz::configureaza(&trezire_);
        // The silent camera's create and the stream that never sends end within seconds.
        ClientMedia::seteazaTermene({.apel = 1500ms, .cloud = 5000ms, .control = 3000ms});
        Clip_::seteazaLimitaPlayer(2500ms);
    }
    void init()
    {
        QVERIFY(media_.goleste());
        ceas_ = std::make_unique<CeasTest>(kAcum);
        inapoi_ = 0;
    }
    void cleanup()
    {
        clip_.reset();
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
        QCOMPARE(trezire_.detinatori(), 0);
        // A disposed player's core is shut down on a thread of its own and may still fetch
        // until then: the next case starts once every core is gone.
        QTRY_COMPARE_WITH_TIMEOUT(platforma::VideoMpv::nucleeInDistrugere(), 0, 15000);
    }

    // Five kinds of camera in a grid of three columns: the failing ones show their own texts,
    // the others play; the silent and the never-sending camera hold the start only up to their
    // limits; the clip ends at 20 s of the test's clock.
    void feluriDeCamere()
    {
        QVERIFY(media_.felCamera(u"c2"_s, u"refuza"_s));
        QVERIFY(media_.felCamera(u"c3"_s, u"lenta"_s, 0.6));
        QVERIFY(media_.felCamera(u"c4"_s, u"muta"_s));
        QVERIFY(media_.felCamera(u"c5"_s, u"blocata"_s));
        deschide(argumente({camera(u"c1"_s), camera(u"c2"_s), camera(u"c3"_s), camera(u"c4"_s), camera(u"c5"_s)},
                           eveniment(), 3));
        QVERIFY(clip_->pornire());
        QVERIFY(pornit());
        QVERIFY(!clip_->terminat());
        QVERIFY(clip_->treaz());

        // Every camera was asked once, at the same start, without a quality or an old session.
        const QJsonArray c = creari();
        QCOMPARE(c.size(), 5);
        for (const QJsonValue& v : c) {
            QCOMPARE(param(v, u"start"_s), kStart);
            QVERIFY(!areParam(v, u"cal"_s));
            QVERIFY(!areParam(v, u"old"_s));
        }
        QTRY_COMPARE(celula(u"c2"_s)->textEroare(), kFaraInregistrare);
        QTRY_COMPARE(celula(u"c4"_s)->textEroare(), kNuPorneste);
        QTRY_COMPARE(celula(u"c5"_s)->textEroare(), kNuPorneste);
        QVERIFY(!clip(u"c5"_s)->player()); // the player that never opened was disposed of
        QVERIFY(reda(u"c1"_s));
        QVERIFY(reda(u"c3"_s));
        QTRY_COMPARE(celula(u"c1"_s)->textEroare(), QString());
        QTRY_VERIFY(!celula(u"c1"_s)->spinnerVizibil());
        QVERIFY(butonVizibil(u"inapoiLive"_s));
        QVERIFY(!butonVizibil(u"reiaClipul"_s));

        // The tick: the position grows with the stopwatch, the end comes at 20 s exactly.
        ceas_->avanseaza(10s);
        QVERIFY(!clip_->terminat());
        QVERIFY(clip_->pozitie() >= 10000 && clip_->pozitie() < 20000);
        ceas_->avanseaza(10s);
        QVERIFY(clip_->terminat());
        QCOMPARE(clip_->pozitie(), ClipDetectie::durataMs);
        QTRY_VERIFY(butonVizibil(u"reiaClipul"_s));
        QVERIFY(butonVizibil(u"inapoiLiveFinal"_s));
        QTRY_VERIFY(!clip(u"c1"_s)->gata()->stare().reda); // paused at the end
        QTest::mouseClick(clip_->findChild<QPushButton*>(u"inapoiLiveFinal"_s), Qt::LeftButton);
        QTRY_COMPARE(inapoi_, 1);
        // The sessions of the playing cameras stay open until the component goes.
        QCOMPARE(sesiuniActive().size(), 3); // c1, c3, c5
        clip_.reset();
        QTRY_COMPARE(sesiuniActive(), QStringList());
    }

    // Every camera failing ends the clip (its cells keep their texts); no camera at all ends it
    // at the first tick.
    void totulEsueaza_data()
    {
        QTest::addColumn<int>("camere");
        QTest::newRow("every camera fails") << 2;
        QTest::newRow("no cameras") << 0;
    }
    void totulEsueaza()
    {
        QFETCH(int, camere);
        QList<CameraPtr> l;
        if (camere) {
            QVERIFY(media_.felCamera(u"c2"_s, u"refuza"_s));
            l = {camera(u"c1"_s, {"audio"}), camera(u"c2"_s)};
        }
        deschide(argumente(l));
        QVERIFY(pornit());
        ceas_->avanseaza(ClipDetectie::pasTic);
        QVERIFY(clip_->terminat());
        QCOMPARE(clip_->pozitie(), qint64(0));
        QTRY_VERIFY(butonVizibil(u"reiaClipul"_s));
        QVERIFY(butonVizibil(u"inapoiLiveFinal"_s));
        if (camere) {
            QTRY_COMPARE(celula(u"c1"_s)->textEroare(), kFaraAcces);
            QTRY_COMPARE(celula(u"c2"_s)->textEroare(), kFaraInregistrare);
            QCOMPARE(creari().size(), 1); // nothing asked for the camera without the right
        }
        // "Reia clipul" tries again.
        QTest::mouseClick(clip_->findChild<QPushButton*>(u"reiaClipul"_s), Qt::LeftButton);
        QVERIFY(pornit());
        ceas_->avanseaza(ClipDetectie::pasTic);
        QVERIFY(clip_->terminat());
        QCOMPARE(creari().size(), camere ? 2 : 0);
    }

    // The event's own clip: played by a single event camera without a session; in a grid the
    // same camera uses one; an address that is not http(s) is refused, and nothing is asked for
    // its camera (a camera of its own, so that a late request of another row is told apart).
    void clipulEvenimentului_data()
    {
        QTest::addColumn<QString>("cam");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("camere");
        QTest::addColumn<int>("creari");
        QTest::addColumn<bool>("reda");
        QTest::newRow("single camera") << "c1" << "cloudf" << 1 << 0 << true;
        QTest::newRow("grid of two") << "c1" << "cloudf" << 2 << 2 << true;
        QTest::newRow("not http") << "fara_http" << "file:///etc/passwd" << 1 << 0 << false;
    }
    void clipulEvenimentului()
    {
        QFETCH(QString, cam);
        QFETCH(QString, clip);
        QFETCH(int, camere);
        QFETCH(int, creari);
        QFETCH(bool, reda);
        if (clip == u"cloudf")
            clip = media_.baza() + u"/pbapi/cloudf/"_s + cam + u'/' + MediaTest::token(cam) + u"/f1.mp4"_s;
        QList<CameraPtr> l {camera(cam)};
        if (camere == 2)
            l << camera(u"c2"_s);
        deschide(argumente(l, eveniment(1, cam, clip)));
        QVERIFY(pornit());
        QCOMPARE(this->creari().size(), creari);
        if (reda) {
            QVERIFY(this->reda(cam));
            const QString deschis = this->clip(cam)->player()->jucator()->adresa().toString();
            QCOMPARE(deschis == clip, camere == 1);
        } else {
            QTRY_COMPARE(celula(cam)->textEroare(), kNuPorneste);
            // Nothing was asked for this row's camera, by any address or query.
            for (const QJsonValue& v : media_.jurnal()) {
                const QString cerere = v[u"cale"_s].toString() + u'?' + v[u"interogare"_s].toString();
                QVERIFY2(!cerere.contains(cam) && !cerere.contains(MediaTest::token(cam)), qPrintable(cerere));
            }
        }
    }

    // "Reia clipul" and another event name each camera's previous session as `old`; a create
    // answered after the component went opens no player and its session is dropped.
    void sesiuni()
    {
        deschide(argumente({camera(u"c1"_s), camera(u"c2"_s)}));
        QVERIFY(pornit());
        const QStringList primele = sesiuniActive();
        QCOMPARE(primele.size(), 2);
        neasteptat(clip_->_porneste());
        QVERIFY(pornit());
        QJsonArray c = creari();
        QCOMPARE(c.size(), 4);
        QStringList vechi {param(c[2], u"old"_s), param(c[3], u"old"_s)};
        vechi.sort();
        QCOMPARE(vechi, primele);
        QCOMPARE(sesiuniActive().size(), 2); // the old ones were replaced

        // Another event on the same cameras.
        const QStringList adouaOara = sesiuniActive();
        clip_->seteazaArgumente(argumente({camera(u"c1"_s), camera(u"c2"_s)}, eveniment(2)));
        QVERIFY(pornit());
        c = creari();
        QCOMPARE(c.size(), 6);
        vechi = {param(c[4], u"old"_s), param(c[5], u"old"_s)};
        vechi.sort();
        QCOMPARE(vechi, adouaOara);


        // A slow create, and the component goes before it answers.
        QVERIFY(media_.felCamera(u"c1"_s, u"lenta"_s, 0.5));
        clip_->seteazaArgumente(argumente({camera(u"c1"_s)}, eveniment(3)));
        QTRY_COMPARE(creari().size(), 7);
        clip_.reset();
        QTRY_COMPARE(media_.sesiuni(true).size(), 7);
        QTRY_COMPARE(sesiuniActive(), QStringList());
        QTest::qWait(200);
        QCOMPARE(JucatorInregistrare::vii(), 0);
    }

    // The edge cases. "posibil": whether a clip can be offered for an event of class `clasa`
    // with the stored clip `clip` and camera kind `camera` (0 none, 1 with "playback", 2
    // without). "ordine": the same cameras in another order are other cameras: the enlarged
    // camera is cleared, every session dropped, the clip restarts with new clips naming none.
    // "sunet": for the same event an unchanged `sunet` does nothing, a changed one only sets
    // the volumes (the event camera's is 1 when `asteptat`: it has "audio"); nothing restarts
    // and nothing is asked. "plecare": the component goes while its players still open and a
    // create is still out: every player goes at once, never played, every session whose name
    // was known is dropped, and the late create's session too.
    void cazuriLimita_data()
    {
        QTest::addColumn<QString>("caz");
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("camera");
        QTest::addColumn<bool>("asteptat");
        QTest::newRow("offline event with a stored clip") << "posibil" << "offline" << "http://m/c.mp4" << 1 << false;
        QTest::newRow("online event with a stored clip") << "posibil" << "online" << "http://m/c.mp4" << 0 << false;
        QTest::newRow("eroare event, camera with playback") << "posibil" << "eroare" << "" << 1 << false;
        QTest::newRow("alarma event without a clip, playback") << "posibil" << "alarma" << "" << 1 << true;
        QTest::newRow("alarma event with a stored clip") << "posibil" << "alarma" << "http://m/c.mp4" << 0 << true;
        QTest::newRow("no clip, no camera") << "posibil" << "persoana" << "" << 0 << false;
        QTest::newRow("no clip, camera without playback") << "posibil" << "persoana" << "" << 2 << false;
        QTest::newRow("same cameras in another order") << "ordine" << "persoana" << "" << 1 << true;
        QTest::newRow("sound on, event camera with audio") << "sunet" << "persoana" << "" << 1 << true;
        QTest::newRow("sound on, event camera without audio") << "sunet" << "persoana" << "" << 2 << false;
        QTest::newRow("gone while its players open") << "plecare" << "persoana" << "" << 1 << true;
    }
    void cazuriLimita()
    {
        QFETCH(QString, caz);
        QFETCH(QString, clasa);
        QFETCH(QString, clip);
        QFETCH(int, camera);
        QFETCH(bool, asteptat);
        const QJsonArray capabilitati = camera == 1 ? QJsonArray {"playback", "audio"} : QJsonArray {"audio"};
        if (caz == u"posibil") {
            const EvenimentPtr ev = Eveniment::din(QJsonObject {
                {"id", 1}, {"ora", "2026-03-02 09:00:08"}, {"camera", "c1"}, {"clasa", clasa}, {"clip", clip}});
            const CameraPtr cam = camera ? this->camera(u"c1"_s, capabilitati) : nullptr;
            QCOMPARE(clipPosibil(*ev, cam.get(), 0), asteptat);
            return;
        }
        if (caz == u"ordine") {
            deschide(argumente({this->camera(u"c1"_s), this->camera(u"c2"_s)}));
            QVERIFY(pornit());
            clip_->dubluClic(QPointF(10, 60));
            QCOMPARE(clip_->marit().value_or(QString()), u"c1"_s);
            QStringList vechi = sesiuniActive();
            vechi.sort();
            QCOMPARE(vechi.size(), 2);
            const int g = clip_->generatie();
            clip_->seteazaArgumente(argumente({this->camera(u"c2"_s), this->camera(u"c1"_s)}));
            QVERIFY(!clip_->marit());
            QCOMPARE(clip_->generatie(), g + 1);
            QVERIFY(clip_->pornire());
            QCOMPARE(clip_->clipuri().first()->camera()->id(), u"c2"_s);
            QTRY_COMPARE(dropate(), vechi);
            QVERIFY(pornit());
            const QJsonArray c = creari();
            QCOMPARE(c.size(), 4);
            QVERIFY(!areParam(c[2], u"old"_s) && !areParam(c[3], u"old"_s));
            QTRY_COMPARE(sesiuniActive().size(), 2);
            for (const QString& s : vechi)
                QVERIFY(!sesiuniActive().contains(s));
            return;
        }
        if (caz == u"sunet") {
            auto cam1 = [&] { return this->camera(u"c1"_s, camera == 1 ? QJsonArray {"playback", "audio"} : QJsonArray {"playback"}); };
            deschide(argumente({cam1(), this->camera(u"c2"_s)}));
            QVERIFY(pornit());
            QVERIFY(reda(u"c1"_s));
            QVERIFY(reda(u"c2"_s));
            const int g = clip_->generatie();
            clip_->seteazaArgumente(argumente({cam1(), this->camera(u"c2"_s)}));
            QCOMPARE(this->clip(u"c1"_s)->volum(), 0.0);
            clip_->seteazaArgumente(argumente({cam1(), this->camera(u"c2"_s)}, eveniment(), 2, true));
            QCOMPARE(this->clip(u"c1"_s)->volum(), asteptat ? 1.0 : 0.0);
            QCOMPARE(this->clip(u"c2"_s)->volum(), 0.0); // "audio", but not the event's camera
            clip_->seteazaArgumente(argumente({cam1(), this->camera(u"c2"_s)}, eveniment(), 2, false));
            QCOMPARE(this->clip(u"c1"_s)->volum(), 0.0);
            QCOMPARE(clip_->generatie(), g);
            QVERIFY(!clip_->pornire());
            QVERIFY(this->clip(u"c1"_s)->gata() && this->clip(u"c2"_s)->gata());
            QCOMPARE(creari().size(), 2);
            QCOMPARE(media_.cereri(u"/pbapi/drop"_s).size(), 0);
            return;
        }
        // "plecare": p1 opens at once, p2's player waits for a stream that never sends, p3's
        // create answers 1.2 s late.
        QVERIFY(media_.felCamera(u"p2"_s, u"blocata"_s));
        QVERIFY(media_.felCamera(u"p3"_s, u"lenta"_s, 1.2));
        deschide(argumente({this->camera(u"p1"_s), this->camera(u"p2"_s), this->camera(u"p3"_s)}, eveniment(1, u"p1"_s), 3));
        QTRY_VERIFY(this->clip(u"p1"_s)->player() && this->clip(u"p2"_s)->player());
        QTRY_COMPARE(creari().size(), 3);
        QVERIFY(clip_->pornire());
        QVERIFY(!this->clip(u"p3"_s)->sesiune());
        QStringList cunoscute {*this->clip(u"p1"_s)->sesiune(), *this->clip(u"p2"_s)->sesiune()};
        cunoscute.sort();
        QTRY_VERIFY(!ceas_->asteptari().isEmpty()); // the tick
        clip_.reset();
        QVERIFY(ceas_->asteptari().isEmpty());
        // At once: the players' own limit (2.5 s) is far away.
        QTRY_COMPARE_WITH_TIMEOUT(JucatorInregistrare::vii(), 0, 1000);
        QTRY_COMPARE(dropate(), cunoscute);
        // The late create opened a session: dropped too, and no player was made for it.
        QTRY_COMPARE(media_.sesiuni(true).size(), 3);
        QTRY_COMPARE(sesiuniActive(), QStringList());
        QCOMPARE(dropate().size(), 3);
        QCOMPARE(JucatorInregistrare::vii(), 0);
    }

    // The session name handed out by the service goes into the drop's address: a name that
    // would change it ("&" starts another key, "#" a fragment, a blank) is refused when the
    // create's answer is read, so no drop is ever sent for it; a safe name with "." and "-"
    // reaches the service exactly. That drop fails (the service knows no such session): its
    // token is in no report and no logged message.
    void numeSesiune_data()
    {
        QTest::addColumn<QString>("cam");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<bool>("sigur");
        QTest::newRow("ampersand, hash and blank") << "ns1" << "a&b #1" << false;
        QTest::newRow("dot and dash") << "ns2" << "s.1-a" << true;
    }
    void numeSesiune()
    {
        QFETCH(QString, cam);
        QFETCH(QString, nume);
        QFETCH(bool, sigur);
        Raport::reseteaza();
        const JurnalCapturat jurnal;
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"cam", cam}, {"peste", QJsonObject {{"nume", nume}}}}));
        deschide(argumente({camera(cam)}, eveniment(1, cam), 1));
        QVERIFY(pornit());
        if (sigur) {
            QCOMPARE(clip(cam)->sesiune().value_or(QString()), nume);
            QVERIFY(reda(cam));
        } else {
            QVERIFY(!clip(cam)->sesiune());
            QTRY_COMPARE(celula(cam)->textEroare(), kNuPorneste);
        }
        clip_.reset();
        QTRY_COMPARE(ClientMedia::dropuriInCurs(), 0);
        const QString tok = MediaTest::token(cam);
        const QJsonArray dropuri = media_.cereri(u"/pbapi/drop"_s);
        QCOMPARE(dropuri.size(), sigur ? 1 : 0);
        if (sigur) {
            QCOMPARE(param(dropuri[0], u"name"_s), nume);
            QCOMPARE(param(dropuri[0], u"t"_s), tok);
            QCOMPARE(dropuri[0][u"interogare"_s].toString(), u"name="_s + nume + u"&t="_s + tok);
        }
        for (const QVariantMap& r : Raport::coada()) {
            const QString text = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(r)).toJson());
            QVERIFY2(!text.contains(tok), qPrintable(text));
        }
        for (const QString& m : jurnal.mesaje())
            QVERIFY2(!m.contains(tok), qPrintable(m));
    }

    // The screen is kept awake through the freedesktop screen saver: one inhibition once the
    // clip's first start completes, kept over a restart, lifted once when the clip goes.
    void ecranTreaz()
    {
        MockScreensaver mock;
        QVERIFY(mock.porneste());
        platforma::TrezireEcranLinux serviciu;
        Treaz::configureaza(&serviciu);
        deschide(argumente({camera(u"t1"_s), camera(u"t2"_s)}, eveniment(1, u"t1"_s)));
        Treaz::configureaza(&trezire_);
        QVERIFY(pornit());
        QTRY_VERIFY(serviciu.activa());
        QCOMPARE(mock.apeluri(u"Inhibit"_s).size(), 1);
        neasteptat(clip_->_porneste()); // "Reia clipul"
        QVERIFY(pornit());
        QVERIFY(serviciu.activa());
        QCOMPARE(mock.apeluri(u"Inhibit"_s).size(), 1);
        QCOMPARE(mock.apeluri(u"UnInhibit"_s).size(), 0);
        clip_.reset();
        QTRY_COMPARE_WITH_TIMEOUT(mock.apeluri(u"UnInhibit"_s).size(), 1, 5000);
        QCOMPARE(mock.apeluri(u"UnInhibit"_s)[0], QVariantList {QVariant(mock.acordate().last())});
        QCOMPARE(mock.apeluri(u"Inhibit"_s).size(), 1);
        QVERIFY(!serviciu.activa());
    }

    // The application-wide stop pauses; the resume signal does not resume; a click does.
    void oprire()
    {
        deschide(argumente({camera(u"c1"_s)}, eveniment(), 1));
        QVERIFY(pornit());
        QVERIFY(reda(u"c1"_s));
        ceas_->avanseaza(1s);
        semnalOpreste().ridica();
        QVERIFY(clip_->pauza());
        QTRY_VERIFY(!clip(u"c1"_s)->gata()->stare().reda);
        const qint64 p = clip_->pozitie();
        ceas_->avanseaza(5s);
        QVERIFY(clip_->pozitie() < p + 1000); // the stopwatch stood still
        semnalReia().ridica();
        QVERIFY(clip_->pauza());
        QWidget* strat = clip_->findChild<QWidget*>(u"stratClic"_s);
        QVERIFY(strat);
        QTRY_VERIFY(strat->isVisible());
        QTest::mouseClick(strat, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!clip_->pauza());
        QTRY_VERIFY(clip(u"c1"_s)->gata()->stare().reda);
    }

    // All cameras are asked at once, more than the six connections an HTTP client keeps to one
    // host: with silent recorders every create reaches the service while all of them still
    // wait (a queued one would arrive only after the first ones gave up).
    void toateDeodata()
    {
        QList<CameraPtr> l;
        for (int i = 1; i <= 8; ++i) {
            const QString id = u"m"_s + QString::number(i);
            QVERIFY(media_.felCamera(id, u"muta"_s));
            l << camera(id);
        }
        deschide(argumente(l, eveniment(1, u"m1"_s), 3));
        QTRY_COMPARE(creari().size(), 8);
        for (const QJsonValue& v : creari())
            QCOMPARE(v[u"sfarsit"_s].toString(), u"activ"_s);
        QVERIFY(pornit());
        QVERIFY(clip_->terminat() || (ceas_->avanseaza(ClipDetectie::pasTic), clip_->terminat()));
    }

    // Which cell a double click names: an incomplete last row, below the last row, and the
    // points of a full grid.
    void indexDubluClic_data()
    {
        QTest::addColumn<int>("numar");
        QTest::addColumn<int>("coloane");
        QTest::addColumn<QPointF>("punct");
        QTest::addColumn<int>("index"); // -1: none
        QTest::newRow("first") << 4 << 2 << QPointF(10, 10) << 0;
        QTest::newRow("second column") << 4 << 2 << QPointF(330, 10) << 1;
        QTest::newRow("last") << 4 << 2 << QPointF(630, 350) << 3;
        QTest::newRow("gap beside the last cell") << 3 << 2 << QPointF(500, 300) << -1;
        QTest::newRow("last of an incomplete row") << 3 << 2 << QPointF(100, 300) << 2;
        QTest::newRow("below the last row") << 5 << 3 << QPointF(100, 300) << -1;
        QTest::newRow("columns below 1") << 2 << 0 << QPointF(630, 350) << 0;
        QTest::newRow("outside") << 4 << 2 << QPointF(700, 10) << -1;
    }
    void indexDubluClic()
    {
        QFETCH(int, numar);
        QFETCH(int, coloane);
        QFETCH(QPointF, punct);
        QFETCH(int, index);
        QCOMPARE(grila_clip::indexDubluClic(punct, numar, coloane, QSizeF(640, 360)).value_or(-1), index);
    }

    // A double click enlarges the cell it names (the others stay alive, hidden); any double
    // click restores; a single click of a grid waits for the double-click interval.
    void marire()
    {
        deschide(argumente({camera(u"c1"_s), camera(u"c2"_s), camera(u"c3"_s)}));
        QVERIFY(pornit());
        QWidget* strat = clip_->findChild<QWidget*>(u"stratClic"_s);
        QVERIFY(strat);
        // The click layer starts 44 px down: (500, 256) there is (500, 300) in the component,
        // the gap beside the third cell.
        QTest::mouseDClick(strat, Qt::LeftButton, {}, QPoint(500, 256));
        QVERIFY(!clip_->marit());
        QTest::mouseDClick(strat, Qt::LeftButton, {}, QPoint(500, 10));
        QCOMPARE(clip_->marit().value_or(QString()), u"c2"_s);
        QTRY_VERIFY(!celula(u"c1"_s)->isVisible());
        QCOMPARE(celula(u"c2"_s)->geometry(), clip_->rect());
        QVERIFY(clip(u"c1"_s)->player()); // still alive
        QTest::mouseDClick(strat, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!clip_->marit());
        QTRY_VERIFY(celula(u"c1"_s)->isVisible());
        QVERIFY(!clip_->pauza()); // a double click is not two pauses
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(!clip_->pauza());
        QCOMPARE(creari().size(), 3);
    }
};

QTEST_MAIN(TestClipDetectie)
#include "test_clip_detectie.moc"
