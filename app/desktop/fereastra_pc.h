#pragma once
// The dialog window in which a phone-layout screen opens on the desktop: a card of fixed size
// over the main frame, with a slim title bar and a close button, whose body has the phone
// theme and a navigator of its own. The screen is that navigator's first page, so the pages it
// pushes (`ui::Navigator::alLui(this)->push(...)`) open inside the card and the desktop page
// behind it does not change.
//
// The window is a dialog on the program's root navigator (`navCheie()`): the app lock closes it
// with every other route, a dialog that the screen opens covers the whole program window, and
// a window opened from inside a window stacks above it. The barrier (a tap beside the card),
// Escape and the close button close the top window with no value; the screen closes its window
// with a value the kit's way, `ui::Navigator::inchide(this, valoare)` from its first page.
// While a window is open the keyboard stays inside it, so the main frame's shortcuts (F1,
// F11, Ctrl+1 … 4) do nothing. Escape on a page that the screen pushed goes back one page.
//
// The size is computed once, when the window opens, from the size of the program's content
// area; a later resize of the program's window leaves it as it is (it is only cut to the
// window when that becomes smaller than the card).
//
// In use (inside a coroutine of a desktop page):
//   QPointer<PaginaMea> eu(this);
//   std::optional<bool> schimbat = co_await fereastraPC<bool>(this, ecraneAltele().setariCamera(c),
//                                                             QStringLiteral("Setări cameră"));
//   if (!eu) co_return;
#include "ui/navigator.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class EtichetaTaiata;
class IconPC;

// The card's size for a program content area of `continut`: the wished width `latime` kept
// between 380 and W − 48, the height 860 kept between 420 and H − 48. On a content area
// smaller than 428 × 468 (a tiling window manager ignores the window's minimum size) the lower
// bounds win: 380 × 420.
QSize marimeFereastraPC(QSize continut, int latime = 560);

// The card of one dialog window: the title bar over the body.
class FereastraPC : public QWidget {
    Q_OBJECT
public:
    static constexpr int inaltimeBara = 38;

    FereastraPC(QWidget* ecran, const QString& titlu, QSize marime, QWidget* parinte = nullptr);
    QSize sizeHint() const override { return marime_; }
    QSize minimumSizeHint() const override { return marime_; }

    EtichetaTaiata* titlu() const { return titlu_; }
    IconPC* butonInchide() const { return inchide_; }
    // The body's own navigator; its first page is the screen.
    ui::Navigator* navigator() const { return nav_; }
    QWidget* ecran() const { return ecran_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize marime_;
    EtichetaTaiata* titlu_ = nullptr;
    IconPC* inchide_ = nullptr;
    ui::Navigator* nav_ = nullptr;
    QPointer<QWidget> ecran_;
};

// Opens `ecran` (taken over) in a dialog window titled `titlu` on the root navigator above
// `context`, and completes with the value the window is closed with: empty when the close
// button, Escape, the barrier or the app lock closed it. Completes empty at once (the screen
// deleted) when there is no navigator to show it on.
QCoro::Task<QVariant> fereastraPCVariant(QWidget* context, QWidget* ecran, QString titlu, int latime = 560);

template<class T = QVariant>
QCoro::Task<std::optional<T>> fereastraPC(QWidget* context, QWidget* ecran, QString titlu, int latime = 560)
{
    const QVariant v = co_await fereastraPCVariant(context, ecran, std::move(titlu), latime);
    co_return ui::ca<T>(v);
}
