// The phone event list (its model of headings and rows, its delegate, a QListView) with 10,000
// events over a fortnight, each with a small photo already at hand: appended in pages of 60
// while the view is shown (the events processed after each page, as after each reply: layout
// and paint), then 500 scroll steps of 3 rows, every step painted at once, in a 480 × 720 view
// on the software raster (offscreen). Times are the process's CPU time.
// The reference, in the same run: the same texts (heading, or title and subtitle on two lines,
// made beforehand) in a plain QStandardItemModel, one item per row, in a plain QListView of the
// same size with the default delegate, scrolled 3 rows a step.
// The event records are made beforehand for both (the reply reader makes them, not the list).
// Memory: 600 thumbnails at the largest size a row asks (384 pixels wide), decoded from JPEGs
// and kept in the photos' cache: the bytes it holds stay within its bound, and so does the
// growth of the process's peak resident memory (plus 8 MiB for the decoder and the allocator).
// Targets: appending ≤ 0.5 × the reference, scrolling ≤ 1.5 ×, memory within the bound.
//
//   evenimente_lista_bench [rounds, default 5]   (medians of the rounds)
#include "memorie_varf.h"
#include "derulare_vedere.h"
#include "timp_procesor.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "media/evenimente/poza_decodata.h"
#include "media/evenimente/poze_randuri.h"

#include <QApplication>
#include <QBuffer>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEvenimente = 10000, kPePagina = 60, kPasi = 500, kRanduriPePas = 3, kPoze = 600;
const CeasCamera kCeas {nullptr, 7200};

QString adresaPoza(int i) { return u"https://127.0.0.1:9/poze/%1.jpg"_s.arg(i % kPoze); }

QList<QList<EvenimentPtr>> pagini()
{
    static const QStringList categorii {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"linie"_s, u"acces"_s, u"zona"_s};
    QList<QList<EvenimentPtr>> r;
    QList<EvenimentPtr> pag;
    for (int i = 0; i < kEvenimente; ++i) {
        const int id = kEvenimente - i;
        const int s = 14 * 86400 - i * 120; // newest first, over 14 days
        const QDate zi = QDate(2026, 3, 1).addDays(s / 86400);
        const int sec = s % 86400;
        QJsonObject o {{"id", id},
                       {"ora", QString(zi.toString(u"yyyy-MM-dd"_s) + u" %1:%2:%3"_s.arg(sec / 3600, 2, 10, QChar(u'0'))
                                   .arg(sec / 60 % 60, 2, 10, QChar(u'0')).arg(sec % 60, 2, 10, QChar(u'0')))},
                       {"camera", u"c%1"_s.arg(id % 9)},
                       {"categorie", categorii[id % categorii.size()]},
                       {"tinta", id % 2 ? u"persoana"_s : u""_s},
                       {"canal_nume", u"Camera %1 · intrare"_s.arg(id % 9)},
                       {"descriere", u"Intrare: Persoană detectată în zona %1"_s.arg(id % 5)},
                       {"foto", adresaPoza(id)},
                       {"clip", id % 3 ? u""_s : u"https://127.0.0.1/c.mp4"_s}};
        pag << Eveniment::din(o);
        if (pag.size() == kPePagina) {
            r << pag;
            pag.clear();
        }
    }
    if (!pag.isEmpty())
        r << pag;
    return r;
}

struct Masura {
    double adaugare = 0, derulare = 0;
};

QImage miniatura(int i, QSize m)
{
    QImage img(m, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(i * 7 % 360, 120, 200));
    QPainter(&img).fillRect(QRect(m.width() / 4, m.height() / 4, m.width() / 2, m.height() / 2), Qt::darkGray);
    return img;
}

Masura lista(const QList<QList<EvenimentPtr>>& p)
{
    Masura m;
    ModelListaEvenimente model(kCeas);
    QListView v;
    v.setModel(&model);
    v.setItemDelegate(new DelegatListaEvenimente(&v));
    v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v.setSelectionMode(QAbstractItemView::NoSelection);
    v.resize(480, 720);
    v.show();
    QApplication::processEvents();
    m.adaugare = msProcesor([&] {
        for (const QList<EvenimentPtr>& pag : p) {
            model.adauga(pag);
            QApplication::processEvents();
        }
    });
    m.derulare = msProcesor([&] { deruleaza(v, DelegatListaEvenimente::inaltimeEveniment * kRanduriPePas, kPasi); });
    return m;
}

Masura referinta(const QList<QList<EvenimentPtr>>& p)
{
    // The same texts, made beforehand, page by page.
    std::vector<std::vector<QString>> texte;
    ModelListaEvenimente surse(kCeas);
    int inceput = 0;
    for (const QList<EvenimentPtr>& pag : p) {
        surse.adauga(pag);
        std::vector<QString> t;
        for (int r = inceput; r < surse.rowCount(); ++r) {
            const auto& rand = surse.rand(r);
            t.push_back(rand.fel == ModelListaEvenimente::Fel::Zi ? rand.titlu : QString(rand.titlu + u'\n' + rand.subtitlu));
        }
        inceput = surse.rowCount();
        texte.push_back(std::move(t));
    }
    Masura m;
    QStandardItemModel model;
    QListView v;
    v.setModel(&model);
    v.resize(480, 720);
    v.show();
    QApplication::processEvents();
    m.adaugare = msProcesor([&] {
        for (const std::vector<QString>& pag : texte) {
            for (const QString& t : pag)
                model.appendRow(new QStandardItem(t));
            QApplication::processEvents();
        }
    });
    m.derulare = msProcesor([&] { deruleaza(v, kRanduriPePas, kPasi); });
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runde = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QList<QList<EvenimentPtr>> p = pagini();

    // The photos every row shows, at hand at the size the rows ask on this screen.
    const QSize mic = DelegatListaEvenimente::marimeDecodare(1.0);
    for (int i = 0; i < kPoze; ++i)
        PozeRanduri::i().pastreaza(adresaPoza(i), mic, miniatura(i, mic));

    std::vector<double> ad, dr, rad, rdr;
    for (int i = 0; i < runde; ++i) {
        const Masura a = lista(p);
        const Masura b = referinta(p);
        ad.push_back(a.adaugare);
        dr.push_back(a.derulare);
        rad.push_back(b.adaugare);
        rdr.push_back(b.derulare);
    }

    // Memory: 600 thumbnails at the largest size, decoded from JPEGs as the loader does.
    const QSize mare = DelegatListaEvenimente::marimeDecodare(3.0);
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        miniatura(1, QSize(1280, 720)).save(&b, "JPG", 80);
    }
    memorie::reseteazaVarful();
    const qint64 inainte = memorie::kib("VmRSS:");
    for (int i = 0; i < kPoze; ++i)
        PozeRanduri::i().pastreaza(u"https://127.0.0.1:9/mari/%1.jpg"_s.arg(i), mare,
                                   poze::decodeaza(jpeg, mare, poze::Potrivire::Acopera));
    const double crestere = double(memorie::kib("VmHWM:") - inainte) * 1024;
    const double tinut = double(PozeRanduri::i().octetiTinuti());
    const double limita = double(PozeRanduri::octetiMaximi);

    const double A = mediana(ad), D = mediana(dr), RA = mediana(rad), RD = mediana(rdr);
    std::printf("evenimente_lista: %d events in pages of %d, %d scroll steps, %d rounds (medians)\n", kEvenimente,
                kPePagina, kPasi, runde);
    std::printf("  appending  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 0.5)\n", A, RA, A / RA);
    std::printf("  scrolling  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", D, RD, D / RD);
    std::printf("  thumbnails %d at %dx%d: cache holds %.1f MiB, peak growth %.1f MiB, bound %.1f MiB\n", kPoze,
                mare.width(), mare.height(), tinut / 1048576, crestere / 1048576, limita / 1048576);
    const bool bine = A <= 0.5 * RA && D <= 1.5 * RD && tinut <= limita && crestere <= limita + 8.0 * 1048576;
    std::printf("%s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 1;
}
