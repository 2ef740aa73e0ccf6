#include "ecrane/alarme/program_armare_screen.h"

ProgramArmareScreen::ProgramArmareScreen(const QString& echipament, const QString& nume, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Program de armare"), {}, parinte)
    , echipament_(echipament)
    , nume_(nume)
{
}

#include "moc_program_armare_screen.cpp"
