#pragma once
// The small building blocks of the live views, shared by the classic live screen and the
// camera screen: the action tile `ButonActiune`, the tool icon `Unealta` and the tool bar
// `BaraUnelte` under the video, the pill button `Pastila` and the circular shortcut
// `Scurtatura_` (the live screens' own). All in the phone palette (ui/theme.h).
//
// Each is given its fields when made; a change of state is a rebuild by its owner, here a
// call of `actualizeaza` with the new fields. An action that is empty means disabled: the
// block ignores presses and shows its dimmed colours. They are buttons: the keyboard (Tab,
// Space) and accessibility tools reach them, and they show the keyboard focus.
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QHBoxLayout;
class QVariantAnimation;

// What the blocks share: the action behind a click, the hover and the keyboard focus ring.
class ButonLive : public QAbstractButton {
    Q_OBJECT
public:
    // The action; empty disables the block.
    void seteazaActiune(std::function<void()> actiune);
    bool areActiune() const { return bool(actiune_); }

protected:
    explicit ButonLive(QWidget* parinte = nullptr);
    // Hover shade and the focus ring around `forma`, drawn over what the block painted.
    void deseneazaStari(QPainter& p, const QPainterPath& forma) const;
    void focusInEvent(QFocusEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void enterEvent(QEnterEvent* ev) override;
    void leaveEvent(QEvent* ev) override;

private:
    std::function<void()> actiune_;
    bool focusTastatura_ = false;
};

// The big action tile: 60 high, rounded, a thin border; the icon over the label (small type,
// one line, ellipsis). Disabled: icon and label in `kOff`; active: white on a brand-red fill
// with a brand-red border; otherwise `kTxt` on `kCard` with a `kLine` border. Colour changes
// take 200 ms.
class ButonActiune : public ButonLive {
    Q_OBJECT
public:
    ButonActiune(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, bool activ = false,
                 QWidget* parinte = nullptr);
    void actualizeaza(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, bool activ);
    QString eticheta() const { return text(); }
    bool activ() const { return activ_; }

    struct Culori {
        QColor fundal, margine, continut; // fill, border, icon and label
        bool operator==(const Culori&) const = default;
    };
    // The colours of a state, and those painted now (in between during the 200 ms).
    static Culori culoriPentru(bool dezactivat, bool activ);
    Culori culoriAcum() const;
    static constexpr int durata = 200;
    static constexpr int inaltime = 60;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* ev) override;

private:
    void spreStare();
    ui::Pictograma icon_;
    bool activ_ = false;
    Culori din_, spre_;
    qreal t_ = 1;
    QVariantAnimation* anim_ = nullptr;
};

// An icon button with the tooltip `eticheta`: brand red when active, `kTxt` otherwise,
// `kOff` when disabled.
class Unealta : public ButonLive {
    Q_OBJECT
public:
    Unealta(ui::Pictograma icon, std::function<void()> onTap, const QString& eticheta, bool activ = false,
            QWidget* parinte = nullptr);
    void actualizeaza(ui::Pictograma icon, std::function<void()> onTap, const QString& eticheta, bool activ);
    QString eticheta() const { return toolTip(); }
    bool activ() const { return activ_; }
    QColor culoareIcon() const;
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Pictograma icon_;
    bool activ_ = false;
};

// The tool strip under a video, on `kBara`: a 4-px gap, then the tools in one row, spaced
// evenly.
class BaraUnelte : public QWidget {
    Q_OBJECT
public:
    explicit BaraUnelte(const QList<QWidget*>& unelte = {}, QWidget* parinte = nullptr);
    // The tools, in order (the previous ones are deleted).
    void seteazaUnelte(const QList<QWidget*>& unelte);
    QList<QWidget*> unelte() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QHBoxLayout* rand_;
    QList<QPointer<QWidget>> unelte_;
};

// A pill-shaped button on `kSoft`: a centred row as narrow as its content, the icon in
// `culoare`, then the label (15, semi-bold, `kTxt`, ellipsis).
class Pastila : public ButonLive {
    Q_OBJECT
public:
    Pastila(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, const QColor& culoare,
            QWidget* parinte = nullptr);
    QString eticheta() const { return text(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Pictograma icon_;
    QColor culoare_;
};

// The circular shortcut of the live screens' panel: a 50-px circle on `kSoft` with the icon in
// brand red, then the label in small type in `kMut`; the label is also its tooltip.
class Scurtatura_ : public ButonLive {
    Q_OBJECT
public:
    Scurtatura_(ui::Pictograma icon, const QString& eticheta, std::function<void()> onTap, QWidget* parinte = nullptr);
    QString eticheta() const { return text(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Pictograma icon_;
};
