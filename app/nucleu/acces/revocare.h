#pragma once
// Withdrawal of access on every terminal at once ("acs_revocare"): the kinds of withdrawal,
// the one request and its reply, and the texts its page shows and asks.
//
//   auto t = acces::cereRevocare(u"revoca"_s, {{"ce", "card"}, {"motiv", m}, {"persoane", chei}});
//   const acces::StareRevocare s = co_await t;   // or ApiError
//
// Every reply carries the whole state again: the terminals, the persons on them, the journal
// of withdrawals and the messages of this request. A missing list reads as empty and an
// element that is not a map (or a message that is not text) is skipped; a list that is there
// but is not a list is no answer at all (ApiError with `textNeasteptat`).
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// One kind of withdrawal: the key sent as `ce`, its label and its description.
struct FelRevocare {
    QString cheie;
    QString eticheta;
    QString descriere;
};
// The five kinds, in the order the page offers them: "suspenda", "reactiveaza", "card", "pin",
// "tot".
const QList<FelRevocare>& feluriRevocare();
// The kind of `cheie`; the first kind for a key outside the table.
const FelRevocare& felRevocare(const QString& cheie);

struct StareRevocare {
    QList<QJsonObject> terminale;
    QList<QJsonObject> persoane;
    QList<QJsonObject> jurnal;
    QStringList mesaje;
};

// The state of a reply; throws ApiError with `textNeasteptat` for a list of the wrong shape.
StareRevocare stareRevocareDin(const QJsonObject& raspuns);
// Sends "acs_revocare" with `op` ("lista", "citeste", "revoca") and then the keys of `extra`;
// throws ApiError.
QCoro::Task<StareRevocare> cereRevocare(QString op, QJsonObject extra = {});

// A person's key (`cheie`) as text, whatever type it came as.
QString cheiePersoana(const QJsonObject& persoana);
// The row's title: `nume` ("Fără nume" when empty), " · nr. " and `nr`.
QString titluPersoana(const QJsonObject& persoana);
// The row's subtitle: the terminal, "față", "N amprente", "N carduri" (each only when there),
// joined by " · ".
QString subtitluPersoana(const QJsonObject& persoana);
// Whether a person passes the search: the text trimmed and in lower case, found in the lower
// case of `nume`, a space and `nr`; an empty search lets everyone pass.
bool treceFiltrul(const QJsonObject& persoana, const QString& cautare);

// The chosen keys that the persons still hold, in the order they were chosen: a person a
// reload no longer returns (gone from the terminals) is neither counted nor sent unseen.
QStringList aleseRamase(const QStringList& alese, const QList<QJsonObject>& persoane);

// Why a withdrawal may not be sent yet (no person chosen, a reason under 3 characters once
// trimmed), or nothing.
std::optional<QString> valideazaRevocare(int alese, const QString& motiv);
// The confirmation's title (the kind's label and "?") and its text.
QString titluConfirmare(const QString& ce);
QString textConfirmare(const QString& ce, int alese);

// A journal entry's state: done, failed or pending.
enum class StareJurnal { ok, eroare, asteapta };
StareJurnal stareJurnal(const QJsonObject& intrare);
// The entry's title (`nume` · `ce`) and subtitle (the short date, who, why and, for a failed
// one, its detail).
QString titluJurnal(const QJsonObject& intrare);
QString subtitluJurnal(const QJsonObject& intrare);
// The short date-time of a journal entry: an ISO date-time ("T" or a blank between date and
// time) as "07.03 14:05", the time as written; any other text as it is.
QString _data(const QString& text);

inline const QString textBifeaza = QStringLiteral("Bifează cel puțin o persoană.");
inline const QString textMotiv = QStringLiteral("Scrie motivul (ex. chiriaș mutat).");
inline constexpr int motivMaxim = 250;

} // namespace acces
