#pragma once
// A face cut out of an event's photo: the box (`x`, `y`, `width`, `height`, fractions of the
// photo) widened by 35 % of its size on each side, made square around its centre by widening
// the shorter side, kept inside the photo where the photo allows, scaled to a square of side
// `marime` with rounded corners (14 % of the side), or an oval. Without a usable
// box (a value missing or not a number, a side not above 0, the box outside the photo) the
// whole photo is fitted into the square. A photo that cannot be had shows a face placeholder.
//
//   auto* f = new FataDecupata(ev->foto(), *ev->fata(), 72, false);
//
// The photo comes through the list photos' loader (media/evenimente/poze_randuri.h: http and
// https only, a capped body, decoded on a worker, one cache for the run), so a face that a
// list row already shows is not fetched again. `decupeaza` is the cut itself, on any thread.
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

class FataDecupata : public QWidget {
    Q_OBJECT
public:
    FataDecupata(QString foto, QJsonObject cutie, int marime, bool oval, QWidget* parinte = nullptr);

    // The square cut of `poza` (ARGB, transparent outside the rounded square or the oval).
    // Null for a null photo or a side below 1.
    static QImage decupeaza(const QImage& poza, const QJsonObject& cutie, int latura, bool oval);
    // The box in fractions when it is usable, else nothing.
    static std::optional<QRectF> cutieUtila(const QJsonObject& cutie);
    // The region of `marimePoza` (pixels) that the cut shows, before scaling.
    static QRectF regiune(QSize marimePoza, const std::optional<QRectF>& cutie);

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
