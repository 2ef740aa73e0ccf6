// Pictures of the clips page over the local demo's account, in the desktop dialog window on a
// real X display, saved in the build folder to be looked at (captura_clipuri_cloud.png,
// captura_clipuri_descarcari.png, captura_clipuri_linkuri.png). What the demo answers is
// checked on the way: a ready, an expired and a prepared clip, five sent links.
#include "captura_demo.h"
#include "ecrane/clipuri/clipuri_screen.h"
#include "ecrane/clipuri/clipuri_vedere.h"
#include "ecrane/clipuri/descarcari_vedere.h"
#include "ecrane/clipuri/linkuri_vedere.h"
#include "nucleu/descarcari.h"

#include <QDir>
#include <QPalette>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// Builds one ClipuriScreen inside a FereastraPC and walks it through its three tabs, saving the
// window after the data of each has been checked. initTestCase starts the demo and fills the
// downloads that the second tab counts later. The clips tab is the one showing at the start, and
// the other two are reached by index through the tab bar. The demo state in m_c is shared by these
// steps and is dropped once the test is over.
class TestClipuriCaptura : public QObject {
    Q_OBJECT
    CapturaDemo m_c {QStringLiteral("clipuri-captura")};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_c.porneste());
        // waitFor blocks until the entry has been added, so the three stand in the list before the
        // page is built. The last title is much longer than the others and shows in the picture
        // how a row copes with it.
        QCoro::waitFor(Descarcari::adauga(QStringLiteral("video"), QStringLiteral("Clip · Intrare · 08:14–08:16")));
        QCoro::waitFor(Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("Poză · Curte")));
        QCoro::waitFor(Descarcari::adauga(QStringLiteral("foto"),
                                          QStringLiteral("Poză · Parcare subterană, nivelul -2, lângă rampa de acces "
                                                         "a camioanelor de aprovizionare")));
    }
    void cleanupTestCase() { m_c.stare.reset(); }

    void treiTaburi()
    {
        // Lives on the stack and becomes the parent of the dialog window through the layout, so a
        // failed check that leaves early still destroys both.
        QWidget fundal;
        fundal.resize(720, 900);
        QPalette p = fundal.palette();
        p.setColor(QPalette::Window, QColor(0xFF0B0F17));
        fundal.setPalette(p);
        fundal.setAutoFillBackground(true);
        auto* pagina = new ClipuriScreen;
        auto* f = new FereastraPC(pagina, ClipuriScreen::titluEcran, QSize(640, 860));
        auto* l = new QVBoxLayout(&fundal);
        l->addWidget(f, 0, Qt::AlignCenter);
        ui::GazdaMesaje::instaleaza(&fundal);
        fundal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fundal));

        QTRY_VERIFY_WITH_TIMEOUT(!pagina->cloud()->seIncarca(), 15000);
        // The end of loading does not tell how it went, so the error is checked before the clips
        // are read.
        QVERIFY(!pagina->cloud()->eroare());
        QStringList stari;
        for (const ClipCloud& c : pagina->cloud()->clipuri())
            stari << c.stare;
        // Compares the order of the clips as well as their states.
        QCOMPARE(stari, (QStringList {"gata", "expirat", "lucru"}));
        CapturaDemo::salveaza(fundal, QStringLiteral("captura_clipuri_cloud.png"));

        pagina->taburi()->setCurrentIndex(1);
        // The entries are dereferenced on the next line, so they must be there first; QTRY_VERIFY
        // keeps the event loop running meanwhile.
        QTRY_VERIFY(pagina->descarcari()->intrari());
        QCOMPARE(pagina->descarcari()->intrari()->size(), 3);
        CapturaDemo::salveaza(fundal, QStringLiteral("captura_clipuri_descarcari.png"));

        pagina->taburi()->setCurrentIndex(2);
        // Given 15 seconds like the clips, where a plain QTRY_VERIFY gives up after 5.
        QTRY_VERIFY_WITH_TIMEOUT(pagina->linkuri()->linkuri(), 15000);
        QCOMPARE(pagina->linkuri()->linkuri()->size(), 5);
        CapturaDemo::salveaza(fundal, QStringLiteral("captura_clipuri_linkuri.png"));
    }
};

QTEST_MAIN(TestClipuriCaptura)
#include "test_clipuri_captura.moc"
