#pragma once
// The everyday jobs of the phone screens: a transient message, a yes/no confirmation, a
// one-field prompt, the standard input field, opening a link outside the program, calling the
// support line; the error card; and the small building blocks (page, inline error line,
// primary button, status dot, empty state, card).
//
//   mesaj(this, QStringLiteral("Salvat."));
//   mesaj(this, e.mesaj, {.eroare = true});
//   if (co_await confirma(this, titlu, text, QStringLiteral("Șterge"))) ...
//   auto t = cereText(this, QStringLiteral("Nume"), QStringLiteral("Redenumește"), {.maxLen = 40});
//   std::optional<QString> nume = co_await t;   // nothing when cancelled
//   layout->addWidget(new MesajEroare(eroare)); // friendly wording of a failure
//
// Dialogs go through `arataDialog`. Texts from the backend or the user are always shown as
// plain text.
#include "ui/design3.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;
class QTimer;
class QVariantAnimation;
class QVBoxLayout;

namespace platforma {
class DeschidereAdrese;
}

namespace ui {

// ---------------------------------------------------------------------------------------------
// Transient messages

// The message host of a window: floating messages at the bottom of the widget it is installed
// on, one at a time. A new message drops the one waiting, dismisses the one on screen with its
// exit animation and follows it.
class GazdaMesaje : public QObject {
    Q_OBJECT
public:
    // Installs (once) a host on `w`; returns it.
    static GazdaMesaje* instaleaza(QWidget* w);
    // The host on `context` or its nearest ancestor; else the one of the main navigator's
    // window; null when none.
    static GazdaMesaje* aLui(const QWidget* context);

    void arata(const QString& text, bool eroare);
    // The message on screen (leaving or not) and the one waiting; empty when none.
    QString textAfisat() const;
    QString textInAsteptare() const;
    bool ocupat() const;
    // The widget of the message on screen (tests).
    QWidget* bula() const;

    static constexpr int durataNormala = 1800;
    static constexpr int durataEroare = 3200;
    static constexpr int intrare = 250;
    static constexpr int iesire = 150;

Q_SIGNALS:
    // A message began to show (after its predecessor left).
    void afisat(const QString& text, bool eroare);
    void ascuns(const QString& text);

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    explicit GazdaMesaje(QWidget* gazda);
    void urmatorul();
    void pleaca();
    void aseaza();
    struct Mesaj {
        QString text;
        bool eroare = false;
    };
    QPointer<QWidget> gazda_;
    QPointer<QFrame> bula_;
    QString textBula_;
    bool pleaca_ = false;
    std::optional<Mesaj> asteapta_;
    QTimer* ceas_ = nullptr;
    QVariantAnimation* anim_ = nullptr;
    qreal v_ = 0;
};

struct OptiuniMesaj {
    bool eroare = false;
};
// Shows a transient message: 1.8 s on dark green, or 3.2 s on dark red with `eroare`.
void mesaj(QWidget* context, const QString& text, OptiuniMesaj o = {});

// ---------------------------------------------------------------------------------------------
// Dialogs

// Yes/no: true only when the confirm button closed it; "Nu", the barrier and Escape give false.
QCoro::Task<bool> confirma(QWidget* context, QString titlu, QString text, QString eticheta);

enum class Tastatura { Text, Numar, Telefon, Email };
struct OptiuniText {
    QString buton = QStringLiteral("Continuă");
    std::optional<QString> explicatie;
    int maxLen = 100;
    bool parola = false;
    Tastatura tastatura = Tastatura::Text;
};
// One-field prompt: the text trimmed (possibly ""), or nothing when cancelled or dismissed.
QCoro::Task<std::optional<QString>> cereText(QWidget* context, QString eticheta, QString titlu, OptiuniText o = {});

// The standard input field: a label, the line edit filled with kCard and outlined in kBorder
// (brand red when focused), an optional trailing widget and a help line below.
class Camp : public QWidget {
    Q_OBJECT
public:
    explicit Camp(const QString& eticheta, QWidget* sufix = nullptr, QWidget* parinte = nullptr);
    QLineEdit* linie() const { return linie_; }
    QLabel* eticheta() const { return eticheta_; }
    // The help line below the field (at most three lines); hidden when empty.
    void seteazaAjutor(const QString& text);

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void aplicaStil();
    QLabel* eticheta_;
    QLineEdit* linie_;
    QLabel* ajutor_;
    QPointer<QWidget> sufix_;
};
Camp* camp(const QString& eticheta, QWidget* sufix = nullptr);

// ---------------------------------------------------------------------------------------------
// Links

// The service that hands addresses to the desktop; the application sets it at start from the
// host's services (tests set their own).
void seteazaDeschidereAdrese(platforma::DeschidereAdrese* serviciu);
platforma::DeschidereAdrese* deschidereAdrese();

// Whether `deschide` hands this address on: https with a host, mailto or tel with a target.
bool adresaDeDeschis(const QUrl& adresa);
// The address as it may be reported: without user name, password, query and fragment.
QString adresaDeRaportat(const QUrl& adresa);
// Opens a link outside the program. Only https, mailto and tel; anything else, and any failure
// to launch, is reported (context "deschiderea unui link") without its query, and otherwise
// ignored. Completes once the address was handed on (or refused).
QCoro::Task<> deschide(QString link);
// Calls the support number (setting `suport/telefon`); usable directly as a button action.
void suna();
// A telephone number outside Romania: "+" not followed by "40", or "00" not followed by "40",
// after removing blanks, "(", ")", "." and "-".
bool numarStrain(const QString& numar);

// A page index some screens ask the main frame to open (the subscription offers); empty at
// start. Nothing in the UI kit listens to it.
class NotificatorTab : public QObject {
    Q_OBJECT
public:
    std::optional<int> valoare() const { return v_; }
    void seteaza(std::optional<int> v);
Q_SIGNALS:
    void schimbat();

private:
    std::optional<int> v_;
};
NotificatorTab& deschideTab();

// ---------------------------------------------------------------------------------------------
// Small building blocks

// A page with a title bar (17, weight 700) and a centred scrolling column at most 440 wide.
class Pagina : public QWidget {
    Q_OBJECT
public:
    Pagina(const QString& titlu, const QList<QWidget*>& copii = {}, QWidget* parinte = nullptr);
    void adauga(QWidget* w);
    QLabel* titlu() const { return titlu_; }

private:
    QLabel* titlu_;
    QVBoxLayout* coloana_;
};

// An inline error line in kEroare, centred, 12 below what is above it; takes no space when
// the text is empty.
class Eroare : public QWidget {
    Q_OBJECT
public:
    explicit Eroare(const std::optional<QString>& text = {}, QWidget* parinte = nullptr);
    void seteaza(const std::optional<QString>& text);
    TextSpatiat* eticheta() const { return eticheta_; }

private:
    TextSpatiat* eticheta_;
};

// The full-width red button; while busy it is disabled and shows a white spinner instead of
// its label.
class ButonPrincipal : public QPushButton {
    Q_OBJECT
public:
    ButonPrincipal(const QString& eticheta, std::function<void()> actiune, bool ocupat = false, QWidget* parinte = nullptr);
    void seteazaOcupat(bool ocupat);
    bool ocupat() const { return ocupat_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QString eticheta_;
    bool ocupat_ = false;
    Incarcare* spinner_;
};

// A glowing dot: green when all is well, amber otherwise.
class StareDot : public QWidget {
    Q_OBJECT
public:
    explicit StareDot(bool bine, int diametru = 10, QWidget* parinte = nullptr);
    void seteaza(bool bine);
    QColor culoare() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool bine_;
    int d_;
};

// The empty state: a round icon, a title, an optional text and an optional button.
class GolState : public QWidget {
    Q_OBJECT
public:
    GolState(Pictograma icon, const QString& titlu, const std::optional<QString>& text = {}, QWidget* buton = nullptr,
             QWidget* parinte = nullptr);
    QLabel* titlu() const { return titlu_; }
    TextSpatiat* text() const { return text_; }

private:
    QLabel* titlu_;
    TextSpatiat* text_ = nullptr;
};

// The glass card; with a tap action it shrinks while pressed and runs the action on a click.
class CardV2 : public QWidget {
    Q_OBJECT
public:
    CardV2(QWidget* copil, int spatiere = 16, std::function<void()> atingere = {}, QWidget* parinte = nullptr);
    bool atingibil() const { return bool(atingere_); }
    CutieSticla* cutie() const { return cutie_; }
    ApasareArc* apasare() const { return apasare_; }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    std::function<void()> atingere_;
    CutieSticla* cutie_;
    ApasareArc* apasare_ = nullptr;
};

// A container whose content can be refreshed: the refresh shows its indicator at the top and
// runs the action. The error card below it offers a retry that does the same.
class TragereReimprospatare : public QWidget {
    Q_OBJECT
public:
    explicit TragereReimprospatare(QWidget* copil, std::function<QCoro::Task<>()> actiune, QWidget* parinte = nullptr);
    // Shows the indicator and runs the action (as a pull would); nothing while one runs.
    void reimprospateaza();
    bool activ() const { return activ_; }
    static TragereReimprospatare* deasupra(const QWidget* w);

Q_SIGNALS:
    void terminat();

private:
    QCoro::Task<> ruleaza();
    std::function<QCoro::Task<>()> actiune_;
    QWidget* indicator_;
    bool activ_ = false;
};

// The error card: the friendly wording of a failure under a title, the raw text in small print
// when it was reworded, and a retry when a refreshable container is above it.
class MesajEroare : public QWidget {
    Q_OBJECT
public:
    explicit MesajEroare(const QString& brut, QWidget* parinte = nullptr);
    QString brut() const { return brut_; }
    QString prietenos() const { return prietenos_; }
    bool deConexiune() const;
    QString titlu() const;
    // The small raw line; null when not shown.
    QLabel* randBrut() const { return randBrut_; }
    // The retry button; null until the card is placed under a refreshable container.
    QPushButton* reincearca() const { return reincearca_; }

protected:
    void showEvent(QShowEvent*) override;

private:
    void cautaContainer();
    QString brut_, prietenos_;
    QLabel* titlu_ = nullptr;
    Icon* icon_ = nullptr;
    QLabel* randBrut_ = nullptr;
    QPushButton* reincearca_ = nullptr;
    QVBoxLayout* coloana_ = nullptr;
    bool anuntat_ = false;
};

} // namespace ui
