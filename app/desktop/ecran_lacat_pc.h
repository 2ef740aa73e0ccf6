#pragma once
// The two full-window screens of the application root that are not pages of their own: the
// start screen (the connection check while the application connects, with the countdown to
// the next automatic attempt) and the lock screen (the system verification, the app-lock
// PIN with its lock-out, and a way out through sign-out). Both sit on the aurora background
// and share one widget, so switching between them keeps its one-second timer.
//
// The screen only reads the session (`AppState`) and calls its operations; the root tells it
// when to build again (`reconstruieste`), and its own timer does so once a second while a
// countdown runs.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AppState;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class Temporizator;

namespace ui {
class VerificareConexiune;
}

class EcranPC : public QWidget {
    Q_OBJECT
public:
    // `stare` outlives the screen. The timer runs on the session's clock.
    EcranPC(AppState& stare, bool blocare, QWidget* parinte = nullptr);
    ~EcranPC() override;

    // The root's next build: the lock screen (true) or the start screen (false), then a build.
    void seteazaBlocare(bool blocare);
    bool blocare() const { return blocare_; }
    // Builds the screen again from the session's current values.
    void reconstruieste();

    // Whole seconds from `acum` to `moment`, truncated, within 0 … 999; 0 without a moment.
    static int secundePana(const std::optional<QDateTime>& moment, const QDateTime& acum);

    // Texts the user sees.
    static QString textButonSistem();
    static QString textPinGresit();
    static QString textPauzaPin(int secunde);
    static QString textIesire();

    // What the screen shows (tests).
    int reconstruiri() const { return reconstruiri_; }
    ui::VerificareConexiune* conexiune() const { return conexiune_; }
    QLabel* mesaj() const { return mesaj_; }
    QPushButton* butonSistem() const { return butonSistem_; }
    QLineEdit* campPin() const { return campPin_; }
    QPushButton* butonPin() const { return butonPin_; }
    QLabel* mesajPin() const { return mesajPin_; }
    QPushButton* butonIesire() const { return butonIesire_; }

protected:
    // Shown (also when its window shows after it was built): the PIN field takes the keyboard
    // when it is the way in.
    void showEvent(QShowEvent* e) override;

private:
    void focalizeazaPin();
    void construiestePornire();
    void construiesteBlocare();
    void armeaza();
    void tic();
    bool numaratoareActiva() const;
    QCoro::Task<> trimitePin();
    QCoro::Task<> iesi();

    AppState& stare_;
    bool blocare_;
    int reconstruiri_ = 0;
    std::unique_ptr<Temporizator> tic_;

    QStackedLayout* pagini_ = nullptr;
    QWidget* pornire_ = nullptr;
    QWidget* blocat_ = nullptr;
    ui::VerificareConexiune* conexiune_ = nullptr;
    QLabel* mesaj_ = nullptr;
    QWidget* spatiuMesaj_ = nullptr;
    QPushButton* butonSistem_ = nullptr;
    QWidget* blocPin_ = nullptr;
    QLineEdit* campPin_ = nullptr;
    QPushButton* butonPin_ = nullptr;
    QLabel* mesajPin_ = nullptr;
    QPushButton* butonIesire_ = nullptr;

    // The PIN line: the outcome of the last check, and whether it shows a running lock-out.
    std::optional<QString> textPin_;
    bool pauzaAfisata_ = false;
    bool verificaPin_ = false; // a PIN check or an unlock runs
    bool iese_ = false;        // a sign-out runs
};
