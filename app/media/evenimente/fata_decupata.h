#pragma once
// A face (or a plate, a driver) cut out of an event's photo around a box (`x`, `y`, `width`,
// `height`, fractions of the photo's width and height), filling a square of side `marime`:
// a circle when `oval`, else a square with corners of radius 10.
//
//   auto* f = new FataDecupata(ev->foto(), *ev->fata(), 72, false);
//
// The cut: margins of 35 % of the box on each side; left and top held within 0..0.95 (so a
// box at the photo's far edge still shows its last 5 %, never nothing), the width and height
// within 0.05..(what is left of the photo); that region scaled to cover the square, centred.
// A box is used only when its `width` is a number above 0 (and `x`, `y`, `height` are
// numbers); otherwise the whole photo covers the square, centred. While the photo is on its
// way, or when it cannot be had, a face icon of half the side on the soft colour shows.
//
// The photo comes through the list photos' loader (media/evenimente/poze_randuri.h: https
// only for faces, a capped body, decoding with a bound on memory, kept in memory only: never
// on disk or in a log), so a face that a list row already shows is not fetched again.
// `decupeaza` is the cut itself, on any thread.
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

class FataDecupata : public QWidget {
    Q_OBJECT
public:
    FataDecupata(QString foto, QJsonObject cutie, int marime, bool oval, QWidget* parinte = nullptr);

    // The square cut of `poza` at `latura` pixels (ARGB; with `oval`, transparent outside the
    // circle; the rounded corners are the painter's). Null for a null photo or a side below 1.
    static QImage decupeaza(const QImage& poza, const QJsonObject& cutie, int latura, bool oval);
    // The box in fractions when it is usable, else nothing.
    static std::optional<QRectF> cutieUtila(const QJsonObject& cutie);
    // The region of the photo (fractions) around a usable box: margins, then the clamps.
    static QRectF regiuneFractii(const QRectF& cutie);
    // The region of `marimePoza` (pixels) that the square shows, before scaling: the box's
    // region (or the whole photo) cut to a square around its centre.
    static QRectF regiune(QSize marimePoza, const std::optional<QRectF>& cutie);
    // The face icon of the placeholder.
    static void deseneazaPictograma(QPainter& p, const QRectF& r, const QColor& culoare);

    // Whether the photo failed (the placeholder shows).
    bool esuata() const { return esuata_; }
    bool gata() const { return !imagine_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void preia();
    QString foto_;
    QJsonObject cutie_;
    int marime_;
    bool oval_;
    bool esuata_ = false;
    QImage imagine_;
};
