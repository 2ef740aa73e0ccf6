/*
 * Supplies behaviours and ready-styled widgets that dialogs put together. The behaviours hang on
 * objects owned by the field they serve, so a caller attaches them once and keeps nothing. The
 * widgets come back without a parent, so the caller has to place them in a layout or give them an
 * owner.
 */
#include "ui/unelte_dialog.h"

#include "ui/theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

// Installed on a widget and parented to it, so it goes away together with that widget.
class FocusLaAfisare : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::Show) {
            QPointer<QWidget> w(qobject_cast<QWidget*>(o));
            // The zero timer lets the show event finish first and asks for the focus on the next
            // turn of the event loop; the QPointer covers a widget destroyed in between.
            QTimer::singleShot(0, this, [w] {
                if (w)
                    w->setFocus(Qt::OtherFocusReason);
            });
        }
        // Returning false lets the widget handle its own show event as usual.
        return false;
    }
};

QString majuscule(const QString& t) { return t.toUpper(); }

} // namespace

void focusLaAfisare(QWidget* w) { w->installEventFilter(new FocusLaAfisare(w)); }

void transformaLaScriere(QLineEdit* l, QString (*f)(const QString&))
{
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // call this slot again.
    QObject::connect(l, &QLineEdit::textEdited, l, [l, f](const QString& t) {
        const QString m = f(t);
        if (m != t) {
            // setText moves the cursor to the end, so its place is read first. Typing b inside
            // "AC" gives "AbC" with the cursor at 2; after "ABC" is set it returns to 2. The
            // minimum covers an f that shortens the text.
            const int cursor = l->cursorPosition();
            l->setText(m);
            l->setCursorPosition(std::min(cursor, int(m.size())));
        }
    });
}

void majusculeLaScriere(QLineEdit* linie) { transformaLaScriere(linie, majuscule); }

QPushButton* butonColorat(const QString& text, QColor fond, QColor scris, const Pictograma& icon)
{
    auto* b = new QPushButton(text);
    if (icon)
        b->setIcon(iconDin(icon, scris, 18));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                    " padding: 0 16px; font-weight: 700; }"
                                    "QPushButton:disabled { background: %3; color: %4; }")
                         .arg(culoareCss(fond), culoareCss(scris), culoareCss(kOff()), culoareCss(kMut())));
    return b;
}

QProgressBar* baraProgres()
{
    auto* b = new QProgressBar;
    b->setObjectName(QStringLiteral("bara"));
    b->setRange(0, 0);
    b->setTextVisible(false);
    b->setFixedHeight(4);
    b->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:%1;border-radius:2px;}"
                                    "QProgressBar::chunk{background:%2;border-radius:2px;}")
                         .arg(culoareCss(kLine()), culoareCss(kBrand())));
    return b;
}

namespace pictograme {

Pictograma bifaCerc()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)}));
    });
}

Pictograma informatie()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        p.drawPoint(QPointF(12, 7.8));
    });
}

} // namespace pictograme

} // namespace ui
