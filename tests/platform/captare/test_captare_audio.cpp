// Microphone capture on Linux.
//
// With PCM sources that the test feeds (no device): refusal without a microphone or when it
// does not open, which echo cancellation each case gets, output in whole 10 ms frames and
// nothing after the stop, and the echo of the far end taken out in-process.
//
// With a private PulseAudio (each case in a process of its own, since Qt binds to one sound
// server per process; the CMake file runs them, naming the case in OSTREL_CAZ_PULSE): a 1 kHz
// tone made by sox and fed to a pipe source reaches the fake media service through Vorbire as
// 8000 Hz PCM whose strongest frequency is 1 kHz, unclipped; without a microphone (only the
// output's monitor) talk is refused with the desktop's text; the server's own echo-cancelled
// source is preferred and turns the in-process cancellation off; without an output there is
// no monitor and cancellation is off.
#include "analiza_sunet.h"
#include "media_vorbire.h"
#include "pulse_privat.h"
#include "urmarire.h"

#include "captare_audio_linux.h"
#include "procesor_audio.h"
#include "nucleu/live/vorbire.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <QCoroTask>

#include <cmath>

using platforma::AnulareEcou;

namespace {

// A raw source that the test feeds.
struct StareSursa {
    bool esueaza = false;
    int deschideri = 0;
    std::function<void(const QByteArray&, qint64)> date;
};

class SursaTest final : public platforma::SursaPcm {
public:
    explicit SursaTest(std::shared_ptr<StareSursa> s) : s_(std::move(s)) {}
    ~SursaTest() override { inchide(); }
    QString deschide(std::function<void(const QByteArray&, qint64)> date) override
    {
        ++s_->deschideri;
        if (s_->esueaza)
            return QStringLiteral("nu se deschide");
        s_->date = std::move(date);
        return {};
    }
    void inchide() override { s_->date = nullptr; }

private:
    std::shared_ptr<StareSursa> s_;
};

std::function<std::unique_ptr<platforma::SursaPcm>()> fabrica(std::shared_ptr<StareSursa> s)
{
    return [s] { return std::make_unique<SursaTest>(s); };
}

QByteArray pcm(const std::vector<int16_t>& s)
{
    QByteArray b(qsizetype(s.size() * 2), Qt::Uninitialized);
    for (size_t i = 0; i < s.size(); ++i) {
        b[qsizetype(2 * i)] = char(uint16_t(s[i]) & 0xFF);
        b[qsizetype(2 * i + 1)] = char(uint16_t(s[i]) >> 8);
    }
    return b;
}

std::vector<int16_t> ton(double f, double amplitudine, size_t n, size_t start = 0)
{
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = int16_t(std::lround(amplitudine * std::sin(2 * M_PI * f * double(start + i) / 16000)));
    return s;
}

bool cazPulse(const char* nume)
{
    return qEnvironmentVariable("OSTREL_CAZ_PULSE") == QLatin1String(nume);
}

} // namespace

class TestCaptareAudio : public QObject {
    Q_OBJECT

    std::shared_ptr<StareSursa> mic_, mon_;

    platforma::SurseAudio surse(bool cuMonitor = true)
    {
        platforma::SurseAudio s;
        s.microfon = fabrica(mic_);
        s.monitor = cuMonitor ? fabrica(mon_) : [] { return std::unique_ptr<platforma::SursaPcm>(); };
        return s;
    }

    // Talks through Vorbire with the platform's capture for `secunde` and returns the sound the
    // media service received, joined.
    static QByteArray vorbeste(MediaTest& media, double secunde, QString* eroare)
    {
        VorbireMedia vm {media};
        platforma::CaptareAudioLinux captare;
        Vorbire::configureaza(&captare);
        auto camera = Camera::fromJson(QJsonObject {{"id", "c1"}, {"pb", media.baza()}, {"tok_talk", VorbireMedia::token("c1")},
                                                    {"caps", QJsonArray {"talk"}}});
        QByteArray r;
        {
            Vorbire v(camera);
            *eroare = QCoro::waitFor(v.porneste());
            if (!eroare->isEmpty())
                return {};
            QTest::qWait(int(secunde * 1000));
            QCoro::waitFor(v.opreste());
        }
        if (!QTest::qWaitFor([&] { return vm.cereri(QStringLiteral("talk_stop")).size() == 1; }, 5000))
            *eroare = QStringLiteral("fără talk_stop");
        Vorbire::configureaza(nullptr);
        return vm.date(vm.vorbiri().keys().value(0));
    }

    static QStringList tonKHz()
    {
        return {QStringLiteral("5"), QStringLiteral("sine"), QStringLiteral("1000"), QStringLiteral("vol"), QStringLiteral("0.3")};
    }

    // A private server as `fara` and `ecouSistem` say, the microphone fed a tone: the capture
    // takes out the echo as `asteptat` says and delivers sound.
    static void capteaza(int fara, bool ecouSistem, AnulareEcou asteptat)
    {
        PulsePrivat p;
        QVERIFY2(p.porneste(fara, ecouSistem), qPrintable(p.eroare()));
        QVERIFY(p.alimenteazaSox(tonKHz()));
        platforma::MicrofonLinux m;
        QVERIFY(m.permisiune());
        QByteArray iesit;
        QCOMPARE(m.porneste([&](const QByteArray& b) { iesit += b; }), QString());
        QCOMPARE(m.anulareEcou(), asteptat);
        QTRY_VERIFY_WITH_TIMEOUT(iesit.size() > 16000, 10000);
        m.opreste();
    }

private Q_SLOTS:
    void init()
    {
        mic_ = std::make_shared<StareSursa>();
        mon_ = std::make_shared<StareSursa>();
    }

    // ---- with sources fed by the test ----

    void refuzuri_data()
    {
        QTest::addColumn<bool>("faraMicrofon");
        QTest::addColumn<bool>("nuSeDeschide");
        QTest::newRow("niciun microfon") << true << false;
        QTest::newRow("microfonul nu se deschide") << false << true;
    }
    void refuzuri()
    {
        QFETCH(bool, faraMicrofon);
        QFETCH(bool, nuSeDeschide);
        mic_->esueaza = nuSeDeschide;
        platforma::SurseAudio s = surse();
        if (faraMicrofon)
            s.microfon = [] { return std::unique_ptr<platforma::SursaPcm>(); };
        platforma::MicrofonLinux m(s);
        QVERIFY(!m.permisiune());
        QCOMPARE(m.faraDispozitiv(), faraMicrofon);
        QVERIFY(!m.porneste([](const QByteArray&) {}).isEmpty());
        QVERIFY(!m.pornit());
        QVERIFY(!mon_->date); // the monitor is not left open
    }

    void permisiuneaNuLasaNimicDeschis()
    {
        platforma::MicrofonLinux m(surse());
        QVERIFY(m.permisiune());
        QCOMPARE(mic_->deschideri, 1);
        QVERIFY(!mic_->date);
        QVERIFY(!m.pornit());
    }

    void anulareEcou_data()
    {
        QTest::addColumn<int>("monitor"); // 0 none, 1 opens, 2 fails to open
        QTest::addColumn<bool>("ecouSistem");
        QTest::addColumn<AnulareEcou>("asteptat");
        QTest::newRow("monitorul ieșirii") << 1 << false << AnulareEcou::Proprie;
        QTest::newRow("fără monitor") << 0 << false << AnulareEcou::Niciuna;
        QTest::newRow("monitorul nu se deschide") << 2 << false << AnulareEcou::Niciuna;
        QTest::newRow("sursa sistemului") << 1 << true << AnulareEcou::Sistem;
    }
    void anulareEcou()
    {
        QFETCH(int, monitor);
        QFETCH(bool, ecouSistem);
        mon_->esueaza = monitor == 2;
        platforma::SurseAudio s = surse(monitor != 0);
        s.ecouSistem = ecouSistem;
        platforma::MicrofonLinux m(s);
        QCOMPARE(m.porneste([](const QByteArray&) {}), QString());
        QTEST(m.anulareEcou(), "asteptat");
        QCOMPARE(bool(mon_->date), m.anulareEcou() == AnulareEcou::Proprie);
        if (ecouSistem)
            QCOMPARE(mon_->deschideri, 0);
        m.opreste();
        QVERIFY(!mic_->date);
        QVERIFY(!mon_->date);
    }

    void cadreIntregiSiNimicDupaOprire()
    {
        platforma::MicrofonLinux m(surse());
        QByteArray iesit;
        QCOMPARE(m.porneste([&](const QByteArray& b) { iesit += b; }), QString());
        QVERIFY(m.pornit());
        const QByteArray sunet = pcm(ton(1000, 3000, 1600));
        qint64 t = 0, de = 0;
        for (qsizetype n : {250, 400, 650, 130, 1000, 770}) { // 3200 bytes in pieces of every size
            mic_->date(sunet.mid(de, n), t += 20);
            de += n;
            QCOMPARE(iesit.size(), de / 320 * 320);
        }
        m.opreste();
        QVERIFY(!m.pornit());
        QVERIFY(!mic_->date);
    }

    // The far end fed through the monitor is taken out of the microphone's sound: a 440 Hz tone
    // that the computer plays comes back into the microphone delayed 40 ms at half its level,
    // mixed with a 1 kHz voice.
    void ecouAnulatInProces()
    {
        for (bool cuMonitor : {false, true}) {
            init();
            platforma::MicrofonLinux m(surse(cuMonitor));
            QByteArray iesit;
            QCOMPARE(m.porneste([&](const QByteArray& b) { iesit += b; }), QString());
            const size_t cadru = platforma::ProcesorAudio::esantioaneCadru, intarziere = 640;
            std::vector<int16_t> intrare;
            for (size_t k = 0; k < 1000; ++k) { // 10 s
                const auto departe = ton(440, 8000, cadru, k * cadru);
                const auto ecou = ton(440, 4000, cadru, k * cadru - std::min(k * cadru, intarziere));
                const auto aproape = ton(1000, 2000, cadru, k * cadru);
                std::vector<int16_t> microfon(cadru);
                for (size_t i = 0; i < cadru; ++i)
                    microfon[i] = int16_t(ecou[i] + aproape[i]);
                intrare.insert(intrare.end(), microfon.begin(), microfon.end());
                if (mon_->date)
                    mon_->date(pcm(departe), qint64(k * 10));
                mic_->date(pcm(microfon), qint64(k * 10));
            }
            m.opreste();
            const auto iesire = analiza::esantioane(iesit);
            QCOMPARE(iesire.size(), intrare.size());
            // The last 3 s, once the canceller has settled.
            const std::vector<int16_t> a(intrare.end() - 48000, intrare.end()), b(iesire.end() - 48000, iesire.end());
            const double inainte = analiza::nivelDb(a, 16000, 440) - analiza::nivelDb(a, 16000, 1000);
            const double dupa = analiza::nivelDb(b, 16000, 440) - analiza::nivelDb(b, 16000, 1000);
            qInfo("ecou față de voce: %.1f dB la intrare, %.1f dB la ieșire (%s monitor)", inainte, dupa,
                  cuMonitor ? "cu" : "fără");
            if (cuMonitor)
                QVERIFY2(inainte - dupa >= 15, qPrintable(QString::number(inainte - dupa)));
            QCOMPARE(analiza::taiate(iesire), size_t(0));
        }
    }

    // ---- with a private PulseAudio ----

    void sunetRealLa8000Hz()
    {
        if (!cazPulse("sunetRealLa8000Hz"))
            QSKIP("rulat separat, cu un PulseAudio al lui");
        PulsePrivat p;
        QVERIFY2(p.porneste(), qPrintable(p.eroare()));
        QVERIFY(p.alimenteazaSox(tonKHz()));
        {
            platforma::MicrofonLinux proba;
            QCOMPARE(proba.porneste([](const QByteArray&) {}), QString());
            QCOMPARE(proba.anulareEcou(), AnulareEcou::Proprie); // the output's monitor is the far end
        }

        MediaTest media;
        QVERIFY(media.porneste());
        QString eroare;
        const QByteArray primit = vorbeste(media, 3, &eroare);
        QCOMPARE(eroare, QString());
        const auto s = analiza::esantioane(primit);
        // About 3 s at 8000 Hz; the first half second, while the gain settles, is not weighed.
        QVERIFY2(s.size() > 8000, qPrintable(QString::number(s.size())));
        const std::vector<int16_t> asezat(s.begin() + 4000, s.end());
        const double f = analiza::frecventaDominanta(asezat, 8000);
        qInfo("frecvența dominantă %.0f Hz, vârf %d, %zu eșantioane", f, int(analiza::varf(asezat)), s.size());
        QCOMPARE(f, 1000.0);
        QCOMPARE(analiza::taiate(s), size_t(0));
        QVERIFY(analiza::varf(asezat) > 500);
    }

    void faraMicrofonRefuzat()
    {
        if (!cazPulse("faraMicrofonRefuzat"))
            QSKIP("rulat separat, cu un PulseAudio al lui");
        PulsePrivat p;
        QVERIFY2(p.porneste(PulsePrivat::Microfon), qPrintable(p.eroare()));
        platforma::MicrofonLinux m;
        QVERIFY(!m.permisiune());
        MediaTest media;
        QVERIFY(media.porneste());
        QString eroare;
        vorbeste(media, 0, &eroare);
        QCOMPARE(eroare, Vorbire::textFaraMicrofon);
        QCOMPARE(VorbireMedia {media}.cereri().size(), 0);
    }

    void sursaSistemuluiPreferata()
    {
        if (!cazPulse("sursaSistemuluiPreferata"))
            QSKIP("rulat separat, cu un PulseAudio al lui");
        capteaza(PulsePrivat::Nimic, true, AnulareEcou::Sistem);
    }

    void faraIesireFaraAnulare()
    {
        if (!cazPulse("faraIesireFaraAnulare"))
            QSKIP("rulat separat, cu un PulseAudio al lui");
        capteaza(PulsePrivat::Iesire, false, AnulareEcou::Niciuna);
    }
};

QTEST_GUILESS_MAIN(TestCaptareAudio)
#include "test_captare_audio.moc"
