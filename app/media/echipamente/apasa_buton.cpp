/*
 * Runs a relay press from check to outcome: an offline button stops early, then come the
 * confirmation, the request and its message. The context can vanish at either wait, so a QPointer
 * is tested after each. Before sending, its loss cancels the press; afterwards it only suppresses
 * the message.
 */
#include "media/echipamente/apasa_buton.h"

#include "nucleu/echipamente/buton_apasa.h"
#include "nucleu/eroare_api.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"

#include <QPointer>

QString textFaraInternet(const Buton& buton)
{
    return QStringLiteral("Echipamentul e fără internet acum. „") + buton.nume + QStringLiteral("” nu poate fi acționat.");
}

QString textConfirmare(const Buton& buton)
{
    // Name "Poarta" and place "Curte" give "Acționezi „Poarta” de la Curte? Comanda pleacă pe
    // loc."; without a place the middle part drops out.
    QString t = QStringLiteral("Acționezi „") + buton.nume + QStringLiteral("”");
    if (!buton.loc.isEmpty())
        t += QStringLiteral(" de la ") + buton.loc;
    return t + QStringLiteral("? Comanda pleacă pe loc.");
}

namespace {
void mesajEroare(QWidget* context, const QString& text)
{
    ui::OptiuniMesaj o;
    o.eroare = true;
    ui::mesaj(context, text, o);
}
} // namespace

QCoro::Task<bool> apasaButon(QWidget* context, Buton buton)
{
    QPointer<QWidget> ctx(context);
    if (!buton.online) {
        mesajEroare(context, textFaraInternet(buton));
        co_return false;
    }
    const bool da = co_await ui::confirma(context, buton.nume, textConfirmare(buton), QStringLiteral("Acționează"),
                                          QStringLiteral("Renunță"));
    if (!da || !ctx)
        co_return false;
    QString m;
    try {
        auto cerere = trimiteApasare(buton.id);
        m = co_await cerere;
    } catch (const ApiError& e) {
        if (ctx)
            mesajEroare(ctx, e.mesaj);
        co_return false;
    }
    if (ctx)
        ui::mesaj(ctx, m.isEmpty() ? QStringLiteral("Comanda a fost trimisă.") : m);
    // Reached even when the context has gone, since the command was already accepted.
    co_return true;
}
