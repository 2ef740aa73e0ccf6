#pragma once
// The door-state card at the top of a terminal's people: it reads "acs_stare" once when made
// and again on its "Reîncarcă" button, with no loading state of its own (the card shows what
// it showed until the answer comes).
//
// Without a door state: one muted line ("Citesc starea ușii…" before the first answer, the
// error's text after a failed one, "Starea ușii nu e disponibilă." for an answer that is not a
// door state) and the refresh button. With one: the bold "Ușa" and the refresh button, then
// the rows "Mod", "Yala", "Contact ușă", "Cititor" and, when the case is open, "Sabotaj"; an
// alert row draws its icon and value in `kEroare`. A later reading that fails keeps the state
// it had and shows the error's line above it, so a stale state is never taken for a fresh one.
// A reply that comes after the card has gone, or after a newer reading started, is dropped.
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QVBoxLayout;

class UsaStare : public QWidget {
    Q_OBJECT
public:
    explicit UsaStare(QString echipament, QWidget* parinte = nullptr);

    // Reads the door state again. Never throws an ApiError.
    QCoro::Task<void> citeste();

    const std::optional<QJsonObject>& stare() const { return stare_; }
    const std::optional<QString>& eroare() const { return eroare_; }

Q_SIGNALS:
    // A reading ended and the card was rebuilt.
    void citit();

private:
    void reconstruieste();

    QString echipament_;
    std::optional<QJsonObject> stare_;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    QVBoxLayout* coloana_ = nullptr;
};
