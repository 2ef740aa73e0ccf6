/*
 * An otherwise empty titled page whose screen name doubles as its Qt object name, so a lookup by
 * object name finds it.
 */
#include "ecrane/inlocuitoare/ecran_provizoriu.h"

EcranProvizoriu::EcranProvizoriu(const QString& nume, const QString& titlu, QVariantList argumente, QWidget* parinte)
    : ui::Pagina(titlu, {}, parinte)
    , nume_(nume)
    , argumente_(std::move(argumente))
{
    setObjectName(nume);
}

#include "moc_ecran_provizoriu.cpp"
