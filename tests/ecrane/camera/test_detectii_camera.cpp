// The camera screen's detections, searches and kept clips, on a navigator in an offscreen
// window, against the fake media service (request log, the kept clip's file), the scripted
// backend (request bodies) and the test's clock:
// - event choice: nothing for an event without anything to show; without a stored clip the
//   recording 8 s before it (never before 0), highlighted, on its day; with a stored clip the
//   clip shown (the day changed only for a camera with "playback"), the recording and its
//   session dropped, live mode left;
// - plate search: the typed plate normalised (nothing asked below 2 characters), 90 days back,
//   at most 100; face search: the shown day's faces with photos;
// - results: the rows (titles, dates, photos), a result at 00:00:02 seeks to 0, one of another
//   day loads that day first, an unreadable time is listed but does not move; a refusal shows;
// - marks: ±2 s around a kept clip open its menu, a clip in preparation explains itself, a
//   cloud recording seeks; the release sent with the clip's id, the marks read again after it
//   succeeds and after it is refused;
// - download: the kept clip saved under its safe name, byte for byte.
#include "banc_redare_backend.h"
#include "export_test.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/meniu_marcaj.h"
#include "ecrane/camera/rezultate_cautare.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestDetectiiCamera : public QObject, protected BancRedareBackend {
    Q_OBJECT

    std::unique_ptr<FereastraTelefon> t_;
    std::unique_ptr<QSignalSpy> afisate_;
    QTemporaryDir acasa_, config_;

    // The screen of `c` on the window's first page, so that its sheets and dialogs have a
    // navigator.
    PlaybackScreen* deschide(const CameraPtr& c, std::optional<QDateTime> start = kLa9, bool live = false)
    {
        ArgumentePlayback a;
        a.camera = c;
        a.start = start;
        a.tz = 7200;
        a.live = live;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        t_->pagina->layout()->addWidget(ecran_.get());
        return ecran_.get();
    }
    CameraPtr cameraCu(const QString& id, const QString& nume, const QJsonArray& caps)
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", nume}, {"pb", media_.baza()}, {"tok", MediaTest::token(id)},
                                             {"on", true}, {"caps", caps}});
    }
    // The sheet or dialog on top (the second route), once it stands.
    QWidget* sus(int n = 2)
    {
        if (!QTest::qWaitFor([&] { return t_->nav->numarRute() == n && !t_->nav->inTranzitie(); }, 10000))
            return nullptr;
        return t_->nav->rutaSus()->pagina();
    }
    // The widget of type T that the route on top shows (the route's page or inside it).
    template <class T> T* pe(QWidget* pagina)
    {
        if (!pagina)
            return nullptr;
        if (auto* t = qobject_cast<T*>(pagina))
            return t;
        return pagina->findChild<T*>();
    }
    bool faraFoaie() { return QTest::qWaitFor([&] { return t_->nav->numarRute() == 1 && !t_->nav->inTranzitie(); }, 10000); }
    QStringList afisate() const
    {
        QStringList r;
        for (const QList<QVariant>& a : *afisate_)
            r << a.at(0).toString() + (a.at(1).toBool() ? u" [eroare]"_s : QString());
        return r;
    }
    static EvenimentPtr eveniment(qint64 id, const QString& ora, const QString& clip = {}, const QString& clasa = u"persoana"_s)
    {
        return Eveniment::din(QJsonObject {{"id", id}, {"ora", ora}, {"clasa", clasa}, {"clip", clip}});
    }
    // The day is in (segments read).
    void ziuaIncarcata() { QTRY_VERIFY(stare().zi().segmente().has_value()); }
    static QJsonObject rezultat(const QString& ora, const QString& placuta, const QString& descriere, const QString& foto = {})
    {
        return QJsonObject {{"id", 1}, {"ora", ora}, {"placuta", placuta}, {"descriere", descriere}, {"foto", foto}};
    }
    bool raspundeMarcaje()
    {
        const auto m = [](const char* de, const char* pana, const char* stare, int id, const char* text = "") {
            QJsonObject o {{"de", QString(u"2026-03-02 "_s + QLatin1String(de))}, {"pana", QString(u"2026-03-02 "_s + QLatin1String(pana))},
                           {"id", id}, {"stare", QLatin1String(text)}};
            o.insert(QLatin1String(stare), true);
            return o;
        };
        return backend_.raspunde(u"fragmente_lista"_s, 200,
                                 QJsonObject {{"ok", true},
                                              {"fragmente", QJsonArray {m("10:00:00", "10:01:40", "salvat", 17),
                                                                        m("11:00:00", "11:01:40", "blocat", 18),
                                                                        m("12:00:00", "12:01:40", "in_lucru", 19)}}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBancCuBackend(u"purtator-detectii"_s));
        QFile f(config_.filePath(u"user-dirs.dirs"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("XDG_DOWNLOAD_DIR=\"" + acasa_.filePath(u"Descărcări"_s).toUtf8() + "\"\n");
        f.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }
    void init()
    {
        QVERIFY(reseteazaBancCuBackend());
        t_ = std::make_unique<FereastraTelefon>(QSize(420, 800));
        t_->pagina->setLayout(new QVBoxLayout);
        t_->pagina->layout()->setContentsMargins(0, 0, 0, 0);
        QVERIFY(t_->arata());
        afisate_ = std::make_unique<QSignalSpy>(t_->mesaje, &ui::GazdaMesaje::afisat);
    }
    void cleanup()
    {
        inchideEcranul();
        afisate_.reset();
        t_.reset();
    }

    // Nothing to show: false and nothing changes. Without a stored clip: the recording 8 s
    // before it, never before 0, on its day, highlighted.
    void alegereFaraClip()
    {
        QVERIFY(media_.ziua(u"c1"_s, kZi, {{0, 86400}}));
        QVERIFY(media_.ziua(u"c1"_s, u"20260301"_s, {{0, 86400}}));
        deschide(camera(u"c1"_s));
        ziuaIncarcata();
        const int gen = stare().gen();
        const int secunda = stare().secunda();
        QVERIFY(!stare()._alegeDetectie(eveniment(4, u"2026-03-02 08:00:00"_s, {}, u"offline"_s)));
        QVERIFY(!stare()._alegeDetectie(eveniment(4, u"nu e o oră"_s)));
        QCOMPARE(stare().gen(), gen);
        QCOMPARE(stare().secunda(), secunda);
        QVERIFY(!stare().evidentiat());

        QVERIFY(stare()._alegeDetectie(eveniment(5, u"2026-03-02 00:00:05"_s)));
        QCOMPARE(stare().secunda(), 0);
        QCOMPARE(stare().evidentiat(), std::optional<qint64>(5));
        QVERIFY(!stare().detectieAleasa());
        ceas_->avanseaza(0ms);
        QTRY_VERIFY(!creari().isEmpty() && param(creari().last(), u"start"_s) == u"20260302T000000Z"_s);

        // Another day: that day shows (and loads), the recording 8 s before the event.
        QVERIFY(stare()._alegeDetectie(eveniment(6, u"2026-03-01 10:00:00"_s)));
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 1));
        QCOMPARE(stare().secunda(), 36000 - 8);
        QCOMPARE(stare().evidentiat(), std::optional<qint64>(6));
        QTRY_COMPARE(cereriZi(u"20260301"_s), 1);
    }

    // A stored clip: shown in place of the recording; the day changes only with "playback";
    // the recording and its session go.
    void alegereCuClip()
    {
        QVERIFY(media_.ziua(u"c2"_s, kZi, {{0, 86400}}));
        deschide(cameraCu(u"c2"_s, u"Curte c2"_s, QJsonArray {"audio"}));
        PaginaUnica* pagina = ecran_->pagina();
        QVERIFY(pagina);
        QVERIFY(pagina->sunet()->isVisibleTo(pagina));
        const EvenimentPtr ev = eveniment(7, u"2026-03-01 10:00:00"_s, u"https://127.0.0.1:1/c.mp4"_s);
        QVERIFY(stare()._alegeDetectie(ev));
        QCOMPARE(stare().detectieAleasa(), ev);
        QCOMPARE(stare().evidentiat(), std::optional<qint64>(7));
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 2));
        QVERIFY(!stare().live());
        // The page shows the clip's presentation: the clip plays its own sound, and there is no
        // live quality to choose.
        QCOMPARE(pagina->prezentare(), PaginaUnica::Prezentare::Clip);
        QVERIFY(pagina->clip());
        QVERIFY(!pagina->sunet()->isVisibleTo(pagina));
        QVERIFY(!pagina->alegeSdHd()->isVisibleTo(pagina));
        inchideEcranul();

        QVERIFY(media_.ziua(u"c1"_s, u"20260301"_s, {{0, 86400}}));
        deschide(camera(u"c1"_s));
        ziuaIncarcata();
        ceas_->avanseaza(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && stare().sesiune(), 15000);
        const QString sesiune = *stare().sesiune();
        const int gen = stare().gen();
        stare()._mutaLa(100); // a pending seek is dropped too
        QVERIFY(stare()._alegeDetectie(ev));
        QVERIFY(stare().gen() > gen);
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 1));
        QCOMPARE(stare().secunda(), 36000);
        QVERIFY(!stare().player());
        QVERIFY(!stare().sesiune());
        QVERIFY(!stare().seIncarca());
        QVERIFY(!stare().eroare());
        QVERIFY(!stare().live());
        QCOMPARE(stare().detectieAleasa(), ev);
        ceas_->avanseaza(0ms);
        QTRY_VERIFY([&] {
            for (const QJsonValue& v : media_.cereri(u"/pbapi/drop"_s))
                if (param(v, u"name"_s) == sesiune)
                    return true;
            return false;
        }());
        // The dropped seek starts nothing; the clip shows in the box.
        QVERIFY(!stare().player());
        QVERIFY(!stare().seIncarca());
        QVERIFY(ecran_->findChild<QWidget*>(u"clipDetectie"_s));
        inchideEcranul();

        // From live mode: live ends, the pan-tilt-zoom panel closes, a local recording stops.
        deschide(camera(u"c1"_s), std::nullopt, true);
        QVERIFY(stare().live());
        int ptz = 0, filmare = 0;
        stare().seteazaCarlige({.inchidePtz = [&] { ++ptz; }, .opresteFilmarea = [&] { ++filmare; }});
        QVERIFY(stare()._alegeDetectie(ev));
        QVERIFY(!stare().live());
        QCOMPARE(ptz, 1);
        QCOMPARE(filmare, 1);
        stare().seteazaCarlige({});
    }

    // The typed plate is searched normalised, 90 days back, at most 100; below 2 characters
    // nothing is asked. The face search asks the shown day's faces with a photo.
    void cautari()
    {
        QVERIFY(media_.ziua(u"c1"_s, kZi, {{0, 86400}}));
        QVERIFY(backend_.raspunde(actEvenimente, 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {}}}));
        deschide(camera(u"c1"_s));
        const auto cauta = [&](const QString& text) {
            auto r = urmareste(stare()._cautaNumar());
            QWidget* d = sus();
            QVERIFY(d);
            auto* camp = d->findChild<QLineEdit*>(u"campText"_s);
            QVERIFY(camp);
            QCOMPARE(camp->maxLength(), 12);
            QStringList texte;
            for (ui::TextSpatiat* t : d->findChildren<ui::TextSpatiat*>())
                texte << t->text();
            QVERIFY(texte.contains(u"Scrie tot numărul sau doar o parte (ex. VS12, ABC). Caut în ultimele 90 de zile."_s));
            camp->setText(text);
            auto* caut = d->findChild<QPushButton*>(u"confirma"_s);
            QVERIFY(caut);
            QCOMPARE(caut->text(), u"Caută"_s);
            QTest::mouseClick(caut, Qt::LeftButton);
        };
        cauta(u"ș"_s);
        QVERIFY(faraFoaie());
        QTest::qWait(50);
        QCOMPARE(t_->nav->numarRute(), 1);
        QCOMPARE(backend_.corpuri(actEvenimente).size(), 0);

        cauta(u"b-12 x"_s);
        QWidget* foaie = sus();
        QVERIFY(foaie);
        QVERIFY(pe<FoaieRezultate>(foaie));
        QCOMPARE(foaie->findChild<QLabel*>(u"titlu"_s)->text(), u"Număr „B12X”"_s);
        QCOMPARE(foaie->findChild<QLabel*>(u"numar"_s)->text(), u"0"_s);
        QCOMPARE(foaie->findChild<QLabel*>(u"gol"_s)->text(), u"Niciun vehicul cu numărul „B12X” în ultimele 90 de zile."_s);
        QJsonObject corp = backend_.corpuri(actEvenimente).last().toObject();
        QCOMPARE(corp, (QJsonObject {{"camera", "c1"}, {"limita", 100}, {"placuta", "B12X"}, {"de_la", "2025-12-02"}}));
        ui::Navigator::inchide(pe<FoaieRezultate>(foaie));
        QVERIFY(faraFoaie());

        auto r = urmareste(stare()._cautaFete());
        foaie = sus();
        QVERIFY(foaie);
        QCOMPARE(foaie->findChild<QLabel*>(u"titlu"_s)->text(), u"Fețe detectate · Azi, 2 mar 2026"_s);
        QCOMPARE(foaie->findChild<QLabel*>(u"gol"_s)->text(), u"Nicio față detectată în această zi."_s);
        corp = backend_.corpuri(actEvenimente).last().toObject();
        QCOMPARE(corp, (QJsonObject {{"camera", "c1"}, {"limita", 100}, {"zi", "2026-03-02"}, {"clase", QJsonArray {"fata"}},
                                     {"doar_cu_poza", true}}));
        ui::Navigator::inchide(pe<FoaieRezultate>(foaie));
        QTRY_VERIFY(r->gata);
    }

    // The rows, and where each result takes the screen.
    void rezultate()
    {
        QVERIFY(media_.ziua(u"c1"_s, kZi, {{0, 86400}}));
        QVERIFY(media_.ziua(u"c1"_s, u"20260227"_s, {{0, 86400}}));
        const QString foto = media_.pbapi(u"snap"_s, {{u"cam"_s, u"c1"_s}, {u"t"_s, MediaTest::token(u"c1"_s)}});
        QVERIFY(backend_.raspunde(actEvenimente, 200,
                                  QJsonObject {{"ok", true},
                                               {"evenimente", QJsonArray {rezultat(u"2026-03-02 00:00:02"_s, u"B 12 XYZ"_s, u"Vehicul: alb"_s, foto),
                                                                          rezultat(u"2026-02-27 10:00:00"_s, u""_s, u"Persoană: bărbat"_s),
                                                                          rezultat(u"ieri"_s, u""_s, u"Față: necunoscută"_s),
                                                                          QJsonValue(3)}}}));
        deschide(camera(u"c1"_s));
        ziuaIncarcata();
        const auto arata = [&] {
            neasteptat(stare()._rezultate(u"Rezultate"_s, CerereEvenimente {}, u"Nimic"_s));
            return pe<FoaieRezultate>(sus());
        };
        FoaieRezultate* f = arata();
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel*>(u"numar"_s)->text(), u"3"_s);
        QStringList titluri, subtitluri;
        for (int i = 0; i < 3; ++i) {
            auto* r = f->findChild<RandRezultat*>(u"rezultat_"_s + QString::number(i));
            QVERIFY(r);
            titluri << r->titlu();
            subtitluri << r->subtitlu();
        }
        QCOMPARE(titluri, (QStringList {u"B 12 XYZ"_s, u"bărbat"_s, u"necunoscută"_s}));
        QCOMPARE(subtitluri, (QStringList {u"2 mar 2026 · 00:00:02"_s, u"27 feb 2026 · 10:00:00"_s, u""_s}));
        QTRY_VERIFY_WITH_TIMEOUT(f->findChild<RandRezultat*>(u"rezultat_0"_s)->arePoza(), 15000);
        QVERIFY(!f->findChild<RandRezultat*>(u"rezultat_1"_s)->arePoza());

        // An unreadable time: listed, but nothing moves.
        const int secunda = stare().secunda();
        QTest::mouseClick(f->findChild<RandRezultat*>(u"rezultat_2"_s), Qt::LeftButton);
        QVERIFY(faraFoaie());
        QCOMPARE(stare().secunda(), secunda);
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 2));

        // 00:00:02: second 0 of the same day.
        f = arata();
        QVERIFY(f);
        QTest::mouseClick(f->findChild<RandRezultat*>(u"rezultat_0"_s), Qt::LeftButton);
        QTRY_COMPARE(stare().secunda(), 0);
        QCOMPARE(cereriZi(kZi), 1);

        // Another day: it shows and loads, then the seek.
        f = arata();
        QVERIFY(f);
        QTest::mouseClick(f->findChild<RandRezultat*>(u"rezultat_1"_s), Qt::LeftButton);
        QTRY_COMPARE(stare().zi().zi(), QDate(2026, 2, 27));
        QCOMPARE(stare().secunda(), 36000 - 3);
        QTRY_COMPARE(cereriZi(u"20260227"_s), 1);

        // A refusal: its message, no sheet.
        QVERIFY(backend_.goleste());
        QVERIFY(backend_.raspunde(actEvenimente, 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acces la această cameră."}}));
        auto r = urmareste(stare()._rezultate(u"Rezultate"_s, CerereEvenimente {}, u"Nimic"_s));
        QTRY_VERIFY(r->gata);
        QCOMPARE(t_->nav->numarRute(), 1);
        QCOMPARE(afisate().last(), u"Nu ai acces la această cameră. [eroare]"_s);
    }

    // ±2 s around a kept clip open its menu; 3 s before, nothing; a clip in preparation
    // explains itself; a cloud recording seeks.
    void marcaje()
    {
        QVERIFY(media_.ziua(u"isup_c1"_s, kZi, {{0, 86400}}));
        QVERIFY(media_.cloud(u"isup_c1"_s, kZi, {{30000, 30600, u"f-1"_s}}));
        QVERIFY(raspundeMarcaje());
        deschide(camera(u"isup_c1"_s));
        QTRY_COMPARE(stare().zi().marcaje().size(), 3);
        QTRY_COMPARE(stare().zi().cloud().size(), 1);

        stare()._atingeMarcaj(36000 - 3);
        QTest::qWait(50);
        QCOMPARE(t_->nav->numarRute(), 1);
        QCOMPARE(afisate(), QStringList {});

        stare()._atingeMarcaj(36000 - 2);
        QWidget* m = sus();
        QVERIFY(pe<MeniuMarcaj>(m));
        QVERIFY(m->findChild<RandMeniuMarcaj*>(u"descarca"_s));
        QCOMPARE(m->findChild<RandMeniuMarcaj*>(u"sterge"_s)->titlu(), u"Șterge salvarea de pe server"_s);
        QVERIFY(!m->findChild<RandMeniuMarcaj*>(u"deblocheaza"_s));
        ui::Navigator::inchide(pe<MeniuMarcaj>(m));
        QVERIFY(faraFoaie());
        QCOMPARE(backend_.corpuri(u"fragment_actiune"_s).size(), 0);

        stare()._atingeMarcaj(43200 + 50);
        QTRY_COMPARE(afisate(), QStringList {u"Se pregătește…. Când e gata apare verde (salvat) sau negru (blocat) și primești "
                                             "notificare. Estimarea se recalculează pe parcurs."_s});

        // (Before 10:00, the present on the camera's clock.)
        stare()._atingeMarcaj(30300);
        QCOMPARE(stare().secunda(), 30300);
    }

    // The release: sent with the clip's id; its message; the marks read again after a success
    // and after a refusal.
    void deblocheaza()
    {
        QVERIFY(media_.ziua(u"isup_c1"_s, kZi, {{0, 86400}}));
        QVERIFY(raspundeMarcaje());
        QVERIFY(backend_.raspunde(u"fragment_actiune"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Clipul a fost eliberat."}},
                                  {{"ori", 1}}));
        QVERIFY(backend_.raspunde(u"fragment_actiune"_s, 409, QJsonObject {{"ok", false}, {"eroare", "Clipul nu mai există."}}));
        deschide(camera(u"isup_c1"_s));
        QTRY_COMPARE(stare().zi().marcaje().size(), 3);
        const auto elibereaza = [&] {
            const qsizetype citiri = backend_.corpuri(u"fragmente_lista"_s).size();
            const qsizetype mesaje = afisate().size();
            stare()._atingeMarcaj(39600 + 101);
            QWidget* m = sus();
            QVERIFY(m);
            auto* r = m->findChild<RandMeniuMarcaj*>(u"deblocheaza"_s);
            QVERIFY(r);
            QCOMPARE(r->subtitlu(), u"Copia de pe serverul Ostrel se șterge; clipul poate fi apoi șters sau suprascris normal."_s);
            QTest::mouseClick(r, Qt::LeftButton);
            QTRY_COMPARE(afisate().size(), mesaje + 1);
            QTRY_VERIFY(backend_.corpuri(u"fragmente_lista"_s).size() > citiri);
        };
        elibereaza();
        QCOMPARE(backend_.corpuri(u"fragment_actiune"_s).last().toObject(),
                 (QJsonObject {{"camera", "isup_c1"}, {"actiune", "deblocheaza"}, {"id", 18}}));
        QCOMPARE(afisate(), QStringList {u"Clipul a fost eliberat."_s});
        elibereaza();
        QCOMPARE(backend_.corpuri(u"fragment_actiune"_s).size(), 2);
        QCOMPARE(afisate().last(), u"Clipul nu mai există. [eroare]"_s);
    }

    // The kept clip's download: its safe name, byte for byte the service's file; the address
    // never reaches a message.
    void descarca()
    {
        QVERIFY(media_.ziua(u"isup_c1"_s, kZi, {{0, 86400}}));
        QVERIFY(raspundeMarcaje());
        deschide(cameraCu(u"isup_c1"_s, u"Curte / Spate 2"_s, QJsonArray {"playback"}));
        QTRY_COMPARE(stare().zi().marcaje().size(), 3);
        stare()._atingeMarcaj(36050);
        QWidget* m = sus();
        QVERIFY(m);
        QTest::mouseClick(m->findChild<RandMeniuMarcaj*>(u"descarca"_s), Qt::LeftButton);
        const QString cale = acasa_.filePath(u"Descărcări/ostrel-Curte-Spate-2-clip-17.mp4"_s);
        QTRY_COMPARE_WITH_TIMEOUT(afisate(), QStringList {u"Clipul a fost salvat în "_s + cale + u'.'}, 20000);
        QCOMPARE(sha256Fisier(cale), sha256Fisier(MediaTest::dosarClipuri() + u"/inregistrare/inregistrare.mp4"_s));
        bool cerut = false;
        for (const QJsonValue& v : media_.jurnal())
            cerut |= v[u"cale"_s].toString() == u"/pbapi/fragf/17/isup_c1/"_s + MediaTest::token(u"isup_c1"_s) + u"/descarca.mp4"_s;
        QVERIFY(cerut);
    }
};

QTEST_MAIN(TestDetectiiCamera)
#include "test_detectii_camera.moc"
