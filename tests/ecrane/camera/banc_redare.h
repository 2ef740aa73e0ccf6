#pragma once
// Test helper of the camera screen's engine tests: the fake media service, the libmpv video
// service under the offscreen platform, the loopback Matroska server, the test's clock and one
// screen at a time, with the small readers of the service's log.
//
//   class TestX : public QObject, protected BancRedare {
//       void initTestCase() { QVERIFY(pornesteBanc()); }
//       void init() { QVERIFY(reseteazaBanc()); }
//       void cleanup() { inchideEcranul(); }
//       void caz() { deschide(camera(u"c1"_s)); mutaLa(32400); ... creari() ... }
//   };
#include "ceas_test.h"
#include "media_test.h"

#include "ecrane/camera/playback_screen.h"
#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/neprinse.h"
#include "video_mpv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

// Starts the screen of `s` at `secunda` as it stands, without the seek's move onto recorded
// time: the second that a drag left (a move, then a press released unmoved), then a start as
// the play button of a screen without a player makes it.
inline void pornesteLaSecunda(PlaybackScreenState_& s, int secunda)
{
    s._trageLa(secunda);
    s._incepeTras();
    s._gataTras();
    neasteptat(s._porneste());
}

class BancRedare {
protected:
    // 08:00 UTC, 10:00 on the camera's clock (tz 7200); 09:00 on that clock is second 32400.
    static inline const QString kZi = QStringLiteral("20260302");
    static inline const QDateTime kAcum {QDate(2026, 3, 2), QTime(8, 0), Qt::UTC};
    static inline const QDateTime kLa9 {QDate(2026, 3, 2), QTime(9, 0), Qt::UTC};

    MediaTest media_;
    platforma::VideoMpv video_;
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<PlaybackScreen> ecran_;

    bool pornesteBanc()
    {
        if (!media_.porneste())
            return false;
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        if (!EsMkvProxy::porneste())
            return false;
        using namespace std::chrono_literals;
        inregistrari::ClientMedia::seteazaTermene({.apel = 5000ms, .cloud = 5000ms, .control = 3000ms});
        return true;
    }
    bool reseteazaBanc()
    {
        FluxEs::reseteaza();
        PlaybackScreenState_::reseteazaProces();
        ceas_ = std::make_unique<CeasTest>(kAcum);
        return media_.goleste();
    }
    // The screen goes; so do its players (on a later turn of the event loop).
    void inchideEcranul()
    {
        ecran_.reset();
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }

    // A camera of the fake service with sound; `echipament`: its device id (the day's detection
    // intervals are asked only for a camera with one).
    CameraPtr camera(const QString& id, bool online = true, const QString& echipament = {})
    {
        QJsonObject o {{"id", id}, {"nume", QString(QStringLiteral("Curte ") + id)}, {"pb", media_.baza()},
                       {"tok", MediaTest::token(id)}, {"on", online}, {"caps", QJsonArray {"playback", "audio"}}};
        if (!echipament.isEmpty())
            o.insert("isup", QJsonObject {{"device_id", echipament}});
        return Camera::fromJson(o);
    }
    PlaybackScreen* deschide(const CameraPtr& c, std::optional<QDateTime> start = kLa9, bool live = false)
    {
        ArgumentePlayback a;
        a.camera = c;
        a.start = start;
        a.tz = 7200;
        a.live = live;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ecran_->resize(420, 600);
        ecran_->show();
        return ecran_.get();
    }
    PlaybackScreenState_& stare() { return ecran_->stare(); }
    // A seek and the start it schedules.
    void mutaLa(int secunda)
    {
        stare()._mutaLa(secunda);
        ceas_->avanseaza(std::chrono::milliseconds(0));
    }

    // Starts at `secunda` as it stands (pornesteLaSecunda).
    void pornesteLa(int secunda) { pornesteLaSecunda(stare(), secunda); }

    QJsonArray creari() { return media_.cereri(QStringLiteral("/pbapi/create")); }
    static QString param(const QJsonValue& cerere, const QString& cheie)
    {
        return cerere[QStringLiteral("parametri")][cheie].toString();
    }
};
