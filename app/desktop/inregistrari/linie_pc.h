#pragma once
// The bottom strip of the desktop recordings page: a window of the shown day (1, 6, 12 or 24 h)
// with one row per camera (its name, its recorded spans, its detection intervals in class
// colours and, when the vehicle class is chosen, the number plates read), the hour ticks, the
// darkened future of today, the white play head, and under it the legend and the hint.
//
//   auto* s = new PictorTimp_(pagina);
//   s->seteazaRanduri({{cam->nume, r->segmente, r->fragmente}, ...});   // when the day changes
//   s->seteazaFereastra(ore, inceput); s->seteazaSecunda(pozitie);     // on every page change
//   connect(s, &PictorTimp_::sari, pagina, ...);                        // a tap: seek there
//   connect(s, &PictorTimp_::fereastraCeruta, pagina, ...);             // drag / wheel
//
// The page owns the window and the position: a drag or a wheel notch only asks for a new window
// (the rules of fereastra_timp.h), the page answers with seteazaFereastra. A press that moves
// less than the platform's drag distance is a tap, which seeks to the second under it on the
// track and does nothing over the names; beyond that it is a drag that pans the window only.
// The wheel steps once per notch of 120 units (touchpads' small deltas add up): down widens,
// up narrows; a purely horizontal scroll changes nothing. A strip whose track would have no
// width (narrower than the name column) draws its background and names only and ignores every
// gesture. Camera names are painted as plain text.
//
// Cost: setting the rows sorts copies of each row's spans, detections and plated vehicle
// intervals by start (n log n) and measures each distinct plate text once; a paint finds the
// visible part of each list by binary search and draws only that (O(rows × (log n + visible))),
// allocating nothing of its own. Spans and detections are drawn as two overlapping rectangle
// fills that cut each corner by a pixel (they read as rounded at 8 to 18 px) and are clipped to
// the track's rectangle; plate pills are a fill between two rounded ends drawn once. The spans'
// 85 % blue is blended over the track colour once. On a busy day (4 rows × 360 spans, 750
// detections, 75 plated vehicles) a paint stays within 2× plain fillRect/drawText of the same
// shapes (bench/linie_pc). UI thread only.
#include "desktop/inregistrari/fragment_pc.h"
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// One row of the strip: a camera's name, its recorded spans (none: not reported, drawn as one
// span up to the limit) and its detection intervals.
struct RandTimp {
    QString nume;
    std::optional<QList<inregistrari::Interval>> segmente;
    QList<FragmentPC> fragmente;
};

class PictorTimp_ : public QWidget {
    Q_OBJECT
public:
    // The strip's margins around the painted area, and the legend's line under it.
    static constexpr int kStanga = 14, kDreapta = 14, kSus = 6, kJos = 12, kSpatiuLegenda = 6, kLegenda = 16;
    static constexpr int kRand = 30, kAntet = 24;

    static const QString textInregistrare; // "înregistrare"
    static const QString textIndiciu;      // the gestures hint

    explicit PictorTimp_(QWidget* parinte = nullptr);

    void seteazaRanduri(QList<RandTimp> randuri);
    void seteazaFereastra(int ore, double inceput);
    void seteazaSecunda(int secunda);
    void seteazaLimita(int ultimaSecunda);
    void seteazaFiltru(std::optional<QString> clasa);

    int ore() const { return ore_; }
    double inceput() const { return inceput_; }
    // The painted area (ticks and rows) in the widget's coordinates.
    QRect zona() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A tap on the track: seek to this second.
    void sari(int secunda);
    // A drag or a wheel notch asks for this window.
    void fereastraCeruta(int ore, double inceput);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    // A bar of a row, sorted by `de`; `panaMax` is the largest end up to it, so the first bar
    // that may reach into the window is found by binary search even when bars overlap.
    struct Bara {
        int de = 0, pana = 0, panaMax = 0;
        QColor culoare;
    };
    struct Placuta {
        int de = 0, pana = 0, panaMax = 0;
        QString text;
        QSizeF marime;
    };
    struct Rand {
        QString nume, numeScurtat;
        std::optional<std::vector<Bara>> segmente;
        std::vector<Bara> fragmente; // only those the filter lets through
        std::vector<Placuta> placute;
        QPainterPath pista;          // the track's rounded shape, rebuilt with the size
    };

    void pregatesteRanduri();  // sorted copies, for the current filter
    void pregatesteGeometrie(); // elided names, the track shapes, the elided hint
    double latimePista() const;

    QList<RandTimp> date_;
    std::vector<Rand> randuri_;
    int ore_ = 6;
    double inceput_ = 0;
    int secunda_ = 0;
    int limita_ = 86399;
    std::optional<QString> filtru_;

    QFont fontNume_, fontOra_, fontPlacuta_, fontLegenda_;
    QString indiciuScurtat_;
    QImage capetePlacuta_; // the plate pill's two rounded ends, 4 px each
    // Plate labels laid out once per text: the text cut to 150 px and its size.
    QHash<QString, std::pair<QString, QSizeF>> placuteMasurate_;

    // A press in progress: where it began and the window then; a drag once it moved far enough.
    std::optional<QPointF> apasat_;
    double inceputLaApasare_ = 0;
    bool trage_ = false;
    int rotita_ = 0; // wheel units not yet making a notch
};
