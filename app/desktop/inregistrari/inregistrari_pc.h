#pragma once
// The desktop page "Înregistrări": the recordings of up to four cameras played in step, all
// from the same second of the same camera-local day; every change of position starts every
// camera again at the new second (one Redare_ each, which never seeks inside a player).
//
//   PaginiPC::inlocuieste(PaginiPC::inregistrari, [](AppState& s) -> QWidget* { return new InregistrariPC(s); });
//
// Time: camera-local now is the session clock's UTC now plus the site's offset, held as a
// QDateTime in Qt::UTC whose fields are the camera's wall clock (never the machine's zone);
// the shown day is the UTC midnight of a camera-local date; a position is a second of it,
// never past the day's limit (today: the current camera-local second).
//
// Start-up: the request of NavPC::redare (read once, then cleared) names the cameras and the
// moment; without one the first camera with recordings plays from five minutes ago. A moment
// in the camera-local future is clamped to today and its limit, as every seek is. After the
// first frame the day's data load and every camera starts; a 500 ms tick (on the session
// clock) then follows the first playing player, moves the strip's window along and, with a
// class filter, skips to the next detection.
//
// Starts: each group start takes a new generation; a camera's start asks it at every step, so
// only the last start's sessions stay (older ones are replaced through `old` or dropped). A
// group start ends when every camera has a player or an error (each camera's start is bounded
// by its create deadline and its initialisation limit), then keeps the screen awake. Day loads
// carry their day and are dropped once the day changed or the page went; their failures go to
// the error report as the call and its status (redacted), never a transport's own text.
//
// Sound: only the selected cell may be heard, and only when its camera has "audio". The
// selection follows its camera: after a removal every volume is set again, and when the
// selected camera went the first cell becomes the selected one.
//
// Header actions: the day before and after (never past today), the day picker (the last 365
// days), "Acum" / "Sfârșitul zilei" (30 s before the limit), the user's cloud clips, the
// interval dialog ("Clip", one camera with the right) and the clip export ("Salvează clip":
// at once for one camera, else a menu of the camera names as plain text, "&" never a
// mnemonic). The command bar (wrapping on narrow widths): the detection jumps, ±10 s, play
// and pause, the position, the class chips and the window length.
//
// Detection jumps go to 2 s before the previous detection that starts more than 3 s before
// the position, or the next one that starts more than 2 s after it, among the chosen class;
// a press after a jump therefore reaches the next one, not the same one again.
//
// The page pauses on the program's stop signal and never resumes by itself. Keys (the page
// takes the focus when shown; held keys repeat): Space pauses or plays, ← and → seek 10 s,
// Ctrl+← and Ctrl+→ jump to the previous and next detection.
// Tear-down: the stop signal let go, the tick cancelled, every start made stale, every camera
// stopped (its session dropped), the screen let sleep.
//
// UI thread only. Cost per seek: one create per camera (Redare_ keeps one in flight), one
// player per camera; the tick reads cached player states only and repaints only when the
// whole second changed.
#include "desktop/inregistrari/fragment_pc.h"
#include "desktop/nav_pc.h"
#include "nucleu/live/treaz.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <optional>

class AntetPC;
class QAbstractButton;
class AppState;
class Ceas;
class CelulaRedarePC;
class ColoanaCamerePC;
class PictorTimp_;
class Redare_;
class Temporizator;
class QLabel;
class QMenu;
class QVBoxLayout;
class FiltruPC;
class IconPC;
class SegmentPCBaza;

class InregistrariPC : public QWidget {
    Q_OBJECT
public:
    static const QString textPreaMulte; // "Cel mult 4 camere redate deodată."
    static const QString textFaraCamere; // "Alege din stânga camerele pe care vrei să le vezi."
    static const QString contextSegmente; // "PC înregistrări: segmentele zilei"
    static const QString contextDetectii; // "PC înregistrări: detecțiile zilei"
    static const QString textNicioDetectie;   // "Nicio detecție în această zi."
    static const QString textNimicInainte;    // "Nu sunt detecții înainte de această oră."
    static const QString textNimicDupa;       // "Nu mai sunt detecții după această oră."
    // The chips' classes in their order, with their labels.
    static const QList<std::pair<QString, QString>>& clase();
    // Tests: what "Salvează clip" calls (null: exportaClipPC).
    using Export = std::function<QCoro::Task<>(QWidget*, CameraPtr, QDate, int)>;
    static void seteazaExport(Export e);
    static constexpr int maxCamere = 4;
    static constexpr std::chrono::milliseconds pasTic {500};

    // `ceas` (not owned): the tick and camera-local now; null: the session's clock.
    explicit InregistrariPC(AppState& stare, QWidget* parinte = nullptr, Ceas* ceas = nullptr);
    ~InregistrariPC() override;

    // ---- the state (read by the tests) ----
    const QList<Redare_*>& redari() const { return _redari; }
    const QDateTime& zi() const { return _zi; }
    int secunda() const { return _secunda; }
    int secStart() const { return _secStart; }
    bool pauza() const { return _pauza; }
    bool seIncarca() const { return _seIncarca; }
    int generatie() const { return _gen; }
    int selectat() const { return _selectat; }
    int ore() const { return _ore; }
    double inceput() const { return _inceput; }
    const std::optional<QString>& filtru() const { return _filtru; }
    bool treaz() const { return treaz_.tinut(); }
    // The cameras of the account that have recordings ("playback" and a media address).
    const QList<CameraPtr>& cuRedare() const { return _cuRedare; }

    // ---- time ----
    QDateTime _acum() const;
    QDateTime _azi() const;
    bool _esteAzi() const;
    int _limita() const;
    QString _startStr(int sec) const;

    // ---- actions (keys, the column, the strip; public for the tests) ----
    QCoro::Task<> _porneste();
    void _mutaLa(int sec);
    void _tic();
    void _schimbaZiua(const QDateTime& zi);
    void _incarcaZiua();
    void _comutaCamera(const CameraPtr& camera);
    void _seteazaPauza(bool pauza);
    void _oprire();
    // A class chip: chooses `clasa` (none: "Tot"), or clears the filter when it was already
    // chosen; then, when the chosen class has detections and the position lies in none of
    // them, seeks to the day's first of them.
    void _alegeClasa(const std::optional<QString>& clasa);
    // A tap on cell `i`: with "audio" it becomes the selected cell, heard alone at once;
    // without, nothing changes.
    void _selecteaza(int i);
    // The previous (-1) or next (1) detection of the chosen class, or its message.
    void _detectie(int directie);
    // The window length of the command bar's segmented control, centred on the position.
    void _seteazaZoom(int ore);
    // The header's day picker: the last 365 days, opened on the shown day (on the first
    // date when the shown day is older).
    QCoro::Task<> _alegeZiua();
    // The dialog of the user's cloud clips.
    QCoro::Task<> _arataClipuri();
    // "Salvează clip" with two or more cameras: the menu of their names (shown at `unde`).
    QMenu* _meniuSalvare(QPoint unde);
    // The command bar (tests).
    QWidget* comenzi() const { return comenzi_; }
    // The visible cells and parts (tests).
    QList<CelulaRedarePC*> celule() const { return celule_; }
    ColoanaCamerePC* coloana() const { return coloana_; }
    PictorTimp_* linie() const { return linie_; }
    AntetPC* antet() const { return antet_; }
    QWidget* zonaCelule() const { return zonaCelule_; }
    // The players' detection intervals, filtered by class and sorted by start.
    QList<FragmentPC> _fragmenteFiltrate() const;

    QSize sizeHint() const override { return {1280, 800}; }

Q_SIGNALS:
    // The position, the players or the day's data changed.
    void schimbat();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCoro::Task<> incarcaSegmente(QPointer<Redare_> r, QDateTime zi);
    QCoro::Task<> incarcaFragmente(QPointer<Redare_> r, QDateTime zi);
    bool aceeasiZi(const QDateTime& zi) const { return !seInchide_ && _zi == zi; }
    double volum(int i) const;
    void aplicaVolume();
    void programeazaTic();
    void centreaza();
    void reconstruiesteAntet();
    void reconstruiesteCelule();
    void aseazaCelule();
    void actualizeazaLinia(bool randuri);
    void construiesteComenzi();
    void actualizeazaComenzi();
    void actualizeazaChipuri();
    Redare_* adauga(const CameraPtr& c);

    AppState& stare_;
    Ceas& ceas_;
    int tz_;
    Treaz treaz_;
    QMetaObject::Connection oprire_;
    std::unique_ptr<Temporizator> _timer;
    bool aratat_ = false;
    bool seInchide_ = false;

    QList<CameraPtr> _cuRedare;
    QList<Redare_*> _redari;
    QDateTime _zi;
    int _secunda = 0;
    int _secStart = 0;
    bool _pauza = false;
    bool _seIncarca = false;
    int _gen = 0;
    std::optional<QString> _filtru;
    int _ore = 6;
    double _inceput = 0;
    int _selectat = 0;

    ColoanaCamerePC* coloana_ = nullptr;
    QVBoxLayout* coloanaPrincipala_ = nullptr;
    AntetPC* antet_ = nullptr;
    QWidget* zonaCelule_ = nullptr;
    QWidget* gol_ = nullptr;
    QList<CelulaRedarePC*> celule_;
    PictorTimp_* linie_ = nullptr;
    QWidget* comenzi_ = nullptr;
    QAbstractButton* redaPauza_ = nullptr;
    QLabel* pozitie_ = nullptr;
    QWidget* chipuri_ = nullptr;
    QString cheieChipuri_;
    SegmentPCBaza* zoom_ = nullptr;
};
