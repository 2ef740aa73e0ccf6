#pragma once
// The intrusion alarm panel of one device ("Centrală · " + its name): its partitions with their
// arming state and alarm, its zones with their faults, and, for an account with the command
// right (`control` or `proprietar`), the commands: arm in full or partially, disarm, clear an
// alarm, bypass a zone or activate it again.
//
// The panel is read when the screen opens, then every 20 s on the given clock (a tick starts
// nothing while a command or another read runs), after every command and on a pull or F5. The
// spinner shows only until the first read ends; later reads keep the cards. Reads are numbered
// and a reply older than the state shown is dropped (nucleu/alarme/citiri_centrala.h), so a slow
// read can never undo what a command just did. After three failed reads in a row a muted line
// under the title says when the last good read was. A command asks first where its table says,
// disables every command button while it and its re-read run, and tells its outcome in a
// transient message (the device command's wording: nucleu/echipamente/comanda.h). The right only
// hides the buttons: the backend refuses a command the account may not give, and the refusal is
// shown. Nothing is shown or sent once the screen is gone; the poll stops with it.
#include "nucleu/alarme/centrala.h"
#include "nucleu/alarme/citiri_centrala.h"
#include "ui/blocuri.h"

#include <QJsonObject>

#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }
class Ceas;
class QLabel;
class QVBoxLayout;
class Temporizator;
namespace ui { class TragereReimprospatare; }

class CentralaScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `echipament`: the device map as the device list read it (`id`, `nume`, `perm`).
    explicit CentralaScreen(QJsonObject echipament, Ceas* ceas = nullptr, QWidget* parinte = nullptr);
    ~CentralaScreen() override;

    static constexpr int secundePoll = 20;

    // One read of the panel; a quiet one (the poll, after a command) keeps an ApiError to itself
    // while partitions are shown. Never throws.
    QCoro::Task<void> _citeste(bool liniste = false);
    // One command: the confirmation when given (nothing is sent unless "Da"), busy, the command
    // with its message, a quiet re-read, busy off. Never throws.
    QCoro::Task<void> _cmd(QString actiune, ParametriComanda extra, std::optional<QString> confirmare);
    bool _poate() const { return poate_; }

    const StareCentrala& stare() const { return stare_; }
    bool incarcare() const { return incarcare_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return citiri_.eroare(); }
    QLabel* vechime() const { return vechime_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }

Q_SIGNALS:
    // A read ended (applied, dropped as older, or failed) and the screen is up to date.
    void citit();
    // A command and its re-read ended (or the confirmation was refused).
    void comandaTerminata();

private:
    void programeaza();
    void tic();
    void reconstruieste();
    QWidget* partitie(const QJsonObject& p);
    QWidget* zona(const QJsonObject& z);
    QWidget* butonComanda(const QString& nume, const QString& text, const QString& rol, const ui::Pictograma& icon,
                          std::function<void()> fn);

    QJsonObject echipament_;
    QString id_;
    bool poate_;
    Ceas* ceas_;
    std::unique_ptr<Temporizator> poll_;
    StareCentrala stare_;
    CitiriCentrala citiri_;
    bool incarcare_ = true;
    bool ocupat_ = false;
    QLabel* vechime_ = nullptr;
    QVBoxLayout* inLoc_ = nullptr;
    QVBoxLayout* lista_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
};
