#include "ecrane/cont/module_screen.h"

#include "ui/navigator.h"

ModuleScreen::ModuleScreen(const QString& cod, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Module"), {}, parinte)
    , cod_(cod)
{
}

QCoro::Task<QVariant> ModuleScreen::deschide(QWidget* context, QString cod)
{
    ui::Navigator* nav = context ? ui::Navigator::alLui(context) : nullptr;
    if (!nav)
        co_return QVariant();
    co_return co_await nav->push(ui::rutaPagina(new ModuleScreen(cod)));
}

#include "moc_module_screen.cpp"
