#pragma once
// The "Documente" page of the main frame (page 5): everything the company has issued to the
// customer, in three sections chosen in the header: the invoices in a table (with their PDF,
// cancellation and receipt chips), the contracts and the other documents.
//
// Under the header "Documente" (the subtitle the total still to pay, or the page's purpose; the
// sections "Facturi (n)", "Contracte (n)", "Alte (n)"; the refresh "Reîncarcă", enabled even
// while a load runs): a spinner until the first reply, the error card of a failed load, or the
// chosen section. A reload keeps the section; the frame makes the page afresh at every visit,
// so it starts on the invoices and loads at every visit. Only the newest of overlapping loads
// is shown.
//
// The backend's PDF addresses expire: a list loaded more than 90 whole minutes ago (by the
// monotonic clock, from the last successful load, or from the page's creation before one) is
// read again instead of opening the link, and only once that reload succeeded does the page
// say "Lista a fost actualizată. Deschide din nou documentul."; a failed one shows its error
// card and leaves the list old. Addresses leave the program only through `_deschideUrl`
// (https only); the page downloads and saves nothing.
//
// The frame makes it once the start-up has registered it:
//   PaginiPC::inlocuieste(PaginiPC::documente, [](AppState&) -> QWidget* { return new DocumentePC; });
#include "nucleu/cont/documente.h"

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AntetPC;
class IconPC;
template <class T> class SegmentPC;
class QVBoxLayout;

class DocumentePC : public QWidget {
    Q_OBJECT
public:
    static inline const QString titlu = QStringLiteral("Documente");
    // The widths of the table's fixed columns.
    static constexpr int latimeStare = 96, latimePdf = 230;

    // Milliseconds on a monotonic clock; the page's default is the process's steady clock.
    using CeasMs = std::function<qint64()>;
    explicit DocumentePC(CeasMs ceas = {}, QWidget* parinte = nullptr);

    bool seIncarca() const { return incarca_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    const std::optional<Documente>& raspuns() const { return raspuns_; }
    // "facturi", "contracte" or "alte".
    QString sectiune() const { return sectiune_; }
    AntetPC* antet() const { return antet_; }
    SegmentPC<QString>* segment() const { return segment_; }
    IconPC* butonReincarca() const { return reincarca_; }
    QWidget* corp() const { return corp_; }

    // What the header's controls do. `_citeste` answers whether its reply was shown (false
    // after a failure, or when a newer load overtook it).
    QCoro::Task<bool> _citeste();
    void alegeSectiunea(const QString& sectiune);
    QCoro::Task<> _deschide(QString adresa);

private:
    void arata();
    void construiesteAntet();
    QWidget* _facturi(const QList<FacturaEmisa>& facturi);
    QWidget* _simple(const QList<DocumentCont>& lista, bool contracte);
    QWidget* _pdf(const QString& eticheta, const QString& adresa);
    static QWidget* _stare(const QString& stare);
    static QWidget* _gol(const QString& text);

    CeasMs ceas_;
    QVBoxLayout* col_ = nullptr;
    AntetPC* antet_ = nullptr;
    QString cheieAntet_;
    IconPC* reincarca_ = nullptr;
    SegmentPC<QString>* segment_ = nullptr;
    QWidget* corp_ = nullptr;
    QString cheieCorp_;

    std::optional<Documente> raspuns_;
    int versiuneRaspuns_ = 0;
    bool incarca_ = true;
    std::optional<QString> eroare_;
    qint64 incarcatLa_ = 0;
    QString sectiune_ = QStringLiteral("facturi");
    int generatie_ = 0;
};
