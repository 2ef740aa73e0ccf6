#pragma once
// `LinieTimp`: the time bar of one recorded day on the camera screen, 86 px high and as wide
// as its parent allows. The second under the fixed red playhead in the middle is the screen's
// position; the day moves under it. It paints, in layers: the recorded range, the recorded
// segments, the gaps (hatched red), the time without internet (grey), the kept intervals and
// the cloud recordings, the detections by class, the number plates (filter "vehicul"), the
// adaptive time scale, the playhead and a hairline.
//
//   LinieTimp::Date d;
//   d.segmenteAfisate = vederi._segAfisat();  d.detectii = vederi._frFiltrate();  ...
//   d.laMutare = [this](int s) { ... };
//   bara->seteaza(std::move(d));                  // on every rebuild of the screen
//
// The bar holds no data of its own and never changes the screen's state: it reports through
// the callbacks. Conversions (w the width): second(x) = round(secunda + (x − w/2) × vizibil / w),
// unclamped; x(s) = (s − secunda) × w / vizibil + w/2.
//
// Repainting: the last picture is kept in a pixmap and redrawn only when `secunda`,
// `ultimaSecunda`, `vizibil`, `filtru` or `inceput` changed, when `segmenteAfisate` or
// `marcaje` is another list object, when `detectii` is another list object or has another
// length, when `goluri` or `faraNet` has another length (and when the size or the palette
// changed). Lists are compared by identity, so the screen hands in the shared lists of the
// day's views (vederi_zi.h), which are replaced only when their contents change.
//
// Gestures (one recogniser): a press that moves less than the platform's drag distance is a
// tap: below y 24 (on the labels) nothing, else `laAtingere(second)` when given. Beyond it is a
// drag: `laInceput`, then per move the position moves by −dx × vizibil / w and `laMutare`
// gets it rounded and held within [0, ultimaSecunda], then `laGata`. A pinch (two fingers on a
// touch screen, or a touchpad's zoom gesture) reports `laZoom(span at start / scale)` within
// [30, 86400] while its scale differs from 1, and moves like a drag by its focal point.
// Ctrl+wheel: one notch divides (forward) or multiplies (back) the span by 1.25, reported as
// `laInceput`, `laZoom`, `laGata`. A plain wheel goes on to the page around the bar.
// While the width is 0 (during layout) only the background is painted and every gesture is
// ignored: the conversions divide by it.
//
// Cost: each list is copied sorted by start (with the running largest end) when another list
// object arrives; a paint finds the visible entries by binary search, caches the plate labels
// and their widths, and allocates nothing once its scratch buffers have grown. Plate texts are
// painted as plain text.
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/vederi_zi.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QNativeGestureEvent;
class QTouchEvent;

class LinieTimp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInaltime = 86;

    // Everything the screen hands in, in the order of the bar's fields.
    struct Date {
        inregistrari::ListaComuna<inregistrari::Interval> goluri;
        inregistrari::ListaComuna<inregistrari::Interval> faraNet;
        inregistrari::ListaComuna<inregistrari::ElementMarcaj> marcaje;
        std::function<void(int)> laAtingere;  // empty: taps are not recognised
        int inceput = 0;
        std::function<void()> laInceput;
        inregistrari::ListaComuna<inregistrari::Fragment> detectii;
        std::optional<QString> filtru;
        int secunda = 0;
        int ultimaSecunda = 86399;
        double vizibil = 21600;
        // nullptr while the day's segments are undetermined: [0, ultimaSecunda] is drawn.
        inregistrari::ListaComuna<inregistrari::Interval> segmenteAfisate;
        std::function<void(int)> laMutare;
        std::function<void()> laGata;
        std::function<void(double)> laZoom;
    };

    // Which column of the phone palette the bar paints with: the theme's, or always the dark
    // one (the full-screen layout).
    enum class Paleta { Tema, Intunecata };

    explicit LinieTimp(QWidget* parinte = nullptr);
    ~LinieTimp() override;

    void seteaza(Date date);
    const Date& date() const { return d_; }
    void setPaleta(Paleta p);

    // The conversions at the current width (see above); without a width, `secunda` and the
    // middle.
    int secundaLa(double x) const;
    double xLa(double s) const;

    // How many times the picture was drawn anew (not merely shown again).
    quint64 desenari() const { return desenari_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool event(QEvent*) override;

private:
    template<class T>
    struct Sortat {
        inregistrari::ListaComuna<T> sursa;  // the list object it was made from
        std::vector<int> ordine;           // indices of the source, by start
        std::vector<int> maxPana;          // running largest end along `ordine`
    };
    struct Placuta {
        int de = 0, pana = 0;
        QString text;   // joined, elided at 140 px
        double latime = 0;
    };

    bool schimbat(const Date& nou) const;
    void reindexeaza();
    void deseneazaTot(QPainter& p);
    template<class T, class F>
    void pentruVizibile(const QList<T>& lista, const Sortat<T>& s, double margine, F&& f);
    void hasura(QPainter& p, double a, double b) const;

    // The recogniser.
    void incepeGest();
    void mutaGest(QPointF focal);
    void terminaGest();
    bool atingere(QTouchEvent* e);
    bool gestNativ(QNativeGestureEvent* e);

    Date d_;
    Paleta paleta_ = Paleta::Tema;
    QPixmap poza_;
    bool murdar_ = true;
    quint64 desenari_ = 0;

    Sortat<inregistrari::Interval> sGoluri_, sFaraNet_, sSegmente_;
    Sortat<inregistrari::ElementMarcaj> sMarcaje_;
    Sortat<inregistrari::Fragment> sDetectii_;
    inregistrari::ListaComuna<inregistrari::Fragment> sursaPlacute_;
    std::vector<Placuta> placute_;     // the plated vehicle intervals, by start
    std::vector<int> maxPanaPlacute_;
    std::vector<int> tampon_;          // scratch: visible indices of one layer
    QFont fontPlacuta_, fontEticheta_;
    QHash<int, QString> etichete_;     // tick labels by 2 × second + (step under a minute)

    // Gesture in progress.
    double _vizibilInitial = 0;
    double _centru = 0;
    bool apasat_ = false;
    bool tras_ = false;
    bool inGest_ = false;
    QPointF start_, ultim_;
    int degete_ = 0;
    double distantaStart_ = 0;
    double scaraNativa_ = 1;
};
