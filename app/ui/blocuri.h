#pragma once
// The small building blocks of the phone screens: page, inline error line, primary button,
// status dot, empty state, card, and a round badge for an icon.
#include "ui/pictograme.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QFrame;
class QScrollArea;
class QLabel;
class QVBoxLayout;

namespace ui {
class ApasareArc;
class CutieSticla;
class Incarcare;
class TextSpatiat;
}

namespace ui {

// A page with a title bar (17, weight 700) and a centred scrolling column at most 440 wide
// (or `latimeMaxima`). Pushed above another page of its navigator, its bar gets a back button
// ("Înapoi"), and Escape or Alt+Left close it too: the desktop's way back.
class Pagina : public QWidget {
    Q_OBJECT
public:
    Pagina(const QString& titlu, const QList<QWidget*>& copii = {}, QWidget* parinte = nullptr);
    void adauga(QWidget* w);
    QLabel* titlu() const { return titlu_; }
    void seteazaLatimeMaxima(int latime);
    // The back button; hidden while the page is the first of its navigator, or on none.
    QAbstractButton* inapoi() const { return inapoi_; }
    // Puts an action (an icon button) at the right end of the title bar, after those before.
    void adaugaActiune(QWidget* w);
    // Puts `corp` under the title bar in place of the scrolling column, for a page that
    // scrolls its content itself (a long list); `adauga` is not used after it.
    void seteazaCorp(QWidget* corp);

protected:
    void showEvent(QShowEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    bool poateInapoi() const;
    QLabel* titlu_;
    QAbstractButton* inapoi_;
    QWidget* bara_;
    QWidget* coloanaW_;
    QVBoxLayout* coloana_;
    QScrollArea* derulare_;
};

// An inline error line in kEroare, centred, 12 below what is above it; takes no space when
// the text is empty.
class Eroare : public QWidget {
    Q_OBJECT
public:
    explicit Eroare(const std::optional<QString>& text = {}, QWidget* parinte = nullptr);
    void seteaza(const std::optional<QString>& text);
    TextSpatiat* eticheta() const { return eticheta_; }

private:
    TextSpatiat* eticheta_;
};

// The full-width red button; while busy it is disabled and shows a white spinner instead of
// its label.
class ButonPrincipal : public QPushButton {
    Q_OBJECT
public:
    ButonPrincipal(const QString& eticheta, std::function<void()> actiune, bool ocupat = false, QWidget* parinte = nullptr);
    void seteazaOcupat(bool ocupat);
    bool ocupat() const { return ocupat_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QString eticheta_;
    bool ocupat_ = false;
    Incarcare* spinner_;
};

// A glowing dot: green when all is well, amber otherwise.
class StareDot : public QWidget {
    Q_OBJECT
public:
    explicit StareDot(bool bine, int diametru = 10, QWidget* parinte = nullptr);
    void seteaza(bool bine);
    QColor culoare() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool bine_;
    int d_;
};

// The empty state: a round icon, a title, an optional text and an optional button.
class GolState : public QWidget {
    Q_OBJECT
public:
    GolState(Pictograma icon, const QString& titlu, const std::optional<QString>& text = {}, QWidget* buton = nullptr,
             QWidget* parinte = nullptr);
    QLabel* titlu() const { return titlu_; }
    TextSpatiat* text() const { return text_; }

private:
    QLabel* titlu_;
    TextSpatiat* text_ = nullptr;
};

// The glass card; with a tap action it shrinks while pressed and runs the action on a click.
class CardV2 : public QWidget {
    Q_OBJECT
public:
    CardV2(QWidget* copil, int spatiere = 16, std::function<void()> atingere = {}, QWidget* parinte = nullptr);
    bool atingibil() const { return bool(atingere_); }
    CutieSticla* cutie() const { return cutie_; }
    ApasareArc* apasare() const { return apasare_; }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    std::function<void()> atingere_;
    CutieSticla* cutie_;
    ApasareArc* apasare_ = nullptr;
};

// A text button of the theme's role `rol` ("plin", "contur", "chip", "text",
// ...), named `nume`, with the pointing hand.
QPushButton *butonRol(const QString &text, const QString &nume,
                      const QString &rol);

// An icon action of a page's title bar (38 × 38, the icon 22 in kTxt, a text button's look),
// named `nume`, with `eticheta` as its tooltip and accessible name.
QPushButton* actiuneBara(const QString& nume, const QString& eticheta, const Pictograma& icon);

// A vertical scroll area around `corp`: no frame, no horizontal bar, and no background of its
// own, so the page it sits on shows through.
QScrollArea* derulareVerticala(QWidget* corp);

// A vertical scroll area (as derulareVerticala) around `corp` centred in a column at most
// `latimeMaxima` wide, with `margini` round it and the height left over under it.
QScrollArea* derulareCentrata(QWidget* corp, int latimeMaxima, const QMargins& margini);

// A card (the theme's "card" frame) named `nume` holding `randuri` one under the other, with a
// thin divider between two rows: the settings lists' card.
QFrame* cardRanduri(const QList<QWidget*>& randuri, const QString& nume);

// A circle with an icon's room in its middle: filled, outlined, or in glass (`luciu`).
class Cerc : public QWidget {
public:
    Cerc(int d, QColor fond, QColor margine, bool luciu);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fond_, margine_;
    bool luciu_;
};

} // namespace ui
