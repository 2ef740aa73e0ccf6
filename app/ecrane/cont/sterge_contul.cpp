#include "ecrane/cont/sterge_contul.h"

#include "nucleu/cont/stergere_cont.h"
#include "nucleu/eroare_api.h"
#include "nucleu/state.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"

#include <QPointer>

namespace {

const QString kTitluCod = QStringLiteral("Acces cu cod");
const QString kTextCod =
    QStringLiteral("Accesul cu cod se scoate de pe acest dispozitiv. Îl poți folosi din nou introducând codul.");
const QString kIesiCod = QStringLiteral("Ieși de pe dispozitiv");
const QString kMesajCod = QStringLiteral("Accesul a fost scos de pe acest dispozitiv.");
const QString kTitlu = QStringLiteral("Ștergi contul?");
const QString kText = QStringLiteral("Contul și datele lui se șterg definitiv, iar camerele nu mai pot fi văzute din "
                                     "aplicație. Pasul nu se poate anula.");
const QString kContinua = QStringLiteral("Continuă");
const QString kRenunta = QStringLiteral("Renunță");
const QString kEticheta = QStringLiteral("Parola contului");
const QString kTitluParola = QStringLiteral("Confirmă cu parola");
const QString kButonParola = QStringLiteral("Șterge contul");
const QString kMesajSters = QStringLiteral("Contul a fost șters.");

ui::OptiuniText optiuniParola()
{
    ui::OptiuniText o;
    o.buton = kButonParola;
    o.maxLen = 200;
    o.parola = true;
    return o;
}

} // namespace

QCoro::Task<> stergeContul(QWidget* context, AppState& stare)
{
    QPointer<QWidget> ctx(context);
    QPointer<AppState> s(&stare);
    if (!stare.profil())
        co_return;

    if (stare.profil()->cod) {
        const bool da = co_await ui::confirma(context, kTitluCod, kTextCod, kIesiCod, kRenunta);
        if (da && s) {
            OptiuniIesire o;
            o.mesaj = kMesajCod;
            co_await s->iesire(o);
        }
        co_return;
    }

    const bool da = co_await ui::confirma(context, kTitlu, kText, kContinua, kRenunta);
    if (!da || !ctx || !s)
        co_return;
    std::optional<QString> parola = co_await ui::cereText(ctx, kEticheta, kTitluParola, optiuniParola());
    if (!parola || parola->isEmpty() || !ctx || !s)
        co_return;

    std::optional<QString> eroare;
    try {
        auto t = stergeContulLaServer(*parola);
        co_await t;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    // Kept no longer than the request.
    parola->fill(QChar(u'\0'));
    parola.reset();
    if (eroare) {
        if (ctx)
            ui::mesaj(ctx, *eroare, ui::OptiuniMesaj {true});
        co_return;
    }
    if (s) {
        OptiuniIesire o;
        o.mesaj = kMesajSters;
        o.laServer = false;
        co_await s->iesire(o);
    }
}
