// The recordings page's timeline strip on a busy day: 4 rows of 360 recorded spans, 750
// detections and 75 plated vehicle intervals each, on a strip 1280 px wide, on the software
// raster (offscreen). One whole paint of the widget at 1, 6 and 24 h centred at 12:00, and at
// 6 h with the filter "vehicul": the median of the rounds.
// The reference, in the same run: the same visible bars, ticks, names and plate labels drawn
// with plain fillRect and drawText from rectangles computed beforehand, into the same image.
// Target: at most 2 times the reference at every window.
//
//   linie_pc_bench [rounds, default 31]
#include "desktop/inregistrari/linie_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/inregistrari/fereastra_timp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace inregistrari;
using namespace Qt::StringLiterals;

namespace {

constexpr int kLatime = 1280;

// Builds the same day on every run: the generator has a fixed seed, so the numbers depend only on
// the order of the calls to g. Adding or moving a draw changes all the data after it.
QList<RandTimp> ziAglomerata()
{
    QRandomGenerator g(66);
    static const QStringList clase {u"persoana"_s, u"miscare"_s, u"fata"_s, u"vehicul"_s};
    QList<RandTimp> r;
    for (int c = 0; c < 4; ++c) {
        RandTimp rand {u"Camera %1 · intrarea dinspre parcare"_s.arg(c + 1), QList<Interval> {}, {}};
        // Spans of 200 s start every 240 s, leaving 40 s gaps: 360 × 240 = 86,400 s fills the day,
        // and the last span runs from 86,160 to 86,360.
        for (int i = 0; i < 360; ++i)
            rand.segmente->append({i * 240, i * 240 + 200});
        for (int i = 0; i < 750; ++i) {
            // The upper bounds of bounded() are exclusive, so a detection ends at 85,999 + 119 =
            // 86,118 s at the latest, still within the day.
            const int de = g.bounded(0, 86000);
            // bounded(3) gives 0 to 2 and never reaches "vehicul" at index 3; vehicles come only
            // from the next loop, so that filter leaves exactly 75 fragments a row.
            rand.fragmente.append(FragmentPC::fa(de, de + g.bounded(2, 120), clase[g.bounded(3)]));
        }
        for (int i = 0; i < 75; ++i) {
            const int de = g.bounded(0, 86000);
            rand.fragmente.append(FragmentPC::fa(de, de + g.bounded(10, 90), u"vehicul"_s, {u"B %1 ABC"_s.arg(100 + i)}));
        }
        r.append(rand);
    }
    return r;
}

// One drawing step: a rectangle filled with c when text is empty, otherwise text drawn in c inside
// r.
struct Forma {
    QRectF r;
    QColor c;
    QString text;
};

// The shapes the strip shows, worked out beforehand with the strip's rules (without its label
// overlap rule and rounding, which do not change the amount of drawing).
std::vector<Forma> forme(const QList<RandTimp>& randuri, int ore, double inceput, const std::optional<QString>& filtru,
                         double W)
{
    // The order of this list is the painting order: the background goes first, and whatever is
    // pushed later covers what came before.
    std::vector<Forma> f;
    const double viz = lungimeFereastra(ore), w = W - kLatimeNume, sf = inceput + viz;
    const auto X = [&](double s) { return xLa(s, W, inceput, viz); };
    // Rows are 30 px high under a 24 px band for the hour labels, so four rows give H = 144.
    const double H = randuri.size() * 30.0 + 24;
    f.push_back({QRectF(0, 0, W + 28, H + 40), QColor::fromRgba(0xFF0D121B), {}});
    const int pas = pasRepere(viz);
    // The first tick may fall before the window, hence the check inside the loop.
    for (int t = primulReper(inceput, pas); t <= sf; t += pas)
        if (t >= inceput) {
            f.push_back({QRectF(X(t), 20, 1, H - 20), QColor::fromRgba(P::linie), {}});
            f.push_back({QRectF(X(t) - 20, 2, 40, 14), QColor::fromRgba(P::textStins), etichetaReper(t)});
        }
    // This font only measures the plates, to size their boxes; 10 × 0.75 = 7.5 pt is 10 px at 96
    // dpi.
    QFont fp;
    fp.setPointSizeF(10 * 0.75);
    fp.setWeight(QFont::ExtraBold);
    const QFontMetricsF fm(fp);
    for (int i = 0; i < randuri.size(); ++i) {
        const double y0 = 24 + 30.0 * i;
        f.push_back({QRectF(0, y0, 158, 30), QColor::fromRgba(P::textSecundar), randuri[i].nume});
        f.push_back({QRectF(170, y0 + 4, w, 22), QColor::fromRgba(0xFF141B27), {}});
        // With a filter set, the recorded spans are left out and only fragments of the chosen
        // class remain.
        if (!filtru)
            for (const Interval& s : *randuri[i].segmente)
                if (s.pana >= inceput && s.de <= sf)
                    f.push_back({QRectF(QPointF(std::max(170.0, X(s.de)), y0 + 11), QPointF(std::min(W, X(s.pana)), y0 + 19)),
                                 QColor::fromRgba(0xD92563EB), {}});
        // Anything that touches the window counts. A bar is at least 3 px wide, because at 24 h a
        // detection of 2 s would cover well under a pixel.
        for (const FragmentPC& d : randuri[i].fragmente)
            if ((!filtru || d.clasa == *filtru) && d.pana >= inceput && d.de <= sf)
                f.push_back({QRectF(QPointF(X(d.de), y0 + 6), QPointF(std::max(X(d.pana), X(d.de) + 3), y0 + 24)),
                             P::clasa(d.clasa), {}});
        if (filtru == u"vehicul"_s) {
            // Starts far to the left so that the first plate always passes the gap test.
            double dreapta = -1e9;
            for (const FragmentPC& d : randuri[i].fragmente) {
                if (d.clasa != u"vehicul"_s || d.placute.isEmpty())
                    continue;
                const double c = X((d.de + d.pana) / 2.0), tw = fm.horizontalAdvance(d.placute.first());
                // The box is the text plus 4 px on each side, centred on the interval. With c =
                // 500 and tw = 60, L is 466 and the box ends at 534, so the next plate is kept
                // only if its L is at least 538.
                const double L = c - tw / 2 - 4;
                if (c < 130 || c > W + 40 || L < dreapta + 4)
                    continue;
                f.push_back({QRectF(L, y0 + 6, tw + 8, 15), P::clasa(u"vehicul"_s), {}});
                f.push_back({QRectF(L + 4, y0 + 7, tw, 13), Qt::white, d.placute.first()});
                dreapta = L + tw + 8;
            }
        }
    }
    // The cursor line, 2 px wide around noon; it must match the second given to the strip in main.
    f.push_back({QRectF(X(43200) - 1, 18, 2, H - 18), Qt::white, {}});
    f.push_back({QRectF(170, H + 6, 1000, 16), QColor::fromRgba(P::textStins), PictorTimp_::textIndiciu});
    return f;
}

void deseneazaReferinta(QImage& tinta, const std::vector<Forma>& f)
{
    QPainter p(&tinta);
    p.setRenderHint(QPainter::Antialiasing);
    QFont fe;
    fe.setPointSizeF(11 * 0.75);
    p.setFont(fe);
    for (const Forma& x : f) {
        if (x.text.isEmpty()) {
            p.fillRect(x.r, x.c);
        } else {
            p.setPen(x.c);
            p.drawText(x.r, Qt::AlignLeft | Qt::AlignVCenter, x.text);
        }
    }
}

// Wall-clock time of one call, in milliseconds.
double ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Sorts its own copy, so the caller's order stays. v must not be empty; an even count gives the
// upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Must run before QApplication is constructed, which is when Qt picks the platform plugin; a
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 and is raised to 3 rounds.
    const int runde = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 31;
    const QList<RandTimp> zi = ziAglomerata();

    PictorTimp_ fasie;
    fasie.seteazaRanduri(zi);
    fasie.seteazaSecunda(43200);
    fasie.resize(kLatime, fasie.sizeHint().height());
    // Created after the resize because it takes the strip's size; both sides paint into it.
    QImage tinta(fasie.size(), QImage::Format_ARGB32_Premultiplied);
    const double W = fasie.zona().width();

    struct Caz {
        const char* nume;
        int ore;
        std::optional<QString> filtru;
    };
    const Caz cazuri[] {{"1 h", 1, {}}, {"6 h", 6, {}}, {"24 h", 24, {}}, {"6 h, vehicul", 6, u"vehicul"_s}};
    std::printf("Zi aglomerată: 4 rânduri × (360 segmente, 750 detecții, 75 vehicule cu plăcuțe); fâșie de %d px; "
                "%d runde, mediana\n(țintă: cel mult 2× referința)\n",
                kLatime, runde);
    bool bine = true;
    for (const Caz& caz : cazuri) {
        const double inceput = centreaza(43200, caz.ore);
        fasie.seteazaFiltru(caz.filtru);
        fasie.seteazaFereastra(caz.ore, inceput);
        // Worked out once per case, outside the timed calls, so the reference pays only for
        // drawing.
        const std::vector<Forma> f = forme(zi, caz.ore, inceput, caz.filtru, W);
        std::vector<double> tf, tr;
        // The two sides alternate within each round, so a slow spell of the machine affects both
        // alike.
        for (int i = 0; i < runde; ++i) {
            tf.push_back(ms([&] { fasie.render(&tinta); }));
            tr.push_back(ms([&] { deseneazaReferinta(tinta, f); }));
        }
        const double mf = median(tf), mr = median(tr);
        // One missed case fails the whole run, but the remaining cases are still measured and
        // printed.
        bine = bine && mf <= 2 * mr;
        std::printf("  %-14s fâșia %7.3f ms   referința %7.3f ms   raport %5.2f   (%zu forme)\n", caz.nume, mf, mr, mf / mr,
                    f.size());
    }
    std::printf("\n%s\n", bine ? "Ținta este atinsă." : "Ținta NU este atinsă.");
    return bine ? 0 : 1;
}
