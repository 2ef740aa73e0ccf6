// The device list (the screen: its groups, its column that makes cards near the viewport, the
// cards) with 2,000 devices of 16 channels each, read from a generated "echipamente" reply into
// records beforehand (the reply reader makes them, not the list), in a 560 × 860 window on the
// software raster (offscreen):
// - first frame: from handing the records to the shown screen to the end of its first paint;
// - scrolling: 500 steps of 100 px, each painted at once;
// - memory: the heap growth (mallinfo2) from before the records are handed over to the list
//   standing after its first frame (the skeleton's cross-fade over, whose picture of the old
//   content is gone then; the reference waits as long).
// The reference, in the same run: the same 2,000 names (taken from the same records) in a
// plain QStandardItemModel, one item per device, in a plain QListView of the same size, timed
// and scrolled the same way. Times are the process's CPU time, steadier than the wall clock on
// a shared machine.
// Targets: first frame ≤ 1.5 × the reference, scrolling ≤ 1.5 ×, memory ≤ 2 ×.
//
//   echipamente_bench [rounds, default 5]   (medians of the rounds)
#include "ecrane/echipamente/echipamente_screen.h"
#include "nucleu/echipamente/echipament.h"
#include "ui/lista_virtuala.h"
#include "ui/miscare.h"
#include "ui/theme.h"

#include "masura_procesor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEchipamente = 2000, kCanale = 16, kPasi = 500, kPas = 100;
const QSize kMarime(560, 860);

QByteArray raspunsGenerat()
{
    QJsonArray lista;
    for (int i = 0; i < kEchipamente; ++i) {
        QJsonArray canale;
        for (int c = 1; c <= kCanale; ++c)
            canale.append(QJsonObject {{"id", c}, {"nume", u"Camera %1.%2"_s.arg(i).arg(c)}, {"stare", c % 7 ? "online" : "fără semnal"}});
        QJsonObject perm {{"proprietar", i % 3 != 0}, {"redenumire", true}, {"formatare", true}, {"control", true}};
        lista.append(QJsonObject {
            {"id", u"nvr-%1"_s.arg(i)}, {"nume", u"Videorecorder %1"_s.arg(i)}, {"tip", i % 5 ? "NVR" : "INT"},
            {"tip_nume", "Videorecorder de rețea"}, {"canale", kCanale}, {"online", i % 9 != 0},
            {"ultima_conectare", "2026-03-02 09:05:00"}, {"ultima_deconectare", "2026-03-01 22:10:00"},
            {"model", "NVR-116"}, {"serial", u"OZ16N%1"_s.arg(i, 6, 10, QChar(u'0'))}, {"firmware", "V4.71.002"},
            {"grup_nume", u"Sediul %1"_s.arg(i / 40)}, {"armat", i % 2 == 0}, {"perm", perm},
            {"hdd", QJsonArray {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1,1 TB"}, {"stare", i % 11 ? "ok" : "error"}},
                                QJsonObject {{"id", 2}, {"capacitate", "4 TB"}, {"liber", "2 TB"}, {"stare", "ok"}}}},
            {"sanatate", QJsonObject {{"retentie_zile", 3 + i % 20}, {"probleme", QJsonArray {}}}},
            {"lista_canale", canale}});
    }
    return QJsonDocument(QJsonObject {{"ok", true}, {"echipamente", lista}}).toJson(QJsonDocument::Compact);
}

struct Masura {
    double cadru = 0, derulare = 0, memorie = 0;
};

// The events of the content switch's cross-fade (and whatever else the first frame started).
void asteaptaTranzitia()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ui::Schimbare::durata + 100)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void deruleaza(QAbstractScrollArea& a)
{
    QScrollBar* b = a.verticalScrollBar();
    b->setValue(0);
    QApplication::processEvents();
    for (int i = 0; i < kPasi; ++i) {
        b->setValue(b->value() + kPas);
        a.viewport()->repaint();
    }
}

Masura lista(const QList<EchipamentPtr>& e)
{
    Masura m;
    QWidget fereastra;
    fereastra.resize(kMarime);
    ui::buildTheme().aplica(&fereastra);
    auto* ecran = new EchipamenteScreen(std::nullopt, std::nullopt, &fereastra, false);
    ecran->resize(kMarime);
    fereastra.show();
    QApplication::processEvents();
    const size_t inainte = heapFolosit();
    m.cadru = msProcesor([&] {
        ecran->aplica(e);
        QApplication::processEvents(); // the rows' layout requests
        ecran->repaint();
    });
    asteaptaTranzitia();
    m.memorie = double(heapFolosit()) - double(inainte);
    m.derulare = msProcesor([&] { deruleaza(*ecran->lista()); });
    return m;
}

Masura referinta(const QList<EchipamentPtr>& e)
{
    QStringList nume;
    for (const EchipamentPtr& d : e)
        nume << d->nume();
    Masura m;
    QWidget fereastra;
    fereastra.resize(kMarime);
    ui::buildTheme().aplica(&fereastra);
    auto* v = new QListView(&fereastra);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->resize(kMarime);
    fereastra.show();
    QApplication::processEvents();
    const size_t inainte = heapFolosit();
    auto* model = new QStandardItemModel(&fereastra);
    m.cadru = msProcesor([&] {
        for (const QString& n : nume)
            model->appendRow(new QStandardItem(n));
        v->setModel(model);
        QApplication::processEvents();
        v->repaint();
    });
    asteaptaTranzitia();
    m.memorie = double(heapFolosit()) - double(inainte);
    m.derulare = msProcesor([&] { deruleaza(*v); });
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runde = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const std::optional<QList<QJsonObject>> harti = echipamenteDin(QJsonDocument::fromJson(raspunsGenerat()).object());
    if (!harti || harti->size() != kEchipamente)
        return 2;
    const QList<EchipamentPtr> e = Echipament::din(*harti);

    std::vector<double> c, d, mem, rc, rd, rmem;
    for (int i = 0; i < runde; ++i) {
        const Masura a = lista(e);
        const Masura b = referinta(e);
        c.push_back(a.cadru);
        d.push_back(a.derulare);
        mem.push_back(a.memorie);
        rc.push_back(b.cadru);
        rd.push_back(b.derulare);
        rmem.push_back(b.memorie);
    }
    const double C = mediana(c), D = mediana(d), M = mediana(mem), RC = mediana(rc), RD = mediana(rd), RM = mediana(rmem);
    std::printf("echipamente: %d devices of %d channels, %d scroll steps of %d px, %d rounds (medians)\n", kEchipamente,
                kCanale, kPasi, kPas, runde);
    std::printf("  first frame %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", C, RC, C / RC);
    std::printf("  scrolling   %8.1f ms   reference %8.1f ms   ratio %.2f (target <= 1.5)\n", D, RD, D / RD);
    std::printf("  memory      %8.2f MiB  reference %8.2f MiB  ratio %.2f (target <= 2)\n", M / 1048576, RM / 1048576, M / RM);
    const bool bine = C <= 1.5 * RC && D <= 1.5 * RD && M <= 2 * RM;
    std::printf("%s\n", bine ? "PASS" : "FAIL");
    return bine ? 0 : 1;
}
