#pragma once
// The modal bottom sheet: a route of the outermost navigator above its context, with a barrier
// over the whole navigator and the sheet anchored to its bottom edge (at most 640 wide,
// centred), on the theme's sheet colours (`foaieJos`: `kCard`, top corners rounded 24, the
// drag handle in `kInactiv`). It slides up in 250 ms and down in 200 ms; with reduced motion it
// fades. Like `arataDialog`, it completes with the value it is closed with
// (`Navigator::inchide(widgetDinFoaie, valoare)`), empty when it is dismissed: by a press on
// the barrier, by Escape, or by dragging the sheet down (more than half its height, or a
// flick faster than 700 px/s; a shorter drag springs back).
//
// The sheet is as tall as its content wants for the sheet's width, or a given fraction of the
// navigator that a drag up can grow to a larger one (OptiuniFoaie::fractie), and never taller
// than the navigator less 40 px: longer content scrolls inside it. It follows its content when
// that changes size.
//
//   std::optional<QString> cod = co_await ui::arataFoaieJos<QString>([] { return new Alegere; }, this);
//   // inside the sheet: ui::Navigator::inchide(rand, QStringLiteral("open"));
#include "ui/navigator.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class QFrame;
class QScrollArea;

namespace ui {

struct OptiuniFoaie {
    QColor barrierColor = QColor::fromRgba(0x8A000000); // black at 54 %
    bool barrierDismissible = true;
    bool tragere = true; // the sheet can be dragged down to close it
    // 0: the sheet is as tall as its content wants. Otherwise it opens at this fraction of the
    // navigator's height, and a drag up (from its handle or any part of it that takes no
    // press) grows it, up to `fractieMaxima` of the navigator (no growth when that is not
    // larger); it stays as tall as it was left. The content fills it and scrolls.
    double fractie = 0;
    double fractieMaxima = 0;
};

class FoaieJos : public Ruta {
    Q_OBJECT
public:
    FoaieJos(QWidget* continut, const OptiuniFoaie& optiuni);
    ~FoaieJos() override;
    const OptiuniFoaie& optiuni() const { return optiuni_; }
    int durataDeschidere() const override { return 250; }
    int durataInchidere() const override { return 200; }
    bool opaca() const override { return false; }
    void deseneaza(QPainter& p, const Cadru& c) const override;

    // The sheet (handle and content), and its handle; for the look and for tests.
    QFrame* foaie() const { return foaie_; }
    QWidget* maner() const { return maner_; }
    // The widget around the sheet that carries the look of the context.
    QWidget* invelis() const { return invelis_; }
    // How far the sheet is dragged down now, in pixels.
    int deplasare() const;
    // How much a drag up has grown a sheet of a given fraction, in pixels.
    int crestere() const;

    static constexpr int latimeMaxima = 640;
    static constexpr int spatiuSus = 40;       // kept free above the tallest sheet
    static constexpr int inaltimeManer = 36;   // the handle's strip, the 32 × 4 handle in its middle
    static constexpr double vitezaInchidere = 700; // px/s downwards that closes on release

protected:
    QWidget* strat() const override { return strat_; }
    QWidget* deCapturat() const override { return invelis_; }

private:
    class Strat;
    OptiuniFoaie optiuni_;
    QPointer<QWidget> strat_; // a Strat
    QPointer<QWidget> invelis_;
    QPointer<QFrame> foaie_;
    QPointer<QWidget> maner_;
};

// Shows `constructor`'s widget in a bottom sheet on the outermost navigator above `context`,
// with the look of `context` (as `arataDialog`). Completes empty at once when there is no
// navigator to show it on.
QCoro::Task<QVariant> arataFoaieJosVariant(std::function<QWidget*()> constructor, QWidget* context,
                                           OptiuniFoaie optiuni = {});

template<class T = QVariant>
QCoro::Task<std::optional<T>> arataFoaieJos(std::function<QWidget*()> constructor, QWidget* context,
                                            OptiuniFoaie optiuni = {})
{
    const QVariant v = co_await arataFoaieJosVariant(std::move(constructor), context, optiuni);
    co_return ca<T>(v);
}

} // namespace ui
