#pragma once
// "Abonament": the customer's cloud contract (nucleu/cont/abonament.h), made anew at every
// visit of the desktop page and loading at once.
//
// Title bar "Abonament". Until the first load ends (either way) a spinner; then a list that a
// pull (or the error card's retry) reloads, in this order: the error card of the last failed
// load (the rest is built from the last good reply, or from an empty one); the status card of
// every plan; a due-payment card for every running unpaid seat addition; "Fără abonament"
// while no plan runs; the plate-lists card when the backend allows them (it opens the lists
// over the main frame); the plan section (sectiune_planuri.h);
// the non-stop add-on section with the packages' status cards and offers ("Alege camerele").
//
// A status card: icon and title, the days left, the status text (amber when unpaid or
// cancelled), the plan that follows, the collapsible "Ce include", a running plan's cloud seats
// and a paid package's "Schimbă camerele" / "Adaugă camere" (locuri_flux.h), and its buttons:
// "Continuă plata" (the subscription's `url`, through the kit's safe opener: https only),
// "Verifică" (reload), "Anulează abonamentul" (after a confirmation) and "Reactivează
// reînnoirea"; the backend's word in a dialog with "OK", then a reload. A refusal is an error
// message and nothing is reloaded.
//
// Loads are not serialised but only the newest one's reply or error is applied: an older
// "cloud_info" that arrives late never shows the contract as it was before a change. Every
// step after a dialog or a reply stops when the page has gone.
//
// `reluat()` is the window's return to the foreground (its maker connects it): it reloads
// while the page is shown.
#include "nucleu/cont/abonament.h"
#include "ui/blocuri.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class CorpLista;

class CloudTab : public ui::Pagina {
    Q_OBJECT
public:
    explicit CloudTab(QWidget* parinte = nullptr);
    ~CloudTab() override;

    // Sends "cloud_info" and applies its outcome when it is still the newest load.
    QCoro::Task<> reincarca();
    // The window came back to the foreground.
    void reluat();

    // Cancels (after a confirmation) or reactivates the renewal of `a`.
    QCoro::Task<> _anuleaza(AbonamentCloud a, bool reactiveaza);
    // The backend's word in a dialog with "OK"; completes when it is closed.
    static QCoro::Task<> arataMesaj(QWidget* context, QString text);

    // State, for tests and the sections of the page.
    const std::optional<InfoCloud>& raspuns() const { return info_; }
    // The last reply, or an empty one before any.
    const InfoCloud& info() const;
    const std::optional<QString>& eroare() const { return eroare_; }
    bool seIncarca() const { return incarca_; }

Q_SIGNALS:
    // A load ended (applied or failed) while it was the newest.
    void incarcat();
    // A flow started from the page (a cancellation, a purchase, a change) ended, or was given
    // up, while the page was there.
    void actiuneTerminata();

private:
    void reconstruieste();
    QWidget* _stareAbonament(const AbonamentCloud& a);
    QWidget* cardDePlata(const AbonamentCloud& a);
    QWidget* cardSimplu(const QString& nume, const QString& titlu, const QString& text, bool sageata);
    void sectiuneSupliment(const InfoCloud& i);

    std::optional<InfoCloud> info_;
    std::optional<QString> eroare_;
    bool incarca_ = true;
    quint64 generatie_ = 0;
    std::unique_ptr<CorpLista> corp_;
};
