#pragma once
// Test helper: where a hostile text from the backend would be drawn as markup in a widget tree.
//
//   camera "nume" = texteOstile::imagine;   … build the screen …
//   QCOMPARE(texteOstile::marcaje(ecran), QStringList {});
//
// A label draws its text as markup when its format is rich text, or automatic and the text
// looks like markup; a tooltip has no plain mode, so a raw tag in one is drawn. Each place that
// shows `fragment` (the tag of the hostile text) that way is described in the result, and so is
// a label that the text has made absurdly tall.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace texteOstile {

// A camera name that, read as markup, draws a 400 × 300 picture.
inline const QString imagine = QStringLiteral("<img width=400 height=300>");
inline const QString fragment = QStringLiteral("<img");

inline QString nume(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className()) + u'#' + o->objectName();
}

inline QStringList marcaje(const QWidget* radacina)
{
    QStringList r;
    QList<const QWidget*> toate {radacina};
    for (const QWidget* w : radacina->findChildren<QWidget*>())
        toate << w;
    for (const QWidget* w : toate) {
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            const bool bogat = l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (l->text().contains(fragment) && bogat)
                r << QStringLiteral("eticheta ") + nume(l) + QStringLiteral(": ") + l->text();
            if (l->text().contains(fragment) && l->sizeHint().height() >= 200)
                r << QStringLiteral("eticheta mare ") + nume(l) + QStringLiteral(": ") + l->text();
        }
        if (w->toolTip().contains(fragment) && Qt::mightBeRichText(w->toolTip()))
            r << QStringLiteral("indiciu ") + nume(w) + QStringLiteral(": ") + w->toolTip();
    }
    return r;
}

} // namespace texteOstile
