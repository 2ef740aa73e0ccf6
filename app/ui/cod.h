#pragma once
// Entry of a six-digit confirmation code, its phase controller, and the dialog that asks for a
// code and checks it.
//
// In use (a screen that has just had a code sent):
//   ControlerCod* cod = new ControlerCod(this);
//   CodCtl* ctl = new CodCtl(this);
//   auto* camp = new CampCod(cod, ctl, {.laComplet = [=](const QString& c) { verifica(c); }});
//   // in verifica():  ctl->verifica();  ... then either
//   //   co_await ctl->succes();   (the success picture has been shown; leave the screen)
//   // or
//   //   ctl->esec();              (the boxes shake and empty; the user types again)
//
//   // or the whole flow in a dialog:
//   const bool confirmat = co_await ui::cereCod(this, text, titlu,
//       [](QString cod) -> QCoro::Task<std::optional<QString>> { ... co_return std::nullopt; });
//
// The field reports only that the code is complete; the caller decides the phase. Everything
// is drawn in one widget: the boxes while typing, the boxes swirling into a ring that fills up
// while the code is checked, a green disc with confetti, a check mark and a "Verificat" badge on
// success, red boxes that shake and empty on failure. Its frame timer runs only while an
// animation runs and the field is visible.
#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <optional>

namespace ui {

// The phase of a code field, in this order.
enum class CodFaza { scriere, verificare, succes, esec };

// The phase of a code field, owned by the caller. Every call notifies, also when the phase
// does not change.
class CodCtl : public QObject {
    Q_OBJECT
public:
    explicit CodCtl(QObject* parinte = nullptr) : QObject(parinte) {}
    CodFaza faza() const { return faza_; }

    void verifica() { pune(CodFaza::verificare); }
    void esec() { pune(CodFaza::esec); }
    // Back to typing, without the failure effects.
    void scrie() { pune(CodFaza::scriere); }
    // Sets `succes`; completes when the success picture has had its time (1350 ms), whether
    // or not a field still shows it.
    QCoro::Task<> succes();

    static constexpr int durataSucces = 1350;

Q_SIGNALS:
    void schimbat();

private:
    void pune(CodFaza f);
    CodFaza faza_ = CodFaza::scriere;
};

// The text typed into a code field, owned by the caller. The caret is always at the end, so
// the text is all there is.
class ControlerCod : public QObject {
    Q_OBJECT
public:
    explicit ControlerCod(QObject* parinte = nullptr) : QObject(parinte) {}
    const QString& text() const { return text_; }
    void seteazaText(const QString& text);
    void sterge() { seteazaText(QString()); }

Q_SIGNALS:
    void schimbat();

private:
    QString text_;
};

// What a code field is given besides its text and phase.
struct OptiuniCod {
    int cifre = 6; // boxes, and the length of a complete code
    // Called with the text each time it reaches `cifre` characters from another length.
    std::function<void(const QString&)> laComplet;
    bool autofocus = true; // takes the keyboard focus when first shown
    QColor accent = QColor::fromRgba(0xFF3B82F6); // current box, caret, progress ring
};

class CampCod : public QWidget {
    Q_OBJECT
public:
    using Optiuni = OptiuniCod;
    // `controler` and `ctl` stay with the caller; a null one is replaced by the field's own.
    CampCod(ControlerCod* controler, CodCtl* ctl, Optiuni optiuni = {}, QWidget* parinte = nullptr);
    ~CampCod() override;

    static constexpr int inaltime = 132;

    ControlerCod* controler() const { return controler_; }
    CodCtl* ctl() const { return ctl_; }
    const Optiuni& optiuni() const { return optiuni_; }

    // Typing is accepted in the phases `scriere` and `esec` only.
    bool intrareActiva() const;
    // The boxes show the failure (red borders).
    bool eroareAfisata() const { return eroareAfisata_; }
    // The animation values: the gathering into the ring, the ring's filling, the success
    // picture, the shake, the pop of the digit typed last.
    qreal strans() const { return anim_[Strans].valoare; }
    qreal procent() const { return anim_[Procent].valoare; }
    qreal ok() const { return anim_[Ok].valoare; }
    qreal tremur() const { return anim_[Tremur].valoare; }
    qreal pop() const { return anim_[Pop].valoare; }
    // Some animation runs.
    bool inMiscare() const;
    // The frame timer runs (an animation runs and the field is visible).
    bool cronometruActiv() const { return ceas_.isActive(); }

    // Moves every running animation on by `ms`, frame by frame, with everything that follows
    // from their ends. Tests use it to reach a given moment without waiting.
    void avanseaza(int ms);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user changed the code (typed, deleted or pasted a digit); not emitted when the
    // caller or a failure empties it.
    void editat();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void inputMethodEvent(QInputMethodEvent* ev) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
    void mousePressEvent(QMouseEvent* ev) override;
    void contextMenuEvent(QContextMenuEvent* ev) override;
    void focusInEvent(QFocusEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    // One animated value: from `de` to `la` over `durata` ms along `curba`; `laSfarsit` runs
    // only when it gets there, never when it is stopped or restarted first.
    struct Animatie {
        qreal valoare = 0;
        qreal de = 0, la = 0;
        qreal durata = 0, scurs = 0;
        qreal (*curba)(qreal) = nullptr;
        bool ruleaza = false;
        quint64 generatie = 0; // moves on at every start, stop or jump
        std::function<void()> laSfarsit;
    };
    enum { Strans, Procent, Ok, Tremur, Pop, NumarAnimatii };

    void laText();
    void laFaza();
    void porneste(int a, qreal de, qreal la, qreal durata, qreal (*curba)(qreal), std::function<void()> laSfarsit = {});
    void sari(int a, qreal valoare);
    void opreste(int a);
    void pas(qreal ms);
    void actualizeazaCeas();
    void adauga(const QString& text);
    void lipeste();
    void pregatesteStralucire();

    QPointer<ControlerCod> controler_;
    QPointer<CodCtl> ctl_;
    Optiuni optiuni_;
    std::array<Animatie, NumarAnimatii> anim_;
    bool eroareAfisata_ = false;
    qsizetype lungimeAnterioara_ = 0;
    bool afisatOdata_ = false;
    QTimer ceas_;
    QElapsedTimer cadru_;
    // The blurred glow around the current box, made again only when the box size or the
    // accent changes.
    QPixmap stralucire_;
    qreal stralucireLatura_ = -1;
    QColor stralucireCuloare_;
    QFont fontCifra_, fontProcent_, fontInsigna_;
    QSizeF insigna_;
};

// Asks for the code that was just sent, over the screen of `context`, in a dialog that a tap
// beside it or Escape does not close. `verificaCod` checks a complete code and gives the
// refusal's text, or nothing when the code is right; what it throws is shown as a refusal.
// Completes with true when the dialog closed after an accepted code, false otherwise.
QCoro::Task<bool> cereCod(QWidget* context, QString text, QString titlu,
                          std::function<QCoro::Task<std::optional<QString>>(QString)> verificaCod);

// What the dialog of `cereCod` keeps a checking animation on screen for at least.
constexpr int kCodVerificareMinMs = 750;

} // namespace ui
