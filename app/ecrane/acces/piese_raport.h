#pragma once
// The pieces both attendance report views show: the row of period chips, a figure (a bold
// value over a small muted label), one pass of a day (its icon, title, subtitle and photo), the
// pass photo's thumbnail and the photo dialog, and the report's icons.
//
// Pass photos show people: they come only through the shared photo loader (PozeRanduri: https
// addresses the core allows, its body cap and decoding limits, kept in memory only), never
// written to disk or a log.
#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/raport_pontaj.h"
#include "ui/pictograme.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }
class QPushButton;
class QVBoxLayout;

namespace raport_ui {

// The four period chips (the current one checked); a press emits `ales`, also for the chip
// already checked (choosing it again reloads).
class RandPerioade : public QWidget {
    Q_OBJECT
public:
    explicit RandPerioade(int zile, QWidget* parinte = nullptr);
    void seteaza(int zile);
    QPushButton* chip(int zile) const;

Q_SIGNALS:
    void ales(int zile);

private:
    QList<QPushButton*> chipuri_;
};

// Under the chips of both views: the error card of the last failure (its retry comes from the
// pull-to-refresh around it), else the spinner while there is no reply.
void puneEroareSauIncarcare(QVBoxLayout* coloana, const std::optional<QString>& eroare, bool areDate);

// A figure named "cifra", its value named "valoare" and its label "eticheta".
QWidget* cifra(const acces::Cifra& c);

// The thumbnail of a pass photo (54 × 40, cut to cover, rounded corners); a muted
// broken-picture icon when it cannot be had. A click opens the photo dialog with `legenda`.
class MiniaturaPoza : public acces_ui::ButonRand {
    Q_OBJECT
public:
    MiniaturaPoza(std::optional<QString> adresa, QString legenda, QWidget* parinte = nullptr);
    static constexpr QSize marime {54, 40};
    // Whether the photo could not be had (the broken-picture icon shows).
    bool sparta() const;
    bool gata() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize marimeCeruta() const;
    std::optional<QString> adresa_;
    QString legenda_;
};

// One pass of a day: its icon (entry, exit or refused) and colour, title, subtitle, and the
// thumbnail when it names a photo. Named "trecere".
QWidget* randTrecere(const QJsonObject& trecere, const QString& numeAngajat);

// The photo dialog: the photo fitted in a view that pans and zooms (drag, wheel, double
// click), the caption under it in bold; closed by a press outside or Escape. When the photo
// cannot be had: "Poza nu mai e disponibilă (se păstrează 30 de zile)."
QCoro::Task<void> _poza(QWidget* context, std::optional<QString> adresa, QString legenda);

// Icons.
ui::Pictograma sageataIntrare(); // an arrow into a door
ui::Pictograma sageataIesire();  // an arrow out of a door
ui::Pictograma pozaSparta();     // a framed picture torn across

} // namespace raport_ui
