#pragma once
// The kit's on/off switch and the row that carries one (an icon, a title, an optional subtitle,
// the switch at the right), in the theme's switch colours (`TemaTelefon::comutator`).
//
//   auto* r = new ui::RandComutator(ui::pictograme::clopot(), u"Notificări"_s, u"Pornite"_s, true);
//   connect(r, &ui::RandComutator::comutat, this, [](bool pornit) { ... });
//
// The switch is a checkable button: Space toggles it, its accessible name is the row's title and
// its description the subtitle. A click anywhere on an enabled row toggles it too. The compact
// form is smaller and tighter; a disabled row is dimmed and takes no input.
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace ui {

class Comutator : public QAbstractButton {
    Q_OBJECT
public:
    explicit Comutator(bool pornit = false, bool compact = false, QWidget* parinte = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }

private:
    bool compact_;
};

class RandComutator : public QWidget {
    Q_OBJECT
public:
    RandComutator(Pictograma icon, const QString& titlu, const QString& subtitlu, bool pornit, bool compact = false,
                  QWidget* parinte = nullptr);

    bool pornit() const;
    // Sets the state without `comutat`.
    void seteazaPornit(bool pornit);
    void seteazaSubtitlu(const QString& subtitlu);
    void seteazaIcon(Pictograma icon);
    // The title's and the subtitle's (and the icon's) colours; by default the theme's main and
    // muted text.
    void seteazaCulori(const QColor& titlu, const QColor& mut);
    Comutator* comutator() const { return comutator_; }
    QString titlu() const;
    QString subtitlu() const;

Q_SIGNALS:
    void comutat(bool pornit);

protected:
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    void coloreaza();
    bool compact_;
    Pictograma pictograma_;
    Icon* icon_;
    QLabel* titlu_;
    QLabel* subtitlu_;
    Comutator* comutator_;
    QColor culoareTitlu_;
    QColor culoareMut_;
};

} // namespace ui
