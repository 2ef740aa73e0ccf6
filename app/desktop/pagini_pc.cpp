#include "desktop/pagini_pc.h"

#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "desktop/tema_pc.h"

#include <QVBoxLayout>

#include <array>

namespace {

std::array<PaginiPC::Fabrica, PaginiPC::numar>& fabrici()
{
    static std::array<PaginiPC::Fabrica, PaginiPC::numar> f;
    return f;
}

PaginiPC::DeschideEveniment& deschidereEveniment()
{
    static PaginiPC::DeschideEveniment f;
    return f;
}

QWidget* provizorie(int index, AppState& stare)
{
    switch (index) {
    case PaginiPC::monitor:
        return new LivePCProvizoriu(stare);
    case PaginiPC::inregistrari:
        return new InregistrariPCProvizoriu(stare);
    default:
        return new PaginaProvizoriePC(PaginiPC::eticheta(index));
    }
}

} // namespace

// For example, 3 stays 3, while -1 and 12 both become 9; callers can therefore index ten-element
// arrays with the result.
int PaginiPC::afisata(int pagina) { return pagina >= 0 && pagina < cont ? pagina : cont; }

QString PaginiPC::eticheta(int index)
{
    static const std::array<QString, numar> etichete {
        QStringLiteral("Acasă"),    QStringLiteral("Monitor"), QStringLiteral("Înregistrări"),
        QStringLiteral("Activitate"), QStringLiteral("Cereri"), QStringLiteral("Documente"),
        QStringLiteral("Plăți"),    QStringLiteral("Sisteme"), QStringLiteral("Abonament"),
        QStringLiteral("Cont"),
    };
    return etichete[size_t(afisata(index))];
}

QWidget* PaginiPC::creeaza(int index, AppState& stare)
{
    index = afisata(index);
    if (const Fabrica& f = fabrici()[size_t(index)])
        if (QWidget* w = f(stare))
            return w;
    return provizorie(index, stare);
}

void PaginiPC::inlocuieste(int index, Fabrica fabrica)
{
    // Unlike `creeaza`, an index outside the range is ignored here, so 12 does not replace page
    // 9's maker.
    if (index >= 0 && index < numar)
        fabrici()[size_t(index)] = std::move(fabrica);
}

void PaginiPC::deschideEveniment(QWidget* context, AppState& stare, qint64 id, bool fereastra)
{
    if (const DeschideEveniment& f = deschidereEveniment()) {
        f(context, stare, id, fereastra);
        return;
    }
    // The event screens are not there yet: the request is only recorded.
    evenimenteCerute().append({id, fereastra});
}

void PaginiPC::inlocuiesteDeschidereEveniment(DeschideEveniment f) { deschidereEveniment() = std::move(f); }

QList<EvenimentCerut>& PaginiPC::evenimenteCerute()
{
    static QList<EvenimentCerut> l;
    return l;
}

// ---------------------------------------------------------------------------------------

PaginaProvizoriePC::PaginaProvizoriePC(const QString& titlu, QWidget* parinte) : QWidget(parinte), titlu_(titlu)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(new AntetPC(titlu));
    l->addStretch(1);
}

LivePCProvizoriu::LivePCProvizoriu(AppState&, QWidget* parinte)
    : PaginaProvizoriePC(PaginiPC::eticheta(PaginiPC::monitor), parinte)
{
    connect(&NavPC::live(), &NotificatorValoare::schimbat, this, &LivePCProvizoriu::ia);
    // Picks up a camera requested before this page existed, for which no change signal will come.
    ia();
}

void LivePCProvizoriu::ia()
{
    const std::optional<QString> camera = NavPC::live().valoare();
    if (!camera)
        return;
    // The local copy keeps the camera after the clearing. If clearing signals a change, the nested
    // call finds no value and returns at the check above.
    NavPC::live().seteaza(std::nullopt);
    camere_.append(*camera);
}

InregistrariPCProvizoriu::InregistrariPCProvizoriu(AppState&, QWidget* parinte)
    : PaginaProvizoriePC(PaginiPC::eticheta(PaginiPC::inregistrari), parinte)
    , cerere_(NavPC::redare().valoare())
{
    // The member initialiser has already copied the request, so clearing it here loses nothing.
    NavPC::redare().seteaza(std::nullopt);
}

#include "moc_pagini_pc.cpp"
