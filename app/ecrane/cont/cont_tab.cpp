/*
 * Runs the account dialogues (PIN, password, contact, deletion) as coroutines that await one
 * prompt after another. The work is in the free functions; the `ContTab` methods only wrap the raw
 * screen and session pointers in `QPointer` and pass them on. Either object can go while a prompt
 * is open, so the pointers are tested again after a wait, before they are used. The PIN flows
 * share their steps: `cerePinActual` as the gate, then `cerePinNou` and `punePin`. Failures are
 * told to the user where they are found, so callers see just an empty or false result and stop.
 */
#include "ecrane/cont/cont_tab.h"

#include "ecrane/cont/sterge_contul.h"
#include "nucleu/cont/schimbari_cont.h"
#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/reguli_pin.h"
#include "nucleu/state.h"
#include "ui/cod.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/mesaje.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

using Ctx = QPointer<QWidget>;
using Sesiune = QPointer<AppState>;

// A secret is kept no longer than its use.
void uita(std::optional<QString>& secret)
{
    if (secret)
        secret->fill(QChar(u'\0'));
    secret.reset();
}

// Does nothing once the screen has gone, so a caller may report without testing `ctx` first.
void eroare(const Ctx& ctx, const QString& text)
{
    if (ctx)
        ui::mesaj(ctx, text, ui::OptiuniMesaj {true});
}

// The limit of 8 is the longest PIN allowed. The shortest, 4, and the digits are not enforced by
// the prompt; `cerePinNou` checks them afterwards.
ui::OptiuniText optiuniPin(QString buton, QString explicatie)
{
    ui::OptiuniText o;
    o.buton = std::move(buton);
    o.explicatie = std::move(explicatie);
    o.maxLen = 8;
    o.parola = true;
    o.tastatura = ui::Tastatura::Numar;
    return o;
}

// `netaiat` keeps blanks at the ends, because they are part of a password; the PIN prompt does not
// ask for this.
ui::OptiuniText optiuniParola(QString buton, QString explicatie)
{
    ui::OptiuniText o;
    o.buton = std::move(buton);
    o.explicatie = std::move(explicatie);
    o.maxLen = 100;
    o.parola = true;
    o.netaiat = true;
    return o;
}

// Gives nothing on a cancelled prompt, a bad form or a mismatch; the last two also show a message.
// "123" is refused before the second prompt opens, while "1234" followed by "1243" ends with
// "Codurile nu se potrivesc.".
QCoro::Task<std::optional<QString>> cerePinNou(Ctx ctx, QString titlu)
{
    if (!ctx)
        co_return std::nullopt;
    auto pas1 = ui::cereText(
        ctx, u"PIN nou"_s, titlu,
        optiuniPin(u"Mai departe"_s, u"Alege un cod de 4–8 cifre. Îl ceri la deschiderea aplicației."_s));
    std::optional<QString> pin = co_await pas1;
    if (!pin || !ctx) {
        uita(pin);
        co_return std::nullopt;
    }
    if (!blocare::formaPin(*pin)) {
        uita(pin);
        eroare(ctx, u"PIN-ul trebuie să aibă 4–8 cifre."_s);
        co_return std::nullopt;
    }
    auto pas2 = ui::cereText(
        ctx, u"Repetă PIN-ul"_s, u"Confirmă PIN-ul"_s, optiuniPin(u"Salvează"_s, u"Scrie încă o dată același cod."_s));
    std::optional<QString> repetat = co_await pas2;
    if (!repetat || !ctx) {
        uita(pin);
        uita(repetat);
        co_return std::nullopt;
    }
    // Compared before either value is dropped; from here on only the verdict is needed.
    const bool la_fel = *repetat == *pin;
    uita(repetat);
    if (!la_fel) {
        uita(pin);
        eroare(ctx, u"Codurile nu se potrivesc."_s);
        co_return std::nullopt;
    }
    co_return pin;
}

QCoro::Task<bool> cerePinActual(Ctx ctx, Sesiune s)
{
    if (!ctx || !s)
        co_return false;
    auto pas3 = ui::cereText(ctx, u"PIN actual"_s, u"Confirmă cu PIN-ul"_s,
                                                       optiuniPin(u"Confirmă"_s, u"Scrie PIN-ul actual."_s));
    std::optional<QString> pin = co_await pas3;
    if (!pin || !ctx || !s) {
        uita(pin);
        co_return false;
    }
    auto verificare = s->verificaPin(*pin);
    const bool bun = co_await verificare;
    uita(pin);
    // Tested before the verdict: a right PIN still counts as false when the screen or session has
    // gone during the check.
    if (!ctx || !s)
        co_return false;
    if (bun)
        co_return true;
    // Read after the failed attempt, so it includes a pause which that attempt may have set off. A
    // pause of 0 reads "PIN greșit."; a pause of 30 asks to wait 30 seconds.
    const int pauza = s->pinPauzaSecunde();
    eroare(ctx, pauza < 1 ? u"PIN greșit."_s
                          : u"Prea multe încercări. Mai încearcă peste %1 secunde."_s.arg(pauza));
    co_return false;
}

// Sets (or with nothing removes) the PIN and says `gata` once it is stored.
QCoro::Task<void> punePin(Ctx ctx, Sesiune s, std::optional<QString> pin, QString gata)
{
    if (!s)
        co_return;
    auto scriere = s->seteazaPin(pin);
    uita(pin);
    co_await scriere;
    // Only the message depends on the screen; once begun, the storing is awaited to its end even
    // if the screen closes.
    if (ctx && s)
        ui::mesaj(ctx, gata);
}

// Asks the new PIN under `titlu` and sets it, with `gata` as its message.
QCoro::Task<void> ceresiPunePin(Ctx ctx, Sesiune s, QString titlu, QString gata)
{
    auto cerere = cerePinNou(ctx, titlu);
    std::optional<QString> pin = co_await cerere;
    if (!pin || !ctx)
        co_return;
    auto punere = punePin(ctx, s, std::move(pin), gata);
    co_await punere;
}

QCoro::Task<void> punePinNou(Ctx ctx, Sesiune s)
{
    auto pas = ceresiPunePin(ctx, s, u"Pune un PIN"_s, u"PIN-ul a fost pus."_s);
    co_await pas;
}

QCoro::Task<void> schimbaPin(Ctx ctx, Sesiune s)
{
    auto actual = cerePinActual(ctx, s);
    const bool bun = co_await actual;
    // No message here: `cerePinActual` has already told the user why it failed, or the prompt was
    // cancelled.
    if (!bun || !ctx)
        co_return;
    auto pas = ceresiPunePin(ctx, s, u"Schimbă PIN-ul"_s, u"PIN-ul a fost schimbat."_s);
    co_await pas;
}

QCoro::Task<void> scoatePin(Ctx ctx, Sesiune s)
{
    auto pas9 = cerePinActual(ctx, s);
    const bool bun = co_await pas9;
    if (!bun || !ctx)
        co_return;
    // `std::nullopt` in place of a PIN is what removes it.
    auto pas10 = punePin(ctx, s, std::nullopt, u"PIN-ul a fost scos."_s);
    co_await pas10;
}

QCoro::Task<void> schimbaParola(Ctx ctx)
{
    if (!ctx)
        co_return;
    auto pas11 = ui::cereText(ctx, u"Parola actuală"_s, u"Schimbă parola"_s,
                                                         optiuniParola(u"Continuă"_s, u"Introdu parola actuală."_s));
    std::optional<QString> veche = co_await pas11;
    // An empty answer counts as a cancelled one, so no request is sent with a blank password.
    if (!veche || veche->isEmpty() || !ctx) {
        uita(veche);
        co_return;
    }
    auto pas12 = ui::cereText(
        ctx, u"Parola nouă"_s, u"Parola nouă"_s,
        optiuniParola(u"Salvează"_s,
                      u"Cel puțin 8 caractere, cu litere și cifre. Celelalte dispozitive vor fi deconectate."_s));
    std::optional<QString> noua = co_await pas12;
    if (!noua || noua->isEmpty() || !ctx) {
        uita(veche);
        uita(noua);
        co_return;
    }
    // Two values keep three outcomes apart: `actual` false means that the screen has gone, `refuz`
    // holds the backend's refusal, and `actual` true without `refuz` is a success. The handler
    // sets `actual` too, so that a refusal gets past the test below and is shown.
    std::optional<QString> refuz;
    bool actual = false;
    try {
        auto cerere = raspunsActual(ctx.data(), schimbari_cont::schimbaParola(*veche, *noua));
        actual = co_await cerere;
    } catch (const ApiError& e) {
        actual = true;
        refuz = e.mesaj;
    }
    uita(veche);
    uita(noua);
    if (!actual || !ctx)
        co_return;
    if (refuz)
        eroare(ctx, *refuz);
    else
        ui::mesaj(ctx, u"Parola a fost schimbată"_s);
}

QCoro::Task<std::optional<QString>> confirmaCod(Sesiune s, QString camp, QString valoare, QString cod)
{
    try {
        auto cerere = schimbari_cont::confirmaContact(camp, valoare, cod);
        const QJsonObject raspuns = co_await cerere;
        // The backend has accepted the change by now, so a missing session only skips the profile
        // update and the result is still a success. Here an empty result means accepted, and a
        // text is the refusal to show.
        if (s)
            s->actualizeazaProfil(raspuns);
        co_return std::nullopt;
    } catch (const ApiError& e) {
        co_return e.mesaj;
    }
}

QCoro::Task<void> schimbaContact(Ctx ctx, Sesiune s, QString camp)
{
    if (!ctx)
        co_return;
    // Any field other than the phone one is treated as an e-mail address.
    const bool telefon = camp == QStringView(schimbari_cont::campTelefon);
    ui::OptiuniText o;
    o.buton = u"Continuă"_s;
    o.maxLen = 150;
    o.tastatura = telefon ? ui::Tastatura::Telefon : ui::Tastatura::Email;
    o.explicatie = u"Îți trimitem un cod de confirmare la "_s + (telefon ? u"noul număr"_s : u"noua adresă"_s) + u'.';
    auto pas13 = ui::cereText(
        ctx, telefon ? u"Telefon mobil (07xx… sau +prefix din străinătate)"_s : u"Adresa de e-mail"_s,
        telefon ? u"Telefon nou"_s : u"E-mail nou"_s, o);
    const std::optional<QString> valoare = co_await pas13;
    if (!valoare || valoare->isEmpty() || !ctx)
        co_return;
    // The test for a number abroad runs only for phones, so an address is not passed to it and
    // falls to "sms".
    const QString canal = telefon && ui::numarStrain(*valoare) ? u"whatsapp"_s : u"sms"_s;
    std::optional<QString> refuz;
    bool actual = false;
    try {
        auto cerere = raspunsActual(ctx.data(), schimbari_cont::cereCodContact(camp, *valoare, canal));
        actual = co_await cerere;
    } catch (const ApiError& e) {
        actual = true;
        refuz = e.mesaj;
    }
    if (!actual || !ctx)
        co_return;
    // The code dialog opens only after the backend has agreed to send a code.
    if (refuz) {
        eroare(ctx, *refuz);
        co_return;
    }
    // Every code typed confirms the value that was announced.
    const QString v = *valoare;
    // The callback may run several times, once per code, so it holds copies of its own;
    // `confirmaCod` takes its arguments by value and keeps them while it waits.
    auto pas14 = ui::cereCod(ctx, u"Am trimis un cod de 6 cifre la "_s + v + u'.', u"Introdu codul"_s,
                                               [s, camp, v](QString cod) { return confirmaCod(s, camp, v, cod); });
    const bool acceptat = co_await pas14;
    if (!acceptat || !ctx)
        co_return;
    ui::mesaj(ctx, telefon ? u"Telefonul a fost schimbat"_s : u"E-mailul a fost schimbat"_s);
}

QCoro::Task<void> sterge(Ctx ctx, Sesiune s)
{
    // The session is tested here because it is dereferenced just below.
    if (!ctx || !s)
        co_return;
    auto pas15 = stergeContul(ctx, *s);
    co_await pas15;
}

} // namespace

// Not a coroutine itself: it hands back the task of the free function, which holds its own
// pointers. The `ContTab` may therefore be a temporary that is gone before the dialogue ends.
QCoro::Task<void> ContTab::_punePin(QWidget* context) const
{
    return punePinNou(Ctx(context), Sesiune(stare));
}

QCoro::Task<void> ContTab::_schimbaPin(QWidget* context) const
{
    return schimbaPin(Ctx(context), Sesiune(stare));
}

QCoro::Task<void> ContTab::_scoatePin(QWidget* context) const
{
    return scoatePin(Ctx(context), Sesiune(stare));
}

QCoro::Task<std::optional<QString>> ContTab::_cerePinNou(QWidget* context, QString titlu) const
{
    return cerePinNou(Ctx(context), std::move(titlu));
}

QCoro::Task<bool> ContTab::_cerePinActual(QWidget* context) const
{
    return cerePinActual(Ctx(context), Sesiune(stare));
}

// Passes no session, so unlike the PIN change it also runs when `stare` is null.
QCoro::Task<void> ContTab::_schimbaParola(QWidget* context) const
{
    return schimbaParola(Ctx(context));
}

QCoro::Task<void> ContTab::_schimbaContact(QWidget* context, QString camp) const
{
    return schimbaContact(Ctx(context), Sesiune(stare), std::move(camp));
}

QCoro::Task<void> ContTab::_sterge(QWidget* context) const
{
    return sterge(Ctx(context), Sesiune(stare));
}
