#pragma once
// Test helper: types a text into a widget key by key, as a user would; a letter outside ASCII
// (ă, ș, Ă) arrives as a key event carrying its text, since QTest's own typing knows ASCII only.
//
//   tasteaza(camp, u"Hală"_s);
//
// Header only.
#include <QString>
#include <QTest>
#include <QWidget>

inline void tasteaza(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
