#pragma once
// The layout of the video wall, as the "Monitor" page keeps it: which camera sits in which
// cell (`_celule`), how many columns the square wall has (`_cols`), what the current layout is
// called (`_numeGrila`), and the layouts the user saved by name (`_grile`), with the
// operations that change them and their storage in the encrypted store (through DepozitPC).
// The page owns one for its life and rebuilds when `schimbat` is emitted; the model holds no
// widget, only the page it shows its dialog and message over.
//
// Starting values: 3 columns, no cells, "Toate camerele", no named layouts; `_incarca` then
// brings the wall back from the store. The store is the only memory between visits and runs:
// every change that the user makes writes "pc_grila_curenta" at once (the operations start the
// write and do not wait for it, except the save under a name), nothing is written when the
// page goes, and the implicit layout of all cameras is not stored until the user changes it.
//
// Cells keep camera identifiers, never cameras: a cell whose identifier names no camera of the
// account counts as empty wherever cameras are looked up (`camera`, `_inGrila`), but keeps its
// identifier, so a camera that comes back to the account shows in its cell again. An
// identifier occurs at most once in the cells as long as they change only through these
// operations (the implicit layout takes distinct cameras, placing a camera swaps it out of its
// previous cell); the page gives each camera one player on that ground.
//
// What the layout operations ask of the rest of the page goes through `Carlige`, which the
// page fills: leaving the enlarged camera, closing the detection clip, reading the detections
// in full, bringing back the stored enlarged camera, taking a pending navigation request.
//
// Asynchrony: every step after a co_await first checks that the model still exists. The load
// reads the store once at page start; when the user changes the wall before the read is back,
// the stored wall (already overwritten by that change) is not put over the user's. What this
// process already read or wrote (DepozitPC::memorat; `preincarca` at start) is taken without
// a read, so a page made again shows its wall from its first paint; until the layout is known
// (`incarcat`) the page shows no cells, rather than empty cells that are not the user's.
//
// Cost: every operation is linear in the number of cells (at most 49 visible, plus the hidden
// ones) and, for the lookups, in the number of the account's cameras.
#include "nucleu/modele.h"
#include "nucleu/perete/grila_pc.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class StareGrilaPC : public QObject {
    Q_OBJECT
public:
    // The name of the implicit layout of all the account's cameras.
    static inline const QString numeToate = QStringLiteral("Toate camerele");

    struct Carlige {
        std::function<void()> golesteMare;     // back from the enlarged camera to the wall
        std::function<void()> golesteClip;     // close the detection clip
        std::function<void()> citesteDetectii; // read the detections of the wall in full
        // After a stored wall was applied at load: bring back the stored enlarged camera.
        // Awaited, so that it runs before a pending navigation request is taken.
        std::function<QCoro::Task<>()> restaureazaMare;
        std::function<void()> dinNav;          // take a pending navigation request
    };

    // `camere` gives the account's cameras in the session's order (AppState::camere), read at
    // every lookup. The dialog and the message show over `pagina`, which also becomes the
    // parent, so the model goes with its page.
    StareGrilaPC(std::function<QList<CameraPtr>()> camere, QWidget* pagina);

    void seteazaCarlige(Carlige c) { carlige_ = std::move(c); }

    int cols() const { return _cols; }
    const QStringList& celule() const { return _celule; }
    const QString& numeGrila() const { return _numeGrila; }
    const QList<GrilaPtr>& grile() const { return _grile; }
    // True once the load knows the wall (stored, remembered or implicit).
    bool incarcat() const { return incarcat_; }
    // Reads the wall's keys into the store's memory, not awaited (at program start).
    static void preincarca();

    // ---- lookups ----
    // The account's camera with identifier `id`, or null ("" and unknown identifiers).
    CameraPtr camera(const QString& id) const;
    // The cameras of the visible cells (the first `_cols` × `_cols`) that name a camera of the
    // account, in cell order.
    QList<CameraPtr> _inGrila() const;
    // The implicit layout: the first n × n cameras of the account, n = GrilaPC::colsPentru.
    GrilaPC grilaImplicita() const;
    // Pads the cells with "" up to `_cols` × `_cols` (the wall view does before it lays the
    // cells out). Stores nothing.
    void completeaza();

    // ---- operations ----
    // Loads the named layouts and the current wall at page start (once). "pc_grile" is taken
    // whole or not at all; "pc_grila_curenta" is applied when it reads and has cells (then the
    // stored enlarged camera comes back), otherwise the implicit layout. Then a pending
    // navigation request and a full read of the detections.
    QCoro::Task<> _incarca();
    // The implicit layout, named "Toate camerele". Stores nothing, touches neither the
    // enlarged camera nor the clip.
    void _implicit();
    // Applies `grila` (its cells are copied): back to the wall, the clip closed, stored when
    // `salveaza`, then the detections read in full.
    void _aplica(const GrilaPC& grila, bool salveaza = true);
    // Changes the column count (1..7; other values are ignored). The cells are padded, never
    // shortened, so cameras that fall out of view stay as hidden cells. Back to the wall,
    // the clip closed, stored; the detections are not read again.
    void _setCols(int n);
    // Places the camera `id` on cell `index` (a drop). When the camera already sits in another
    // cell (hidden ones included), that cell gets what `index` held: the two swap. The clip
    // is closed, the enlarged camera stays; stored, then the detections read in full. A
    // negative index is ignored.
    void _puneLa(int index, const QString& id);
    // Empties cell `index` and stores the wall. A negative index is ignored.
    void _scoate(int index);
    // Writes the wall, all cells included, under "pc_grila_curenta".
    QCoro::Task<> _salveazaCurenta();
    // Asks for a name ("Salvează grila") and saves the visible cells under it: a layout of the
    // same name (exactly) is replaced and the new one goes last; the wall takes the name.
    // Writes "pc_grile", then the wall, one after the other, then tells the user. An empty
    // name saves nothing.
    QCoro::Task<> _salveazaGrila();
    // Deletes the named layout `grila` (that entry, not every one of its name), without
    // asking, and writes the rest. The wall and its name stay.
    QCoro::Task<> _stergeGrila(GrilaPtr grila);

    // What the name field holds when the save dialog opens: the current name, or "" for the
    // implicit layout.
    QString numePropus() const;

Q_SIGNALS:
    // The layout changed; the page rebuilds.
    void schimbat();

private:
    GrilaPC curenta() const { return GrilaPC {_numeGrila, _cols, _celule}; }
    void pastreazaCurenta(); // starts the write of the wall without waiting for it
    void cheama(const std::function<void()>& f) const
    {
        if (f)
            f();
    }

    std::function<QList<CameraPtr>()> camere_;
    QPointer<QWidget> pagina_;
    Carlige carlige_;

    int _cols = GrilaPC::colsImplicit;
    QStringList _celule;
    QString _numeGrila = numeToate;
    QList<GrilaPtr> _grile;

    // Raised by every change of the wall and of the named layouts; the load compares them
    // across its reads.
    quint64 schimbariPerete_ = 0;
    quint64 schimbariGrile_ = 0;
    bool incarcat_ = false;
};
