#pragma once
// The full page of one legal document: its title in the bar, then, at most 820 wide, the
// version line ("Versiunea N", and ", în vigoare din dd.MM.yyyy" when `publicat` reads as a
// date) and the document's text.
#include "ui/blocuri.h"
#include "ui/inv_culori.h"

#include <QJsonObject>

class LegalDocument : public ui::Pagina {
    Q_OBJECT
public:
    LegalDocument(const QJsonObject& document, const InvCulori& culori, QWidget* parinte = nullptr);
    // "Versiunea 3, în vigoare din 01.02.2026", or without the date when it does not read.
    static QString textVersiune(const QJsonObject& document);
};
