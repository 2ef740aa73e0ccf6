#pragma once
// "Căutare după imagine": what search by image does, its status, and the consent form that
// switches it on ("ci_activeaza"), changes what it searches, or switches it off ("ci_opreste").
// Opened by the event detail's search buttons with the kind of target that led here, and by
// the desktop account page without one.
//
// Opening always asks the backend (`CiStare::citeste(true)`); until the state arrives the page
// shows a spinner, or the error card of a refusal. Then: the introduction and four points;
// the holder-only note, or the module offer ("Vezi modulul" opens the module catalogue on
// "cautare"), or, for a holder with the module, the form (with the green status, the journal
// row and a note above it while the function is on). The kind boxes start as `bifeInitiale`
// says; the two consents always start unticked and are sent as the user ticked them.
// "Pornesc"/"Salvez" is enabled by `poatePorni`; its reply becomes the cached state at once and
// the page closes with true. "Oprește" asks first; only "Oprește" in the dialog switches it
// off (CiStare::opreste), whose reply is cached and the page closes with false; "Nu acum" closes with
// false. A refusal (ApiError, e.g. 403) shows its text as an error message and the page stays.
// The controls only follow the state: the backend decides on every action. The policy link is
// backend text and opens only through the safe link opener (https alone).
//
// A reply arriving after the page went changes nothing on it.
#include "nucleu/cauta_imagine/setari_ci.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }

class QCheckBox;
class QPushButton;
class QVBoxLayout;

class CautaImagineSetariScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `tinta`: "persoana", "vehicul", or empty when opened without a target kind.
    explicit CautaImagineSetariScreen(QString tinta = {}, QWidget* parinte = nullptr);

    // Pushes the page on the navigator of `context`; completes with the page's result (true
    // when switched on or saved, false when switched off or declined, invalid when dismissed).
    static QCoro::Task<QVariant> deschide(QWidget* context, QString tinta);

    const QString& tinta() const { return tinta_; }
    const std::optional<QJsonObject>& stare() const { return stare_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const BifeCi& bife() const { return bife_; }
    bool ocupat() const { return ocupat_; }

    QCoro::Task<void> incarca();
    QCoro::Task<void> porneste();
    QCoro::Task<void> opreste();

Q_SIGNALS:
    // The state was read (or its read failed).
    void citit();
    // An action (switch on or off) ended, whatever its outcome.
    void actiuneTerminata();

private:
    void construieste();
    void formular(QVBoxLayout* col, const QJsonObject& s);
    void actualizeazaButoane();
    // Posts `act`; its reply becomes the cached state, the page says `mesajReusit` and closes
    // with `rezultat`; a refusal is shown. Busy meanwhile.
    // Runs `cerere` (CiStare::activeaza or CiStare::opreste) as the page's busy action.
    QCoro::Task<void> actiune(std::function<QCoro::Task<QJsonObject>()> cerere, QString mesajReusit, bool rezultat);

    QString tinta_;
    std::optional<QJsonObject> stare_;
    std::optional<QString> eroare_;
    BifeCi bife_;
    bool acceptSemnalizare_ = false;
    bool acceptPolitica_ = false;
    bool ocupat_ = false;
    QVBoxLayout* corp_ = nullptr;
    QPushButton* porneste_ = nullptr;
    QPushButton* aldoilea_ = nullptr;
};
