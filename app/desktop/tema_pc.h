#pragma once
// The desktop look: the dark desktop theme and the colour of each event class (`P`), and the
// small building blocks that every desktop page is made of: the transient message
// (`mesajPC`), the page header (`AntetPC`), the square icon button (`IconPC`), the filter chip
// (`FiltruPC`), the segmented control (`SegmentPC`), the logo row (`SiglaPC`), the compact-rows
// setting (`DensitatePC`) and the four date and time texts.
//
// The phone-layout screens that open in dialog windows keep the phone theme (theme.h).
// Sizes are logical pixels.
#include "ui/gazda_flotanta.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// ---------------------------------------------------------------------------------------
// The desktop palette and theme.

struct TemaPC {
    QFont font; // "Segoe UI" first, the system's sans-serif where it is missing
    ui::TemaText text;
    QColor fundalPagina;
    ui::SchemaCulori schema;
    QColor separator;
    QColor hover;

    struct Indiciu { QColor fundal, text; int raza = 6; qreal marimeText = 12; int intarziereMs = 400; } indiciu;
    struct Camp {
        QColor fundal, eticheta, margine, margineFocus;
        int spatiu = 12, raza = 8;
        qreal marimeEticheta = 13;
        bool dens = true;
    } camp;
    struct ButonPlin { QColor fundal, text; int inaltimeMin = 40, raza = 8; qreal marime = 13; int greutate = 600; } butonPlin;
    struct ButonContur {
        QColor fundal, text, margine;
        int inaltimeMin = 36, raza = 8;
        qreal marime = 12.5;
        int greutate = 600;
    } butonContur;
    struct ButonText { QColor text; } butonText;
    struct Bifa { QColor bifat, margine; qreal grosime = 1.5; } bifa;
    struct Derulare {
        QColor deget, degetActiv;
        int grosime = 7, grosimeActiva = 10, raza = 8;
        bool mereuVizibil = true;
    } derulare;
    enum class Tranzitie { Estompare };
    Tranzitie tranzitie = Tranzitie::Estompare; // the fade-forward page transition
    struct Foaie { QColor fundal; bool maner = true; } foaie;
    struct Dialog { QColor fundal; int raza = 14; } dialog;
    struct Mesaj { QColor fundal, text; bool plutitor = true; } mesaj;

    QPalette paleta() const;
    // The style sheet of the standard widgets in this theme. Roles through the dynamic
    // property "rol": "plin", "contur", "text" (buttons), "dialog", "foaie", "mesaj".
    QString foaieStil() const;
    // Installs palette, font and style sheet on the root of the desktop program, and the
    // tooltip delay on the application's style.
    void aplica(QWidget* radacina) const;
};

struct P {
    // The desktop theme; rebuilt on every call.
    static TemaPC tema();
    // The colour of an event class or of a camera state; exact, case-sensitive lookup.
    static QColor clasa(const QString& clasa);

    static constexpr quint32 fundal = 0xFF0A0E15;
    static constexpr quint32 suprafata = 0xFF111722;
    static constexpr quint32 camp = 0xFF141B27;
    static constexpr quint32 butonContur = 0xFF161D2A;
    static constexpr quint32 activ = 0xFF1B2333;
    static constexpr quint32 linie = 0xFF1C2432;
    static constexpr quint32 indiciu = 0xFF1F2937;
    static constexpr quint32 cadruSegment = 0xFF222B3A;
    static constexpr quint32 margine = 0xFF2A3445;
    static constexpr quint32 degetActiv = 0xFF3B4A61;
    static constexpr quint32 margineFocus = 0xFF4A576B;
    static constexpr quint32 text = 0xFFE6EAF0;
    static constexpr quint32 textSecundar = 0xFFC5CDD9;
    static constexpr quint32 textStins = 0xFF8B97AA;
    static constexpr quint32 brand = 0xFFD71920;
    static constexpr quint32 butonText = 0xFFFF6B71;
    static constexpr quint32 eroare = 0xFFF87171;
    static constexpr quint32 fundalEroare = 0xFF7F1D1D;
    static constexpr quint32 hover = 0x0DFFFFFF;

    static QColor c(quint32 argb) { return QColor::fromRgba(argb); }
};

// ---------------------------------------------------------------------------------------
// The transient message.

// Shows `text` in a floating message 460 wide over the window that holds `context`. Messages
// queue: one already on screen stays until its time is up, then the next one shows.
void mesajPC(QWidget* context, const QString& text, bool eroare = false);

// A message 520 wide that stays until the user closes it (its "×"), with one action button
// (`actiune`): pressing it runs `laActiune` and closes the message. It queues with the
// transient ones.
void mesajPersistentPC(QWidget* context, const QString& text, const QString& actiune, std::function<void()> laActiune);

// The host of the transient messages of one window (created by the first message).
class GazdaMesajePC : public ui::GazdaFlotanta {
    Q_OBJECT
public:
    static constexpr int latime = 460;
    static constexpr int latimePersistent = 520;
    // The standard display time of a transient message.
    static constexpr int durataMs = 4000;

    static GazdaMesajePC* pentru(QWidget* context);
    void adauga(const QString& text, bool eroare);
    void adaugaPersistent(const QString& text, const QString& actiune, std::function<void()> laActiune);
    // The message on screen, or none.
    QWidget* curent() const { return curent_; }
    int inAsteptare() const { return int(coada_.size()); }
    // Closes the message on screen before its time and shows the next one (tests, and the
    // window's own close).
    void inchideCurent();

protected:
    void aseaza() override;

private:
    friend class ui::GazdaFlotanta;
    explicit GazdaMesajePC(QWidget* fereastra);
    void urmatorul();

    struct Intrare {
        QString text;
        bool eroare = false;
        QString actiune;                 // a persistent message's action; "" for a transient one
        std::function<void()> laActiune;
    };
    QPointer<QWidget> curent_;
    QList<Intrare> coada_;
    int generatie_ = 0;
};

// ---------------------------------------------------------------------------------------
// Page blocks. Each is built from its fields; a page that changes a field builds the block
// again (or calls its setter), the block keeps nothing of its own.

// One line of plain text in its own colour that ends in an ellipsis when it does not fit; it
// never wraps. The page header's title and subtitle, the dialog windows' titles.
class EtichetaTaiata : public QLabel {
    Q_OBJECT
public:
    EtichetaTaiata(const QString& text, const QFont& font, quint32 culoare, QWidget* parinte = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // What it shows at its present width.
    QString textAfisat() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The page header: the title (with a badge after it) and the subtitle on the left, the actions
// on the right in rows that wrap. Too narrow for the title and one row of actions side by side
// (a 1024 px screen with both side panels open), the actions go under the title, so neither
// the title nor an action is cut.
class AntetPC : public QWidget {
    Q_OBJECT
public:
    AntetPC(const QString& titlu, QWidget* insigna = nullptr, const QString& subtitlu = {},
            const QList<QWidget*>& actiuni = {}, QWidget* parinte = nullptr);
    QLabel* eticheta() const { return titlu_; }
    QLabel* subtitlu() const { return subtitlu_; }
    // Whether the actions are under the title now.
    bool suprapus() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QLabel* titlu_;
    QLabel* subtitlu_ = nullptr;
    QWidget* stanga_ = nullptr;
    QWidget* dreapta_ = nullptr;
};

class IconPC : public QAbstractButton {
    Q_OBJECT
public:
    IconPC(const QIcon& icon, const QString& indiciu, std::function<void()> laApasare = {}, int marime = 34,
           bool activ = false, std::optional<QColor> culoare = std::nullopt, QWidget* parinte = nullptr);
    QSize sizeHint() const override { return QSize(marime_, marime_); }
    // What the icon is drawn in, and the square's fill (at the end of its animation).
    QColor culoareIcon() const;
    QColor fundalTinta() const;
    bool areActiune() const { return bool(laApasare_); }
    void seteazaActiv(bool activ);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    std::function<void()> laApasare_;
    int marime_;
    bool activ_;
    std::optional<QColor> culoare_;
    QColor fundal_;
    QVariantAnimation* anim_;
};

class FiltruPC : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int spatiuDupa = 6; // to the right of the chip and below it

    FiltruPC(const QString& eticheta, bool selectat, std::function<void()> laApasare,
             std::optional<QColor> culoarePunct = std::nullopt, std::optional<int> numar = std::nullopt,
             QWidget* parinte = nullptr);
    QSize sizeHint() const override;
    bool selectat() const { return selectat_; }
    // The page's next build: the fill moves to the new state over 200 ms.
    void seteazaSelectat(bool selectat);
    QString textNumar() const { return numar_ ? QString::number(*numar_) : QString(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont fontEticheta() const;
    QFont fontNumar() const;
    QString eticheta_;
    bool selectat_;
    std::function<void()> laApasare_;
    std::optional<QColor> punct_;
    std::optional<int> numar_;
    QColor fundal_;
    QVariantAnimation* anim_;
};

// What SegmentPC draws, over the indices of its values.
class SegmentPCBaza : public QWidget {
    Q_OBJECT
public:
    static constexpr int latimeMin = 38, inaltime = 28;
    int numar() const { return int(etichete_.size()); }
    // The index of the selected segment, -1 when the current value is not among the values.
    int selectat() const { return selectat_; }
    QString eticheta(int i) const { return etichete_.value(i); }
    QRect zona(int i) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    SegmentPCBaza(QStringList etichete, int selectat, QWidget* parinte);
    virtual void ales(int i) = 0;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    // Left and Right choose the neighbouring segment, Home and End the first and the last.
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void seteazaSelectat(int i);

private:
    QStringList etichete_;
    int selectat_;
    int apasat_ = -1;
    int anterior_ = -1;
    qreal progres_ = 1;
    QVariantAnimation* anim_;
};

template <class T> class SegmentPC final : public SegmentPCBaza {
public:
    SegmentPC(QList<T> valori, T valoare, std::function<QString(const T&)> eticheta,
              std::function<void(const T&)> laSchimbare, QWidget* parinte = nullptr)
        : SegmentPCBaza(etichete(valori, eticheta), valori.indexOf(valoare), parinte)
        , valori_(std::move(valori))
        , laSchimbare_(std::move(laSchimbare))
    {
    }
    // The caller's next build: a new current value.
    void seteazaValoare(const T& v) { seteazaSelectat(valori_.indexOf(v)); }

protected:
    void ales(int i) override
    {
        if (laSchimbare_)
            laSchimbare_(valori_.at(i));
    }

private:
    static QStringList etichete(const QList<T>& valori, const std::function<QString(const T&)>& eticheta)
    {
        QStringList r;
        for (const T& v : valori)
            r << (eticheta ? eticheta(v) : QString());
        return r;
    }
    QList<T> valori_;
    std::function<void(const T&)> laSchimbare_;
};

class SiglaPC : public QWidget {
    Q_OBJECT
public:
    static inline const QString numeProdus = QStringLiteral("Ostrel Zadeda");
    explicit SiglaPC(int marime, QWidget* parinte = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont fontNume() const;
    int marime_;
};

// ---------------------------------------------------------------------------------------
// The compact-rows setting, shared by the whole program.

class DensitatePC : public QObject {
    Q_OBJECT
public:
    static DensitatePC& i();
    // The shared flag; listeners connect to `compactSchimbat`.
    static bool compact() { return i().compact_; }
    // The height of a list row: 34 compact, 44 comfortable.
    static int rand() { return compact() ? 34 : 44; }
    // Loads the stored choice, once per run.
    static QCoro::Task<> citeste();
    // Flips the flag and stores it, without waiting for the write.
    static void comuta();

    // Tests: forget the flag and the once-per-run mark.
    static void reseteaza();

Q_SIGNALS:
    void compactSchimbat(bool compact);

private:
    void seteaza(bool c);
    bool compact_ = false;
    bool citit_ = false;
};

// ---------------------------------------------------------------------------------------
// Dates and times, from the fields of `moment` as they are (no time-zone conversion).

QString ziText(const QDateTime& moment);  // 05.01.2026
QString oraText(const QDateTime& moment); // 07:03:09
QString ziIso(const QDateTime& moment);   // 2026-01-05
QString ziLunga(const QDateTime& moment); // Luni, 5 ianuarie 2026
