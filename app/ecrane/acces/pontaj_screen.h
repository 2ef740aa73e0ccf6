#pragma once
// "Pontaj angajați": the employees' time attendance over the account's groups of access
// terminals. One action ("pontaj") loads the whole attendance data; the screen then shows, as
// decided afresh at every build:
// - no data yet: the brand-red spinner, or the error card of a failed load;
// - the plan gate, when the reply says the plan does not include attendance;
// - the text of an account without terminals (no group);
// - the tabs "Angajați", "Raport", "Terminale" for the selected group, with the group chips
//   above them only when there are two or more groups. The report tab is made when it is
//   first shown and kept across rebuilds (its period persists); it is handed each new group.
//
// The first load selects the first group; a reload keeps the selected group while it exists
// and falls back to the first otherwise. A failed reload keeps the data on screen and shows
// nothing; a reply of the wrong shape counts as a failed load. A reply that comes after the
// screen went, or after a newer reload started, changes nothing.
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QTabBar;
class QStackedWidget;
class RaportTab;

class PontajScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit PontajScreen(QWidget* parinte = nullptr);
    ~PontajScreen() override;

    enum class Stare { incarcare, eroare, poarta, faraGrupuri, taburi };

    // Loads "pontaj"; completes once the state is updated. Never throws an ApiError.
    QCoro::Task<void> _citeste();
    // Opens the employee editor of the selected group for `angajat` (a new one when empty) as
    // a page; reloads after a save or a removal.
    QCoro::Task<void> _deschide(std::optional<QJsonObject> angajat);

    // Selects the group `id` for the three tabs (the chips' action).
    void alegeGrup(qint64 id);

    Stare stare() const;
    const std::optional<QJsonObject>& date() const { return date_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    qint64 grupId() const { return grupId_; }
    // The groups of the reply, and the selected one.
    QList<QJsonObject> _grupuri() const;
    std::optional<QJsonObject> _g() const;
    // The tab bar and the tabs' pages (null outside the tabs state).
    QTabBar* taburi() const { return taburi_; }
    QStackedWidget* pagini() const { return pagini_; }
    // The report tab; null until the tab was first shown.
    RaportTab* raport() const;

Q_SIGNALS:
    // A load ended and the screen was rebuilt.
    void citit();

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void reconstruieste();
    QWidget* faTaburi();
    void arataRaport();

    std::optional<QJsonObject> date_;
    std::optional<QString> eroare_;
    qint64 grupId_ = 0;
    quint64 generatie_ = 0;
    int tab_ = 0;
    QWidget* gazda_ = nullptr;
    QWidget* corp_ = nullptr;
    QTabBar* taburi_ = nullptr;
    QStackedWidget* pagini_ = nullptr;
    QPointer<RaportTab> raport_;
};
