#pragma once
// The cards and the PIN of one person of an access terminal, opened from the person sheet.
//
// `acsCarduri` shows the cards sheet (`FoaieCarduri`, sized to its content): the title "Carduri
// · <name>", the cards read with "acs_carduri" (each with "Șterge"), and the add row: "Citește
// pe terminal" (an empty `card`: the terminal takes the next card shown to its reader) and
// "Scrie numărul" (a typed number), replaced by "Apropie cardul de cititorul terminalului…"
// while one add runs. When the sheet has closed, by any means, `reincarca` is called once.
//
// `acsPin` asks the PIN in a hidden field and sends "acs_pin": 4 to 8 ASCII digits set it,
// an empty text removes it, anything else is refused here with "PIN-ul are 4–8 cifre." and
// nothing is sent. The PIN leaves the program only in that request's body: it is not kept, not
// logged, not reported, and the field is emptied as the dialog closes.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }
class QVBoxLayout;

// The cards sheet's content for one person of the terminal `echipament`.
class FoaieCarduri : public QWidget {
    Q_OBJECT
public:
    FoaieCarduri(QString echipament, QJsonObject persoana, QWidget* parinte = nullptr);

    // Reads the cards again. Never throws an ApiError.
    QCoro::Task<void> _citeste();
    // Adds a card: `card` empty reads the next card shown to the terminal's reader.
    QCoro::Task<void> _adauga(QString card = {});
    // Asks for a typed number ("Numărul cardului") and adds it; blank does nothing.
    QCoro::Task<void> _deMana();
    // Deletes a card, without a confirmation; the list is read again without waiting.
    QCoro::Task<void> _sterge(QString card);

    const QList<QJsonObject>& carduri() const { return carduri_; }
    bool incarcare() const { return incarcare_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // A card's number as text (a number in decimals).
    static QString textCard(const QJsonObject& card);

Q_SIGNALS:
    // A read of the list ended and the sheet was rebuilt.
    void citit();
    // An add or a delete ended (its message shown).
    void terminat();

private:
    void reconstruieste();

    QString echipament_;
    QJsonObject persoana_;
    QList<QJsonObject> carduri_;
    bool incarcare_ = true;
    bool ocupat_ = false;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QVBoxLayout* coloana_ = nullptr;
};

// The cards sheet above `context`; completes after the sheet has closed and `reincarca` ran.
QCoro::Task<void> acsCarduri(QWidget* context, QString echipament, QJsonObject persoana, std::function<void()> reincarca);

// The PIN dialog and its command; completes when both are done.
QCoro::Task<void> acsPin(QWidget* context, QString echipament, QJsonObject persoana);

// Whether a typed PIN may be sent: empty (removes it) or 4 to 8 of the digits 0-9.
bool pinValid(const QString& pin);
