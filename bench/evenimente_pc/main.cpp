// The activity page's table (its model, its delegate, its view) with 10,000 events: appended
// in 100 pages of 100 while the view is shown (the events processed after each page, as after
// each reply: layout and paint), then 500 scroll steps of 3 rows each, every step painted at
// once, in a 1200 × 700 view on the software raster (offscreen). Times are the process's CPU
// time, steadier than the wall clock on a shared machine.
// The reference, in the same run: the same texts (made beforehand) in a plain
// QStandardItemModel, one row of five items appended per event, in a plain QTableView of the
// same size with the default delegate, scrolled the same way.
// The event records are made beforehand for both (the reply reader makes them, not the table).
// Memory: the heap growth (mallinfo2) from before the first page to after the last.
// Targets: appending ≤ 0.5 × the reference, scrolling ≤ 1.2 ×, memory growth ≤ 0.5 ×.
//
//   evenimente_pc_bench [rounds, default 5]   (medians of the rounds)
#include "timp_procesor.h"

#include "desktop/evenimente/delegat_evenimente_pc.h"
#include "desktop/evenimente/model_evenimente_pc.h"
#include "desktop/tema_pc.h"

#include "masura_procesor.h"

#include <QApplication>
#include <QHeaderView>
#include <QJsonObject>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPagini = 100, kPePagina = 100, kPasi = 500, kRanduriPePas = 3;

QList<QList<EvenimentPtr>> pagini()
{
    static const QStringList clase {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s, u"offline"_s, u"acces"_s};
    QList<QList<EvenimentPtr>> r;
    int id = kPagini * kPePagina;
    for (int p = 0; p < kPagini; ++p) {
        QList<EvenimentPtr> pag;
        for (int i = 0; i < kPePagina; ++i, --id) {
            const int s = id * 8 % 86400;
            QJsonObject o {{"id", id},
                           {"ora", u"2026-03-02 %1:%2:%3"_s.arg(s / 3600, 2, 10, QChar(u'0'))
                                       .arg(s / 60 % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'))},
                           {"camera", u"c%1"_s.arg(id % 9)},
                           {"clasa", clase[id % clase.size()]},
                           {"canal_nume", u"Camera %1 · intrare"_s.arg(id % 9)},
                           {"descriere", u"Intrare: Persoană detectată în zona %1"_s.arg(id % 5)},
                           {"clip", id % 3 ? u""_s : u"https://127.0.0.1/c.mp4"_s}};
            if (id % 6 == 1) {
                o.insert("placuta", u"B %1 OST"_s.arg(id % 1000));
                o.insert("ai", QJsonObject {{"descriere", u"Un SUV alb intră în parcare."_s}});
            }
            pag << Eveniment::din(o);
        }
        r << pag;
    }
    return r;
}

struct Masura {
    double adaugare = 0, derulare = 0;
    double memorie = 0; // bytes
};

void deruleaza(QTableView& v)
{
    QScrollBar* b = v.verticalScrollBar();
    b->setValue(0);
    const int pas = v.verticalScrollMode() == QAbstractItemView::ScrollPerPixel
        ? v.verticalHeader()->defaultSectionSize() * kRanduriPePas
        : kRanduriPePas;
    for (int i = 0; i < kPasi; ++i) {
        b->setValue(b->value() + pas);
        v.viewport()->repaint();
    }
}

Masura tabelulPaginii(const QList<QList<EvenimentPtr>>& p)
{
    Masura m;
    ModelEvenimentePC model({}, CeasCamera {nullptr, 7200});
    QTableView* v = tabelEvenimentePC(&model);
    v->resize(1200, 700);
    v->show();
    QApplication::processEvents();
    const size_t inainte = heapFolosit();
    m.adaugare = msProcesor([&] {
        for (const QList<EvenimentPtr>& pag : p) {
            model.adauga(pag);
            QApplication::processEvents(); // the page's layout and paint, as after each reply
        }
    });
    m.memorie = double(heapFolosit()) - double(inainte);
    m.derulare = msProcesor([&] { deruleaza(*v); });
    delete v;
    return m;
}

Masura referinta(const QList<QList<EvenimentPtr>>& p)
{
    // The same texts, made beforehand.
    std::vector<std::array<QString, 5>> texte;
    ModelEvenimentePC surse({}, CeasCamera {nullptr, 7200});
    for (const QList<EvenimentPtr>& pag : p)
        surse.adauga(pag);
    for (int r = 0; r < surse.numar(); ++r) {
        std::array<QString, 5> t;
        for (int c = 0; c < 5; ++c)
            t[size_t(c)] = surse.text(r, ModelEvenimentePC::Coloana(c));
        texte.push_back(t);
    }
    Masura m;
    QStandardItemModel model(0, 5);
    model.setHorizontalHeaderLabels({u"ORA"_s, u"TIP"_s, u"CAMERĂ"_s, u"DETALII"_s, u"CLIP"_s});
    QTableView v;
    v.setModel(&model);
    v.verticalHeader()->hide();
    v.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v.verticalHeader()->setDefaultSectionSize(DensitatePC::rand());
    v.horizontalHeader()->setStretchLastSection(true);
    v.resize(1200, 700);
    v.show();
    QApplication::processEvents();
    const size_t inainte = heapFolosit();
    m.adaugare = msProcesor([&] {
        size_t i = 0;
        for (int pg = 0; pg < kPagini; ++pg) {
            for (int k = 0; k < kPePagina; ++k, ++i) {
                QList<QStandardItem*> rand;
                for (const QString& t : texte[i])
                    rand << new QStandardItem(t);
                model.appendRow(rand);
            }
            QApplication::processEvents();
        }
    });
    m.memorie = double(heapFolosit()) - double(inainte);
    m.derulare = msProcesor([&] { deruleaza(v); });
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

    std::vector<double> ad, dr, mem, rad, rdr, rmem;
    for (int i = 0; i < runde; ++i) {
        const Masura a = tabelulPaginii(p);
        const Masura b = referinta(p);
        ad.push_back(a.adaugare);
        dr.push_back(a.derulare);
        mem.push_back(a.memorie);
        rad.push_back(b.adaugare);
        rdr.push_back(b.derulare);
        rmem.push_back(b.memorie);
    }
    const double A = mediana(ad), D = mediana(dr), M = mediana(mem), RA = mediana(rad), RD = mediana(rdr), RM = mediana(rmem);
    std::printf("evenimente_pc: %d events in %d pages, %d scroll steps, %d rounds (medians)\n", kPagini * kPePagina, kPagini,
                kPasi, runde);
    std::printf("  appending  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 0.5)\n", A, RA, A / RA);
    std::printf("  scrolling  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.2)\n", D, RD, D / RD);
    std::printf("  memory     %8.2f MiB  reference %8.2f MiB  ratio %.2f (target <= 0.5)\n", M / 1048576, RM / 1048576,
                M / RM);
    const bool bine = A <= 0.5 * RA && D <= 1.2 * RD && M <= 0.5 * RM;
    std::printf("%s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 1;
}
