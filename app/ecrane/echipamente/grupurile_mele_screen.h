#pragma once
// "Grupurile mele": the customer's own camera groups on top of the company's. The customer
// creates, renames, orders and deletes own groups, and moves any device or camera into one of
// them or back to the company's group. The state is the reply of "grupuri" as a JSON map
// (nucleu/echipamente/grupuri_proprii.h reads it and makes the changes); after every change that
// succeeded the session reloads quietly (`AppState::reincarca(true)`, not awaited), so the
// camera lists elsewhere follow.
//
// Before any data: the spinner, or the error card of the first read (no refresh then: the page
// reads again when it is opened again). With data: the "Grup nou" floating button and, in a
// refreshable column (a pull, F5), the thin busy bar, the note, "GRUPURILE MELE" with one card
// per own group, "DE LA OSTREL" with the company groups, and "ECHIPAMENTE ȘI CAMERE" with every
// element as a row of a list view (lista_elemente_grup.h). A later read that fails keeps the
// data shown. While a change runs the page is busy: the button, the group cards and the rows
// are disabled, so one change runs at a time.
//
// Every step after a reply, a dialog or a sheet first checks that the page is still there.
// Names and the note are shown as plain text.
#include "nucleu/echipamente/grupuri_proprii.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class MesajEroare; class TragereReimprospatare; }

class AppState;
class ModelElementeGrup;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class VedereElementeGrup;

class GrupurileMeleScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `stare` is the session whose quiet reload follows each change (none: no reload).
    explicit GrupurileMeleScreen(AppState* stare, QWidget* parinte = nullptr);
    ~GrupurileMeleScreen() override;

    // Reads the state. Never throws.
    QCoro::Task<void> _citeste();
    // Runs one change: busy, the full state from the reply or a read, `ok` as a message, the
    // quiet reload; an ApiError shown. True when the change succeeded.
    QCoro::Task<bool> _post(grupuri::Schimbare s, std::optional<QString> ok = std::nullopt);
    // Asks a group name; nothing when cancelled, the text trimmed otherwise.
    QCoro::Task<std::optional<QString>> _nume(QString titlu, QString initial = {});
    // "Grup nou".
    QCoro::Task<void> _nou();
    // Chooses a group for a device or camera (an element of the state).
    QCoro::Task<void> _alegeGrup(QJsonObject element);
    // The menu of an own group.
    QCoro::Task<void> _optiuniGrup(QJsonObject grup);

    const std::optional<QJsonObject>& date() const { return date_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool ocupat() const { return ocupat_; }
    QPushButton* butonNou() const { return nou_; }
    QProgressBar* bara() const { return bara_; }
    VedereElementeGrup* vedere() const { return vedere_; }
    ModelElementeGrup* model() const { return model_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    ui::MesajEroare* cardEroare() const { return cardEroare_; }
    QScrollArea* derulare() const { return derulare_; }
    // The own groups' cards, in order.
    QList<QPushButton*> carduriGrup() const;

Q_SIGNALS:
    // A read ended (good or failed) and the page shows it.
    void citit();
    // A change, a sheet's or a menu's flow ended.
    void terminat();

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void aplica();
    void refaContinut();
    void seteazaOcupat(bool ocupat);
    void aseazaButon();

    AppState* stare_;
    std::optional<QJsonObject> date_;
    std::optional<QString> eroare_;
    bool ocupat_ = false;
    quint64 generatie_ = 0;

    QStackedWidget* stiva_ = nullptr;
    QWidget* paginaIncarcare_ = nullptr;
    QWidget* paginaEroare_ = nullptr;
    ui::MesajEroare* cardEroare_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
    QScrollArea* derulare_ = nullptr;
    QProgressBar* bara_ = nullptr;
    QLabel* nota_ = nullptr;
    QLabel* golGrupuri_ = nullptr;
    QVBoxLayout* carduri_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* cipuri_ = nullptr;
    VedereElementeGrup* vedere_ = nullptr;
    ModelElementeGrup* model_ = nullptr;
    QPushButton* nou_ = nullptr;
};
