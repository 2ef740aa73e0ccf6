#pragma once
// Service requests as the backend speaks them, without widgets:
// - the five request types (key, tile title and subtitle, icon, the form's description label);
//   an unknown key has the ticket icon and, in the form, the description label of "reparatie";
// - the request record of "tichete" (no keys), read tolerantly: a missing text reads "", `pasi`
//   counts only as a list, `poze` only as an integer, `factura` only as an object;
// - the texts written from a record: the dates as written (no zone conversion; a text that does
//   not parse is shown unchanged), the status colour, the steps shown, the invoice line;
// - a new request, "tichet_nou", with its keys in their order, the preferred-time text and the
//   application text of a feedback. Its deadline grows with its body (25 s and 10 s per MiB):
//   five photos of 2 MiB make a body of about 14 MB, which a slow uplink cannot send in the
//   usual 25 s, and the failure would then read as the server not answering.
// Failures are the backend client's ApiError.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }

enum class PictogramaTichet { Cheie, Insigna, CameraPlus, Trusa, Bec, Tichet };

struct TipTichet {
    QString cheie, titlu, subtitlu;
    PictogramaTichet pictograma;
    QString descriere; // the form's description label
};

// The five types, in their order.
const QList<TipTichet>& tipuriTichet();
// The icon of a type key (the ticket for an unknown key).
PictogramaTichet pictogramaTip(const QString& cheie);
// The form's description label of a type key (that of "reparatie" for an unknown key).
QString descriereTip(const QString& cheie);

struct PasTichet {
    QString t, d;
    bool ok = false; // only a JSON true
};

struct FacturaTichet {
    QString nr;
    double total = 0;
    bool achitata = false, stornata = false;
    QString url;
};

struct Tichet {
    QString id, tip, tipNume, status, statusNume, data, programatLa, locatie, text;
    std::optional<QList<PasTichet>> pasi;
    std::optional<qint64> poze;
    std::optional<FacturaTichet> factura;

    static Tichet dinJson(const QJsonObject& o);
};

// The reply's `tichete`, in order (missing: empty; elements that are not objects skipped).
QList<Tichet> ticheteDin(const QJsonObject& raspuns);
// "tichete".
QCoro::Task<QList<Tichet>> citesteTichete();

namespace texte_tichete {

// The date and time written in an ISO 8601 date or date-time (T or a space between), as
// written (no zone conversion); none when the text does not parse.
std::optional<QDateTime> moment(const QString& text);
// "05.03.2025" for an ISO 8601 date or date-time (T or a space between); else unchanged.
QString data(const QString& text);
// "05.03 14:07" for the same; else unchanged.
QString ora(const QString& text);

enum class CuloareStatus { Verde, Info, Ambra };
CuloareStatus culoareStatus(const QString& status);

// One step shown by the steps view.
struct PasAfisat {
    int index;      // in the record's list
    bool facut;     // false: the next step
    QString text;   // `t`, and " · " + ora(`d`) when `d` is not empty
};
// The done steps and the one after the last done one; with none done, only the first.
QList<PasAfisat> pasiAfisati(const QList<PasTichet>& pasi);

// "Factura " + nr + " · 150.00 lei · " + "stornată" / "achitată" / "de plată".
QString factura(const FacturaTichet& f);
// Muted (paid or cancelled) rather than in the brand colour.
bool facturaStinsa(const FacturaTichet& f);

// The card's second line: "Tichet #" + id + " · " + date, and " · programat " + date.
QString antet(const Tichet& t);

} // namespace texte_tichete

// The form's choices of a preferred time.
const QStringList& intervaleTichet();

// A new request as the form holds it.
struct CerereTichet {
    QString tip, descriere, locatie, telefon, echipament;
    bool urgent = false;
    std::optional<QDate> zi;
    QString interval; // one of intervaleTichet()
    QList<QByteArray> poze; // the pictures' bytes, in the order added
};

inline constexpr int minimDescriere = 10;
inline constexpr int maximPoze = 5;
inline constexpr qint64 maximOctetiPoza = 2097152;
inline const QString textDescriereScurta = QStringLiteral("Descrie pe scurt cererea (minim 10 caractere).");
inline const QString textTrimisa = QStringLiteral("Cererea a fost trimisă.");
inline const QString textPozaMare = QStringLiteral("Poza e prea mare. Încearcă alta.");
inline const QString textPozaEsuata = QStringLiteral("Nu am putut deschide poza.");

// The preferred-time text: the day ("05.03.2025") and, when it is not "oricând" or a day is
// chosen, the interval, joined by ", ".
QString textInterval(const std::optional<QDate>& zi, const QString& interval);
// The feedback's application text: version + " (build " + build + ") · linux " + the system's
// pretty name; "linux" alone when one of them cannot be read.
QString textAplicatie();
// Whether the description is long enough (trimmed).
bool descriereDestul(const QString& descriere);
// The keys of "tichet_nou" in their order; `app` only for "feedback".
QList<std::pair<QString, class QJsonValue>> cheiTichetNou(const CerereTichet& c);
// The keys of the desktop page's "tichet_nou", in their order: `tip`, `descriere`, `locatie`,
// `telefon`, `echipament` (each text trimmed) and `urgent`; no time, pictures or application.
QList<std::pair<QString, class QJsonValue>> cheiTichetNouScurt(const CerereTichet& c);
// The equipment suggestions of `text` among `nume` (distinct, in order): the text trimmed and
// lower-cased; empty: the first `maxim` names, else the first `maxim` whose lower case
// contains it.
QStringList sugestiiEchipament(const QStringList& nume, const QString& text, int maxim = 8);
// The deadline of a body of `octeti`: 25 s and 10 s per MiB (in proportion).
std::chrono::milliseconds termenTichetNou(qint64 octeti);
// "tichet_nou"; gives the text to show ("Cererea a fost trimisă." without `mesaj`).
QCoro::Task<QString> trimiteTichet(CerereTichet c);
// The same with the desktop page's keys (cheiTichetNouScurt).
QCoro::Task<QString> trimiteTichetScurt(CerereTichet c);
