#pragma once
// The card of one device in the device list: its type icon, name, type line and Online/Offline
// pill; the data rows; one row per disk (with "Formatează" where offered); the health block;
// the "Canale (N)" section, closed at first, whose rows are made the first time it opens; and
// the row of buttons. Texts are painted (a list of hundreds of devices makes cards as it
// scrolls, so a card is cheap: few widgets, no style sheet of its own); every text from the
// backend is plain text.
//
// What the buttons do comes from the list (`ActiuniCard`): a button whose action is empty is
// not shown, whatever the rights, and one whose right (or state) is missing never is. The card
// shows the record as it stands; the list makes it anew when the record changes.
#include "nucleu/echipamente/echipament.h"

#include <QFrame>
#include <QList>

#include <functional>

class QPushButton;

struct ActiuniCard {
    using PeEchipament = std::function<void(const EchipamentPtr&)>;
    PeEchipament configurare, centrala, armeaza, evenimente, setariEvenimente, modPrivat, redenumeste, partajeaza;
    std::function<void(const EchipamentPtr&, const DiscEchipament&)> formateaza;
    std::function<void(const EchipamentPtr&, const CanalEchipament&)> optiuniCanal, redenumesteCanal;
    // The group header's "Armează tot" (true) and "Dezarmează" (false), on the group's owned
    // devices; and the add-device request (app bar, empty state).
    std::function<void(const QList<EchipamentPtr>&, bool)> armeazaGrup;
    std::function<void()> adauga;
    // Whether an arming request of the device runs (its arming button is then disabled).
    std::function<bool(const Echipament&)> armareInCurs;
    // Whether a session exists ("Evenimente" is enabled only then).
    std::function<bool()> sesiune;
};

class CardEchipament : public QFrame {
    Q_OBJECT
public:
    CardEchipament(EchipamentPtr e, const ActiuniCard* actiuni, bool canaleDeschise, QWidget* parinte = nullptr);
    const EchipamentPtr& echipament() const { return e_; }

    // The painted lines of the data and health blocks, in order (for the list's tests).
    QStringList texte() const;
    // The channel section's toggle; null when the device has no section.
    QPushButton* comutatorCanale() const { return comutator_; }
    // The section's rows; null until it was first opened.
    QWidget* randuriCanale() const { return canale_; }
    void deschideCanale(bool deschis);

Q_SIGNALS:
    // The channel section was opened or closed by the user.
    void canaleComutate(bool deschis);

private:
    QPushButton* buton(const QString& nume, const QString& text, const char* rol);
    void facCanale();

    EchipamentPtr e_;
    const ActiuniCard* a_;
    QStringList texte_;
    QPushButton* comutator_ = nullptr;
    QWidget* canale_ = nullptr;
};
