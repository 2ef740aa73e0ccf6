// The top bar of the main frame: the initials of the avatar, the online pill (its colours read
// from a picture of the bar), the four buttons and the avatar, the reload's error, and where
// the search sits. The session comes from the scripted backend.
#include "desktop/bara_sus_pc.h"
#include "depozit_memorie.h"
#include "desktop/cadru_pc.h"
#include "desktop/cautare_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "falsuri.h"
#include "sesiune_bara.h"
#include "ui/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The largest difference of one channel.
int departe(QColor a, QColor b)
{
    // Alpha takes no part, so two colours that differ in opacity alone count as equal. For (10,
    // 20, 30) against (12, 20, 25) the channel differences are 2, 0 and 5, and the result is 5.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// `c` at `opacitate` over the opaque `sub`.
QColor peste(QColor sub, QColor c, qreal opacitate)
{
    // Moves each channel from the lower colour towards the upper one and rounds it: 200 under 100
    // at 0.10 gives 200 - 10 = 190.
    auto m = [opacitate](int s, int x) { return qRound(s + (x - s) * opacitate); };
    // Built from three channels, so the result is opaque whatever the alpha of `c`; the strength
    // of `c` comes from `opacitate` alone.
    return QColor(m(sub.red(), c.red()), m(sub.green(), c.green()), m(sub.blue(), c.blue()));
}

// The first `online` of the `total` cameras are online and the rest are not: camere(3, 4) gives
// c0, c1 and c2 online and c3 offline. With a total of 0 the list is empty.
QJsonArray camere(int online, int total)
{
    QJsonArray a;
    for (int i = 0; i < total; ++i)
        a.append(camera(QStringLiteral("c%1").arg(i), QStringLiteral("Camera %1").arg(i), QStringLiteral("Sediu"), {}, {},
                        i < online));
    return a;
}

} // namespace

// One scripted session serves the whole class. A test that needs a signed-in account calls `intra`
// first with the cameras and the name it wants, and then mounts a new bar on that session.
class TestBaraSusPC : public QObject {
    Q_OBJECT

    SesiuneBara s_;

    // The bar alone in a window of `latime`, with the desktop theme.
    struct Montaj {
        // Holds the bar as a child through the layout, so the bar goes when the Montaj goes. A
        // test may also delete the bar earlier; the window stays and `bara` must not be used after
        // that.
        QWidget fereastra;
        BaraSus_* bara;
        // The bar is built on `stare` by reference, so the session has to be declared before the
        // Montaj and outlive it.
        Montaj(AppState& stare, int latime = 1360)
        {
            P::tema().aplica(&fereastra);
            fereastra.resize(latime, 400);
            auto* l = new QVBoxLayout(&fereastra);
            l->setContentsMargins(0, 0, 0, 0);
            bara = new BaraSus_(stare);
            l->addWidget(bara);
            // The stretch takes the rest of the 400 pixels, which leaves the bar at the top with
            // its own height.
            l->addStretch(1);
            fereastra.show();
            // A QVERIFY here would return from the constructor alone and let the test go on with a
            // window that is not on screen; qFatal ends the run instead.
            if (!QTest::qWaitForWindowExposed(&fereastra))
                qFatal("the bar was not shown");
        }
    };

private Q_SLOTS:
    // Runs once before the tests. If the backend does not start, Qt Test runs none of them.
    void initTestCase() { QVERIFY(s_.porneste()); }

    // Runs before each test and each data row. The page and the list density are static state, so
    // what one test leaves behind (the avatar test ends on "Cont") would otherwise reach the next.
    void init()
    {
        NavPC::reseteaza();
        DensitatePC::reseteaza();
    }

    void initiale_data()
    {
        // The rule behind the rows: the first letter of the first word and of the last word, in
        // upper case. Middle words are skipped, a single word gives one letter, and a name with no
        // word at all gives "?".
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("initiale");
        QTest::newRow("three words") << "Ana Maria Pop" << "AP";
        QTest::newRow("one word") << "ion" << "I";
        QTest::newRow("only spaces") << "   " << "?";
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("runs of white space") << "\t ana \n  pop  " << "AP";
        QTest::newRow("diacritics") << "ștefan țurcanu" << "ȘȚ";
        // These letters take two UTF-16 units each in a QString, so taking a single QChar would
        // cut the pair in half and give a broken character.
        QTest::newRow("outside the basic plane") << "𝒜na 𝒫op" << "𝒜𝒫";
    }
    void initiale()
    {
        QFETCH(QString, nume);
        QFETCH(QString, initiale);
        QCOMPARE(BaraSus_::_initiale(nume), initiale);
    }

    void avatarFaraProfil()
    {
        // A session that never signed in has no profile.
        AppState stare(&s_.ceas);
        Montaj m(stare);
        QCOMPARE(m.bara->avatar()->text(), QStringLiteral("?"));
        // QCOMPARE treats a null and an empty QString as equal, so this accepts either form of "no
        // tooltip".
        QCOMPARE(m.bara->avatar()->toolTip(), QString());
    }

    void avatarDeschideContul()
    {
        QVERIFY(s_.intra({}, QStringLiteral("Ana Maria Pop")));
        Montaj m(*s_.stare);
        QCOMPARE(m.bara->avatar()->text(), QStringLiteral("AP"));
        QCOMPARE(m.bara->avatar()->toolTip(), QStringLiteral("Ana Maria Pop"));
        // There is no main frame in this test, so the click is checked by the page value it puts
        // on the navigation bus, not by a page that opens.
        QTest::mouseClick(m.bara->avatar(), Qt::LeftButton);
        QCOMPARE(NavPC::pagina().valoare(), int(PaginiPC::cont));
        // The bar follows the session: a reload with another name.
        QVERIFY(s_.raspundeCu({}, QStringLiteral("ion")));
        // The new replies are in place before the reload starts. The reload is asynchronous, so
        // the test waits for `gata` before it reads the avatar again.
        auto r = urmareste(s_.stare->reincarca());
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(m.bara->avatar()->text(), QStringLiteral("I"));
        QCOMPARE(m.bara->avatar()->toolTip(), QStringLiteral("ion"));
    }

    // The pill is green when every camera is online, which includes an account without cameras: 0
    // of 0 is green, while 3 of 4 and 0 of 2 are amber.
    void pastila_data()
    {
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("verde");
        QTest::newRow("0 of 0: green") << 0 << 0 << "0 din 0 camere online" << true;
        QTest::newRow("3 of 4: amber") << 3 << 4 << "3 din 4 camere online" << false;
        QTest::newRow("4 of 4: green") << 4 << 4 << "4 din 4 camere online" << true;
        QTest::newRow("0 of 2: amber") << 0 << 2 << "0 din 2 camere online" << false;
    }
    // Checks the text and the flag first, then the colours in a picture of the whole bar, because
    // the fill is translucent and its final colour depends on the bar beneath it.
    void pastila()
    {
        QFETCH(int, online);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(bool, verde);
        QVERIFY(s_.intra(camere(online, total)));
        Montaj m(*s_.stare);
        PastilaOnline_* p = m.bara->pastila();
        QCOMPARE(p->text(), text);
        QCOMPARE(p->verde(), verde);
        QCOMPARE(p->height(), 28);
        const QColor punct = QColor::fromRgba(verde ? PastilaOnline_::punctVerde : PastilaOnline_::punctGalben);
        const QColor scris = QColor::fromRgba(verde ? PastilaOnline_::textVerde : PastilaOnline_::textGalben);
        const QImage img = m.bara->grab().toImage();
        // The picture is of the bar, so positions inside the pill are shifted by the pill's place
        // in it.
        const QPoint o = p->mapTo(m.bara, QPoint(0, 0));
        const qreal dpr = img.devicePixelRatio();
        // Takes logical pixels and reads device pixels. With a ratio of 2 and the pill at x = 100,
        // pixel(13, 14) reads column 226.
        auto pixel = [&](int x, int y) { return img.pixelColor(QPointF((o.x() + x) * dpr, (o.y() + y) * dpr).toPoint()); };
        // The dot's centre, and the pill's fill beside it: the dot's colour at 10 % over the bar.
        QVERIFY2(departe(pixel(13, 14), punct) <= 2, qPrintable(pixel(13, 14).name()));
        // The expected fill is worked out from the bar's own background. The tolerance of 3 below
        // leaves room for rounding in the blend.
        const QColor fill = peste(QColor::fromRgba(BaraSus_::fundal), punct, 0.10);
        QVERIFY2(departe(pixel(5, 14), fill) <= 3, qPrintable(pixel(5, 14).name() + " " + fill.name()));
        // The text: its strongest pixel is the text's colour.
        QColor celMaiTare = fill;
        // Starts right of the dot, whose centre is at x = 13, and stops 10 pixels before the right
        // end, so neither the dot nor the rounded end can pass for text. The search starts from
        // the fill itself, at distance 0.
        for (int x = 24; x < p->width() - 10; ++x)
            for (int y = 6; y < 22; ++y)
                if (departe(pixel(x, y), fill) > departe(celMaiTare, fill))
                    celMaiTare = pixel(x, y);
        // Letters are smoothed, and thin strokes may not reach the full colour in any pixel, hence
        // the wide tolerance of 40.
        QVERIFY2(departe(celMaiTare, scris) <= 40, qPrintable(celMaiTare.name() + " " + scris.name()));
        // And the bar under it all.
        QCOMPARE(pixel(-14, 1).rgb(), QColor::fromRgba(BaraSus_::fundal).rgb());
        // The last row inside the bar's height belongs to the separating line, not to the
        // background.
        QCOMPARE(img.pixelColor(QPoint(5, qRound((BaraSus_::inaltime - 1) * dpr))).rgb(), P::c(P::linie).rgb());
    }

    // The reload fails by the body of the reply ("ok" is false) while the HTTP status is 200. The
    // bar has to show the server's own text and leave the list of cameras as it was.
    void reincarcareEsuata()
    {
        QVERIFY(s_.intra(camere(1, 1)));
        Montaj m(*s_.stare);
        const QString text = QStringLiteral("Lista de camere nu poate fi citită acum.");
        QVERIFY(s_.backend.goleste());
        // The legal check is answered with nothing required, so the failure can come from the
        // camera list alone.
        QVERIFY(s_.backend.raspunde("legal_stare", 200, raspunsOk({{"necesar", QJsonArray {}}})));
        QVERIFY(s_.backend.raspunde("camere", 200, QJsonObject {{"ok", false}, {"eroare", text}}));
        QTest::mouseClick(m.bara->butonReincarcare(), Qt::LeftButton);
        GazdaMesajePC* g = GazdaMesajePC::pentru(&m.fereastra);
        // The message appears after the replies have come back, so the test polls for it rather
        // than checking right after the click.
        QTRY_VERIFY_WITH_TIMEOUT(g->curent(), 20000);
        auto* eticheta = g->curent()->findChild<QLabel*>();
        QVERIFY(eticheta);
        QCOMPARE(eticheta->text(), text);
        // An error message: the dark red background.
        const QImage img = g->curent()->grab().toImage();
        // Near the left edge, at half the height, the picture shows the background and not the
        // text.
        QCOMPARE(img.pixelColor(QPoint(4, img.height() / 2)).rgb(), P::c(P::fundalEroare).rgb());
        g->inchideCurent();
        // The session keeps what it had.
        QCOMPARE(m.bara->pastila()->text(), QStringLiteral("1 din 1 camere online"));
    }

    void reincarcareReusita()
    {
        QVERIFY(s_.intra(camere(1, 1)));
        Montaj m(*s_.stare);
        // The replies for the second load are set before the click: the account goes from 1 of 1
        // to 2 of 3, so both the text and the colour of the pill have to change.
        QVERIFY(s_.raspundeCu(camere(2, 3)));
        QTest::mouseClick(m.bara->butonReincarcare(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m.bara->pastila()->text(), QStringLiteral("2 din 3 camere online"), 20000);
        QVERIFY(!m.bara->pastila()->verde());
        // A reload that succeeds shows no message.
        QCOMPARE(GazdaMesajePC::pentru(&m.fereastra)->curent(), nullptr);
    }

    void reincarcareDupaCeBaraAPlecat()
    {
        QVERIFY(s_.intra(camere(1, 1)));
        auto m = std::make_unique<Montaj>(*s_.stare);
        QVERIFY(s_.backend.goleste());
        QVERIFY(s_.backend.raspunde("legal_stare", 200, raspunsOk({{"necesar", QJsonArray {}}})));
        // The delay keeps the camera reply on its way while the bar is deleted below; without it
        // the reply could arrive while the bar still exists.
        QVERIFY(s_.backend.raspunde("camere", 200, QJsonObject {{"ok", false}, {"eroare", "Nu."}}, {{"intarziere", 0.5}}));
        QTest::mouseClick(m->bara->butonReincarcare(), Qt::LeftButton);
        // Becomes null if the window is destroyed, so the check at the end shows that deleting the
        // bar left the window alone.
        QPointer<QWidget> fereastra = &m->fereastra;
        delete m->bara;
        // The reply comes to nobody: nothing is shown and nothing breaks.
        QTRY_COMPARE_WITH_TIMEOUT(s_.backend.jurnal().size(), 2, 20000);
        // The two requests are logged by now, but the delayed reply may still be coming; this wait
        // lets it arrive with the bar gone.
        QTest::qWait(800);
        QVERIFY(fereastra);
        QCOMPARE(GazdaMesajePC::pentru(fereastra)->curent(), nullptr);
    }

    void densitate()
    {
        // Declared before the click so that the write of the setting lands in it, where `scrieri`
        // can be compared.
        DepozitMemorie depozit;
        QVERIFY(s_.intra({}));
        Montaj m(*s_.stare);
        IconPC* b = m.bara->butonDensitate();
        QCOMPARE(b->toolTip(), QStringLiteral("Liste confortabile (apasă pentru compact)"));
        QCOMPARE(b->fundalTinta(), QColor(Qt::transparent));
        QCOMPARE(b->culoareIcon(), P::c(P::textSecundar));
        // Kept as a picture, because the icon itself has to change with the density and come back
        // when the density does.
        const QImage confortabil = b->icon().pixmap(17).toImage();
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(DensitatePC::compact());
        QCOMPARE(b->toolTip(), QStringLiteral("Liste compacte (apasă pentru confortabil)"));
        QCOMPARE(b->fundalTinta(), P::c(P::activ));
        QCOMPARE(b->culoareIcon(), QColor(Qt::white));
        QVERIFY(b->icon().pixmap(17).toImage() != confortabil);
        // One click makes exactly one write.
        QCOMPARE(depozit.scrieri, QStringList {"pc_compact=1"});
        // Changed from elsewhere: the button follows.
        DensitatePC::comuta();
        QCOMPARE(b->toolTip(), QStringLiteral("Liste confortabile (apasă pentru compact)"));
        QCOMPARE(b->fundalTinta(), QColor(Qt::transparent));
        QCOMPARE(b->icon().pixmap(17).toImage(), confortabil);
    }

    void butoane()
    {
        QVERIFY(s_.intra({}));
        Montaj m(*s_.stare);
        const QList<IconPC*> b {m.bara->butonDensitate(), m.bara->butonScurtaturi(), m.bara->butonReincarcare(),
                                m.bara->butonEcranComplet()};
        const QStringList indicii {"Liste confortabile (apasă pentru compact)", "Scurtături de tastatură (F1)",
                                   "Reîncarcă lista de camere", "Ecran complet (F11)"};
        // The list follows the order on screen. Each button starts 34 pixels after the one before
        // it, which with a width of 34 leaves no gap.
        for (int i = 0; i < b.size(); ++i) {
            QCOMPARE(b[i]->toolTip(), indicii[i]);
            QCOMPARE(b[i]->size(), QSize(34, 34));
            QVERIFY(b[i]->areActiune());
            // Side by side, left to right.
            if (i > 0)
                QCOMPARE(b[i]->x(), b[i - 1]->x() + 34);
        }
        // QRect::right() is the last column inside the rectangle, so 1 is added to reach the first
        // free one; then comes a gap of 6.
        QCOMPARE(b[0]->x(), m.bara->pastila()->geometry().right() + 1 + 6);
        QCOMPARE(m.bara->avatar()->x(), b[3]->geometry().right() + 1 + 6);
        // The avatar ends 16 pixels before the edge: in a bar 1360 wide its last column is 1343.
        QCOMPARE(m.bara->avatar()->geometry().right(), m.bara->width() - 16 - 1);

        // Full screen, through the window manager.
        FereastraFalsa f;
        folosesteFereastraPC(&f);
        QTest::mouseClick(b[3], Qt::LeftButton);
        QVERIFY(f.full);
        QTest::mouseClick(b[3], Qt::LeftButton);
        QVERIFY(!f.full);
        // The fake is a local of this test, so the global pointer to it is taken back before it
        // goes.
        folosesteFereastraPC(nullptr);
    }

    void butonulScurtaturilor()
    {
        QVERIFY(s_.intra({}));
        // The help opens as a route over the page, so this test needs a navigator around the bar
        // instead of the plain window of Montaj.
        ui::Navigator nav;
        P::tema().aplica(&nav);
        nav.resize(1360, 860);
        auto* pagina = new QWidget;
        auto* l = new QVBoxLayout(pagina);
        auto* bara = new BaraSus_(*s_.stare);
        l->addWidget(bara);
        l->addStretch(1);
        urmareste(nav.push(ui::rutaPagina(pagina), false));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QTest::mouseClick(bara->butonScurtaturi(), Qt::LeftButton);
        // Two routes: the page with the bar and the dialog above it.
        QTRY_COMPARE(nav.numarRute(), 2);
        QCOMPARE(nav.paginaSus()->objectName(), QStringLiteral("dialogScurtaturi"));
        nav.pop();
        QTRY_COMPARE(nav.numarRute(), 1);
    }

    void loculCautarii_data()
    {
        QTest::addColumn<int>("latime");
        QTest::newRow("wide window: 480") << 1360;
        QTest::newRow("narrow window: what is left") << 900;
    }
    void loculCautarii()
    {
        QFETCH(int, latime);
        QVERIFY(s_.intra(camere(2, 2)));
        Montaj m(*s_.stare, latime);
        Cautare_* c = m.bara->cautare();
        // After the logo and 28 pixels, at most 480 wide, the rest left empty before the pill.
        QWidget* sigla = m.bara->findChild<SiglaPC*>();
        QVERIFY(sigla);
        const int start = sigla->geometry().right() + 1 + 28;
        QCOMPARE(c->mapTo(m.bara, QPoint(0, 0)).x(), start);
        // What is left between the logo and the pill, less a gap of 16. With `start` at 160, a
        // pill at 700 leaves 524 and the field is 480 wide; a pill at 500 leaves 324 and the field
        // takes all of it.
        const int disponibil = m.bara->pastila()->x() - 16 - start;
        QCOMPARE(c->width(), std::min(480, disponibil));
        QCOMPARE(c->camp()->placeholderText(), QStringLiteral("Caută cameră sau locație"));
        // Everything vertically centred in the 48 pixels.
        QCOMPARE(m.bara->height(), 48);
        QCOMPARE(m.bara->pastila()->geometry().center().y(), c->geometry().center().y());
    }
};

QTEST_MAIN(TestBaraSusPC)
#include "test_bara_sus_pc.moc"
