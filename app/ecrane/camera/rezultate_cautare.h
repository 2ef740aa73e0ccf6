#pragma once
// The results sheet of the camera screen's plate and face searches: the title (bold) with the
// number of results on the right, then the empty text centred, or one row per result in reply
// order: an 80 × 46 picture with rounded corners (the result's `foto` through the shared row
// photo loader, decoded at 240 px wide; a plain box in the soft colour while it is missing or
// when it cannot be had), the title and the subtitle of cautari_camera.h, and a play icon in
// the brand red. A tap closes the sheet (ui/foaie_jos.h) with the row's index.
//
//   std::optional<int> i = co_await ui::arataFoaieJos<int>(
//       [=] { return new FoaieRezultate(titlu, rezultate, gol, tz); }, ecran, optiuniFoaieRezultate());
//
// Texts of results are shown as plain text. UI thread only. Cost: one row widget per result
// (at most the search's 100), each repainted when its own photo arrives.
#include "ui/foaie_jos.h"

#include <QFrame>

#include <QJsonObject>
#include <QList>
#include <QWidget>

class FoaieRezultate : public QWidget {
    Q_OBJECT
public:
    FoaieRezultate(const QString& titlu, const QList<QJsonObject>& rezultate, const QString& gol, int tz,
                   QWidget* parinte = nullptr);
};

// The sheet opens at 60 % of the height and a drag up grows it to 92 %.
ui::OptiuniFoaie optiuniFoaieRezultate();

// One row of the sheet (tests find them as "rezultat_<index>").
class RandRezultat : public QWidget {
    Q_OBJECT
public:
    RandRezultat(const QJsonObject& rezultat, int index, int tz, QWidget* parinte = nullptr);
    QString titlu() const { return titlu_; }
    QString subtitlu() const { return subtitlu_; }
    // The photo is at hand (false while missing, when there is none, or when it failed).
    bool arePoza() const;
    QSize sizeHint() const override;

    static constexpr QSize marimePoza {80, 46};
    // The decoded size: 240 px wide, the picture's proportions.
    static constexpr QSize marimeDecodata {240, 138};

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void alege();
    QString foto_;
    QString titlu_;
    QString subtitlu_;
    int index_;
};
