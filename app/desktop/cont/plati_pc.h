#pragma once
// The "Plăți" page of the main frame (page 6): what the customer owes and how to pay it.
//
// Under the header "Plăți" (its subtitle the total due and the overdue part, or "Nu ai nimic
// de plată"; "Am plătit – verifică" while an online payment waits for its check; the refresh
// "Reîncarcă", enabled even while a load runs): a spinner until the first reply, the error
// card of a failed load, or the list: three tiles (total due, overdue, unpaid invoices), the
// unpaid invoices with their PDF and "Plătește online", the company's bank details with copy
// buttons (when something is unpaid), and the instalment plans with a chip per instalment.
//
// The frame makes the page afresh at every visit, so it loads at every visit and forgets a
// payment waiting for its check once the user leaves. Only the newest of overlapping loads
// is shown; replies that arrive after the page has gone, or after a newer load started, are
// dropped. Every invoice, payment and instalment address is backend text and leaves the
// program only through `_deschideUrl` (https only).
//
// The frame makes it once the start-up has registered it:
//   PaginiPC::inlocuieste(PaginiPC::plati, [](AppState&) -> QWidget* { return new PlatiPC; });
#include "nucleu/cont/plati.h"

#include <QJsonValue>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class AntetPC;
class IconPC;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class PlatiPC : public QWidget {
    Q_OBJECT
public:
    static inline const QString titlu = QStringLiteral("Plăți");
    // The width of the label column of the bank block.
    static constexpr int latimeEticheta = 110;

    explicit PlatiPC(QWidget* parinte = nullptr);

    // The page's state.
    bool seIncarca() const { return incarca_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const std::optional<Plati>& raspuns() const { return raspuns_; }
    // The id of the invoice whose online payment waits for its check.
    const std::optional<QJsonValue>& plataInAsteptare() const { return inAsteptare_; }

    // Its parts, for the tests and the screenshots.
    AntetPC* antet() const { return antet_; }
    QPushButton* butonVerifica() const { return verifica_; }
    IconPC* butonReincarca() const { return reincarca_; }
    // What the body shows now: the spinner, the error card or the scrolling list.
    QWidget* corp() const { return corp_; }

    // The subtitle for a reply (none: as for an empty one).
    static QString subtitlu(const std::optional<Plati>& raspuns);

    // What the buttons do.
    QCoro::Task<> _citeste();
    QCoro::Task<> _plateste(FacturaNeachitata factura);
    QCoro::Task<> _verifica();
    void _copiaza(const QString& text, const QString& eticheta);

private:
    void arata();
    QWidget* lista(const Plati& p);
    QWidget* placi(const Plati& p);
    QWidget* _factura(const FacturaNeachitata& f, bool online);
    QWidget* blocBancar(const Plati& p);
    QWidget* _plan(const PlanRate& plan);

    AntetPC* antet_ = nullptr;
    QPushButton* verifica_ = nullptr;
    IconPC* reincarca_ = nullptr;
    QVBoxLayout* gazdaCorp_ = nullptr;
    QWidget* corp_ = nullptr;
    QString cheieCorp_;  // what the body on screen was built from

    std::optional<Plati> raspuns_;
    int versiuneRaspuns_ = 0;
    bool incarca_ = true;
    std::optional<QString> eroare_;
    std::optional<QJsonValue> inAsteptare_;
    int generatie_ = 0;
};
