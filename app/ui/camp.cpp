/*
 * Builds a column of label, line edit and help line, and keeps an optional suffix widget inside
 * the right end of the line edit. The suffix is in no layout: aplicaStil() reserves room for it
 * through the style sheet's right padding, and eventFilter() places it when the line edit is
 * resized. The two use matching distances, so a change to one needs a change to the other.
 */
#include "ui/camp.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

Camp::Camp(const QString& et, QWidget* sufix, QWidget* parinte) : QWidget(parinte), sufix_(sufix)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    eticheta_ = etichetaText(et, stil(12.5, 600, 0, kMut()));
    // In its parent first: shown without one, the label would open as a window of its own for
    // a moment and take the activation from the program's window.
    l->addWidget(eticheta_);
    eticheta_->setVisible(!et.isEmpty());
    linie_ = new QLineEdit;
    linie_->setAccessibleName(et);
    linie_->installEventFilter(this);
    l->addWidget(linie_);
    ajutor_ = etichetaText(QString(), stil(12, 400, 0, kMut()));
    ajutor_->setMaximumHeight(QFontMetrics(ajutor_->font()).lineSpacing() * 3 + 2);
    ajutor_->hide();
    l->addWidget(ajutor_);
    if (sufix_) {
        // setParent() hides a widget, so show() has to follow it.
        sufix_->setParent(linie_);
        sufix_->show();
    }
    aplicaStil();
}

void Camp::aplicaStil()
{
    // A suffix 24 wide gives 14 + 24 + 6 = 44 px of padding. It starts 34 px from the right edge,
    // which leaves 10 px between text and suffix.
    const int dreapta = 14 + (sufix_ ? sufix_->sizeHint().width() + 6 : 0);
    linie_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 12px;"
                                         " padding: 12px %4px 12px 14px; lineedit-password-character: 8226; }"
                                         " QLineEdit:focus { border: 1.5px solid %5; }")
                              .arg(culoareCss(kCard()), culoareCss(kTxt()), culoareCss(kBorder()))
                              .arg(dreapta)
                              .arg(culoareCss(kBrand())));
}

void Camp::seteazaAjutor(const QString& text)
{
    ajutor_->setText(text);
    ajutor_->setVisible(!text.isEmpty());
}

bool Camp::eventFilter(QObject* o, QEvent* ev)
{
    if (o == linie_ && ev->type() == QEvent::Resize && sufix_) {
        const QSize s = sufix_->sizeHint();
        // In a line edit of 300 by 48, a suffix of 24 by 24 lands at x = 266, y = 12.
        sufix_->setGeometry(linie_->width() - 10 - s.width(), (linie_->height() - s.height()) / 2, s.width(), s.height());
    }
    return false;
}

Camp* camp(const QString& eticheta, QWidget* sufix) { return new Camp(eticheta, sufix); }

} // namespace ui

#include "moc_camp.cpp"
