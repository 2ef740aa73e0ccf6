#pragma once
// What the event screens learn of the map before they offer route entries: whether the
// company has placed any of the account's cameras on the map, and whether the vehicle route is
// on. One check per run answers both (backend action "harta"); until a check has been answered
// both are unknown, and a failed check leaves them unknown so that the next one asks again.
// The screens start the check when the route flag is unknown and rebuild on `schimbat`.
//
//   if (!StareHarta::i().traseuActiv())
//       neasteptat(StareHarta::i().verifica());
#include <QObject>

#include <QCoroTask>

#include <optional>

class QJsonObject;

class StareHarta : public QObject {
    Q_OBJECT
public:
    // The one state of the run.
    static StareHarta& i();

    // True when the map reply holds at least one camera.
    std::optional<bool> areCamere() const { return areCamere_; }
    // True when the map reply's `traseu` is true and cameras are placed.
    std::optional<bool> traseuActiv() const { return traseuActiv_; }

    // Sends "harta" unless a check has been answered already; then sets both flags and
    // announces `schimbat`. Never fails: any failure is swallowed and changes nothing. Two
    // checks started together may both ask.
    QCoro::Task<> verifica();

    // Both flags from a reply: `camere` a non-empty list (anything else counts as none),
    // `traseu` exactly true.
    void seteaza(const QJsonObject& raspuns);
    // Back to unknown (a new session of the tests).
    void uita();

Q_SIGNALS:
    void schimbat();

private:
    StareHarta() = default;
    std::optional<bool> areCamere_;
    std::optional<bool> traseuActiv_;
};
