#pragma once
// The welcome tour: a short introduction in five pages, in a 420 × 300 dialog whose barrier
// does not close it. It shows once by itself (the main frame asks 1.2 s after it starts) and
// again whenever the user asks for it from the profile screen.
//
// The store key "tur_vazut" is written "1" before the dialog opens, so a failure or an early
// close never brings the tour back by itself; a context that went away meanwhile shows
// nothing, and the tour still counts as seen.
//
//   neasteptat(arataTurul(cadru, false, true));   // the frame: once, mouse wording
//   co_await arataTurul(this, true);              // the profile screen: always, touch wording
#include <QFrame>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QPushButton;
class QVariantAnimation;

struct PaginaTur {
    int icon = 0; // 0 video camera, 1 home, 2 live television, 3 bell, 4 person
    QString titlu;
    QString text;
};

// The five pages, in the mouse ("clic") or touch ("atinge") wording.
QList<PaginaTur> paginiTur(bool pc);

// Unless `fortat`, ends at once when "tur_vazut" is "1"; otherwise writes it and shows the
// tour over `context` while the context is still there. Completes when the dialog closes or
// when nothing is shown.
QCoro::Task<> arataTurul(QWidget* context, bool fortat = false, bool pc = false);

// The dialog of the tour.
class Tur_ : public QFrame {
    Q_OBJECT
public:
    static constexpr int latime = 420, inaltime = 300;
    static constexpr int durataPaginaMs = 250, durataPuncteMs = 200;

    explicit Tur_(bool pc, QWidget* parinte = nullptr);

    int pagina() const { return index_; }
    // Moves to page `i` (kept in 0–4), animated unless `animat` is false.
    void mergiLa(int i, bool animat = true);
    QPushButton* butonSari() const { return sari_; }
    QPushButton* butonPrincipal() const { return principal_; }
    // Where the strip of pages stands, in pages (0 on the first, 4 on the last).
    qreal pozitie() const { return pozitie_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aseaza();
    void actualizeazaButoane();

    bool pc_;
    int index_ = 0;
    qreal pozitie_ = 0;
    QWidget* fereastraPagini_ = nullptr;
    QWidget* banda_ = nullptr;
    QWidget* puncte_ = nullptr;
    QPushButton* sari_ = nullptr;
    QPushButton* principal_ = nullptr;
    QVariantAnimation* animatie_ = nullptr;
    std::optional<int> tragereStart_;
    qreal tragerePozitie_ = 0;
};
