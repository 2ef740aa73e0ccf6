#pragma once
// "Datele mele": the identity data the company keeps for the account, in a form built from the
// backend's description of each kind of legal entity (nucleu/cont/profil.h). Opened from the
// profile and security screen or, as the first page of the dialog window "Profil", from the
// desktop account page.
//
// At opening the chosen type is the profile's, and every value of the profile's data is in the
// form's texts; "config" is asked once. When its types come (and the form is still there) a
// "Tip entitate" picker shows above the fields; a failure leaves the profile's own schema and no
// picker, without a message. The fields are those of the chosen type's schema, in its order, a
// label followed by " (opțional)" when the field is not required. The texts only grow while the
// form is open: a text typed survives a change of type and back.
//
// "Salvează" first names the first required field left blank ("Completează: …."), sending
// nothing; otherwise it is busy until the reply: success takes the reply's profile into the
// session, closes the form (its window, when it is the window's first page) and says "Datele au
// fost salvate"; a refusal shows its text under the button and frees it. A reply that comes
// after the form is gone changes nothing but the session's profile.
#include "nucleu/modele.h"
#include "ui/blocuri.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class AppState;
class QComboBox;
class QLabel;
class QVBoxLayout;
namespace QCoro { template <typename T> class Task; }

class ProfilScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit ProfilScreen(AppState* stare, QWidget* parinte = nullptr);

    const std::optional<QList<TipEntitate>>& tipuri() const { return tipuri_; }
    const QString& ales() const { return ales_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // Picks a type as the picker does ("" keeps the former one).
    void alegeTip(const QString& id);
    QCoro::Task<void> _salveaza();

Q_SIGNALS:
    // "config" answered (or failed) while the form was open.
    void tipuriCitite();

private:
    QCoro::Task<void> citesteTipuri();
    void construiesteCampuri();
    void actualizeazaButon();

    AppState* stare_;
    std::optional<QList<TipEntitate>> tipuri_;
    QString ales_;
    QMap<QString, QString> texte_;
    bool ocupat_ = false;
    std::optional<QString> eroare_;
    QComboBox* tip_ = nullptr;
    QLabel* etichetaTip_ = nullptr;
    QWidget* campuri_ = nullptr;
    QVBoxLayout* campuriL_ = nullptr;
    ui::ButonPrincipal* salveaza_ = nullptr;
    ui::Eroare* eroareW_ = nullptr;
};
