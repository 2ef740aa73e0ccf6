#pragma once
// A plain-text label in a style, named for the tests and the screenshots' reading: the account
// screens' everyday piece.
#include "ui/text.h"

#include <QLabel>

inline QLabel* etichetaNumita(const QString& text, const ui::StilText& stil, const char* nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}
