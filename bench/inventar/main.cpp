// The equipment inventory's tree (its list model, its card delegate, a QListView) with 5,000
// items three levels deep (200 routers, each with 8 items under it and 2 under each of those),
// in a 420 × 720 view on the software raster (offscreen). Steps, each in the process's CPU time:
// - building: the tree made from the items read and handed to the model;
// - the first frame: layout of the first batch of cards and paint (the rest of the list is
//   measured batch by batch while the event loop idles: timed and reported, not a target);
// - 500 scroll steps of about three cards, every step painted at once.
// The reference, in the same run: the same names in a QStandardItemModel built as the same
// tree, in a QTreeView of the same size, expanded, with the default delegate, doing the same
// steps (three rows a step).
// The items are read from the reply beforehand for both (the reply reader makes them).
// Targets: building ≤ 1 × the reference, the first frame and scrolling ≤ 1.5 ×.
//
//   inventar_bench [rounds, default 5]   (medians of the rounds)
#include "derulare_vedere.h"
#include "timp_procesor.h"
#include "ecrane/alarme/lista_inventar.h"
#include "nucleu/ceas.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRoutere = 200, kPeRouter = 8, kPeItem = 2, kPasi = 500, kRanduriPePas = 3;

Inventar citit()
{
    QJsonArray ech, routere;
    int id = 0;
    for (int r = 0; r < kRoutere; ++r) {
        const int rid = ++id;
        routere.append(QJsonObject {{"id", rid}, {"online", true}, {"wan", r % 7 != 0}, {"4g", true}, {"bare", r % 5},
                                    {"operator", "Arcon"}, {"retea", "LTE"}});
        ech.append(QJsonObject {{"id", rid}, {"nume", u"Router %1"_s.arg(r)}, {"tip", "Router 4G"}, {"router", rid},
                                {"online", true}, {"brand", "Rutelo"}, {"model", "R4-241"}, {"serial", u"RT%1"_s.arg(rid)},
                                {"garantie", "activa"}, {"garantie_pana", "2027-06-01"}});
        for (int i = 0; i < kPeRouter; ++i) {
            const int nid = ++id;
            ech.append(QJsonObject {{"id", nid}, {"parinte", rid}, {"nume", u"NVR %1.%2"_s.arg(r).arg(i)}, {"tip", "NVR"},
                                    {"router", rid}, {"online", i % 9 != 3}, {"brand", "Ostrel"}, {"model", "NVR-104"},
                                    {"serial", u"OZ%1"_s.arg(nid)}, {"garantie", i % 3 ? "activa" : "expirata"},
                                    {"garantie_pana", i % 3 ? "2026-12-01" : "2025-02-01"}});
            for (int k = 0; k < kPeItem; ++k) {
                const int cid = ++id;
                ech.append(QJsonObject {{"id", cid}, {"parinte", nid}, {"nume", u"Cameră %1.%2.%3"_s.arg(r).arg(i).arg(k)},
                                        {"tip", "Cameră IP"}, {"online", k == 0}, {"offline_din", "2026-03-01 08:00"},
                                        {"serial", u"OZC%1"_s.arg(cid)}});
            }
        }
    }
    std::optional<Inventar> inv = inventarDin(QJsonObject {{"echipamente", ech}, {"routere", routere}}, 7200);
    return *inv;
}

struct Masura {
    double construire = 0, cadru = 0, restul = 0, derulare = 0;
};

void cadru(QAbstractItemView& v)
{
    QApplication::processEvents();
    v.viewport()->repaint();
}

Masura lista(const Inventar& citire)
{
    Masura m;
    const InvCulori culori = InvCulori::din({0xFF10131A, 0xFF212632, 0xFFF4F5F7, 0xFF8A909B, 0xFFD71920, 0xFF22C55E,
                                             0xFFF87171, 0xFFFBBF24, 0xFF1A1F29});
    ModelInventar model(Ceas::sistem());
    QListView v;
    auto* d = new DelegatInventar(culori, [](int) { return 120; }, &v);
    v.setModel(&model);
    v.setItemDelegate(d);
    v.setResizeMode(QListView::Adjust);
    v.setLayoutMode(QListView::Batched);
    v.setBatchSize(DelegatInventar::lot);
    v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v.setSelectionMode(QAbstractItemView::NoSelection);
    v.resize(420, 720);
    v.show();
    QApplication::processEvents();
    Inventar inv;
    inv.echipamente = citire.echipamente;
    inv.routere = citire.routere;
    inv.echipamente.detach();
    m.construire = msProcesor([&] {
        construiesteArbore(inv);
        d->uita();
        model.seteaza(std::move(inv), 7200);
    });
    m.cadru = msProcesor([&] { cadru(v); });
    // The rest of the list is measured while the event loop idles; reported, not a target.
    m.restul = msProcesor([&] {
        while (v.verticalScrollBar()->maximum() < 100 * 5000 / 2)
            QApplication::processEvents();
        for (int i = 0; i < 100; ++i)
            QApplication::processEvents();
    });
    m.derulare = msProcesor([&] { deruleaza(v, 108 * kRanduriPePas, kPasi); });
    return m;
}

Masura referinta(const Inventar& citire)
{
    Masura m;
    QStandardItemModel model;
    QTreeView v;
    v.setModel(&model);
    v.setHeaderHidden(true);
    v.setSelectionMode(QAbstractItemView::NoSelection);
    v.resize(420, 720);
    v.show();
    QApplication::processEvents();
    const QList<InvEchip> ech = citire.echipamente;
    m.construire = msProcesor([&] {
        QHash<int, QStandardItem*> dupaId;
        QStandardItem* radacina = model.invisibleRootItem();
        QList<QStandardItem*> itemi;
        itemi.reserve(ech.size());
        for (const InvEchip& e : ech) {
            auto* it = new QStandardItem(e.nume);
            dupaId.insert(e.id, it);
            itemi << it;
        }
        for (qsizetype i = 0; i < ech.size(); ++i) {
            QStandardItem* p = ech[i].parinte ? dupaId.value(*ech[i].parinte) : nullptr;
            (p ? p : radacina)->appendRow(itemi[i]);
        }
        v.expandAll();
    });
    m.cadru = msProcesor([&] { cadru(v); });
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
    const Inventar inv = citit();

    std::vector<double> co, ca, re, de, rco, rca, rde;
    for (int i = 0; i < runde; ++i) {
        const Masura a = lista(inv);
        const Masura b = referinta(inv);
        co.push_back(a.construire);
        ca.push_back(a.cadru);
        re.push_back(a.restul);
        de.push_back(a.derulare);
        rco.push_back(b.construire);
        rca.push_back(b.cadru);
        rde.push_back(b.derulare);
    }
    const double C = mediana(co), F = mediana(ca), D = mediana(de), RC = mediana(rco), RF = mediana(rca), RD = mediana(rde);
    std::printf("inventar: %lld items (%d routers), %d scroll steps of %d cards, %d rounds (medians)\n",
                static_cast<long long>(inv.echipamente.size()), kRoutere, kPasi, kRanduriPePas, runde);
    std::printf("  building     %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1)\n", C, RC, C / RC);
    std::printf("  first frame  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", F, RF, F / RF);
    std::printf("  (the rest of the layout, idle: %.1f ms)\n", mediana(re));
    std::printf("  scrolling    %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", D, RD, D / RD);
    const bool bine = C <= RC && F <= 1.5 * RF && D <= 1.5 * RD;
    std::printf("%s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 1;
}
