#pragma once
// The results of one search by image: "Unde a mai apărut persoana" (or "… vehiculul").
// Posts "ci_cauta" {ev_id, rect} when opened and on every pull to refresh, clearing what it
// held first. Under the tinted note: the error card of a refusal, a spinner while searching,
// the centred empty text, or the count header and one card per result in the reply's order:
// the result's small photo (120 × 68, cut to fill, through the shared row-photo loader; a
// dark box while missing or failed), the place, the day title · short time, and the similarity
// coloured by its band. A card opens the result's event detail.
//
// The event detail sits above this module (it shows the search buttons that open this page),
// so the start-up hands in its maker (`ecranEveniment`); without one a card opens nothing.
// A reply that arrives after the page went, or after a newer search began, is dropped.
#include "nucleu/evenimente/eveniment.h"
#include "ui/blocuri.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }

class AppState;
class CardRezultatCi;
class QVBoxLayout;

class CautaImagineRezultateScreen : public ui::Pagina {
    Q_OBJECT
public:
    CautaImagineRezultateScreen(AppState* stare, EvenimentPtr eveniment, int rect, QString tinta,
                                QWidget* parinte = nullptr);

    // The page of a result's event detail.
    using EcranEveniment = std::function<QWidget*(AppState*, EvenimentPtr)>;
    static EcranEveniment& ecranEveniment();

    const std::optional<QList<EvenimentPtr>>& gasite() const { return gasite_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    int rect() const { return rect_; }
    const QString& tinta() const { return tinta_; }

    QCoro::Task<void> cauta();

Q_SIGNALS:
    // A search ended (with results or an error).
    void cautat();

private:
    void construieste();
    QWidget* card(const EvenimentPtr& rezultat);
    void adaugaCarduri(quint64 generatie);
    void pozaSosita(const QString& adresa, QSize marime);

    QPointer<AppState> stare_;
    EvenimentPtr ev_;
    int rect_;
    QString tinta_;
    std::optional<QList<EvenimentPtr>> gasite_;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    // The cards made so far of `gasite_`, and the build they belong to.
    static constexpr qsizetype cardPeTura = 12;
    qsizetype urmatorul_ = 0;
    quint64 generatieCarduri_ = 0;
    QVBoxLayout* corp_ = nullptr;
    QHash<QString, QList<QPointer<CardRezultatCi>>> asteaptaPoze_;
};
