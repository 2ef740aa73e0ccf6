#pragma once
// The attendance screen's "Terminale" tab for one group: the group's card (its counts, alarm
// and tolerance, "Setările grupului"), one card per terminal (online dot, name, role and
// place, what it can read, tunnel, state; a tap opens its dialog), "Grup nou", "Șterge grupul
// gol" for a group that may go, and a closing note.
//
// Every change is one request (`_post`): while it and the attendance screen's reload that
// follows a success run, every button and row of the tab is disabled. A success shows its
// message and waits for the reload, which brings the new data; a refusal shows the backend's
// text and reloads nothing. The dialogs' values are lost once they close.
#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }
class QVBoxLayout;

class TerminaleTab : public QWidget {
    Q_OBJECT
public:
    using Reincarca = std::function<QCoro::Task<void>()>;
    // `grup`: the selected group; `grupuri`: every group; `reincarca`: the screen's reload.
    TerminaleTab(QJsonObject grup, QList<QJsonObject> grupuri, Reincarca reincarca, QWidget* parinte = nullptr);

    // The terminal's dialog, then "pontaj_terminal" when it is saved.
    QCoro::Task<void> _terminal(QJsonObject terminal);
    // The group's dialog (a new group without `grup`), then "pontaj_grup" when it is saved.
    QCoro::Task<void> _grup(std::optional<QJsonObject> grup);
    // Sends `actiune`; on success shows `succes` and waits for the reload. Never throws an
    // ApiError.
    QCoro::Task<void> _post(QString actiune, QJsonObject parametri, QString succes);

    bool ocupat() const { return ocupat_; }

Q_SIGNALS:
    // A change ended (its message shown, the reload awaited after a success).
    void postTerminat();

private:
    void reconstruieste();
    QWidget* cardGrup();
    QWidget* cardTerminal(const QJsonObject& t, int i);

    QJsonObject grup_;
    QList<QJsonObject> grupuri_;
    Reincarca reincarca_;
    bool ocupat_ = false;
    QVBoxLayout* coloana_ = nullptr;
};
