/*
 * Watches a card's events from a child laid over it, runs the action on a key and draws the focus
 * ring. The overlay is in no layout, so it copies the card's rectangle on resize and focus
 * changes.
 */
#include "ui/card_tastatura.h"

#include "ui/focus.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {

CardTastatura::CardTastatura(QWidget* card, std::function<void()> actiune)
    : QWidget(card), actiune_(std::move(actiune))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    card->setFocusPolicy(Qt::StrongFocus);
    card->installEventFilter(this);
    hide();
}

bool CardTastatura::eventFilter(QObject* o, QEvent* ev)
{
    // The filter is installed on the card alone, so the cast holds.
    auto* card = static_cast<QWidget*>(o);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        const int tasta = static_cast<QKeyEvent*>(ev)->key();
        if (tasta == Qt::Key_Return || tasta == Qt::Key_Enter || tasta == Qt::Key_Space) {
            actiune_();
            // Consumed, so the card does not handle the same key as well.
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
        setGeometry(card->rect());
        setVisible(focusVizibil(card));
        raise();
        break;
    default:
        break;
    }
    return false;
}

void CardTastatura::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    deseneazaFocus(p, QRectF(rect()), 18);
}

} // namespace ui
