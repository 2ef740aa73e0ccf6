#pragma once
// "Monitor", the desktop video wall page: the account's cameras live on a square wall of 1 to 7
// columns, arranged by dragging, one camera enlarged with its full controls, pause-all, a
// detection's clip on the wall's cameras, and the jump to the recordings page.
//
//   PaginiPC::inlocuieste(PaginiPC::monitor, [](AppState& s) -> QWidget* { return new LivePC(s); });
//
// Left to right: the camera sidebar's slot (240 px), the main column (the toolbar, the wall
// area with an 8 px margin, the 28 px status bar) and, while shown, the detections panel's slot
// (340 px). The layout itself (cells, columns, named layouts, the store) is StareGrilaPC's; this
// page holds the enlarged camera (`_mare`), the selection, the clip, the pause-all signal and
// one player per camera.
//
// The wall area shows one of three views, chosen at every build: the clip while one is set,
// else the enlarged camera while `_mare` names a camera of the account, else the wall. Players
// (JucatoriPerete) live for the page under one layer below the views, one per camera, so
// moving a camera between cells or into the enlarged view never reopens its stream; tiles have
// the identity "dala_" + id on the wall and "mare_" + id enlarged and are made afresh when it
// changes (their pointer, sound and talk start again).
//
// Keys on the whole page: 1–7 (the column count), Space (pause all), Esc (back to the wall, or
// out of full screen on the plain wall). A focused text field keeps the printable keys and
// Space; Esc still reaches the page. The page takes the focus when it is built.
//
// Navigation: `NavPC::live` is taken once the layouts are loaded and at every later change:
// the named camera is enlarged (also one that is not on the wall). The enlarged camera is kept
// across runs under "pc_mare" through StarePC; it comes back only after a stored wall was
// applied, when it is still in its cells and no navigation request waits.
//
// The status bar's dot is green with "Conectat la serverul Ostrel" only while the latest backend
// call was answered (raspunsApi), else grey with "Serverul Ostrel nu răspunde acum".
//
// UI thread only. Every step after an await checks that the page still exists.
#include "desktop/perete/antet_live_pc.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"
#include "nucleu/valoare_notificata.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class AppState;
class ClipDetectie;
class DetectiiPerete;
class PanouDetectii;
class Dala_;
class JucatoriPerete;
class PeretePC;
class StareGrilaPC;
class QVBoxLayout;

class LivePC : public QWidget {
    Q_OBJECT
public:
    explicit LivePC(AppState& stare, QWidget* parinte = nullptr);
    ~LivePC() override;

    // ---- state, for the panels and the tests ----
    StareGrilaPC& grila() const { return *grila_; }
    const std::optional<QString>& mare() const { return _mare; }
    const std::optional<QString>& selectata() const { return _selectata; }
    const EvenimentPtr& clip() const { return _clip; }
    bool pauza() const { return _pauza->valoare(); }
    ValoareNotificata<bool>& semnalPauza() const { return *_pauza; }
    bool detectiiVizibile() const { return _detectiiVizibile; }
    live_pc::Vedere vedere() const;
    JucatoriPerete& jucatori() const { return *jucatori_; }
    PeretePC* perete() const { return perete_; }
    ClipDetectie* clipAfisat() const;
    // The tile of identity "dala_" + id or "mare_" + id, or null.
    Dala_* dala(const QString& identitate) const;
    // The slots of the camera sidebar and of the detections panel.
    QWidget* slotBara() const { return bara_; }
    QWidget* slotDetectii() const { return detectii_; }
    QWidget* antet() const { return antet_; }
    QWidget* baraStare() const { return stareW_; }
    // The account's camera `id`, or null.
    CameraPtr camera(const std::optional<QString>& id) const;

    // ---- actions ----
    void _seteazaMare(std::optional<QString> id);
    void _seteazaSelectata(const QString& id);
    // Shows `ev`'s detection clip with the event's camera enlarged (the detections panel).
    void arataClip(EvenimentPtr ev);
    void _inapoiLaGrila();
    void _comutaPauza();
    void _comutaDetectii();
    void _esc();
    void _redare();
    void _dinNav();
    // The detections: the list read for the wall, a detection's clip on the wall, the filter.
    DetectiiPerete& detectiiCitite() const { return *det_; }
    PanouDetectii* panouDetectii() const { return panou_; }
    void _alegeDetectie(const EvenimentPtr& ev);
    void _alegeFiltru(const QString& clasa);

protected:
    void showEvent(QShowEvent*) override;

private:
    void construieste();
    // After a rebuild that took the focus from the video area: the enlarged tile, or the
    // wall's current cell.
    void redaFocusul(bool tastatura);
    // The parts rebuild at different times: their Tab stops put back in reading order.
    void ordineTab();
    void _zonaVideo();
    void _baraUnelte();
    void _baraStare();
    void tineMareSalvat();
    QCoro::Task<> restaureazaMare();
    QList<CameraPtr> camereCont() const;

    AppState& stare_;
    StareGrilaPC* grila_;
    std::optional<QString> _mare, _selectata;
    EvenimentPtr _clip;
    ValoareNotificata<bool>* _pauza;
    bool _detectiiVizibile = true;
    std::optional<QString> _mareSalvat;
    std::optional<QString> _mareVazut = QString();
    bool construiesc_ = false;

    QWidget* bara_ = nullptr;
    QWidget* detectii_ = nullptr;
    QVBoxLayout* coloana_ = nullptr;
    QPointer<QWidget> antet_;
    QWidget* zona_ = nullptr;
    QWidget* strat_ = nullptr;
    JucatoriPerete* jucatori_ = nullptr;
    PeretePC* perete_ = nullptr;
    QPointer<ClipDetectie> clipW_;
    QHash<QString, QPointer<Dala_>> dale_;
    QPointer<QWidget> stareW_;
    QList<QPointer<QWidget>> retrase_; // removed, awaiting deleteLater
    void retrage(QWidget* w);
    DetectiiPerete* det_ = nullptr;
    PanouDetectii* panou_ = nullptr;
    void _panouDetectii();
    std::optional<QString> _detectieRecenta(const QString& id) const;
};
