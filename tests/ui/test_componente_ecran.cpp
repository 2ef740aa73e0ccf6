// Pictures of the connection check, the error cards and the small components on a real X
// display, saved in the build folder (ui2_*.png) for a person to look at.
#include "nucleu/api.h"
#include "ui/aurora.h"
#include "ui/blocuri.h"
#include "ui/camp.h"
#include "ui/cautare_animata.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/pictograme.h"
#include "ui/sigla.h"
#include "ui/verificare_conexiune.h"
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;

namespace {

// Compares channel by channel with an inclusive tolerance and ignores alpha. With the default of
// 6, a red of 127 matches anything from 121 to 133, as long as green and blue are also within 6.
bool aproapeDe(const QColor& a, const QColor& b, int tol = 6)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}

// OSTREL_BUILD_DIR must be defined by the build as a string literal, since QStringLiteral accepts
// nothing else.
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

// The co_return makes this a coroutine; it has no work to wait for, so it can stand in as the
// refresh action in carduri().
QCoro::Task<> nimic() { co_return; }

} // namespace

// Each test builds its window on the stack and hands the widgets to layouts or parents, so they
// are deleted with the window when the test returns.
class TestUi2Ecran : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0")); }

    // The texts are wrapped in std::optional<QString> explicitly because QTest matches the type of
    // each value with its column; a bare QString would be rejected. The empty optional is the row
    // without a problem.
    void verificareConexiune_data()
    {
        QTest::addColumn<std::optional<QString>>("problema");
        QTest::addColumn<QString>("fisier");
        QTest::newRow("fara internet") << std::optional<QString>(QStringLiteral("Nu ai conexiune la internet."))
                                       << QStringLiteral("ui2_verificare_internet.png");
        QTest::newRow("server") << std::optional<QString>(Api::textServer) << QStringLiteral("ui2_verificare_server.png");
        QTest::newRow("prima incercare") << std::optional<QString>() << QStringLiteral("ui2_verificare_conectare.png");
    }
    void verificareConexiune()
    {
        QFETCH(std::optional<QString>, problema);
        QFETCH(QString, fisier);
        // Declared before the window on purpose: locals are destroyed in reverse order, so the
        // view holding &ms goes before the notifier does.
        NotificatorMs ms;
        ms.seteaza(142);
        QWidget f;
        f.resize(480, 720);
        buildTheme().aplica(&f);
        auto* l = new QVBoxLayout(&f);
        l->setContentsMargins(0, 0, 0, 0);
        auto* v = new VerificareConexiune([] {}, &ms);
        l->addWidget(new FundalAurora(v));
        v->actualizeaza(problema, 6);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::qWait(300);
        const QImage img = f.grab().toImage();
        QVERIFY(img.save(cale(fisier)));
        // The logo glows red around its square.
        OstrelLogo* logo = v->findChild<OstrelLogo*>();
        QVERIFY(logo);
        // Middle of the logo's left edge, in the window's logical coordinates. The image is in
        // device pixels, so each coordinate is multiplied by the ratio before a pixel is read.
        const QPoint stanga = logo->mapTo(&f, QPoint(0, logo->height() / 2));
        const qreal r = img.devicePixelRatio();
        const QColor aproape = img.pixelColor(int((stanga.x() - 5) * r), int(stanga.y() * r));
        // Both samples lie on the same row, 5 and 70 pixels left of the logo, so the check is
        // about a difference and not a fixed shade. There must be at least 70 pixels free on that
        // side, or the point falls outside the image.
        const QColor departe = img.pixelColor(int((stanga.x() - 70) * r), int(stanga.y() * r));
        QVERIFY2(aproape.red() > departe.red() + 8, qPrintable(aproape.name() + u' ' + departe.name()));
        // The broken link carries its dark red disc; a working chain has none.
        DrumConexiune* d = v->drum();
        const QImage drum = d->grab().toImage();
        const qreal dpr = drum.devicePixelRatio();
        const int seg = VerificareConexiune::segmentCazut(problema);
        // Centres of the three stations along the width: 43 pixels from either end and the exact
        // middle.
        const qreal xs[3] = {43, d->width() / 2.0, d->width() - 43.0};
        for (int i = 0; i < 2; ++i) {
            // The two 35s cancel out, leaving the midpoint between neighbouring centres. For a
            // width of 400 the centres are 43, 200 and 357, and the points read are 121.5 and
            // 278.5.
            const qreal m = (xs[i] + 35 + xs[i + 1] - 35) / 2;
            const QColor c = drum.pixelColor(int(m * dpr), int(34 * dpr));
            // Checks both ways: the disc must be on the segment numbered seg, counted from 1, and
            // missing from the other. Any seg other than 1 or 2 means neither may have it.
            QCOMPARE(aproapeDe(c, QColor::fromRgba(0xFF7F1D1D)), seg == i + 1);
        }
    }

    void carduri()
    {
        QWidget f;
        f.resize(480, 1000);
        buildTheme().aplica(&f);
        auto* l = new QVBoxLayout(&f);
        l->setContentsMargins(0, 0, 0, 0);
        auto* pagina = new Pagina(QStringLiteral("Componente"));
        // Groups the card in a widget of its own, which becomes the content of the
        // TragereReimprospatare. The other error cards go straight on the page.
        auto* cuReincercare = new QWidget;
        auto* lr = new QVBoxLayout(cuReincercare);
        lr->setContentsMargins(0, 0, 0, 0);
        auto* card = new MesajEroare(QStringLiteral("Nu ai conexiune la internet."));
        lr->addWidget(card);
        pagina->adauga(new TragereReimprospatare(cuReincercare, [] { return nimic(); }));
        pagina->adauga(new MesajEroare(QStringLiteral("Contul tău nu are acces la această cameră.")));
        pagina->adauga(new MesajEroare(QStringLiteral("illegal value")));
        pagina->adauga(new Eroare(QStringLiteral("Codul introdus nu este corect.")));
        auto* rand = new QWidget;
        auto* lrand = new QHBoxLayout(rand);
        lrand->addWidget(new StareDot(true, 10));
        lrand->addWidget(new StareDot(false, 10));
        lrand->addWidget(new Incarcare(34));
        lrand->addWidget(new Incarcare(16));
        lrand->addWidget(new OstrelLogo(40));
        lrand->addStretch();
        pagina->adauga(new CardV2(rand, 12, [] {}));
        CautareAnimata::Optiuni o;
        o.indiciu = QStringLiteral("Caută evenimente");
        o.cuButon = true;
        pagina->adauga(new CautareAnimata(o));
        // The ui:: prefix is needed because the new variable already hides the function of the
        // same name inside its own initializer.
        auto* camp = ui::camp(QStringLiteral("Număr de telefon"));
        camp->seteazaAjutor(QStringLiteral("Îți trimitem un cod prin SMS."));
        pagina->adauga(camp);
        pagina->adauga(new ButonPrincipal(QStringLiteral("Continuă"), [] {}, true));
        pagina->adauga(new GolState(pictograme::cutie(), QStringLiteral("Niciun eveniment"),
                                    QStringLiteral("Când camerele detectează ceva, apare aici.")));
        l->addWidget(pagina);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Polled, because reincearca() need not hold as soon as the window is exposed; the picture
        // is taken only after it does.
        QTRY_VERIFY(card->reincearca());
        QTest::qWait(500);
        QVERIFY(f.grab().save(cale(QStringLiteral("ui2_carduri.png"))));
        // The card's box is tinted with the error colour over the page.
        QWidget* cutie = card->findChild<QFrame*>(QStringLiteral("cutieEroare"));
        const QImage c = cutie->grab().toImage();
        // Read 12 device pixels in from the right edge, at mid height.
        const QColor mijloc = c.pixelColor(c.width() - 12, c.height() / 2);
        QVERIFY2(mijloc.red() > mijloc.green(), qPrintable(mijloc.name()));
    }

    void dialogSiMesaj()
    {
        QWidget f;
        f.resize(420, 700);
        buildTheme().aplica(&f);
        auto* l = new QVBoxLayout(&f);
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new Navigator;
        l->addWidget(nav);
        auto* p = new QWidget;
        auto t0 = nav->push(rutaPagina(p), false);
        GazdaMesaje::instaleaza(&f);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        OptiuniText o;
        o.explicatie = QStringLiteral("Codul are 6 cifre.");
        o.tastatura = Tastatura::Numar;
        auto t = cereText(p, QStringLiteral("Cod"), QStringLiteral("Confirmă schimbarea"), o);
        // Two routes are the first page and the dialog. Waiting for the transition to end as well
        // makes sure rutaSus() is the settled dialog before its field is looked up.
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        auto* linie = nav->rutaSus()->pagina()->findChild<QLineEdit*>();
        // Only three digits of the six are typed and nothing is confirmed, so the dialog is still
        // open for the picture.
        QTest::keyClicks(linie, QStringLiteral("123"));
        f.activateWindow();
        // Activation depends on the window manager, so the result is kept and not required;
        // without it the outline check is skipped and the picture is still saved.
        const bool activa = QTest::qWaitForWindowActive(&f);
        mesaj(p, QStringLiteral("Salvat."));
        QTest::qWait(400);
        const QImage img = f.grab().toImage();
        QVERIFY(img.save(cale(QStringLiteral("ui2_dialog.png"))));
        // The focused field is outlined in the brand red.
        if (activa && linie->hasFocus()) {
            // Row 0 at half the width falls on the top border, away from the corners and the typed
            // text. The tolerance of 40 leaves room for a blended border.
            const QPoint m = linie->mapTo(&f, QPoint(linie->width() / 2, 0));
            const qreal r = img.devicePixelRatio();
            QVERIFY(aproapeDe(img.pixelColor(int(m.x() * r), int(m.y() * r)), kBrand(), 40));
        }
        // Closes the dialog while the window, the navigator and p still exist; linie belongs to
        // the dialog and must not be used after this.
        nav->inchideTotPestePrima(false);
    }
};

QTEST_MAIN(TestUi2Ecran)
#include "test_componente_ecran.moc"
