// The access journal's event list (its model, its kind filter as a proxy, its delegate, a
// QListView) with 20,000 events over 90 days, in a 480 × 720 view on the software raster
// (offscreen). Steps, each in the process's CPU time:
// - applying a reply: the records handed to the model, then the first frame (layout and paint);
// - a switch of the kind filter: "Conectări", then back to "Toate", each with its frame;
// - 500 scroll steps of 3 rows, every step painted at once.
// The reference, in the same run: the same texts (title and subtitle on two lines, made
// beforehand) in a QStandardItemModel, one item per row with the kind in a role, behind a
// QSortFilterProxyModel filtering that role, in a plain QListView of the same size with the
// default delegate and uniform row heights, doing the same steps.
// The event records are made beforehand for both (the reply reader makes them, not the list).
// Targets: every step ≤ 1.5 × the reference.
//
//   jurnal_acces_bench [rounds, default 5]   (medians of the rounds)
#include "derulare_vedere.h"
#include "timp_procesor.h"
#include "ecrane/alarme/lista_jurnal_acces.h"
#include "nucleu/ceas.h"

#include <QApplication>
#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEvenimente = 20000, kPasi = 500, kRanduriPePas = 3;
constexpr int kRolTip = Qt::UserRole + 1;

QList<EvenimentJurnal> evenimente()
{
    static const QStringList tipuri {u"login"_s, u"usa"_s, u"usa"_s, u"armare_auto"_s, u"login_nou"_s, u"armare"_s,
                                     u"partajare"_s, u"retragere"_s, u"usa"_s, u"login"_s};
    QList<EvenimentJurnal> r;
    const QDateTime start(QDate(2026, 3, 31), QTime(23, 59));
    for (int i = 0; i < kEvenimente; ++i) {
        const QDateTime la = start.addSecs(-qint64(i) * 388); // newest first, over 90 days
        const QString tip = tipuri[i % tipuri.size()];
        r << EvenimentJurnal {tip, i % 3 ? u"Maria Dumitrescu"_s : u"Cont demonstrativ"_s,
                              u"a deschis ușa de la interfon (Poartă %1)"_s.arg(i % 7),
                              la.toString(u"yyyy-MM-dd HH:mm:ss"_s), i % 2 ? u"188.26.77.%1"_s.arg(i % 250) : QString()};
    }
    return r;
}

struct Masura {
    double aplicare = 0, filtru = 0, derulare = 0;
};

void cadru(QListView& v)
{
    QApplication::processEvents();
    v.viewport()->repaint();
}

Masura jurnal(const QList<EvenimentJurnal>& ev)
{
    Masura m;
    ModelJurnalAcces model(Ceas::sistem());
    FiltruJurnalAcces filtru;
    filtru.setSourceModel(&model);
    QListView v;
    v.setModel(&filtru);
    v.setItemDelegate(new DelegatJurnalAcces(&v));
    v.setUniformItemSizes(true);
    v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v.setSelectionMode(QAbstractItemView::NoSelection);
    v.resize(480, 720);
    v.show();
    QApplication::processEvents();
    m.aplicare = msProcesor([&] {
        model.seteaza(ev);
        cadru(v);
    });
    m.filtru = msProcesor([&] {
        filtru.seteazaFiltru(u"conectari"_s);
        cadru(v);
        filtru.seteazaFiltru(jurnal_acces::toate);
        cadru(v);
    });
    m.derulare = msProcesor([&] { deruleaza(v, DelegatJurnalAcces::inaltime * kRanduriPePas, kPasi); });
    return m;
}

Masura referinta(const QList<EvenimentJurnal>& ev)
{
    // The same texts, made beforehand.
    const QDateTime acum = Ceas::sistem().acum();
    std::vector<QString> texte;
    texte.reserve(size_t(ev.size()));
    for (const EvenimentJurnal& e : ev)
        texte.push_back(jurnal_acces::titluEveniment(e) + u'\n' + jurnal_acces::subtitluEveniment(e, acum));
    Masura m;
    QStandardItemModel model;
    QSortFilterProxyModel filtru;
    filtru.setSourceModel(&model);
    filtru.setFilterRole(kRolTip);
    QListView v;
    v.setModel(&filtru);
    v.setUniformItemSizes(true);
    v.setSelectionMode(QAbstractItemView::NoSelection);
    v.resize(480, 720);
    v.show();
    QApplication::processEvents();
    m.aplicare = msProcesor([&] {
        QList<QStandardItem*> randuri;
        randuri.reserve(ev.size());
        for (qsizetype i = 0; i < ev.size(); ++i) {
            auto* it = new QStandardItem(texte[size_t(i)]);
            it->setData(ev[i].tip, kRolTip);
            randuri << it;
        }
        model.invisibleRootItem()->appendRows(randuri);
        cadru(v);
    });
    m.filtru = msProcesor([&] {
        filtru.setFilterRegularExpression(QRegularExpression(u"^(login|login_nou)$"_s));
        cadru(v);
        filtru.setFilterRegularExpression(QRegularExpression());
        cadru(v);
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
    const QList<EvenimentJurnal> ev = evenimente();

    std::vector<double> ap, fi, de, rap, rfi, rde;
    for (int i = 0; i < runde; ++i) {
        const Masura a = jurnal(ev);
        const Masura b = referinta(ev);
        ap.push_back(a.aplicare);
        fi.push_back(a.filtru);
        de.push_back(a.derulare);
        rap.push_back(b.aplicare);
        rfi.push_back(b.filtru);
        rde.push_back(b.derulare);
    }
    const double A = mediana(ap), F = mediana(fi), D = mediana(de), RA = mediana(rap), RF = mediana(rfi), RD = mediana(rde);
    std::printf("jurnal_acces: %d events, %d scroll steps of %d rows, %d rounds (medians)\n", kEvenimente, kPasi,
                kRanduriPePas, runde);
    std::printf("  applying   %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", A, RA, A / RA);
    std::printf("  filter     %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", F, RF, F / RF);
    std::printf("  scrolling  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", D, RD, D / RD);
    const bool bine = A <= 1.5 * RA && F <= 1.5 * RF && D <= 1.5 * RD;
    std::printf("%s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 1;
}
