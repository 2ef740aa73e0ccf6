#pragma once
// The week-band view: the one read-only picture of a weekly schedule. Seven bars, Monday at the
// top, each one day from 00:00 to 24:00, with the schedule's active windows coloured in; a scale
// "00" … "24" above them and a legend below. It has no state and takes no input: its owner
// builds a new one whenever its rules change.
//
//   auto* v = new SaptamanaBenzi(SaptamanaBenzi::dinReguli({{u"22:00"_s, u"07:00"_s, {1, 2, 3}}}),
//                                culoare, u"fără notificări"_s);
//
// A plan with fewer than seven lists leaves the other days empty; without a colour the bands
// are the brand red.
#include "nucleu/alarme/saptamana.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

// One day's bar: its background, then each interval in list order over the full height, later
// ones over earlier ones.
class BandaZi : public QWidget {
    Q_OBJECT
public:
    explicit BandaZi(QWidget* parinte = nullptr);
    // Repaints (and answers true) only when the list is another object than before or a colour
    // differs; the contents of the same list object are not compared.
    bool seteaza(std::shared_ptr<const IntervaleZi> intervale, const QColor& culoare, const QColor& fundal);
    QSize sizeHint() const override { return {200, 16}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::shared_ptr<const IntervaleZi> intervale_;
    QColor culoare_;
    QColor fundal_;
};

class SaptamanaBenzi : public QWidget {
    Q_OBJECT
public:
    static PlanZile dinReguli(const QList<Regula>& reguli) { return planDinReguli(reguli); }

    SaptamanaBenzi(const PlanZile& intervale, std::optional<QColor> culoare, const QString& legenda,
                   QWidget* parinte = nullptr);
    // The bar of day index `i` (0 Monday … 6 Sunday).
    BandaZi* banda(int i) const { return benzi_.value(i); }
    QColor culoare() const { return culoare_; }

private:
    QList<BandaZi*> benzi_;
    QColor culoare_;
};
