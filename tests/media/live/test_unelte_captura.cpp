// Pictures of the live views' tools on a real X display, saved in the build folder to be looked
// at: unelte_live.png (a stand-in picture with the tool bar, the action tiles, the pan-tilt-zoom
// pad and two shortcuts under it), unelte_usa.png (the door sheet) and unelte_pozitii.png (the
// saved positions' sheet, its list from the scripted backend).
#include "backend_folosit.h"
#include "diferenta_imagini.h"
#include "media/live/comanda_usa.h"
#include "media/live/pictograme_live.h"
#include "media/live/pozitii_salvate.h"
#include "media/live/ptz_panou.h"
#include "media/live/rand_lista.h"
#include "media/live/unelte.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "ui/foaie_jos.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>


namespace {

// Output paths hang on the build folder fixed at compile time, so the pictures land there whatever
// directory the test is started from.
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

// A still in the video's place: a dusky yard with a gate, 16:9.
class Imagine : public QWidget {
public:
    // 16:9 at the window's width of 460: 460 × 9 / 16 = 258.75, rounded to 259. Changing the width
    // in initTestCase means changing this too.
    Imagine() { setFixedHeight(259); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient cer(0, 0, 0, height());
        cer.setColorAt(0, QColor(0x2b, 0x3a, 0x4f));
        // The two stops 0.01 apart give a hard horizon instead of a fade. The fence below uses the
        // same 0.56 so that it stands on that line.
        cer.setColorAt(0.55, QColor(0x5d, 0x6b, 0x78));
        cer.setColorAt(0.56, QColor(0x3a, 0x3f, 0x38));
        cer.setColorAt(1, QColor(0x22, 0x25, 0x20));
        p.fillRect(rect(), cer);
        p.setPen(QPen(QColor(0x15, 0x17, 0x16), 3));
        const int sol = int(height() * 0.56);
        // At 460 × 259 the ground is at y = 145 and the posts run from x = 153 in steps of 14 up
        // to 293, as 307 would pass the limit of 306. That makes eleven posts, 60 pixels high.
        for (int x = width() / 3; x <= width() * 2 / 3; x += 14)
            p.drawLine(x, sol - 60, x, sol);
        p.drawLine(width() / 3, sol - 60, width() * 2 / 3, sol - 60);
        p.fillRect(QRectF(10, 10, 180, 24), QColor(0, 0, 0, 140));
        p.setPen(QColor(0x4a, 0xde, 0x80));
        p.setBrush(QColor(0x4a, 0xde, 0x80));
        p.drawEllipse(QPointF(22, 22), 4, 4);
        p.setPen(Qt::white);
        p.setFont(QFont(font().family(), 9, 700));
        p.drawText(QRectF(32, 10, 160, 24), Qt::AlignVCenter, QStringLiteral("Live · Auto HD · 1,9 Mb/s"));
    }
};

} // namespace

// One window and one page serve all the cases. Each sheet case waits for exactly two routes, the
// page and its sheet, so it must start with the page alone, and usa() closes what it opened for
// the sake of the case after it.
class TestUnelteCaptura : public QObject {
    Q_OBJECT
    BackendTest backend_;
    QWidget* fereastra_ = nullptr;
    ui::Navigator* nav_ = nullptr;
    QWidget* ecran_ = nullptr;
    std::shared_ptr<Camera> camera_;

    // Lets the event loop run for 300 ms so that pending layout and painting are done, then grabs
    // the whole window. The content measure must exceed 0.2 before anything is saved, so a nearly
    // blank grab fails the case and writes no file.
    bool fotografiaza(const QString& nume)
    {
        QTest::qWait(300);
        const QImage img = fereastra_->grab().toImage();
        return continutImagine(img) > 0.2 && img.save(cale(nume));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(backend_));
        // The list travels as JSON text inside the "mesaj" string, not as a nested array. Its
        // three entries are the three rows pozitii() waits for. The "chei" filter ties this reply
        // to requests whose "actiune" is "ptz_presete".
        QVERIFY(backend_.raspunde(
            QStringLiteral("comanda"), 200,
            QJsonObject{{"ok", true},
                        {"mesaj", R"([{"id":1,"nume":"Poarta auto"},{"id":2,"nume":"Parcare vizitatori"},{"id":3,"nume":"Ușa depozitului"}])"}},
            {{"chei", QJsonObject{{"actiune", "ptz_presete"}}}}));
        camera_ = Camera::fromJson(QJsonObject{{"id", "cam-2"}, {"nume", "Curte"},
                                               {"isup", QJsonObject{{"device_id", "nvr-sediu"}, {"canal", 2}}},
                                               {"caps", QJsonArray{"live", "playback", "ptz", "ptz_presete", "usa", "audio"}}});

        fereastra_ = new QWidget;
        fereastra_->resize(460, 900);
        ui::buildTheme().aplica(fereastra_);
        auto* l = new QVBoxLayout(fereastra_);
        l->setContentsMargins(0, 0, 0, 0);
        nav_ = new ui::Navigator;
        l->addWidget(nav_);
        nav_->seteazaPrincipal();
        ui::GazdaMesaje::instaleaza(fereastra_);

        ecran_ = new QWidget;
        auto* c = new QVBoxLayout(ecran_);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(new Imagine);
        // An action that does nothing still counts as an action, so the tiles given it are drawn
        // enabled.
        auto nimic = [] {};
        c->addWidget(new BaraUnelte({new Unealta(ui::pictograme::pauza(), nimic, QStringLiteral("Pauză")),
                                     new Unealta(pictogrameLive::difuzor(true), nimic, QStringLiteral("Sunet"), true),
                                     new Unealta(pictogrameLive::calitate(QStringLiteral("A")), nimic,
                                                 QStringLiteral("Calitate: Auto (apasă pentru HD)")),
                                     new Unealta(pictogrameLive::ecranComplet(), nimic, QStringLiteral("Ecran complet"))}));
        auto* dale = new QHBoxLayout;
        dale->setContentsMargins(12, 12, 12, 0);
        dale->setSpacing(8);
        dale->addWidget(new ButonActiune(pictogrameLive::microfon(false), QStringLiteral("Vorbește"), nimic));
        dale->addWidget(new ButonActiune(pictogrameLive::filme(), QStringLiteral("Înregistrări"), nimic));
        // The empty action makes this the one disabled, dimmed tile in the picture.
        dale->addWidget(new ButonActiune(pictogrameLive::aparatFoto(), QStringLiteral("Captură"), {}));
        dale->addWidget(new ButonActiune(pictogrameLive::inregistreaza(), QStringLiteral("Filmează"), nimic));
        // The last argument marks the tile as active, so the picture shows that state next to the
        // plain and the disabled ones.
        dale->addWidget(new ButonActiune(pictogrameLive::mutare(), QStringLiteral("Mișcă"), nimic, true));
        dale->addWidget(new ButonActiune(pictogrameLive::lacatDeschis(), QStringLiteral("Ușa"), nimic));
        c->addLayout(dale);
        c->addSpacing(8);
        c->addWidget(new PtzPanou(camera_));
        auto* scurtaturi = new QHBoxLayout;
        scurtaturi->setContentsMargins(12, 8, 12, 0);
        scurtaturi->addStretch();
        scurtaturi->addWidget(new Scurtatura_(pictogrameLive::istoric(), QStringLiteral("Jurnal acces"), nimic));
        scurtaturi->addStretch();
        scurtaturi->addWidget(new Scurtatura_(ui::pictograme::scut(), QStringLiteral("Persoane"), nimic));
        scurtaturi->addStretch();
        c->addLayout(scurtaturi);
        c->addStretch();
        auto p = nav_->push(ui::rutaPagina(ecran_), false);
        Q_UNUSED(p);
        fereastra_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_));
    }
    // The navigator, the page and everything on them are descendants of the window and go with it,
    // so the other pointers must not be used after this.
    void cleanupTestCase() { delete fereastra_; }

    void unelte() { QVERIFY(fotografiaza(QStringLiteral("unelte_live.png"))); }

    void usa()
    {
        // The choice runs as a task that stays pending while its sheet is open. Closing the sheet
        // below ends it without a command, and the wait for r->gata keeps it from running on into
        // the next case.
        auto r = urmareste(alegeComandaUsa(ecran_, camera_));
        QVERIFY(QTest::qWaitFor([&] { return nav_->numarRute() == 2 && !nav_->inTranzitie(); }, 5000));
        QVERIFY(fotografiaza(QStringLiteral("unelte_usa.png")));
        nav_->inchideTotPestePrima(false);
        QTRY_VERIFY(r->gata);
    }

    void pozitii()
    {
        auto* panou = ecran_->findChild<PtzPanou*>();
        QVERIFY(panou);
        // Opens the sheet by a direct call instead of a click on the pad's pill; the click is
        // covered by the tests of the live tools.
        panou->presetari();
        QVERIFY(QTest::qWaitFor([&] { return nav_->numarRute() == 2 && !nav_->inTranzitie(); }, 5000));
        auto* s = nav_->rutaSus()->pagina();
        QVERIFY(qobject_cast<PozitiiSalvate_*>(s));
        // The sheet opens before its list has arrived, so the rows are awaited; otherwise the
        // picture could show the loading state.
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<PozitiiSalvate_*>(s)->randuri().size(), 3, 5000);
        QVERIFY(fotografiaza(QStringLiteral("unelte_pozitii.png")));
        nav_->inchideTotPestePrima(false);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
QTEST_MAIN(TestUnelteCaptura)
#include "test_unelte_captura.moc"
