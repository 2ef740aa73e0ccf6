#pragma once
// "Revocare acces": every person stored on any of the account's access terminals and
// intercoms, and one withdrawal (suspend, reactivate, only the cards, only the PIN, or the
// whole person) applied to the ticked persons on every terminal at once, with a reason that
// stays in the journal shown at the page's end.
//
// The page reads "lista" when it is made (the skeleton until the first answer); the sync
// button reads the people again from the terminals ("citeste"); each withdrawal is "revoca".
// While one request runs, the sync and the withdrawal buttons are disabled. A failed "lista"
// shows its text in place of the content, until a "citeste" succeeds; a failed "citeste" or
// "revoca" is a transient error and leaves the lists, the ticks and the reason as they were.
//
// The ticks keep the order of ticking and survive the filter and the reloads, but only for
// persons the latest answer still holds: one that left the terminals meanwhile is neither
// counted nor sent unseen. A person the filter hides stays ticked, counted and sent.
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class CautareAnimata; class Incarcare; class ScheletLista; }
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class AcsRevocareScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit AcsRevocareScreen(QWidget* parinte = nullptr);
    ~AcsRevocareScreen() override;

    // Sends "acs_revocare" with `op` and the keys of `extra` and takes in the answer. Never
    // throws an ApiError.
    QCoro::Task<void> _cere(QString op, QJsonObject extra = {});
    // Validates, confirms and sends a withdrawal of the chosen kind for the ticked persons.
    QCoro::Task<void> _trimite();

    // The state, as the page's controls change it.
    void seteazaCautare(const QString& text);
    void seteazaBifat(const QString& cheie, bool bifat);
    void seteazaFel(const QString& ce);
    void seteazaMotiv(const QString& motiv);

    const QList<QJsonObject>& terminale() const { return terminale_; }
    const QList<QJsonObject>& persoane() const { return persoane_; }
    const QList<QJsonObject>& jurnal() const { return jurnal_; }
    const QStringList& alese() const { return alese_; }
    const QString& ce() const { return ce_; }
    QString motiv() const;
    bool incarcare() const { return incarcare_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    QPushButton* butonCiteste() const { return citeste_; }
    QPushButton* butonRevoca() const { return revoca_; }

Q_SIGNALS:
    // A request ended and the page was rebuilt.
    void terminat();

private:
    void reconstruieste();
    void refaPersoane();
    void refaJurnal();
    void refaTerminale();
    void refaFel();
    void refaButon();
    QWidget* faContinut();

    QList<QJsonObject> terminale_, persoane_, jurnal_;
    QStringList alese_;
    QString cautare_;
    QString ce_ = QStringLiteral("suspenda");
    bool incarcare_ = true;
    bool ocupat_ = false;
    std::optional<QString> eroare_;

    QPushButton* citeste_ = nullptr;
    ui::ScheletLista* schelet_ = nullptr;
    QLabel* textEroare_ = nullptr;
    QWidget* continut_ = nullptr;
    QWidget* terminaleW_ = nullptr;
    ui::CautareAnimata* cautareW_ = nullptr;
    QVBoxLayout* persoaneL_ = nullptr;
    QList<QPushButton*> feluri_;
    QLabel* descriere_ = nullptr;
    QLineEdit* motiv_ = nullptr;
    QPushButton* revoca_ = nullptr;
    ui::Icon* iconRevoca_ = nullptr;
    ui::Incarcare* spinner_ = nullptr;
    QLabel* etichetaRevoca_ = nullptr;
    QVBoxLayout* jurnalL_ = nullptr;
};
