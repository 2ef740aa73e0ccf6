// Pictures of the recordings timeline bar on a real X display, saved in the build folder to be
// looked at: linie_timp_intunecat.png and linie_timp_luminos.png, each with four bars over
// one day that holds every layer (read through the day's derived views, as the camera screen
// hands them in): 6 h without a filter, 30 s without a filter, 6 h with the filter "vehicul"
// (plates) and 6 h with the filter "persoana"; and linie_timp_ecran_complet.png, the fixed dark
// palette on the light theme.
#include "diferenta_imagini.h"
#include "ecrane/inregistrari/linie_timp.h"
#include "ui/theme.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QVBoxLayout>

using namespace inregistrari;
using namespace Qt::StringLiterals;

namespace {

// Resolves the name against the build folder fixed at compile time, so the pictures land there
// whatever the working directory is.
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

// Builds the fragment from its bounds and class, then adds the plates separately; with no plates
// given, the list stays empty.
Fragment fr(int de, int pana, const QString& clasa, QStringList placute = {})
{
    Fragment f = Fragment::derivat(de, pana, clasa);
    f.placute = std::move(placute);
    return f;
}

// A day around 10:00 with every layer.
DateZi ziua()
{
    DateZi d;
    // The bounds leave two gaps in the recording, 30000 to 30600 (ten minutes) and 40000 to 40100
    // (100 seconds). The offline stretch below, 33000 to 34500, lies inside a recorded segment, so
    // the two layers overlap.
    d.segmente = QList<Interval> {{0, 30000}, {30600, 40000}, {40100, 86399}};
    d.offline = {{33000, 34500}};
    d.marcaje = {{37000, 37600, stareSalvat, 1, {}}, {38000, 38400, stareBlocat, 2, {}},
                 {39000, 39300, stareLucru, 3, u"Se pregătește… 45%"_s}, {41000, 41900, stareSters, 4, {}},
                 {36008, 36012, stareSalvat, 5, {}}};
    d.cloud = {{29800, 30800, felCloud, u"a"_s}, {35000, 37200, felCloudHd, u"b"_s}};
    // Three fragments and the four-second mark above sit within about 15 seconds of 36000, so the
    // 30-second bar has something to show. The others test overlap (34100 to 34200 with 34150 to
    // 34180), a plate repeated in one fragment, and a plate whose text contains markup.
    QList<Fragment> f {fr(35990, 36005, u"persoana"_s), fr(35995, 36000, u"fata"_s),
                       fr(35996, 36010, u"vehicul"_s, {u"B 101 OST"_s}), fr(34000, 34060, u"vehicul"_s, {u"CJ 08 RTE"_s}),
                       fr(34100, 34200, u"vehicul"_s, {u"IF 12 ZDA"_s, u"B 47 KLM"_s, u"IF 12 ZDA"_s}),
                       fr(34150, 34180, u"vehicul"_s, {u"AG 55 TRC"_s}), fr(32000, 32300, u"miscare"_s),
                       fr(44000, 44100, u"vehicul"_s, {u"B <b>777</b> VAN"_s})};
    // The fixed seed gives the same 60 fragments at each run, so pictures from two runs can be
    // compared.
    QRandomGenerator g(5);
    for (int i = 0; i < 60; ++i) {
        // The upper bound of bounded() is left out: starts run from 25000 to 46999 and lengths
        // from 5 to 89 seconds. One in three, where i % 3 is 0, is "miscare".
        const int de = g.bounded(25000, 47000);
        f.append(fr(de, de + g.bounded(5, 90), i % 3 ? u"persoana"_s : u"miscare"_s));
    }
    // The handwritten fragments are not in time order and the random ones come after them, so the
    // list is sorted by start before the day takes it.
    std::sort(f.begin(), f.end(), [](const Fragment& a, const Fragment& b) { return a.de < b.de; });
    d.fragmente = f;
    d.numar = {{u"persoana"_s, 40}, {u"vehicul"_s, 5}, {u"miscare"_s, 21}, {u"fata"_s, 1}};
    d.istoric = true;
    return d;
}

// The bar gets results the view has already worked out, detections filtered included; only the
// position and the visible width come from the caller. The last second is 86399, a complete day.
LinieTimp::Date dinVederi(const VederiZi& v, int secunda, double vizibil)
{
    LinieTimp::Date d;
    d.goluri = v._goluri();
    d.faraNet = v._faraNet();
    d.marcaje = v._toateMarcajele();
    d.inceput = v._inceputBara();
    d.detectii = v._frFiltrate();
    d.filtru = v.date().filtru;
    d.secunda = secunda;
    d.ultimaSecunda = 86399;
    d.vizibil = vizibil;
    d.segmenteAfisate = v._segAfisat();
    return d;
}

} // namespace

class TestLinieTimpCaptura : public QObject {
    Q_OBJECT

    QImage poza(bool intunecat, LinieTimp::Paleta paleta = LinieTimp::Paleta::Tema)
    {
        // The flag must be set before the window colour is read below and before the bars are
        // built, since ui::kBg() is asked only once for this palette.
        ui::temaIntunecata = intunecat;
        QWidget fereastra;
        fereastra.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, ui::kBg());
        fereastra.setPalette(pal);
        auto* l = new QVBoxLayout(&fereastra);
        l->setSpacing(8);
        const DateZi z = ziua();
        // Each view sits on the heap, so its address stays the same when the vector grows, and all
        // of them live until the picture has been taken.
        std::vector<std::unique_ptr<VederiZi>> vederi;
        for (const auto& [filtru, vizibil] : {std::pair {std::optional<QString>(), 21600.0},
                                              std::pair {std::optional<QString>(), 30.0},
                                              std::pair {std::optional(u"vehicul"_s), 21600.0},
                                              std::pair {std::optional(u"persoana"_s), 21600.0}}) {
            DateZi d = z;
            d.filtru = filtru;
            vederi.push_back(std::make_unique<VederiZi>(d));
            auto* b = new LinieTimp(&fereastra);
            b->setPaleta(paleta);
            b->seteaza(dinVederi(*vederi.back(), 36000, vizibil));
            l->addWidget(b);
        }
        // Four bars have three gaps of 8 pixels, 24 in all; the other 16 of the 40 are left for
        // the layout's margins.
        fereastra.resize(1000, 4 * LinieTimp::kInaltime + 40);
        fereastra.show();
        // A window that does not get exposed gives a null image, which QImage::save refuses, so
        // the caller's check on saving fails.
        if (!QTest::qWaitForWindowExposed(&fereastra))
            return {};
        QTest::qWait(100);
        return fereastra.grab().toImage();
    }

private Q_SLOTS:
    // The theme flag is global, and a failed check leaves the test function early; restoring it
    // here works in both cases.
    void cleanup() { ui::temaIntunecata = true; }

    void capturi()
    {
        for (const auto& [intunecat, nume] : {std::pair {true, "linie_timp_intunecat.png"},
                                              std::pair {false, "linie_timp_luminos.png"}}) {
            const QImage img = poza(intunecat);
            QVERIFY(continutImagine(img) > 0.2);
            QVERIFY(img.save(cale(QString::fromLatin1(nume))));
        }
        const QImage complet = poza(false, LinieTimp::Paleta::Intunecata);
        QVERIFY(complet.save(cale(u"linie_timp_ecran_complet.png"_s)));
        // The fixed dark palette paints the dark card whatever the theme.
        qint64 carduri = 0;
        // Each comparison adds 1 or 0, so the sum is the number of pixels that are exactly the
        // opaque card colour.
        for (int y = 0; y < complet.height(); ++y)
            for (int x = 0; x < complet.width(); ++x)
                carduri += complet.pixel(x, y) == QColor::fromRgba(0xFF10131A).rgba();
        // More than a fifth of the picture must have that colour: for 1000 by 400 pixels, over
        // 80,000.
        QVERIFY(carduri > qint64(complet.width()) * complet.height() / 5);
    }
};

QTEST_MAIN(TestLinieTimpCaptura)
#include "test_linie_timp_captura.moc"
