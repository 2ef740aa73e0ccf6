#pragma once
// The catalogue of paid service modules as the backend speaks it, without widgets:
// - "module" (no keys) and "modul_cere" {`cod`} answer the same shape: `module` (the list),
//   `titular` (whether the signed-in user is the account's holder; only a reply that has the
//   key says anything) and, for a request, an optional `mesaj`;
// - the module record, read leniently: a missing or unreadable text is "", a missing or
//   unreadable number 0, entries of `module` that are not objects are skipped, a `module` that
//   is not a list is empty;
// - the texts the catalogue writes from a record: the money text, the price line, the
//   "active until" line and the request's confirmation.
// The client keeps no list of modules of its own: every module, its texts and prices come from
// the backend. Failures are the backend client's ApiError.
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class QJsonObject;
namespace QCoro { template <typename T> class Task; }

// A module's state for the account, by `stare`. Any text the client does not know reads as
// available but cannot be asked for (`Alta`).
enum class StareModul { Activ, Cerut, Indisponibil, Disponibil, Alta };

struct Modul {
    QJsonValue codBrut;  // `cod` exactly as received: it goes back so in "modul_cere"
    QString cod;         // the same as text: what marks a card and names a running request
    QString nume, stare, scurt, descriere, pretText, unitatiText, motiv;
    std::optional<QString> pana; // present (and a text) only when the record has it
    double total = 0;
    bool cuTva = false;
    bool doarCrm = false;

    static Modul din(const QJsonObject& o);
    StareModul stareModul() const;
    // "disponibil" exactly: only such a module can be asked for.
    bool sePoateCere() const { return stareModul() == StareModul::Disponibil; }
};

struct RaspunsModule {
    QList<Modul> module;
    std::optional<bool> titular; // set only when the reply has the key: true exactly for true
    std::optional<QString> mesaj;

    static RaspunsModule din(const QJsonObject& raspuns);
};

// "module": the catalogue and, maybe, the holder flag.
QCoro::Task<RaspunsModule> cereModulele();
// "modul_cere" with `cod` as the record holds it: the catalogue after the request, maybe the
// holder flag, and the backend's word on it.
QCoro::Task<RaspunsModule> cereModulul(QJsonValue cod);

namespace texte_module {
// Two decimals, a decimal comma, no thousands separator: 49.9 → "49,90", 1234.5 → "1234,50".
QString lei(double valoare);
// The state chip's text ("Activ", "Cerut, în așteptare", "Indisponibil", "Disponibil").
QString cip(StareModul s);
// `unitati_text` · total " lei pe lună" [+ " + TVA"]; nothing for an unavailable module.
std::optional<QString> liniePret(const Modul& m);
// "Activ până la " + the first 10 characters of `pana`, for an active module that has it.
std::optional<QString> liniePana(const Modul& m);
// The request button: "Cere o ofertă" for a module sold through a call, else "Cere modulul".
QString buton(const Modul& m);
// The confirmation before a request: its title and text.
QString titluConfirmare(const Modul& m);
QString textConfirmare(const Modul& m);
QString introducere();
QString notaTitular();
QString primit();
} // namespace texte_module
