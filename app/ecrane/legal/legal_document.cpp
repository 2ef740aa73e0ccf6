/*
 * Fills one page with the version line, a 16 pixel gap and the rendered text, all taken from the
 * document's JSON when the page is made. Nothing is requested or refreshed later.
 */
#include "ecrane/legal/legal_document.h"

#include "ecrane/legal/text_legal.h"
#include "nucleu/alarme/date_inventar.h"
#include "nucleu/legal/legal.h"
#include "nucleu/modele.h"
#include "ui/text.h"

#include <QLabel>

QString LegalDocument::textVersiune(const QJsonObject& d)
{
    QString t = QStringLiteral("Versiunea ") + json::text(d.value(QLatin1String("versiune")));
    // The publication value is a date without a time, so midnight UTC completes it for invData. If
    // it does not read, the line ends after the number, as in "Versiunea 3".
    if (const auto data = legal::publicat(d))
        t += QStringLiteral(", în vigoare din ") + invData(QDateTime(*data, QTime(0, 0), Qt::UTC));
    return t;
}

LegalDocument::LegalDocument(const QJsonObject& d, const InvCulori& c, QWidget* parinte)
    : ui::Pagina(json::text(d.value(QLatin1String("titlu"))), {}, parinte)
{
    setObjectName(QStringLiteral("legalDocument"));
    seteazaLatimeMaxima(820);
    auto* versiune = ui::etichetaText(textVersiune(d), ui::stil(13, 500, 0, c.mut));
    versiune->setObjectName(QStringLiteral("versiune"));
    adauga(versiune);
    auto* spatiu = new QWidget;
    spatiu->setFixedHeight(16);
    adauga(spatiu);
    adauga(textLegal(json::text(d.value(QLatin1String("continut"))), c));
}

#include "moc_legal_document.cpp"
