#pragma once
// The class chips of the camera screen's classic design and the note under its timeline bar,
// without widgets.
//
// Chips, in order: "Toate" (no key, a square swatch 0xFF2F7CF6), then one per key of
// "persoana", "vehicul", "miscare", "fata", "faranet", "salvat", "blocat" whose count is above
// 0 or that is the chosen filter, labelled "<label> <count>" ("Persoană 12"): the derived
// filters by their own labels ("Fără internet", "Salvate", "Blocate"), the classes by the class
// table's; round swatches in the class colour (0xFF94A3B8, 0xFF16A34A, 0xFF111111 for the
// derived ones). A chip is chosen when its key is the filter ("Toate" without one); its label
// is dimmed at count 0; it reacts unless its count is 0 and it is not chosen ("Toate" always).
//
//   cipuriFiltre([&](const QString& k) { return vederi._nrFiltru(k); }, zi.filtru());
//   notaFiltru(u"persoana"_s, 0)  // "Nicio detecție de tip „Persoană” în această zi.", amber
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct CipFiltruDate {
    std::optional<QString> cheie; // none: "Toate"
    QString eticheta;
    QColor culoare;
    bool rotund = true;           // a circle for a class, a square for "Toate"
    int numar = 0;                // 0 for "Toate"
    bool ales = false;
    bool stins = false;           // the label in the dimmed colour (count 0)
    bool reactioneaza = true;
    bool operator==(const CipFiltruDate&) const = default;
};

// The keys of the chips after "Toate", in order.
const QList<QString>& cheiFiltre();

// The label of a filter key: the derived ones' own, else the class label, else the key.
QString etichetaFiltru(const QString& cheie);

QList<CipFiltruDate> cipuriFiltre(const std::function<int(const QString&)>& numar, const std::optional<QString>& filtru);

// The note under the bar while a filter is chosen: with `filtrate` intervals, their count,
// " clipuri cu ", the label in lower case and " · redarea sare singură de la unul la altul"
// (muted); without, "Nicio detecție de tip „<label>” în această zi." (amber, `ambra`). The
// label is the class label; a derived filter ("faranet", "salvat", "blocat") shows its key.
struct NotaFiltru {
    QString text;
    bool ambra = false;
    bool operator==(const NotaFiltru&) const = default;
};
NotaFiltru notaFiltru(const QString& filtru, qsizetype filtrate);
