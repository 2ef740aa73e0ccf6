#pragma once
// The rendering of a legal document's markup: headings, bullet items and paragraphs in one
// left-aligned column, every line as plain text (never markup), in the host's colours.
#include "ui/inv_culori.h"
#include "ui/theme.h"

#include <QString>

class QWidget;

QWidget* textLegal(const QString& markup, const InvCulori& culori);

// One bullet row: "•  " in `culoareBulina`, then the text wrapping beside it.
QWidget* randPunct(const QString& text, const ui::StilText& stil, const QColor& culoareBulina);
