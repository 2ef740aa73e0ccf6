#pragma once
// The search-by-image buttons of the event detail, under the camera and device line:
// "Unde a mai apărut persoana" / "Unde a mai apărut vehiculul", one per kind of the event's
// targets (`tinteOferite`), outlined, wrapping when the row is too narrow.
//
// Only an event with targets reads the state, once, when first shown (the cache may answer);
// until then, after a failed read, or unless the user is the holder with the module, nothing
// is shown. A press searches at once when its kind is on; otherwise it opens the settings
// screen for that kind first and goes on only when that closed with true and the state read
// again has the kind on. The controls only follow the state: the backend decides.
#include "nucleu/evenimente/eveniment.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class AppState;
class QBoxLayout;
class QPushButton;

class CautaImagineButoane : public QWidget {
    Q_OBJECT
public:
    CautaImagineButoane(AppState* stare, EvenimentPtr eveniment, QWidget* parinte = nullptr);

    // The buttons shown now, in order.
    QList<QPushButton*> butoane() const;
    // The state as the buttons last read it.
    const std::optional<QJsonObject>& stare() const { return stare_; }

    // What a press does, for the target given.
    QCoro::Task<void> cauta(QJsonObject tinta);

Q_SIGNALS:
    // The state was read (or its read failed) and the buttons repainted.
    void citit();

protected:
    void showEvent(QShowEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    QCoro::Task<void> citeste();
    // Reads the state (the cache may answer), keeps it and repaints; false on a failure or when
    // the buttons went meanwhile.
    QCoro::Task<bool> reciteste();
    void construieste();
    void aseaza();

    QPointer<AppState> stareApp_;
    EvenimentPtr ev_;
    QList<QJsonObject> tinte_;
    std::optional<QJsonObject> stare_;
    bool cerut_ = false;
    QBoxLayout* rand_ = nullptr;
};
