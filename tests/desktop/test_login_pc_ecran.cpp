// The password-recovery dialog on a real X display: whatever its content shows (an e-mail, a
// telephone number with the channel choice, the second step) the dialog is exactly as tall as
// its content, whole inside the window, with its rounded bottom and the margin under its
// buttons on screen. Pictures of each state are left in the build folder
// (teste_login_pc/recuperare_*.png).
#include "desktop/login_pc.h"
#include "montaj_login.h"
#include "nucleu/state.h"
#include "ui/cod.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

const QString dosarPoze = QStringLiteral(OSTREL_BUILD_DIR "/teste_login_pc");

bool aproape(QRgb a, QColor b, int tol = 10)
{
    return qAbs(qRed(a) - b.red()) <= tol && qAbs(qGreen(a) - b.green()) <= tol && qAbs(qBlue(a) - b.blue()) <= tol;
}

QRect inFereastra(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

} // namespace

class TestLoginPCEcran : public QObject {
    Q_OBJECT

    BackendTest backend_;
    std::unique_ptr<AppState> app_;
    std::unique_ptr<QWidget> fereastra_;
    ui::Navigator* nav_ = nullptr;
    QPointer<LoginPC> login_;

    // What the display shows of the window, once it has drawn the latest change: two grabs
    // 100 ms apart agree (a loaded machine may take longer than one wait to paint and flush).
    QImage ecran()
    {
        auto prinde = [this] { return QGuiApplication::primaryScreen()->grabWindow(fereastra_->winId()).toImage(); };
        QTest::qWait(150);
        QImage inainte = prinde();
        for (int i = 0; i < 50; ++i) {
            QTest::qWait(100);
            QImage acum = prinde();
            if (acum == inainte)
                return acum;
            inainte = std::move(acum);
        }
        return inainte;
    }

    // The dialog as the user sees it: its box is its content's height, inside the window, the
    // main button 18 above its bottom, the rounded bottom drawn and nothing of it cut.
    void verificaDialogul(Recuperare_* d, const QString& poza)
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QRect r = inFereastra(d);
        QCOMPARE(r.height(), d->hasHeightForWidth() ? d->heightForWidth(Recuperare_::latime) : d->sizeHint().height());
        QVERIFY(fereastra_->rect().contains(r));
        QCOMPARE(r.bottom() - inFereastra(d->butonPrincipal()).bottom(), 18);

        const QImage img = ecran();
        QVERIFY(!img.isNull());
        QVERIFY(img.save(dosarPoze + u'/' + poza));
        const qreal dpr = img.devicePixelRatio();
        auto pixel = [&](int x, int y) { return img.pixel(int(x * dpr), int(y * dpr)); };
        const QColor fundal = P::c(P::suprafata);
        // The margin under the buttons is the dialog's own, all along.
        for (int x = r.left() + 16; x <= r.right() - 16; x += 4)
            QVERIFY2(aproape(pixel(x, r.bottom() - 3), fundal), qPrintable(QStringLiteral("x %1").arg(x)));
        // Its bottom corners are rounded, and under its edge the page shows (dimmed).
        QVERIFY(!aproape(pixel(r.left() + 1, r.bottom() - 1), fundal, 4));
        QVERIFY(!aproape(pixel(r.right() - 1, r.bottom() - 1), fundal, 4));
        QVERIFY(!aproape(pixel(r.left() + 40, r.bottom() + 3), fundal, 4));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(QDir().mkpath(dosarPoze));
        QVERIFY(backend_.porneste());
        // The connectivity probe is not used here; its resolvers point at the backend itself.
        seteazaBackendul(backend_, backend_.gazda());
    }

    void init()
    {
        QVERIFY(backend_.goleste());
        app_ = std::make_unique<AppState>();
        login_ = new LoginPC(*app_);
        fereastra_ = fereastraCuEcran(login_, QSize(1100, 720), &nav_);
        QVERIFY(arataActiva(fereastra_.get()));
    }

    void cleanup()
    {
        fereastra_.reset();
        app_.reset();
    }

    void recuperare()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("rec_cere"), 200, QJsonObject{{"ok", true}}));
        login_->butonUitat()->click();
        QTRY_VERIFY(nav_->numarRute() == 2 && !nav_->inTranzitie());
        auto* d = qobject_cast<Recuperare_*>(nav_->rutaSus()->pagina());
        QVERIFY(d);
        QCOMPARE(QApplication::focusWidget(), d->campIdent());
        QTest::keyClicks(d->campIdent(), QStringLiteral("ana@exemplu.ro"));
        verificaDialogul(d, QStringLiteral("recuperare_email.png"));
        if (QTest::currentTestFailed())
            return;
        const int inaltimeEmail = d->height();

        // Typed key by key: the channel choice comes with the ninth character.
        d->campIdent()->clear();
        QTest::keyClicks(d->campIdent(), QStringLiteral("0722 123 456"));
        QVERIFY(d->segmentCanal()->isVisible());
        verificaDialogul(d, QStringLiteral("recuperare_telefon.png"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(d->height() > inaltimeEmail);

        // Back to an e-mail: the choice goes, and its room with it.
        d->campIdent()->selectAll();
        QTest::keyClicks(d->campIdent(), QStringLiteral("ana@exemplu.ro"));
        QVERIFY(!d->segmentCanal()->isVisible());
        verificaDialogul(d, QStringLiteral("recuperare_email_din_nou.png"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d->height(), inaltimeEmail);

        QTest::keyClick(d->campIdent(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(d->trimis() && !d->ocupat(), 10000);
        verificaDialogul(d, QStringLiteral("recuperare_pas_doi.png"));
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(d->campCodWidget(), QStringLiteral("123"));
        QTest::keyClick(d->campParolaNoua(), Qt::Key_Return);
        QVERIFY(d->linieEroare()->isVisible());
        verificaDialogul(d, QStringLiteral("recuperare_pas_doi_eroare.png"));
    }

    // Opened from a telephone number typed on the sign-in form: the choice is there from the
    // start, and goes with an e-mail.
    void recuperareDeschisaCuTelefon()
    {
        login_->campIdent()->setText(QStringLiteral("+40 722 123 456"));
        login_->butonUitat()->click();
        QTRY_VERIFY(nav_->numarRute() == 2 && !nav_->inTranzitie());
        auto* d = qobject_cast<Recuperare_*>(nav_->rutaSus()->pagina());
        QVERIFY(d);
        QVERIFY(d->segmentCanal()->isVisible());
        verificaDialogul(d, QStringLiteral("recuperare_deschisa_cu_telefon.png"));
        if (QTest::currentTestFailed())
            return;
        d->campIdent()->selectAll();
        QTest::keyClicks(d->campIdent(), QStringLiteral("ana@exemplu.ro"));
        verificaDialogul(d, QStringLiteral("recuperare_deschisa_cu_telefon_apoi_email.png"));
    }
};

QTEST_MAIN(TestLoginPCEcran)
#include "test_login_pc_ecran.moc"
