#pragma once
// The small building blocks that both designs of the camera screen use. None holds state:
// each is drawn from the fields it was made with, in the phone palette's colours read at
// every paint (ui::kCard, kLine, kTxt, kBg, kOff, kSoft, kMut), so the dark and the light
// column both work. A pressed button shows a shade clipped to its shape.
//
// (The names end in "_" where the design's names begin with one: a leading underscore and
// a capital would name a reserved identifier.)
//
//   auto* b = new Rotund_([this] { _sunet(); }, u"Sunet"_s, pictograme::difuzor());
//   auto* f = new Filtru_(u"Persoane"_s, filtru == u"persoana", [this] { ... }, culoareClasa(u"persoana"_s));
//
// Rot_      a circle in kSoft with the icon centred; a tap calls `laApasare`.
// Rotund_   a circle with the icon or, without one, the short text. Disabled without
//           `laApasare`: content kOff on kCard with a kLine outline, even when principal.
//           Enabled: principal → content kBg on kTxt with a kTxt outline; else kTxt on kCard
//           with kLine. Its tooltip and accessible name are `eticheta` (a button, enabled or
//           not); the visible text is not read out separately.
// Filtru_   a stadium pill with an optional dot in `culoare` before the text. Selected: fill
//           and outline kTxt, the text bold in kBg; else kCard with kLine, the text in kTxt.
//           Announced as a checkable button with its selected state; a tap does not change it.
// Legenda_  a small swatch (hatched: the colour at 28 % with a border in the full colour) and
//           the text in kMut on one line, cut with an ellipsis, taking the width left.
// Legatura_ a stadium pill with the icon and the text, kCard with kLine, content in kTxt.
// Insigna_  a rounded box filled with `culoare` around its child; no interaction.
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The pressed shade of the round and pill buttons, clipped to their shape.
class ButonForma_ : public QAbstractButton {
    Q_OBJECT
public:
    explicit ButonForma_(std::function<void()> laApasare, QWidget* parinte = nullptr);

protected:
    // The shape's outline inside the widget (a circle or a stadium).
    virtual QPainterPath forma() const = 0;
    void deseneazaApasat(QPainter& p) const;
};

class Rot_ : public ButonForma_ {
    Q_OBJECT
public:
    Rot_(ui::Pictograma icon, std::function<void()> laApasare, QWidget* parinte = nullptr);
    QSize sizeHint() const override { return {44, 44}; }

protected:
    QPainterPath forma() const override;
    void paintEvent(QPaintEvent*) override;

private:
    ui::Pictograma icon_;
};

class Rotund_ : public ButonForma_ {
    Q_OBJECT
public:
    Rotund_(std::function<void()> laApasare, const QString& eticheta, std::optional<ui::Pictograma> icon = {},
            const QString& text = {}, bool principal = false, QWidget* parinte = nullptr);
    QSize sizeHint() const override { return {52, 52}; }
    bool principal() const { return principal_; }
    // The colours of its content, fill and outline as drawn now.
    QColor culoareContinut() const;
    QColor culoareFundal() const;
    QColor culoareContur() const;

protected:
    QPainterPath forma() const override;
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<ui::Pictograma> icon_;
    QString text_;
    bool principal_;
};

class Filtru_ : public ButonForma_ {
    Q_OBJECT
public:
    Filtru_(const QString& text, bool ales, std::function<void()> laApasare, std::optional<QColor> culoare = {},
            QWidget* parinte = nullptr);
    QSize sizeHint() const override;

protected:
    QPainterPath forma() const override;
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {} // drawn from `ales` alone

private:
    QFont font_() const;
    QString text_;
    std::optional<QColor> culoare_;
};

class Legenda_ : public QWidget {
    Q_OBJECT
public:
    Legenda_(QColor culoare, const QString& text, bool hasura = false, QWidget* parinte = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {40, 18}; }
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor culoare_;
    QString text_;
    bool hasura_;
};

class Legatura_ : public ButonForma_ {
    Q_OBJECT
public:
    Legatura_(ui::Pictograma icon, const QString& text, std::function<void()> laApasare, QWidget* parinte = nullptr);
    QSize sizeHint() const override;

protected:
    QPainterPath forma() const override;
    void paintEvent(QPaintEvent*) override;

private:
    ui::Pictograma icon_;
    QString text_;
};

class Insigna_ : public QWidget {
    Q_OBJECT
public:
    Insigna_(QWidget* copil, QColor culoare, QWidget* parinte = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor culoare_;
};

// The swatch of a legend: `culoare`, or when hatched the colour at `opacitate` with a border
// in the full colour; shared by Legenda_ and the legend sheet.
void deseneazaMostra(QPainter& p, const QRectF& r, QColor culoare, bool hasura, qreal opacitate);

// The stadium outline inside `r`, and `w`'s font at `marime` pixels and weight `greutate`: the
// pills' shape and type, shared with the camera screen's rows.
QPainterPath stadion(const QRectF& r);
QFont fontDe(const QWidget* w, qreal marime, int greutate);
