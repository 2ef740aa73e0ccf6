// The clips page against the scripted backend (state changes between reads through rules that
// answer a limited number of times), on the test clock, with the real store on the private
// keyring and an address opener that records what reaches it. Runs in Europe/Bucharest.
#include "backend_test.h"
#include "ceas_test.h"
#include "ecrane/clipuri/clipuri_screen.h"
#include "ecrane/clipuri/clipuri_vedere.h"
#include "ecrane/clipuri/descarcari_vedere.h"
#include "ecrane/clipuri/linkuri_vedere.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "galerie.h"
#include "nucleu/api.h"
#include "nucleu/clipuri/clipuri.h"
#include "nucleu/descarcari.h"
#include "nucleu/live/captura.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "servicii.h"
#include "stocare_secret.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Blocks on a coroutine while its event loop keeps running, so timers and network replies still
// arrive and a plain test function can use the result on its next line.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

// Marks a scripted body as a successful reply. Called without an argument it yields a body holding
// nothing but "ok", which the tests use as the reply with no list in it.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// Builds one clip as the backend would send it. The id, state and name are written after `extra`
// and so win over it, while the length falls back to 30 only when `extra` has none: that is where
// the "30 s" in the expected texts comes from.
QJsonObject clip(const QString& id, const QString& stare, QJsonObject extra = {})
{
    extra.insert("id", id);
    extra.insert("stare", stare);
    extra.insert("nume", QString("Clip " + id));
    if (!extra.contains("durata"))
        extra.insert("durata", 30);
    return extra;
}

// Stands in for the system's address opener: it accepts every address and keeps them in the order
// they came. One instance serves the whole run, so init() has to empty the list before each test.
class DeschidereCaptata : public platforma::DeschidereAdrese {
public:
    bool disponibil() const override { return true; }
    bool deschide(const QUrl& adresa) override
    {
        adrese << adresa;
        return true;
    }
    QList<QUrl> adrese;
};

// Stands in for the phone's gallery, of which only the folder matters here: the root plus "/" plus
// the album name. The two saving calls return empty futures that carry no result.
class GalerieDosar : public platforma::Galerie {
public:
    QString radacina;
    bool disponibil() const override { return true; }
    QString dosar(Fel, const QString& album) const override { return radacina + u'/' + album; }
    QFuture<Rezultat> salveazaPoza(QByteArray, QString, QString) override { return {}; }
    QFuture<Rezultat> salveazaVideo(QString, QString, QString) override { return {}; }
};

// The cards named `nume` under `w`, in layout order (those of a rebuilt list are hidden until
// they are deleted; new ones show on the next turn of the event loop).
QList<QWidget*> carduri(const QWidget* w, const QString& nume)
{
    QCoreApplication::processEvents();
    QList<QWidget*> r;
    for (QWidget* c : w->findChildren<QWidget*>(nume))
        if (!c->isHidden())
            r << c;
    // The order findChildren gives follows the object tree, not the screen, and the tests pick
    // cards by index. The vertical position alone decides, which fits cards stacked in one column.
    std::sort(r.begin(), r.end(), [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    return r;
}

// A missing label gives "<absent>" rather than an empty text, so a comparison can tell a line that
// was left out from one that is there but blank.
QString eticheta(const QWidget* card, const QString& nume)
{
    const auto* l = card->findChild<QLabel*>(nume);
    return l ? l->text() : QStringLiteral("<absent>");
}

// Takes the buttons in object tree order, without looking at their visibility; an empty list means
// the card offers no action at all.
QStringList butoane(const QWidget* card)
{
    QStringList r;
    for (const QPushButton* b : card->findChildren<QPushButton*>())
        r << b->text();
    return r;
}

// Finds the first button with this exact text. The parent is checked too, because isHidden() tells
// only of a widget's own hiding: a button on a hidden card of a rebuilt list would otherwise still
// match. Returns null when nothing matches, which descarcari() uses to check that a button is
// gone.
QPushButton* buton(const QWidget* w, const QString& text)
{
    QCoreApplication::processEvents();
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text && !b->isHidden() && !b->parentWidget()->isHidden())
            return b;
    return nullptr;
}

} // namespace

// Runs the views of the clips page one at a time in a real navigator window. The backend, the
// address opener and the gallery live for the whole run; the secret service, the store file and
// the clock are made anew for each test, and arata() makes the window. Each test scripts its
// replies first, then shows the view, since a view reads on its own as soon as it starts.
class TestClipuri : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/clipuri-XXXXXX")};
    BackendTest backend_;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    // Grows with each test, so every test gets its own store folder (s1, s2 and so on) and starts
    // without the entries saved by the one before.
    int numar_ = 0;
    DeschidereCaptata deschidere_;
    GalerieDosar galerie_;
    // Declared before `nav_` and so destroyed after it: a view's timer is registered with this
    // clock, which has to outlive the view.
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<ui::Navigator> nav_;
    const InvCulori c_ = InvCulori::dinPaleta();

    // `pagina` as the first page of a navigator in a window with a message host.
    template <class T> T* arata(T* pagina)
    {
        // Replacing the navigator also discards the page of an earlier call. The page given here
        // belongs to the route from now on and goes away with `nav_`, so the returned pointer is
        // good only until the next reset.
        nav_ = std::make_unique<ui::Navigator>();
        nav_->resize(700, 1400);
        // The host has to be in place for mesaj() to find one on this window; the tests read the
        // confirmations and refusals through it.
        ui::GazdaMesaje::instaleaza(nav_.get());
        nav_->show();
        nav_->seteazaPrincipal();
        nav_->push(ui::rutaPagina(pagina), false);
        return pagina;
    }
    // Waits for `n` more readings of `v`.
    template <class T> void citiri(T* v, QSignalSpy& spion, int n)
    {
        // `n` is the total counted since the spy was set up, not an increase: a test calls this
        // with 1, then 2, then 3. The comparison is exact, so one reading too many fails as well.
        QTRY_COMPARE_WITH_TIMEOUT(spion.size(), n, 10000);
        // The signal may come before the rebuilt cards are shown; one more turn of the event loop
        // lets the caller look at them at once.
        QCoreApplication::processEvents();
        (void)v;
    }
    QString mesaj() const
    {
        // Gives an empty text when the window has no host, so waiting for a message simply goes on
        // until the timeout.
        const ui::GazdaMesaje* g = ui::GazdaMesaje::aLui(nav_.get());
        return g ? g->textAfisat() : QString();
    }
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        // The third text comes back as the album name: descarcari() expects the folder "Ostrel
        // Zadeda" under the gallery root.
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        // Sends the app's requests to the scripted backend, and the next setting makes the test
        // authority's certificate one of the accepted roots, so the connection to it can be
        // verified.
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        PinOstrel::reseteaza();
        // Ten hours is far longer than the run, so reports stay in the queue, where
        // butoaneSiLinkuri() reads them.
        Raport::seteazaIntarziere(std::chrono::hours(10));
        // The opener and the gallery are handed over as plain pointers to members of this object;
        // cleanupTestCase() takes them back before the object goes.
        ui::seteazaDeschidereAdrese(&deschidere_);
        galerie_.radacina = dosar_.filePath(QStringLiteral("Imagini"));
        live::configureazaGalerie(&galerie_);
    }
    void init()
    {
        // Drops the rules and the recorded requests of the previous test. The checks on exact
        // request counts rely on starting from zero.
        QVERIFY(backend_.goleste());
        Api::token = QStringLiteral("T-1");
        Raport::reseteaza();
        deschidere_.adrese.clear();
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
        // 10:00 UTC is 12:00 in Bucharest on this date, so a time on 5 March counts as today in
        // the expected texts. The clock stands still until a test advances it.
        ceas_ = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC));
        // Set before any view exists, because the view's periodic reading runs on this clock.
        ClipuriVedere::seteazaCeas(ceas_.get());
    }
    void cleanup()
    {
        // The order matters: the view goes first and takes its timer off the clock, then the views
        // lose their pointer to the clock, and only then is the clock freed.
        nav_.reset();
        ClipuriVedere::seteazaCeas(nullptr);
        ceas_.reset();
    }
    void cleanupTestCase()
    {
        ui::seteazaDeschidereAdrese(nullptr);
        live::configureazaGalerie(nullptr);
    }

    // The card texts as a table: length, size, start and expiry lines.
    void texteCard_data()
    {
        // Each row gives the raw clip and its two expected lines. In the first, 08:00:05 UTC
        // becomes 10:00:05 local, 75 seconds split into 1 min 15 s, and the expiry of 08:30 UTC
        // reads 10:30; with no size given, the first line ends at the length.
        QTest::addColumn<QJsonObject>("clip");
        QTest::addColumn<QString>("detalii");
        QTest::addColumn<QString>("stare");
        // Zoned texts are shown in this machine's local time (UTC+2 in March in Bucharest).
        QTest::newRow("75 s, zoned start") << clip("a", "gata", {{"start", "2026-03-01T08:00:05Z"}, {"durata", 75},
                                                                {"expira", "2026-03-06T08:30:00Z"}, {"link", "https://x.ro/a"}})
                                           << "01.03.2026 10:00:05 · 1 min 15 s" << "gata · link valabil până la 06.03.2026 10:30";
        // A start without a zone is shown as it stands. 1048576 bytes are exactly 1024 KB and
        // still shown in KB; the next row, one byte larger, is the first to switch to MB.
        QTest::newRow("120 s, 1048576 bytes") << clip("b", "nou", {{"start", "2026-03-01 09:15:00"}, {"durata", 120}, {"marime", 1048576}})
                                              << "01.03.2026 09:15:00 · 2 min · 1024 KB" << "se pregătește… (durează cât clipul)";
        // 09:15 at +01:00 is 08:15 UTC, hence 10:15 local.
        QTest::newRow("45 s, 1048577 bytes, expired")
            << clip("c", "expirat", {{"start", "2026-03-01T09:15:00+01:00"}, {"durata", 45}, {"marime", 1048577}})
            << "01.03.2026 10:15:00 · 45 s · 1.0 MB" << "expirat — linkul nu mai funcționează";
        // A start that can't be read is left out of the line together with its separator. The
        // expiry, 09:00 UTC, falls on the clock's own day and becomes "azi, 11:00"; although that
        // hour has passed on the clock, the text still follows the state sent, "gata".
        QTest::newRow("unreadable start, expiry today") << clip("d", "gata", {{"start", "ieri"}, {"expira", "2026-03-05T09:00:00Z"}})
                                                        << "30 s" << "gata · link valabil până la azi, 11:00";
        // 30 February does not exist, so the expiry turns into a dash instead of rolling over into
        // March. 3000 / 1024 is about 2.9, shown as 3 KB.
        QTest::newRow("unreadable expiry of a ready clip") << clip("e", "gata", {{"expira", "2026-02-30T10:00:00Z"}, {"marime", 3000}})
                                                           << "30 s · 3 KB" << "gata · link valabil până la —";
        QTest::newRow("failure with its text") << clip("f", "respins", {{"eroare", "camera offline"}}) << "30 s" << "eroare: camera offline";
        // A state the view has no text for is treated as a failure too; without an error text the
        // prefix stands alone.
        QTest::newRow("failure without text") << clip("g", "altceva") << "30 s" << "eroare: ";
    }
    void texteCard()
    {
        QFETCH(QJsonObject, clip);
        QFETCH(QString, detalii);
        QFETCH(QString, stare);
        const ClipCloud c = ClipCloud::dinJson(clip);
        QCOMPARE(clipuri::linieDetalii(c), detalii);
        // Only the state line needs the clock, since it has to know which day is today.
        QCOMPARE(clipuri::stareClip(c, *ceas_).text, stare);
    }

    // A "lucru" clip turns "gata" on the third read: the view reads every interval until then,
    // then stops; the chips count 2 current and 1 old.
    void reCitireaPanaLaGata()
    {
        const QJsonArray inLucru {clip("1", "gata", {{"link", "https://x.ro/1"}}), clip("2", "lucru"), clip("3", "expirat")};
        const QJsonArray gata {clip("1", "gata", {{"link", "https://x.ro/1"}}), clip("2", "gata", {{"link", "https://x.ro/2"}}),
                               clip("3", "expirat")};
        // The first rule answers twice and is then used up, so the third read falls through to the
        // second rule, which has no limit.
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", inLucru}}), {{"ori", 2}}));
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", gata}})));
        auto* v = arata(new ClipuriVedere(c_, true));
        // The first of the two margins: 18 when the view is built with true, 16 when built with
        // false, as checked in texteGoale().
        QCOMPARE(v->margine(), 18);
        QSignalSpy spion(v, &ClipuriVedere::citit);
        // Checked before the event loop has delivered any reply, while the placeholder still
        // stands in for the list.
        QVERIFY(v->seIncarca());
        QVERIFY(v->findChild<QWidget*>("incarcare")->isVisible());
        citiri(v, spion, 1);
        QVERIFY(!v->seIncarca());
        QCOMPARE(butoane(v->findChild<QWidget*>("chipuri")), (QStringList {"Salvate · 2", "Expirate · 1"}));
        QCOMPARE(carduri(v, "clip").size(), 2);
        QVERIFY(carduri(v, "clip")[1]->findChild<QWidget*>("pregatire"));
        // The clock lists its pending waits in milliseconds: a single timer, of 10 seconds.
        QCOMPARE(ceas_->asteptari(), QList<qint64> {10000});

        // One interval for one read. The reply is awaited before the next step, because a tick
        // that finds a read still on its way is skipped.
        ceas_->avanseaza(10s);
        citiri(v, spion, 2);
        ceas_->avanseaza(10s);
        citiri(v, spion, 3);
        // Clip 2 became ready with a link but no expiry, hence the dash.
        QCOMPARE(eticheta(carduri(v, "clip")[1], "stare"), QStringLiteral("gata · link valabil până la —"));
        QVERIFY(!carduri(v, "clip")[1]->findChild<QWidget*>("pregatire"));
        // Six intervals go by on the clock, and the short real wait gives any stray request time
        // to reach the backend. The count stays at the three reads made so far.
        ceas_->avanseaza(60s);
        QTest::qWait(100);
        QCOMPARE(backend_.corpuri("clipuri").size(), 3);
        QCOMPARE(ceas_->asteptari(), QList<qint64> {10000}); // the timer keeps running, idle

        // The old group, then a failed refresh keeps the list under the error card.
        buton(v, "Expirate · 1")->click();
        QVERIFY(v->vechi());
        QCOMPARE(carduri(v, "clip").size(), 1);
        QCOMPARE(carduri(v, "clip")[0]->property("stare").toString(), QStringLiteral("expirat"));
        QVERIFY(buton(v, "Expirate · 1")->isChecked());
        // Clears the unlimited success rule, which would otherwise answer instead of the failure.
        QVERIFY(backend_.goleste());
        QVERIFY(backend_.raspunde("clipuri", 500, QJsonObject {{"ok", false}, {"eroare", "Serviciul nu răspunde."}}));
        // Asked for directly, since with no clip in progress the timer no longer reads.
        asteapta(v->citeste());
        // The view holds all three clips whatever group is chosen; the cards below show just the
        // one old clip.
        QCOMPARE(v->clipuri().size(), 3);
        QCOMPARE(v->eroare(), std::optional<QString>("Serviciul nu răspunde."));
        QTRY_VERIFY(v->findChild<ui::MesajEroare*>());
        QCOMPARE(carduri(v, "clip").size(), 1);

        // The view gone: its timer is gone with it.
        nav_.reset();
        QCOMPARE(ceas_->asteptari(), QList<qint64> {});
    }

    // A reply overtaken by a newer read is dropped.
    void raspunsIntarziatAruncat()
    {
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("vechi", "lucru")}}}),
                                  {{"ori", 1}, {"intarziere", 0.6}}));
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("nou", "gata")}}})));
        auto* v = arata(new ClipuriVedere(c_, false));
        QSignalSpy spion(v, &ClipuriVedere::citit);
        // The first read (the view's own, at its start) reaches the backend before the second
        // leaves, so the slow answer is the one the newer read overtakes.
        QTRY_COMPARE(backend_.corpuri("clipuri").size(), 1);
        asteapta(v->citeste());
        // Both answers have left the backend; the late one reaches the client soon after.
        QTRY_VERIFY(std::ranges::all_of(backend_.jurnal(), [](const QJsonValue& j) { return j.toObject().contains("raspuns"); })
                    && backend_.jurnal().size() == 2);
        // The journal shows when an answer left the backend, not when the client got it; this wait
        // leaves room for the late one to arrive and be dropped.
        QTest::qWait(200);
        // The dropped reply neither announces a reading nor replaces the list.
        QCOMPARE(spion.size(), 1);
        QCOMPARE(v->clipuri().size(), 1);
        QCOMPARE(v->clipuri()[0].nume, QStringLiteral("Clip nou"));
    }

    // A tick while the read is on its way reads nothing; the next tick after it does.
    void ticFaraSuprapunere()
    {
        // Three rules in sequence: a quick answer, one held back for 0.4 s, then the final state.
        // The clip stays "lucru" until the last, so the view keeps wanting to read.
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("1", "lucru")}}}), {{"ori", 1}}));
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("1", "lucru")}}}),
                                  {{"ori", 1}, {"intarziere", 0.4}}));
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("1", "gata")}}})));
        auto* v = arata(new ClipuriVedere(c_, false));
        QSignalSpy spion(v, &ClipuriVedere::citit);
        citiri(v, spion, 1);
        ceas_->avanseaza(10s); // the slow read
        QTRY_COMPARE(backend_.corpuri("clipuri").size(), 2);
        ceas_->avanseaza(10s); // on its way: nothing
        // Advancing the test clock takes almost no real time, so both ticks fall inside the 0.4 s
        // of the slow answer.
        ceas_->avanseaza(10s);
        citiri(v, spion, 2);
        // Skipped ticks are not saved up: when the slow answer arrives, no extra request follows
        // until the clock moves again.
        QCOMPARE(backend_.corpuri("clipuri").size(), 2);
        ceas_->avanseaza(10s);
        citiri(v, spion, 3);
        QCOMPARE(v->clipuri()[0].stare, QStringLiteral("gata"));
    }

    // Empty texts: none at all, all expired.
    void texteGoale()
    {
        // A successful reply without the "clipuri" field counts as an empty list, not as a
        // failure.
        QVERIFY(backend_.raspunde("clipuri", 200, ok(), {{"ori", 1}}));
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("x", "expirat")}}})));
        auto* v = arata(new ClipuriVedere(c_, false));
        QSignalSpy spion(v, &ClipuriVedere::citit);
        citiri(v, spion, 1);
        QVERIFY(eticheta(v, "gol").startsWith("Nu ai clipuri salvate.\n\nSalvezi un clip din Înregistrări"));
        QVERIFY(!v->findChild<QWidget*>("chipuri"));
        asteapta(v->citeste());
        QCoreApplication::processEvents();
        // A different label from the one above: the chosen group is empty, but the other one has a
        // clip, so the text points there.
        QCOMPARE(eticheta(v, "golGrup"), QStringLiteral("Niciun clip activ. Cele vechi sunt la „Expirate”."));
        QCOMPARE(v->margine(), 16);
    }

    // The buttons of each state; what reaches the opener and the clipboard.
    void butoaneSiLinkuri()
    {
        // Clips 1 to 5 fall under "Salvate", while 6 and 7 fall under "Expirate": a refused clip
        // is counted with the old ones. The addresses differ in scheme and in having a direct
        // file, which decides what the buttons do.
        const QJsonArray l {
            clip("1", "gata", {{"link", "https://x.ro/p/1?t=secret"}, {"descarca", "https://x.ro/f/1.mp4"}}),
            clip("2", "gata", {{"link", "https://x.ro/p/2"}}),
            clip("3", "gata", {{"link", "http://x.ro/p/3?t=secret"}}),
            clip("4", "gata"),
            clip("5", "lucru"),
            clip("6", "expirat"),
            clip("7", "respins"),
        };
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", l}})));
        auto* v = arata(new ClipuriVedere(c_, false));
        QSignalSpy spion(v, &ClipuriVedere::citit);
        citiri(v, spion, 1);
        QList<QWidget*> c = carduri(v, "clip");
        QCOMPARE(c.size(), 5);
        const QStringList patru {"Descarcă", "Trimite link", "Deschide", "Șterge"};
        QCOMPARE(butoane(c[0]), patru);
        QCOMPARE(butoane(c[1]), patru);
        QCOMPARE(butoane(c[3]), QStringList {"Scoate din listă"}); // ready without a link
        QCOMPARE(butoane(c[4]), QStringList {});                  // being prepared
        buton(v, "Expirate · 2")->click();
        for (QWidget* k : carduri(v, "clip"))
            QCOMPARE(butoane(k), QStringList {"Scoate din listă"});
        buton(v, "Salvate · 5")->click();
        // Switching groups rebuilt the list, so the cards have to be looked up again before
        // clicking on them.
        c = carduri(v, "clip");

        buton(c[0], "Descarcă")->click();
        buton(c[1], "Descarcă")->click(); // no direct address: the link page
        buton(c[1], "Deschide")->click();
        QTRY_COMPARE(deschidere_.adrese.size(), 3);
        // In click order: clip 1 downloads from its direct file address, clip 2 has none and uses
        // its link for both actions.
        QCOMPARE(deschidere_.adrese, (QList<QUrl> {QUrl("https://x.ro/f/1.mp4"), QUrl("https://x.ro/p/2"), QUrl("https://x.ro/p/2")}));

        // An http link is refused and reported without its query.
        buton(c[2], "Descarcă")->click();
        buton(c[2], "Deschide")->click();
        QTRY_VERIFY(!Raport::coada().isEmpty());
        // The report shows that a refusal took place; the short wait gives an address time to slip
        // through before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(deschidere_.adrese.size(), 3);
        // Looks through each whole report rather than one field, so the query text is found
        // wherever it might end up.
        for (const QVariantMap& r : Raport::coada()) {
            QVERIFY(!QJsonDocument(QJsonObject::fromVariantMap(r)).toJson().contains("secret"));
        }
        Raport::reseteaza();

        buton(c[0], "Trimite link")->click();
        // The copied link keeps its query, unlike the reports: whoever receives it needs the full
        // address.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://x.ro/p/1?t=secret"));
        QTRY_COMPARE(mesaj(), QStringLiteral("Linkul a fost copiat. Îl poți trimite oricui, e valabil 5 zile."));
        QCOMPARE(ui::GazdaMesaje::aLui(nav_.get())->durataAfisata(), 4000);
    }

    // Deleting: "Renunță" sends nothing; "Șterge" sends the id and reads again; a refusal is
    // shown and the clip stays.
    void stergere()
    {
        // Clip 7 is in the first answer only. Its absence from the second makes the reading after
        // the deletion visible as a list one shorter.
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("7", "gata", {{"link", "https://x.ro/7"}}),
                                                                             clip("8", "expirat")}}}),
                                  {{"ori", 1}}));
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("8", "expirat")}}})));
        auto* v = arata(new ClipuriVedere(c_, false));
        QSignalSpy spion(v, &ClipuriVedere::citit);
        citiri(v, spion, 1);

        buton(carduri(v, "clip")[0], "Șterge")->click();
        // The dialog comes up after the click has returned, so it has to be waited for.
        QTRY_VERIFY(dialog("Renunță"));
        dialog("Renunță")->click();
        QTRY_VERIFY(!dialog("Renunță"));
        QTest::qWait(100);
        QVERIFY(backend_.corpuri("clip_sterge").isEmpty());

        // Good for one deletion, so that the second one, further down, meets the refusal rule.
        QVERIFY(backend_.raspunde("clip_sterge", 200, ok(), {{"ori", 1}}));
        buton(carduri(v, "clip")[0], "Șterge")->click();
        QTRY_VERIFY(dialog("Șterge"));
        dialog("Șterge")->click();
        citiri(v, spion, 2);
        // Compares the complete bodies: one request, carrying just the id. The cancelled attempt
        // left nothing behind.
        QCOMPARE(backend_.corpuri("clip_sterge"), (QJsonArray {QJsonObject {{"id", "7"}}}));
        QCOMPARE(v->clipuri().size(), 1);

        // A refusal: the message, no new read, the clip stays.
        // A refusal, slow: the action is disabled while it runs, enabled again after.
        QVERIFY(backend_.raspunde("clip_sterge", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul să ștergi."}},
                                  {{"intarziere", 0.6}}));
        // Only the expired clip is left, so its group has to be chosen before its card exists.
        buton(v, "Expirate · 1")->click();
        buton(carduri(v, "clip")[0], "Scoate din listă")->click();
        // The card says "Scoate din listă", yet the button that confirms is still "Șterge".
        QTRY_VERIFY(dialog("Șterge"));
        dialog("Șterge")->click();
        QTRY_VERIFY(!buton(carduri(v, "clip")[0], "Scoate din listă")->isEnabled());
        QTRY_COMPARE(mesaj(), QStringLiteral("Nu ai dreptul să ștergi."));
        QVERIFY(buton(carduri(v, "clip")[0], "Scoate din listă")->isEnabled());
        // Still the two readings from before: a refused deletion doesn't trigger a new one.
        QCOMPARE(spion.size(), 2);
        QCOMPARE(v->clipuri().size(), 1);
        QCOMPARE(backend_.corpuri("clip_sterge").size(), 2);
    }

    // Sent links: titles, event and status lines, buttons, the copied lines, the error card.
    void linkuriTrimise()
    {
        const QJsonArray l {
            QJsonObject {{"activ", true}, {"descriere", ""}, {"eveniment", "2026-03-04T08:00:00Z"}, {"expira", "2026-03-07T12:00:00Z"},
                         {"clip", ""}, {"foto", "https://x.ro/l/1.jpg"}},
            QJsonObject {{"activ", true}, {"descriere", "Persoană"}, {"expira", "nu"}, {"clip", "https://x.ro/l/2"},
                         {"foto", "https://x.ro/l/2.jpg"}},
            QJsonObject {{"activ", false}, {"descriere", "Plecat"}, {"expira", "2026-03-01T12:00:00Z"}},
            QJsonObject {{"activ", false}, {"descriere", "Vechi"}, {"eveniment", "2026-02-01 10:00:00"}, {"expira", "2026-02-03 10:00:00"}},
            QJsonObject {{"activ", true}, {"descriere", "Dinainte"}, {"expira", "2026-03-09T12:00:00Z"}},
        };
        QVERIFY(backend_.raspunde("linkuri", 200, ok({{"linkuri", l}}), {{"ori", 1}}));
        QVERIFY(backend_.raspunde("linkuri", 500, QJsonObject {{"ok", false}, {"eroare", "Eroare la server."}}));
        auto* v = arata(new LinkuriVedere(c_));
        // Before the first reply the view shows a placeholder instead of an empty list.
        QVERIFY(v->findChild<QWidget*>("schelet"));
        QSignalSpy spion(v, &LinkuriVedere::citit);
        QTRY_COMPARE(spion.size(), 1);
        QCoreApplication::processEvents();
        const QList<QWidget*> c = carduri(v, "link");
        QCOMPARE(c.size(), 5);
        struct Rand { QString titlu, eveniment, stare; QStringList butoane; };
        // One row for each link above, in the same order. An empty description becomes "Detecție",
        // 08:00 UTC reads 10:00 and an expiry of 12:00 UTC reads 14:00, while an expiry that can't
        // be read gives a dash. Buttons need an address: the last link is active but has neither
        // clip nor photo, so it gets a note instead.
        const QList<Rand> asteptat {
            {"Detecție", "Eveniment din 04.03.2026 10:00", "activ până la 07.03.2026 14:00", {"Copiază linkul", "Deschide"}},
            {"Persoană", "<absent>", "activ până la —", {"Copiază linkul", "Deschide"}},
            {"Plecat", "<absent>", "evenimentul nu mai e păstrat", {}},
            {"Vechi", "Eveniment din 01.02.2026 10:00", "expirat la 03.02.2026 10:00", {}},
            {"Dinainte", "<absent>", "activ până la 09.03.2026 14:00", {}},
        };
        for (int i = 0; i < c.size(); ++i) {
            QCOMPARE(eticheta(c[i], "titlu"), asteptat[i].titlu);
            QCOMPARE(eticheta(c[i], "eveniment"), asteptat[i].eveniment);
            QCOMPARE(eticheta(c[i], "stare"), asteptat[i].stare);
            QCOMPARE(butoane(c[i]), asteptat[i].butoane);
        }
        QVERIFY(eticheta(c[4], "vechi").startsWith("Făcut înainte de această versiune"));

        buton(c[0], "Copiază linkul")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Poză: https://x.ro/l/1.jpg"));
        QTRY_COMPARE(mesaj(), QStringLiteral("Linkul a fost copiat."));
        buton(c[1], "Copiază linkul")->click();
        // One line for each address that is present, the clip before the photo; the first link,
        // with an empty clip address, gave only the photo line.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Clip: https://x.ro/l/2\nPoză: https://x.ro/l/2.jpg"));
        buton(c[0], "Deschide")->click();
        buton(c[1], "Deschide")->click();
        // Opening prefers the clip and falls back to the photo when there is no clip.
        QTRY_COMPARE(deschidere_.adrese, (QList<QUrl> {QUrl("https://x.ro/l/1.jpg"), QUrl("https://x.ro/l/2")}));

        // A failed refresh keeps the links under the error card.
        asteapta(v->citeste());
        QCOMPARE(v->linkuri()->size(), 5);
        QCOMPARE(v->eroare(), std::optional<QString>("Eroare la server."));
        QTRY_VERIFY(v->findChild<ui::MesajEroare*>());
    }

    // Nothing read before a failure: an empty list with the error card, no empty state; an
    // empty reply: the empty state.
    void linkuriGoale()
    {
        QVERIFY(backend_.raspunde("linkuri", 500, QJsonObject {{"ok", false}, {"eroare", "Eroare la server."}}, {{"ori", 1}}));
        QVERIFY(backend_.raspunde("linkuri", 200, ok()));
        auto* v = arata(new LinkuriVedere(c_));
        QSignalSpy spion(v, &LinkuriVedere::citit);
        QTRY_COMPARE(spion.size(), 1);
        // After a failure the list is set but empty, no longer waiting; the error tells it apart
        // from a real empty reply.
        QCOMPARE(v->linkuri()->size(), 0);
        QCoreApplication::processEvents();
        QVERIFY(v->findChild<ui::MesajEroare*>());
        QVERIFY(!v->findChild<QWidget*>("gol"));
        asteapta(v->citeste());
        QCoreApplication::processEvents();
        QVERIFY(v->findChild<QWidget*>("gol"));
        // A successful reading also clears the error left by the failed one.
        QCOMPARE(v->eroare(), std::nullopt);
    }

    // The downloads history: newest first, the icons by kind, "Golește lista" without asking,
    // "Deschide galeria" opens the album's folder.
    void descarcari()
    {
        // The video is added first and the photo second, so the photo must come out on top.
        asteapta(Descarcari::adauga("video", "Clip · Intrare"));
        asteapta(Descarcari::adauga("foto", "Poză · Curte"));
        auto* v = arata(new DescarcariVedere(c_));
        // The store may answer at once, before a spy could be set: wait for the entries.
        QSignalSpy spion(v, &DescarcariVedere::citit);
        QTRY_VERIFY(v->intrari());
        // The first reading may have been announced before the spy existed, so the count here is 0
        // or 1; later checks count from it.
        const qsizetype citiri = spion.size();
        QCoreApplication::processEvents();
        const QList<QWidget*> c = carduri(v, "salvat");
        QCOMPARE(c.size(), 2);
        QCOMPARE(eticheta(c[0], "nume"), QStringLiteral("Poză · Curte"));
        QVERIFY(c[0]->property("foto").toBool());
        QVERIFY(!c[1]->property("foto").toBool());
        // The moment of saving isn't fixed by the test, so only the form of the date is checked.
        QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$").match(eticheta(c[0], "cand")).hasMatch());

        buton(v, "Deschide galeria")->click();
        QCOMPARE(deschidere_.adrese, QList<QUrl> {QUrl::fromLocalFile(galerie_.radacina + "/Ostrel Zadeda")});

        buton(v, "Golește lista")->click();
        QTRY_COMPARE(spion.size(), citiri + 1);
        QCoreApplication::processEvents();
        // No cancel button anywhere means no dialog was opened; the list was emptied straight
        // away, in the store as well as on the screen.
        QVERIFY(!dialog("Renunță"));
        QCOMPARE(asteapta(Descarcari::lista()).size(), 0);
        QVERIFY(eticheta(v, "gol").startsWith("Nu ai salvat nimic pe telefon din această versiune."));
        QVERIFY(!buton(v, "Golește lista"));
    }

    // The page: its title and tabs, handed out by the makers' table, each tab reading once.
    void pagina()
    {
        QVERIFY(backend_.raspunde("clipuri", 200, ok({{"clipuri", QJsonArray {clip("1", "expirat")}}})));
        QVERIFY(backend_.raspunde("linkuri", 200, ok()));
        // The table gives out a general page, so the cast also checks that it is the real clips
        // page and not some other one.
        auto* p = qobject_cast<ClipuriScreen*>(ecraneAltele().clipuri());
        QVERIFY(p);
        arata(p);
        QCOMPARE(eticheta(p, "titlu"), QStringLiteral("Clipurile mele"));
        QCOMPARE(p->taburi()->count(), 3);
        QCOMPARE(p->taburi()->tabText(0), QStringLiteral("În cloud"));
        QCOMPARE(p->taburi()->tabText(1), QStringLiteral("Descărcări"));
        QCOMPARE(p->taburi()->tabText(2), QStringLiteral("Linkuri trimise"));
        QCOMPARE(p->cloud()->margine(), 16);
        // All three tabs must finish loading although only the first is in view: they read when
        // the page starts, not when first opened.
        QTRY_VERIFY(!p->cloud()->seIncarca() && p->linkuri()->linkuri() && p->descarcari()->intrari());
        // Exactly one request for each list: being placed in a page with tabs doesn't make a view
        // read again.
        QCOMPARE(backend_.corpuri("clipuri").size(), 1);
        QCOMPARE(backend_.corpuri("linkuri").size(), 1);
        p->taburi()->setCurrentIndex(2);
        QVERIFY(p->linkuri()->isVisible());
        QVERIFY(!p->cloud()->isVisible());
    }

private:
    // A visible button of a dialog above the page (not one of the page's own).
    QPushButton* dialog(const QString& text) const
    {
        // Searches all widgets of the application, because the dialog need not be a child of the
        // page. A card can carry the same text, such as "Șterge"; a button whose object name
        // equals its text is passed over, which keeps the two apart. Returns null while no dialog
        // is open, so the callers wait on it with QTRY_VERIFY.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == text && b->isVisible() && b->objectName() != text)
                return b;
        return nullptr;
    }
};

QTEST_MAIN(TestClipuri)
#include "test_clipuri.moc"
