#pragma once
// The keeper of the main window's placement. It saves the window's bounds and its maximised
// and full-screen state under "pc_fereastra" shortly after every change, puts them back at
// start-up when they still fit on a display, and keeps the enlarged camera of the video wall
// under "pc_mare".
//
// "pc_fereastra" holds {"x","y","w","h","max","full"}; x, y, w, h are the last normal
// placement (written only while the window is neither maximised nor in full screen, so a
// maximised window keeps the bounds it returns to).
//
// The window always fits the display it is on: its first placement and a restored placement
// are made to fit that display's visible area (size within it, then moved inside it), and its
// minimum size is never more than that area (checked again whenever the window moves, so a
// window dragged to a smaller display can still be maximised to it).
#include "servicii.h"
#include "nucleu/ceas.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class StarePC {
public:
    static constexpr std::chrono::milliseconds intarziereSalvare {800};
    static constexpr double latimeMinima = 600, inaltimeMinima = 400;
    // The least overlap with one display for stored bounds to be used.
    static constexpr double suprapunereLatime = 200, suprapunereInaltime = 150;

    static StarePC& i();

    // The window and the displays it works with, and the clock of the save delay (the
    // system's when null). Called once at start-up (again in tests).
    void configureaza(platforma::Fereastra* fereastra, platforma::Ecrane* ecrane, Ceas* ceas = nullptr);
    // The minimum size the program wants; the window gets it as far as its display allows.
    void seteazaMinimaDorita(QSize marime) { minimaDorita_ = marime; }
    // Makes the window fit the visible area of the display it is on, and its minimum size with
    // it. Nothing changes while it is maximised or in full screen but the minimum size.
    void incadreaza();

    // Listens to the window's moves, resizes and state changes; every one of them (re)starts
    // the save delay. Once per run; a second call does nothing.
    void urmareste();
    // Saves the placement now. Never fails.
    QCoro::Task<> salveaza();
    // Puts the stored placement back. Never fails; a damaged value restores nothing.
    QCoro::Task<> restaureazaFereastra();

    // The enlarged camera of the video wall ("" when none), and storing it (none removes it).
    static QCoro::Task<QString> mare();
    static QCoro::Task<> salveazaMare(std::optional<QString> camera = std::nullopt);

    // Whether `r` overlaps one of the visible areas `zone` by at least 200 × 150.
    static bool peEcran(const QRectF& r, const QList<QRect>& zone);
    // The visible area of the display that `r` is on: the one it overlaps most, else the one
    // nearest to its centre; empty when there is none.
    static QRect zonaPentru(const QRectF& r, const QList<QRect>& zone);
    // `r` made to fit `zona`: no wider or taller than it, then moved the least to lie inside.
    static QRectF incadrat(const QRectF& r, const QRect& zona);
    // `dorita` no larger than `zona` (unchanged without a zone).
    static QSize minimaIn(QSize dorita, const QRect& zona);

    // Whether a save is waiting for its delay.
    bool salvareProgramata() const { return bool(temporizator_); }

private:
    StarePC() = default;
    void programeaza();

    void actualizeazaMinima();

    platforma::Fereastra* fereastra_ = nullptr;
    platforma::Ecrane* ecrane_ = nullptr;
    QSize minimaDorita_;
    QSize minimaAplicata_;
    Ceas* ceas_ = nullptr;
    int ascultator_ = 0;
    std::unique_ptr<Temporizator> temporizator_;
};
