// The recordings timeline bar on a busy day: 1,440 segments, 3,000 detections, 200 marks (kept
// intervals and cloud recordings) and 300 plated vehicle intervals, on a bar 1280 px wide, on
// the software raster (offscreen).
//
// (a) One new picture (the bar's whole paint, its pixmap shown) at 86400 s and at 30 s, with
//     and without the filter "vehicul": the median of the rounds.
// (b) A drag of 120 steps: per step a field change (the second) and a paint; the median and
//     the slowest frame.
// The reference, in the same run: the same visible shapes, drawn with plain fillRect,
// drawLine and drawText from rectangles computed beforehand, into a pixmap then shown the
// same way. Target: at most 2 times the reference.
//
//   linie_timp_bench [rounds, default 31]
#include "ecrane/inregistrari/linie_timp.h"
#include "ecrane/inregistrari/scala_timp.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "ui/theme.h"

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

// The bar, the target image, the reference pixmap and the shape lists all use this width, so both
// sides of the comparison cover the same number of columns.
constexpr int kLatime = 1280;

// Builds the day from a fixed seed, so every run measures the same data. The lists sit behind
// shared pointers to const: copying the Date shares them, and a case that needs other detections
// must put in a new list. The visible span and the filter are left for main to set.
LinieTimp::Date ziAglomerata()
{
    QRandomGenerator g(77);
    LinieTimp::Date d;
    QList<Interval> seg;
    for (int i = 0; i < 1440; ++i)
        seg.append({i * 60, i * 60 + 55});
    d.segmenteAfisate = std::make_shared<const QList<Interval>>(seg);
    static const QStringList clase {u"persoana"_s, u"miscare"_s, u"fata"_s};
    QList<Fragment> fr;
    for (int i = 0; i < 3000; ++i) {
        // The upper bounds are exclusive: the latest start is 85999 and the longest length 119 s,
        // so a detection ends by 86118, still within the day.
        const int de = g.bounded(0, 86000);
        fr.append(Fragment::derivat(de, de + g.bounded(2, 120), clase[g.bounded(3)]));
    }
    for (int i = 0; i < 300; ++i) {
        const int de = g.bounded(0, 86000);
        Fragment f = Fragment::derivat(de, de + g.bounded(10, 90), u"vehicul"_s);
        f.placute = {u"B %1 ABC"_s.arg(100 + i)};
        fr.append(f);
    }
    // Sorted by start because forme places plates from left to right, comparing each only with the
    // last one placed.
    std::sort(fr.begin(), fr.end(), [](const Fragment& a, const Fragment& b) { return a.de < b.de; });
    d.detectii = std::make_shared<const QList<Fragment>>(fr);
    QList<ElementMarcaj> m;
    static const QStringList stari {stareSalvat, stareBlocat, stareSters, stareLucru};
    // Odd indices give 100 marks and even ones 100 cloud segments. For the marks i / 2 % 4 goes
    // through the four states in turn (i = 1, 3, 5, 7 give 0, 1, 2, 3); i % 4 alternates the two
    // cloud kinds.
    for (int i = 0; i < 200; ++i) {
        const int de = g.bounded(0, 86000);
        if (i % 2)
            m.append(Marcaj {de, de + g.bounded(5, 600), stari[i / 2 % 4], i, {}});
        else
            m.append(SegmentCloud {de, de + g.bounded(60, 900), i % 4 ? felCloud : felCloudHd, u"c"_s});
    }
    d.marcaje = std::make_shared<const QList<ElementMarcaj>>(m);
    d.goluri = std::make_shared<const QList<Interval>>(QList<Interval> {{3000, 3600}, {50000, 50200}});
    d.faraNet = std::make_shared<const QList<Interval>>(QList<Interval> {{20000, 22000}});
    d.secunda = 43200;
    d.ultimaSecunda = 86399;
    return d;
}

// One visible shape of the reference.
struct Forma {
    QRectF r;
    QColor c;
    QString text;  // drawn in r when not empty, over nothing
};

// The shapes that the bar shows for `d`, worked out beforehand with the bar's rules (without
// its widening and clamping details, which do not change the amount of drawing).
std::vector<Forma> forme(const LinieTimp::Date& d, double w)
{
    std::vector<Forma> f;
    // k is pixels per second, and the current second falls on the middle of the bar. At 86400 s a
    // minute is about 0.89 px wide; at 30 s one second is about 42.7 px.
    const double k = w / d.vizibil, c = w / 2;
    const auto X = [&](double s) { return (s - d.secunda) * k + c; };
    // Widens a short interval to `minim` around its middle, then clips it to the bar. One wholly
    // outside collapses to zero width and is dropped, so a narrow span yields far fewer shapes
    // than the day holds.
    const auto adauga = [&](double de, double pana, double y0, double y1, QColor cul, double minim = 0) {
        double a = X(de), b = X(pana);
        if (b - a < minim) {
            const double m = (a + b) / 2;
            a = m - minim / 2;
            b = m + minim / 2;
        }
        a = std::clamp(a, 0.0, w);
        b = std::clamp(b, 0.0, w);
        if (b > a)
            f.push_back({QRectF(a, y0, b - a, y1 - y0), cul, {}});
    };
    // Shapes are painted in the order they are added, so the background comes first and the red
    // centre line near the end.
    f.push_back({QRectF(0, 0, w, 86), ui::kCard(), {}});
    adauga(0, d.ultimaSecunda, 29, 72, ui::kZona());
    adauga(0, d.ultimaSecunda, 31, 44, QColor::fromRgba(0x14FFFFFF));
    // A filter removes the segments, gaps and offline intervals but keeps the marks. Its class is
    // not compared here: the caller must pass detections already reduced to that class.
    const bool filtru = d.filtru.has_value();
    if (!filtru) {
        for (const Interval& i : *d.segmenteAfisate)
            adauga(i.de, i.pana, 46, 72, QColor::fromRgba(0xFF2F7CF6));
        for (const Interval& i : *d.goluri)
            adauga(i.de, i.pana, 46, 72, QColor::fromRgba(0x22DC2626));
        for (const Interval& i : *d.faraNet)
            adauga(i.de, i.pana, 46, 72, QColor::fromRgba(0xFF94A3B8));
    }
    for (const ElementMarcaj& e : *d.marcaje) {
        if (const auto* cl = std::get_if<SegmentCloud>(&e))
            adauga(cl->de, cl->pana, 75, 79, QColor::fromRgba(0xFF0D9488));
        else
            adauga(std::get<Marcaj>(e).de, std::get<Marcaj>(e).pana, 46, 72, QColor::fromRgba(0xFF16A34A), 6);
    }
    QFont fp;
    fp.setPointSizeF(10.5 * 0.75);
    fp.setWeight(QFont::ExtraBold);
    const QFontMetricsF fm(fp);
    // Right edge of the last plate placed; it starts far to the left so that the first plate is
    // never refused.
    double dreapta = -1e9;
    for (const Fragment& fr : *d.detectii) {
        adauga(fr.de, fr.pana, 31, 44, culoareClasa(fr.clasa), 2);
        if (filtru)
            adauga(fr.de, fr.pana, 68, 72, culoareClasa(fr.clasa), 2);
        if (filtru && !fr.placute.isEmpty()) {
            const double m = (fr.de + fr.pana) / 2.0;
            const double L = fm.horizontalAdvance(fr.placute.first());
            const double a = (m - d.secunda) * k + c - L / 2 - 4;
            // A plate needs 4 px of space after the last one placed. With a = 100 and L = 50 the
            // box ends at 158, so the next must start at 162 or later. A refused plate leaves the
            // edge unchanged.
            if (a > -60 && a < w + 60 && a >= dreapta + 4) {
                f.push_back({QRectF(a, 29.5, L + 8, 16), culoareClasa(fr.clasa), {}});
                f.push_back({QRectF(a + 4, 29.5, L, 16), Qt::white, fr.placute.first()});
                dreapta = a + L + 8;
            }
        }
    }
    const int pas = pasScala(d.vizibil, w);
    pentruTicuri(d.secunda, d.vizibil, pas, [&](int t) {
        const double x = (t - d.secunda) * k + c;
        f.push_back({QRectF(x, 24, 1, 5), QColor::fromRgba(0xFF64748B), {}});
        // The label box is 80 px wide and centred on the tick, as the text is later drawn centred
        // in it.
        f.push_back({QRectF(x - 40, 7, 80, 16), ui::kMut(), etichetaTic(t, pas)});
    });
    f.push_back({QRectF(c - 1, 6, 2.5, 76), QColor::fromRgba(0xFFD71920), {}});
    f.push_back({QRectF(c - 6, 0, 12, 4), QColor::fromRgba(0xFFD71920), {}});
    f.push_back({QRectF(0, 72, w, 1), ui::kLine(), {}});
    return f;
}

void deseneazaReferinta(QPixmap& poza, QImage& tinta, const std::vector<Forma>& f)
{
    {
        // The inner block destroys this painter, which ends painting on the pixmap, before the
        // pixmap is itself drawn into the target below.
        QPainter p(&poza);
        p.setRenderHint(QPainter::Antialiasing);
        QFont fe;
        fe.setPointSizeF(12 * 0.75);
        p.setFont(fe);
        for (const Forma& x : f) {
            if (x.text.isEmpty()) {
                p.fillRect(x.r, x.c);
            } else {
                p.setPen(x.c);
                p.drawText(x.r, Qt::AlignHCenter | Qt::AlignTop, x.text);
            }
        }
    }
    QPainter p(&tinta);
    p.drawPixmap(0, 0, poza);
}

double ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    // Nanoseconds keep the fraction that whole milliseconds would lose: 1,500,000 ns gives 1.5.
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes a copy, because sorting must not disturb the caller's order: the drag looks up the slowest
// step by position afterwards. An even count gives the upper middle value (index 60 of 120). The
// series must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number converts to 0 and so gives 3 rounds, not the default 31.
    const int runde = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 31;
    const LinieTimp::Date baza = ziAglomerata();

    LinieTimp bara;
    bara.resize(kLatime, LinieTimp::kInaltime);
    QImage tinta(kLatime, LinieTimp::kInaltime, QImage::Format_ARGB32_Premultiplied);
    QPixmap pozaRef(kLatime, LinieTimp::kInaltime);

    std::printf("Zi aglomerată: 1440 segmente, 3000 detecții, 200 marcaje, 300 vehicule cu plăcuțe; bară de %d px; "
                "mediana din %d runde.\n\n", kLatime, runde);
    std::printf("(a) o imagine nouă (țintă: cel mult 2× referința)\n");
    bool bine = true;
    struct Caz {
        const char* nume;
        double vizibil;
        bool vehicul;
    };
    for (const Caz& caz : {Caz {"86400 s", 86400, false}, Caz {"86400 s, vehicul", 86400, true}, Caz {"30 s", 30, false},
                           Caz {"30 s, vehicul", 30, true}}) {
        LinieTimp::Date d = baza;
        d.vizibil = caz.vizibil;
        if (caz.vehicul) {
            QList<Fragment> v;
            for (const Fragment& f : *baza.detectii)
                if (f.clasa == u"vehicul"_s)
                    v.append(f);
            // A new list replaces the pointer in this copy only, so the base day keeps all its
            // detections for the next case.
            d.detectii = std::make_shared<const QList<Fragment>>(v);
            d.filtru = u"vehicul"_s;
        }
        // Worked out once per case and outside the timing, after the span, filter and detections
        // are set. The reference repeats this picture while the bar alternates between seconds
        // 43200 and 43201.
        const std::vector<Forma> f = forme(d, kLatime);
        std::vector<double> tb, tr;
        for (int r = 0; r < runde; ++r) {
            d.secunda = baza.secunda + (r % 2);  // a new picture every round
            tb.push_back(ms([&] {
                bara.seteaza(d);
                bara.render(&tinta);
            }));
            tr.push_back(ms([&] { deseneazaReferinta(pozaRef, tinta, f); }));
        }
        const double mb = median(tb), mr = median(tr);
        std::printf("  %-20s bara %7.3f ms   referința %7.3f ms   raport %5.2f   (%zu forme)\n", caz.nume, mb, mr, mb / mr,
                    f.size());
        // Accumulates over the cases, so one miss decides the result even if later cases pass.
        bine = bine && mb <= 2 * mr;
    }

    std::printf("\n(b) tragere de 120 de pași la 6 h (la fiecare pas: secunda se schimbă, o imagine)\n");
    LinieTimp::Date d = baza;
    d.vizibil = 21600;
    std::vector<std::vector<Forma>> pasi;
    for (int i = 0; i < 120; ++i) {
        LinieTimp::Date x = d;
        // At 6 h on 1280 px, 17 s is about 1.01 px, so each step moves the picture by roughly one
        // pixel. The timed loop uses the same formula, which keeps pasi[i] matched to step i.
        x.secunda = d.secunda - i * 17;
        pasi.push_back(forme(x, kLatime));
    }
    std::vector<double> tb, tr;
    // One untimed picture first, so the change from the last case's 30 s span and filter is not
    // charged to the drag.
    bara.seteaza(d);
    bara.render(&tinta);
    for (int i = 0; i < 120; ++i) {
        d.secunda = baza.secunda - i * 17;
        tb.push_back(ms([&] {
            bara.seteaza(d);
            bara.render(&tinta);
        }));
        tr.push_back(ms([&] { deseneazaReferinta(pozaRef, tinta, pasi[size_t(i)]); }));
    }
    const double mb = median(tb), mr = median(tr);
    // The position in tb is the step number, counted from 0. The slowest frame is only printed;
    // the medians alone decide the target.
    const auto lent = std::max_element(tb.begin(), tb.end());
    std::printf("  bara: mediana %7.3f ms, cel mai lent cadru %7.3f ms (pasul %d)\n", mb, *lent, int(lent - tb.begin()));
    std::printf("  referința: mediana %7.3f ms, cel mai lent cadru %7.3f ms\n", mr, *std::max_element(tr.begin(), tr.end()));
    std::printf("  raport (mediane) %5.2f\n", mb / mr);
    bine = bine && mb <= 2 * mr;

    std::printf("\n%s\n", bine ? "Ținta este atinsă." : "Ținta NU este atinsă.");
    // The exit code carries the verdict of both parts, 0 when every ratio was within the target.
    return bine ? 0 : 1;
}
