#pragma once
// The state of the phone event list and its paging: what a read asks of "evenimente" and what
// its answer does to the list. The screen holds one `ListaEvenimente`, sets the filters from
// its controls, asks `incepe(continua)` for the request, posts it, then hands the answer to
// `primeste` or the error's text to `esueaza`. Pure: no widgets, no network.
//
// Rules:
// - A fresh read empties the list and sets `mai`; a continued one keeps both.
// - `zi` is sent only without a vehicle search: a vehicle search covers the whole history.
// - Continuing on an empty list sends no `inainte_de` (the request equals a fresh one).
// - Fixed classes, when the screen was opened with them, are always sent; the chip's single
//   class only otherwise.
// - A page of `pagina` (60) events or more offers more (counted as the reply held them); a failed read keeps the list and `mai`.
// - No `limita`: the backend's default page applies.
// - One read at a time asks for older events: while `ocupat` (any read runs) the screen starts
//   none (the oldest `id` is read when the request is made, so a second "Mai vechi" during a
//   read would ask for the same page twice). A fresh read may start over a running one; the
//   screen drops the overtaken answer.
//
// Also here, for the screen's texts and its camera picker (pure, so they are tested without
// widgets): the search header, the empty text and the picker's candidates.
#include "nucleu/evenimente/cerere_evenimente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Camera;

struct ListaEvenimente {
    static constexpr int pagina = 60;

    // The screen's arguments.
    QString echipament;               // the device; empty: all devices
    QString camera;                   // the fixed camera; empty: the user may pick one
    QStringList claseFixe;            // empty: the user may pick one class

    // The state.
    QList<EvenimentPtr> evenimente;   // newest first
    bool seCiteste = true;            // a fresh read is running (the skeleton shows)
    bool ocupat = false;              // any read is running
    bool mai = true;                  // the last page was full
    std::optional<QString> eroare;    // message of the last failed read
    bool doarCuPoza = false;
    std::optional<QDate> zi;
    QString clasa;                    // the chip's class; empty for all
    QString cameraAleasa;
    QString cautaVehicul;

    // The camera of the requests: the fixed one, else the one picked.
    QString cameraEfectiva() const { return camera.isEmpty() ? cameraAleasa : camera; }
    // Starts a read: a fresh one empties the list and sets `mai`. Returns the request.
    CerereEvenimente incepe(bool continua);
    // The answer of a read: appended; `mai` from the count the reply held; the error cleared.
    void primeste(const PaginaEvenimente& pagina);
    void esueaza(const QString& mesaj) { eroare = mesaj; }

    // While a search is in effect: the count held, "+" while more may exist,
    // " treceri pentru „", the text and "” (tot istoricul)"; empty without a search.
    QString antetCautare() const;
    // The text of an empty list: the search's, else "Niciun eveniment" (" în ziua aleasă"
    // with a day) and the line on what appears here.
    QString textGol() const;
};

// The cameras of the list's picker: those of `camere` with a device and a device channel
// other than 10000, in the session's order; none when the list has a fixed device or camera,
// or fewer than two qualify (the picker is not shown then).
QList<std::shared_ptr<Camera>> camereDeAles(const QList<std::shared_ptr<Camera>>& camere, const QString& echipament,
                                             const QString& camera);
