#pragma once
// The "Cont" page of the main frame (page 9): who is signed in, sign-out, and the desktop's
// door to the account's less frequent screens, each opened in a dialog window (fereastra_pc.h).
//
// Under the page header "Cont" / "Datele contului și ale aplicației", a scrolling column of
// cards at most 640 wide at the top left: the account (name, kind, e-mail and telephone with
// their confirmation pills, the number of cameras, sign-out), "Securitate și acces", "Rapoarte
// și clipuri", "Noutăți și documente", "Notificări" and "Aplicația". A **full account** is a
// session with a profile that was not opened with an access code; several entries exist only
// for it. The page reads the session when it is made and keeps nothing; the frame makes it
// afresh every time it is shown.
//
// The frame makes it once the start-up has registered it:
//   PaginiPC::inlocuieste(PaginiPC::cont, [](AppState& s) -> QWidget* { return new ContPC(s); });
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

class AppState;
class QLabel;
class QPushButton;
class QVBoxLayout;

class ContPC : public QWidget {
    Q_OBJECT
public:
    static constexpr int latimeMaxima = 640;
    static constexpr int latimeEticheta = 110;
    static inline const QString titlu = QStringLiteral("Cont");
    static inline const QString subtitlu = QStringLiteral("Datele contului și ale aplicației");

    explicit ContPC(AppState& stare, QWidget* parinte = nullptr);

    // The manual update check, filled by the self-update at start-up; without it the button
    // says that the check is not available.
    static std::function<void(QWidget* context)>& cautaActualizare();
    // The vendor's web address (setting `vanzator/site`) and its label (the address without
    // its scheme and trailing "/").
    static QString adresaVanzator();
    static QString etichetaVanzator();
    // "Ostrel Zadeda pentru Linux · versiunea <versiune> (<build>)".
    static QString linieVersiune();

    // The button labelled `text`, if the page shows it (tests, and the screenshots).
    QPushButton* buton(const QString& text) const;
    // The card titled `titlu`, if the page shows it.
    QWidget* card(const QString& titlu) const;
    // The column of cards.
    QWidget* coloana() const { return coloana_; }

    // What the buttons do, callable from tests as a click.
    QCoro::Task<> deschide(QWidget* ecran, QString titluFereastra, int latime = 560);
    QCoro::Task<> arataNoutati();
    void arataGdpr();

private:
    QWidget* card_(const QString& titlu, QVBoxLayout*& continut);
    QPushButton* buton_(const QString& text, const std::function<void()>& actiune, QColor culoare = {});
    void cardCont(bool complet);
    void cardSecuritate();
    void cardRapoarte();
    void cardNoutati(bool complet);
    void cardNotificari();
    void cardAplicatie();

    AppState& stare_;
    QWidget* coloana_ = nullptr;
    QVBoxLayout* col_ = nullptr;
};
