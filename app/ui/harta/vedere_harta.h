#pragma once
// The map view: a Web-Mercator map of raster tile layers drawn over a background colour, with
// its view state (centre, a real zoom, a rotation) and the gestures that change it. Each tile
// layer has a source and a provider of its own (HartaCache::furnizor() unless one is given);
// a layer shows at most its source's native zoom and enlarges it above (strat_dale.h).
// Screens move it through a ControlorHarta (controlor_harta.h) and convert between screen and
// geographic positions with ecranDin / geoDin (rotation counts).
//
// Gestures, each switchable (gesturi): drag; fling (the speed of the last ~100 ms, then
// slowing down); wheel zoom about the cursor; double-click zoom in about the cursor; pinch and
// rotation from the platform's native gestures and from two touch points; the arrow keys
// (pan), + and − (zoom) for keyboard users. Under X11 a mouse gives no rotation and no pinch:
// those come only from a touch screen or a touchpad whose driver sends native gestures.
//
// Above the tiles: the overlay layers (suprapuneri_harta.h) in the order added, then the
// attribution at the bottom right on a translucent box, as plain text. A tap (a press and
// release that moved less than a few pixels) on a marker reaches the topmost one whose area
// holds it; Tab and Shift+Tab go through the pressable markers before leaving the view, Enter
// or Space presses the one with the focus (its name becomes the view's accessible name), and
// a marker's tooltip shows over it.
//
// The view asks for tiles only while it is shown and has a size. Painting draws only decoded
// pictures: decoding runs in the providers, off the UI thread. UI thread only.
//
//   auto* v = new ui::VedereHarta;
//   v->seteazaLimiteZoom(0, 22);
//   v->adaugaStratDale(SursaHarta::imagini);
//   v->adaugaStratDale(SursaHarta::suprapunere);
//   v->seteazaVedere({44.4268, 26.1025}, 18);
#include "nucleu/harta/harta_cache.h"
#include "nucleu/harta/surse_harta.h"
#include "ui/harta/suprapuneri_harta.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class FurnizorDale;
class QTimer;

namespace harta {
struct GeometrieHarta;
class StratDale;
class StratSuprapusDesenat;
} // namespace harta

namespace ui {

class VedereHarta : public QWidget {
    Q_OBJECT
public:
    enum Gest : unsigned {
        tragere = 1u << 0,
        aruncare = 1u << 1,
        rotitaZoom = 1u << 2,
        dubluClicZoom = 1u << 3,
        ciupire = 1u << 4,
        rotire = 1u << 5,
        tastatura = 1u << 6,
        toate = (1u << 7) - 1,
    };

    explicit VedereHarta(QWidget* parinte = nullptr);
    ~VedereHarta() override;

    // Per map: the zoom range (the camera map 0 … 22, the mini map 0 … 20), the background
    // (0xFFE0E0E0 by default) and the gestures (all by default).
    void seteazaLimiteZoom(double minim, double maxim);
    double zoomMinim() const { return zoomMinim_; }
    double zoomMaxim() const { return zoomMaxim_; }
    void seteazaFundal(const QColor& c);
    QColor fundal() const { return fundal_; }
    void seteazaGesturi(unsigned gesturi);
    unsigned gesturi() const { return gesturi_; }

    // The view state. Zoom is kept within the limits, latitude within ±85.05112878°, longitude
    // brought into −180 … 180.
    PunctHarta centru() const { return centru_; }
    double zoom() const { return zoom_; }
    double rotatie() const { return rotatie_; }
    void seteazaVedere(PunctHarta centru, double zoom);
    void seteazaRotatie(double grade);
    harta::GeometrieHarta geometrie() const;

    // Screen ↔ geographic position, with the rotation.
    QPointF ecranDin(PunctHarta p) const;
    PunctHarta geoDin(QPointF ecran) const;

    // Tile layers, drawn in the order added.
    void adaugaStratDale(SursaHarta sursa);
    void adaugaStratDale(SursaHarta sursa, std::unique_ptr<FurnizorDale> furnizor);
    void stergeStraturiDale();
    int numarStraturiDale() const { return int(straturi_.size()); }
    // Every visible tile of every layer is drawn or settled as missing (tests, benchmarks).
    bool dalePregatite() const;
    // Forgets every decoded tile (the store keeps the bytes): benchmarks.
    void uitaDaleDecodate();

    // Overlay layers, above the tiles in the order added. adaugaSuprapunere gives the layer's
    // id; inlocuiesteSuprapunere replaces it whole (false for an unknown id).
    int adaugaSuprapunere(StratSuprapus s);
    bool inlocuiesteSuprapunere(int id, StratSuprapus s);
    void stergeSuprapunerile();
    // The credit shown at the bottom right (empty: none).
    void seteazaAtribuire(const QString& text);
    QString atribuire() const { return atribuire_; }
    // Where the attribution's box lies (empty without one).
    QRectF cutieAtribuire() const;

    // The topmost marker whose tap area holds `ecran`: its layer id and index.
    struct MarcajGasit {
        int strat = -1;
        int index = -1;
        bool operator==(const MarcajGasit&) const = default;
    };
    std::optional<MarcajGasit> marcajLa(QPointF ecran) const;
    // The marker with the keyboard focus, if any.
    std::optional<MarcajGasit> marcajFocus() const;

    // Gestures as steps, also for the controller: pan by a screen delta, zoom by `pasi`
    // levels keeping the position under `punct` fixed, turn by `grade` about `punct`.
    void deplaseaza(QPointF delta);
    void zoomInJurul(double pasi, QPointF punct);
    void rotesteInJurul(double grade, QPointF punct);
    // Stops a fling in progress.
    void opresteAruncarea();
    bool aruncareInCurs() const;

Q_SIGNALS:
    // The centre, zoom or rotation changed.
    void vedereSchimbata();
    // A tile arrived or turned out missing.
    void daleSchimbate();
    // A marker was tapped or pressed from the keyboard (after its own action ran).
    void marcajApasat(int strat, int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool inainte) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void schimba(PunctHarta centru, double zoom, double rotatie);
    void centruDinLume(QPointF lume, double zoom, double rotatie);
    bool atingere(QTouchEvent* e);
    void pasAruncare();
    void apasa(MarcajGasit m);
    // The pressable markers, bottom to top.
    std::vector<MarcajGasit> apasabile() const;
    void deseneazaAtribuirea(QPainter& p) const;

    struct Suprapunere {
        int id;
        std::unique_ptr<harta::StratSuprapusDesenat> strat;
    };
    std::vector<Suprapunere> suprapuneri_;
    // The overlays painted once into a picture larger than the view by a margin, reused while
    // only the centre moves (a pan or a fling shifts it): a frame then copies the picture's
    // parts that hold anything. A change of zoom, rotation, size or layers paints them
    // directly until the view holds still for a frame.
    void deseneazaSuprapunerile(QPainter& p, const harta::GeometrieHarta& g);
    struct CacheSuprapuneri {
        QImage imagine;
        double zoom = -1, rotatie = 0;
        QSize marime;
        quint64 versiune = 0;
        QPointF lumeCentru;            // the view's centre (world pixels at `zoom`) when painted
        std::vector<QRect> bucati;     // the parts of the picture that hold anything
    } cache_;
    quint64 versiuneSuprapuneri_ = 1;
    double zoomAnterior_ = -1, rotatieAnterioara_ = 0;
    QSize marimeAnterioara_;
    int urmatorId_ = 1;
    QString atribuire_;
    std::optional<MarcajGasit> focus_;
    QString numePropriu_;
    QPointF apasatLa_;
    bool atingereMarcaj_ = false;

    PunctHarta centru_{0, 0};
    double zoom_ = 0;
    double rotatie_ = 0;
    double zoomMinim_ = 0;
    double zoomMaxim_ = 22;
    QColor fundal_{0xE0, 0xE0, 0xE0};
    unsigned gesturi_ = toate;
    std::vector<std::unique_ptr<harta::StratDale>> straturi_;

    // Drag and fling.
    bool trage_ = false;
    QPointF ultim_;
    struct Proba {
        quint64 ms;
        QPointF pos;
    };
    std::vector<Proba> probe_;
    QTimer* aruncare_ = nullptr;
    QPointF viteza_; // pixels per second
    QElapsedTimer ceasAruncare_;
    // Two touch points of the previous step.
    bool douaPuncte_ = false;
    QPointF atingereA_, atingereB_;
};

} // namespace ui
