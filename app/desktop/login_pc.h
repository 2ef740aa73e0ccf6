#pragma once
// The desktop sign-in screen (`LoginPC`), shown while the session is in `autentificare`: an
// account form (identifier and password, action "login") or an access-code form (action
// "login_cod"), and from the account form the password-recovery dialog (`Recuperare_`:
// "rec_cere" has a six-digit code sent, "rec_confirma" sets the new password with it and signs
// in). The three sign-in replies go unchanged to `AppState::seteazaSesiune`; the application
// root then replaces this screen.
//
// Passwords stay in their fields: they are read only to build the one request that carries
// them, never trimmed, never logged, never copied into the screen's state.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class AppState;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace ui {
class ButonPrincipal;
class CampCod;
class CodCtl;
class ControlerCod;
} // namespace ui
class SegmentPCBaza;

class LoginPC : public QWidget {
    Q_OBJECT
public:
    explicit LoginPC(AppState& app, QWidget* parinte = nullptr);
    ~LoginPC() override;

    // The access code as it is sent: trimmed, upper case, without a leading "OSTREL-COD:",
    // only A-Z and 0-9 left. No length limit.
    static QString normalizeazaCod(const QString& text);

    AppState& app() const { return app_; }

    // The screen's state, read by tests.
    bool modCod() const { return modCod_; }
    bool ocupat() const { return ocupat_; }
    bool arataParola() const { return arataParola_; }
    const std::optional<QString>& textEroare() const { return textEroare_; }
    // What the error line shows now: the form's error, else the session's message.
    QString textLinieEroare() const;

    // The controls (tests drive them as a user would).
    QLineEdit* campIdent() const { return campIdent_; }
    QLineEdit* campParola() const { return campParola_; }
    QLineEdit* campCod() const { return campCod_; }
    SegmentPCBaza* segment() const { return segment_; }
    ui::ButonPrincipal* butonIntra() const { return butonIntra_; }
    QPushButton* butonUitat() const { return uitat_; }
    QLabel* linieEroare() const { return eroare_; }
    QWidget* card() const { return card_; }

    // The sign-in of the main button and of Enter in any field of the form.
    void intra();
    // The text button "Ai uitat parola?": the recovery dialog from the current identifier.
    void deschideRecuperare();
    void seteazaModCod(bool cod);
    void comutaParola();

protected:
    // The page's own background under the aurora.
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QCoro::Task<> intra_();
    QCoro::Task<> recuperare_();
    void reconstruieste();
    void arataFormular();
    void stergeEroarea();
    // The field where the answer to the error is typed (`locala`: the form's own check).
    QLineEdit* campulErorii(bool locala) const;
    // The card's top: centred for its height without an error line (an error line then grows
    // it downwards), at least the margin from the top.
    void aseazaCardul();
    int inaltimeCardFaraEroare() const;

    AppState& app_;
    bool modCod_ = false;
    bool ocupat_ = false;
    bool arataParola_ = false;
    std::optional<QString> textEroare_;

    SegmentPCBaza* segment_ = nullptr;
    QScrollArea* derulare_ = nullptr;
    QVBoxLayout* verticala_ = nullptr;
    QWidget* card_ = nullptr;
    QStackedLayout* stivaFormulare_ = nullptr;
    QWidget* formularCont_ = nullptr;
    QWidget* formularCod_ = nullptr;
    QLineEdit* campIdent_ = nullptr;
    QLineEdit* campParola_ = nullptr;
    QLineEdit* campCod_ = nullptr;
    QAction* ochi_ = nullptr;
    QLabel* eroare_ = nullptr;
    ui::ButonPrincipal* butonIntra_ = nullptr;
    QPushButton* uitat_ = nullptr;
};

// The recovery dialog's content, 380 wide: first the code request, then the code and the new
// password. Made by `LoginPC::deschideRecuperare`; its identifier is a copy of the sign-in
// form's, trimmed when the dialog opened.
class Recuperare_ : public QFrame {
    Q_OBJECT
public:
    static constexpr int latime = 380;

    Recuperare_(AppState& app, const QString& ident, QWidget* parinte = nullptr);
    ~Recuperare_() override;

    // Whether an identifier (already trimmed) is a telephone number: nine or more characters,
    // each a digit, "+" or a space.
    static bool eTelefon(const QString& ident);

    bool trimis() const { return trimis_; }
    bool ocupat() const { return ocupat_; }
    const QString& canal() const { return canal_; }
    const std::optional<QString>& textEroare() const { return textEroare_; }

    QLineEdit* campIdent() const { return ident_; }
    SegmentPCBaza* segmentCanal() const { return segmentCanal_; }
    ui::CampCod* campCodWidget() const { return campCodW_; }
    ui::ControlerCod* campCod() const { return campCod_; }
    ui::CodCtl* ctlCod() const { return ctlCod_; }
    QLineEdit* campParolaNoua() const { return parolaNoua_; }
    QPushButton* butonRenunta() const { return renunta_; }
    QPushButton* butonPrincipal() const { return principal_; }
    QLabel* linieEroare() const { return eroare_; }

    // The main button, and Enter in the identifier: the code request in the first step, the
    // confirmation in the second.
    void actiunePrincipala();
    void seteazaCanal(const QString& canal);

private:
    // The fields an error answers: an edit of one of them clears it.
    enum Camp { Ident = 1, Cod = 2, Parola = 4 };

    QCoro::Task<> cere_();
    QCoro::Task<> confirma_();
    void reconstruieste();
    void treciLaPasulDoi();
    QString identCurat() const;
    void puneEroarea(const QString& text, int campuri);
    void editat(Camp camp);

    AppState& app_;
    bool trimis_ = false;
    bool ocupat_ = false;
    QString canal_ = QStringLiteral("sms");
    std::optional<QString> textEroare_;
    int campuriEroare_ = 0;

    QVBoxLayout* coloana_ = nullptr;
    QLineEdit* ident_ = nullptr;
    SegmentPCBaza* segmentCanal_ = nullptr;
    QWidget* randCanal_ = nullptr;
    QWidget* pasDoi_ = nullptr;
    ui::ControlerCod* campCod_ = nullptr;
    ui::CodCtl* ctlCod_ = nullptr;
    ui::CampCod* campCodW_ = nullptr;
    QLineEdit* parolaNoua_ = nullptr;
    QLabel* eroare_ = nullptr;
    QPushButton* renunta_ = nullptr;
    QPushButton* principal_ = nullptr;
};
