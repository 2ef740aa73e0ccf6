// The camera groups page's element list (its model, its delegate, the view as tall as its rows
// inside the page's scrolling column) with 3,000 devices and cameras, the column 480 × 720 on
// the software raster (offscreen). Steps, each in the process's CPU time:
// - applying a state: the elements read from the reply map and handed to the model, then the
//   first frame (layout and paint);
// - 500 scroll steps of 3 rows, every step painted at once.
// The reference, in the same run: the same names and group lines (made beforehand) in a
// QStandardItemModel, one item per row, in a plain QListView of the same size with the default
// delegate and uniform row heights, doing the same steps.
// Targets: every step ≤ 1.5 × the reference.
//
//   grupuri_bench [rounds, default 5]   (medians of the rounds)
#include "derulare_vedere.h"
#include "timp_procesor.h"
#include "ecrane/echipamente/lista_elemente_grup.h"
#include "nucleu/echipamente/grupuri_proprii.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kElemente = 3000, kPasi = 500, kRanduriPePas = 3;

// A reply of "grupuri": 3,000 elements, a recorder before every 15 cameras, a third of them in
// one of four own groups.
QJsonObject stare()
{
    static const QStringList proprii {u"Acasă"_s, u"Birou"_s, u"Curte"_s, u"Depozit"_s};
    QJsonArray grupuri;
    for (int i = 0; i < proprii.size(); ++i)
        grupuri.append(QJsonObject {{"id", i + 1}, {"nume", proprii[i]}, {"ordine", i}});
    QJsonArray elemente;
    for (int i = 0; i < kElemente; ++i) {
        QJsonObject e;
        if (i % 16 == 0)
            e = {{"tip", "echip"}, {"id", u"nvr-%1"_s.arg(i / 16)}, {"nume", u"NVR Sediu %1"_s.arg(i / 16)}, {"tip_echip", "NVR"}};
        else
            e = {{"tip", "cam"}, {"id", u"cam-%1"_s.arg(i)}, {"nume", u"Camera %1 · hol etaj %2"_s.arg(i).arg(i % 7)}};
        if (i % 3 == 0) {
            e.insert("grup_propriu", i % 4 + 1);
            e.insert("grup_nume", proprii[i % 4]);
        } else {
            e.insert("grup_nume", i % 2 ? u"Exterior"_s : u"Interior"_s);
        }
        elemente.append(e);
    }
    return {{"ok", true}, {"grupuri", grupuri}, {"elemente", elemente}};
}

struct Masura {
    double aplicare = 0, derulare = 0;
};

// The layout settled (a view's new height goes up the column to the scroll area in a few posted
// steps), then the frame painted.
void cadru(QAbstractScrollArea& v)
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    v.viewport()->repaint();
}

Masura grupuriLista(const QJsonObject& date)
{
    Masura m;
    ModelElementeGrup model;
    auto* coloana = new QWidget;
    auto* l = new QVBoxLayout(coloana);
    l->setContentsMargins(16, 4, 16, 0);
    auto* v = new VedereElementeGrup;
    v->setModel(&model);
    l->addWidget(v);
    l->addStretch();
    QScrollArea d;
    d.setWidgetResizable(true);
    d.setFrameShape(QFrame::NoFrame);
    d.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d.setWidget(coloana);
    d.resize(480, 720);
    d.show();
    QApplication::processEvents();
    m.aplicare = msProcesor([&] {
        model.seteaza(grupuri::lista(date, u"elemente"_s));
        cadru(d);
    });
    m.derulare = msProcesor([&] { deruleaza(d, DelegatElementeGrup::inaltime * kRanduriPePas, kPasi); });
    // Every step moved the column: the view is as tall as its rows inside the scroll area.
    if (d.verticalScrollBar()->value() != DelegatElementeGrup::inaltime * kRanduriPePas * kPasi) {
        std::fprintf(stderr, "the column did not scroll (%d of %d)\n", d.verticalScrollBar()->value(), d.verticalScrollBar()->maximum());
        std::exit(2);
    }
    v->setModel(nullptr);
    return m;
}

Masura referinta(const QJsonObject& date)
{
    // The same texts, made beforehand.
    std::vector<QString> texte;
    for (const QJsonObject& e : grupuri::lista(date, u"elemente"_s))
        texte.push_back(e.value("nume").toString() + u'\n' + grupuri::subtitlu(e).text);
    Masura m;
    QStandardItemModel model;
    QListView v;
    v.setModel(&model);
    v.setUniformItemSizes(true);
    v.setSelectionMode(QAbstractItemView::NoSelection);
    v.resize(480, 720);
    v.show();
    QApplication::processEvents();
    m.aplicare = msProcesor([&] {
        QList<QStandardItem*> randuri;
        randuri.reserve(qsizetype(texte.size()));
        for (const QString& t : texte)
            randuri << new QStandardItem(t);
        model.invisibleRootItem()->appendRows(randuri);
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
    const QJsonObject date = stare();

    std::vector<double> ap, de, rap, rde;
    for (int i = 0; i < runde; ++i) {
        const Masura a = grupuriLista(date);
        const Masura b = referinta(date);
        ap.push_back(a.aplicare);
        de.push_back(a.derulare);
        rap.push_back(b.aplicare);
        rde.push_back(b.derulare);
    }
    const double A = mediana(ap), D = mediana(de), RA = mediana(rap), RD = mediana(rde);
    std::printf("grupuri: %d elements, %d scroll steps of %d rows, %d rounds (medians)\n", kElemente, kPasi, kRanduriPePas, runde);
    std::printf("  applying   %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", A, RA, A / RA);
    std::printf("  scrolling  %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", D, RD, D / RD);
    const bool bine = A <= 1.5 * RA && D <= 1.5 * RD;
    std::printf("%s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 1;
}
