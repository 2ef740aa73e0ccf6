#include "ecrane/acces/fete_screen.h"

FeteScreen::FeteScreen(const QString& usaDev, const QString& numeCamera, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Persoane · ") + numeCamera, {}, parinte)
    , usaDev_(usaDev)
{
}

#include "moc_fete_screen.cpp"
