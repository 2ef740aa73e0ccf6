/*
 * Carries an account deletion from the first question to the sign-out in one coroutine. Dialogs
 * gather the confirmation, the route and the proof; `trimite` sends each request and turns a
 * refusal into an error message plus false; `iesi` then ends the local session. The screen and the
 * app state are held through QPointer, because either can go away while a dialog or a reply is
 * awaited, and they are tested again before the next use.
 */
#include "ecrane/cont/sterge_contul.h"

#include "nucleu/cont/stergere_cont.h"
#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Each string is both the button's object name and the value the choice dialog returns, which
// `stergeContul` compares to pick the route.
const QString kAlegeParola = u"parola"_s;
const QString kAlegeCod = u"cod"_s;

// "Cum confirmi?": two full-width choices; the barrier or Escape gives nothing.
QWidget* construiesteAlegere()
{
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(u"Cum confirmi?"_s, c, a);
    const auto optiune = [f, c](const QString& text, const QString& valoare) {
        auto* b = ui::butonText(text);
        b->setObjectName(valoare);
        b->setMinimumHeight(44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // `f` is the connection's context as well as the dialog being closed, so the handler goes
        // with it.
        QObject::connect(b, &QPushButton::clicked, f, [f, valoare] { ui::Navigator::inchide(f, QVariant(valoare)); });
        c->addWidget(b);
    };
    optiune(u"Cu parola contului"_s, kAlegeParola);
    c->addSpacing(4);
    optiune(u"Cu un cod pe SMS / e-mail (dacă nu ai parolă)"_s, kAlegeCod);
    return f;
}

// One set of options for both proofs: with `parola` true the field is hidden and the text is left
// untrimmed, since blanks can belong to a password.
ui::OptiuniText optiuniDovada(bool parola)
{
    ui::OptiuniText o;
    o.buton = u"Șterge contul"_s;
    o.maxLen = 100;
    o.parola = parola;
    o.netaiat = parola;
    return o;
}

// The session's sign-out with `mesaj` on the sign-in screen.
QCoro::Task<> iesi(QPointer<AppState> s, QString mesaj, bool laServer)
{
    if (!s)
        co_return;
    OptiuniIesire o;
    o.mesaj = std::move(mesaj);
    o.laServer = laServer;
    auto pas1 = s->iesire(o);
    co_await pas1;
}

// Runs `cerere`; whether the screen is still there to go on (an ApiError shown on it ends too).
QCoro::Task<bool> trimite(QPointer<QWidget> ctx, QCoro::Task<void> cerere)
{
    // The refusal's text is carried out of the catch block so that it is shown only after the
    // check that the screen still exists.
    std::optional<QString> refuz;
    bool actual = false;
    try {
        auto t = raspunsActual(ctx.data(), std::move(cerere));
        actual = co_await t;
    } catch (const ApiError& e) {
        // A refusal counts as a current reply; left false, the test below would end quietly and
        // the message would be lost.
        actual = true;
        refuz = e.mesaj;
    }
    if (!actual || !ctx)
        co_return false;
    if (refuz) {
        ui::mesaj(ctx, *refuz, ui::OptiuniMesaj {true});
        co_return false;
    }
    co_return true;
}

} // namespace

QCoro::Task<> stergeContul(QWidget* context, AppState& stare)
{
    QPointer<QWidget> ctx(context);
    QPointer<AppState> s(&stare);
    if (!stare.profil() || !ctx)
        co_return;

    if (stare.profil()->cod) {
        auto pas2 = ui::confirma(
            ctx, u"Acces cu cod"_s,
            u"Te-ai conectat cu un cod de acces dat de Ostrel, deci nu ai un cont propriu de șters. Poți scoate "
            "accesul de pe acest dispozitiv; codul îl poate anula Ostrel la cerere."_s,
            u"Ieși de pe dispozitiv"_s);
        const bool da = co_await pas2;
        if (da) {
            auto pas3 = iesi(s, u"Accesul a fost scos de pe acest dispozitiv."_s, true);
            co_await pas3;
        }
        co_return;
    }

    auto pas4 = ui::confirma(
        ctx, u"Ștergi contul?"_s,
        u"Contul și accesul la camere din aplicație vor fi șterse definitiv. Datele din evidența noastră de "
        "clienți (contracte, facturi) se păstrează conform legii."_s,
        u"Continuă"_s);
    const bool da = co_await pas4;
    if (!da || !ctx || !s)
        co_return;
    auto alegere = ui::arataDialog<QString>(construiesteAlegere, ctx);
    const std::optional<QString> cale = co_await alegere;
    if (!cale || !ctx || !s)
        co_return;

    // Stays false on a dismissed prompt, an empty answer or a refusal, so only an accepted
    // deletion reaches the sign-out.
    bool sters = false;
    if (*cale == kAlegeParola) {
        auto pas5 = ui::cereText(ctx, u"Parola"_s, u"Confirmă cu parola"_s, optiuniDovada(true));
        std::optional<QString> parola = co_await pas5;
        if (parola && !parola->isEmpty() && ctx && s) {
            auto pas6 = trimite(ctx, stergeContulLaServer(*parola));
            sters = co_await pas6;
        }
        // Kept no longer than the request.
        if (parola)
            parola->fill(QChar(u'\0'));
    } else if (*cale == kAlegeCod) {
        auto pas7 = trimite(ctx, cereCodStergere());
        const bool trimis = co_await pas7;
        // `trimite` gives true only while `ctx` exists, so the state alone is tested here.
        if (!trimis || !s)
            co_return;
        auto pas8 = ui::cereText(ctx, u"Cod de confirmare"_s, u"Codul primit"_s, optiuniDovada(false));
        const std::optional<QString> cod = co_await pas8;
        if (cod && !cod->isEmpty() && ctx && s) {
            auto pas9 = trimite(ctx, stergeContulCuCod(*cod));
            sters = co_await pas9;
        }
    }
    if (sters) {
        auto pas10 = iesi(s, u"Contul a fost șters."_s, false);
        co_await pas10;
    }
}
