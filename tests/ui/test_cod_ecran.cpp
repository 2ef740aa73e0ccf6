// Pictures of every phase of the code field, and of the code dialog after a refusal, on a real
// X display, saved in the build folder (cod_*.png) for a person to look at. A few pixels are
// checked where a phase has an unmistakable colour.
#include "ui/cod.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

using namespace ui;

namespace {

// OSTREL_BUILD_DIR must be a string literal, since it is joined to "/" at compile time.
QString cale(const QString& nume) { return QStringLiteral(OSTREL_BUILD_DIR "/") + nume; }

// The limit is inclusive and applies to each channel apart; alpha is ignored. With `tol` 24, a red
// of 59 matches 83 but not 84.
bool aproape(const QColor& a, const QColor& b, int tol)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}

// Whether some pixel of `img` inside `zona` is near `c`.
bool are(const QImage& img, const QRect& zona, const QColor& c, int tol = 24)
{
    // QRect's `bottom()` and `right()` are the last row and column inside it, hence `<=`. Points
    // outside the picture are skipped, so a zone wholly outside gives false and a negated check
    // needs a zone that really lies in the picture.
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (img.rect().contains(x, y) && aproape(img.pixelColor(x, y), c, tol))
                return true;
    return false;
}

// Without a window manager the X server gives the keyboard only on request.
void activeaza(QWidget& fereastra)
{
    (void)QTest::qWaitForWindowExposed(&fereastra);
    fereastra.activateWindow();
    // On a timeout the macro records the failure and returns from this helper.
    QTRY_VERIFY_WITH_TIMEOUT(fereastra.isActiveWindow(), 5000);
}

struct Montaj {
    QWidget fereastra;
    ControlerCod controler;
    CodCtl ctl;
    CampCod* camp;

    Montaj()
    {
        fereastra.setObjectName(QStringLiteral("fundal"));
        // The selector names the window's object, so the background is not inherited by the field
        // as a rule of its own.
        fereastra.setStyleSheet(QStringLiteral("#fundal { background: %1; }").arg(culoareCss(kCard())));
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(24, 24, 24, 24);
        camp = new CampCod(&controler, &ctl);
        l->addWidget(camp);
        // The 24 pixel margins on both sides make 48, so the field gets 388 - 48 = 340 pixels of
        // width, the number the box positions below are computed from.
        fereastra.resize(388, CampCod::inaltime + 48);
        fereastra.show();
        activeaza(fereastra);
    }
    // Saves the picture at the screen's full resolution, then returns a copy scaled to the
    // window's size, so widget coordinates can be used as pixel positions at any display scale.
    QImage poza(const QString& nume)
    {
        const QPixmap p = fereastra.grab();
        p.save(cale(nume));
        QImage img = p.toImage();
        img.setDevicePixelRatio(1);
        return img.scaled(fereastra.size()); // in logical pixels
    }
};

} // namespace

class TestCodEcran : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The card colour is written into a style sheet when `Montaj` is built, so the theme has to be
    // chosen before that.
    void init() { temaIntunecata = true; }

    // No dialog here: the test moves the phases through `ctl` itself and steps the animation with
    // `avanseaza`, so each picture is taken at a chosen moment.
    void fazele()
    {
        Montaj m;
        QVERIFY(m.camp->hasFocus());
        QTest::keyClicks(m.camp, QStringLiteral("153"));
        m.camp->avanseaza(400);
        const QPoint o = m.camp->mapTo(&m.fereastra, QPoint());
        // The fourth box is the current one: its border in the accent.
        const int c = 48;
        // Six boxes of 48 and five gaps of 9 (45) leave 340 - 288 - 45 = 7, so the row starts at 3
        // by integer division. The fourth box is three steps of 57 further, at 174 from the
        // field's left edge. Vertically the boxes are centred on 56, from 28 to 84.
        const QRect patra(o.x() + (340 - 6 * c - 45) / 2 + 3 * (c + 9), o.y() + 56 - 28, c, 57);
        QImage img = m.poza(QStringLiteral("cod_scriere.png"));
        QVERIFY(are(img, patra, QColor::fromRgb(0x3B82F6)));
        // One step to the left is the third box, already filled. The wider tolerance makes this
        // negative check stricter, as even a rough match would fail it.
        QVERIFY(!are(img, patra.translated(-(c + 9), 0), QColor::fromRgb(0x3B82F6), 40));

        QTest::keyClicks(m.camp, QStringLiteral("927"));
        m.ctl.verifica();
        m.camp->avanseaza(300);
        m.poza(QStringLiteral("cod_verificare_strangere.png"));
        m.camp->avanseaza(1200);
        img = m.poza(QStringLiteral("cod_verificare_inel.png"));
        const QPoint centru = o + QPoint(m.camp->width() / 2, 56);
        QVERIFY(are(img, QRect(centru + QPoint(-24, -24), QSize(48, 48)), QColor::fromRgb(0x3B82F6), 40)); // the arc

        (void)m.ctl.succes();
        // Stops partway through the success animation for the confetti; the next step lets it
        // settle before any pixels are checked.
        m.camp->avanseaza(260 + 350);
        m.poza(QStringLiteral("cod_succes_confetti.png"));
        m.camp->avanseaza(1000);
        img = m.poza(QStringLiteral("cod_succes.png"));
        QVERIFY(are(img, QRect(centru + QPoint(-14, -16), QSize(6, 6)), QColor::fromRgb(0x22C55E), 60)); // the disc
        QVERIFY(are(img, QRect(o.x() + m.camp->width() / 2 - 5, o.y() + 104, 10, 10), QColor::fromRgb(0x22C55E), 8)); // badge

        // Back to writing before a new check, so the failure can be shown on the same field after
        // the success.
        m.ctl.scrie();
        m.ctl.verifica();
        m.camp->avanseaza(3000);
        m.ctl.esec();
        m.camp->avanseaza(720 + 48);
        m.poza(QStringLiteral("cod_esec_tremur.png"));
        m.camp->avanseaza(1000);
        img = m.poza(QStringLiteral("cod_esec.png"));
        QVERIFY(m.controler.text().isEmpty());
        // The fourth box's formula without the three steps, so this is the first box, at 3 from
        // the field's left edge.
        const QRect prima(o.x() + (340 - 6 * c - 45) / 2, o.y() + 56 - 28, c, 57);
        QVERIFY(are(img, prima, kEroare(), 30));
        // The first digit of a new try has to clear the error colour from the boxes.
        QTest::keyClicks(m.camp, QStringLiteral("4"));
        m.camp->avanseaza(400);
        img = m.poza(QStringLiteral("cod_dupa_esec.png"));
        QVERIFY(!are(img, prima, kEroare(), 30));
    }

    void dialogul()
    {
        QWidget fereastra;
        fereastra.resize(700, 520);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new Navigator;
        l->addWidget(nav);
        buildTheme().aplica(&fereastra);
        auto* pagina = new QWidget;
        nav->push(rutaPagina(pagina), false);
        fereastra.show();
        activeaza(fereastra);

        // The task is kept but its result is not read; the check refuses at once, and the event
        // loop run by the waits below carries the dialog on.
        auto sarcina = cereCod(pagina, QStringLiteral("Am trimis un cod de 6 cifre prin SMS la +40 722 000 111. Scrie-l mai jos."),
                               QStringLiteral("Confirmă numărul de telefon"),
                               [](QString) -> QCoro::Task<std::optional<QString>> {
                                   co_return QStringLiteral("Codul introdus nu este corect.");
                               });
        QTRY_VERIFY(fereastra.findChild<CampCod*>() && !nav->inTranzitie());
        auto* camp = fereastra.findChild<CampCod*>();
        QTest::keyClicks(camp, QStringLiteral("480151"));
        QTRY_COMPARE_WITH_TIMEOUT(camp->ctl()->faza(), CodFaza::esec, 5000);
        camp->avanseaza(3000);
        // Two digits are too few to start another check, so the picture shows the refusal together
        // with a new try.
        QTest::keyClicks(camp, QStringLiteral("48"));
        camp->avanseaza(400);
        QApplication::processEvents();
        fereastra.grab().save(cale(QStringLiteral("cod_dialog.png")));
        // Takes the dialog down before the window is destroyed at the end of the test.
        nav->inchideTotPestePrima(false);
    }
};

QTEST_MAIN(TestCodEcran)
#include "test_cod_ecran.moc"
