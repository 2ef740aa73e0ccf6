#pragma once
// One tile of the video wall: a camera's live picture with its name, a live badge, a detection
// badge and a coloured outline, and, while the pointer is over it (or a talk call runs), a row
// of controls at its top right. The same tile is the camera in its enlarged form (the enlarged
// view, and the single tile of a one-column wall): there it plays in the quality the user picked
// last (`ultima`, process-wide, Auto at start, never stored), can play the camera's sound,
// allows digital zoom, and offers talk, the door dialog, the relay buttons and the pan-tilt-zoom
// overlay.
//
//   auto* d = new Dala_(ConfigDala{.camera = c, .cheie = cheie, .mare = true, ...}, pagina);
//   d->seteazaConfig(nou);   // the page rebuilt: quality and sound reach the running player
//
// From back to front: the near-black ground with the outline (the class colour of a recent
// detection, also for the empty class; else 0xFF4A576B when selected; else none), the live
// player, the badges, the talk banner, the controls, the pan-tilt-zoom overlay and the name
// strip, which lets the pointer through. The overlays are plain child widgets over the player's
// picture; each change of the tile's state rebuilds them (a handful of widgets), never the
// player, which keeps its stream and only takes the new quality and sound.
//
// Talk: the first press creates the tile's Vorbire; starting turns the tile's sound on (also
// for a camera without "audio"); the call ends when the tile leaves the enlarged form, shows
// another camera, or goes. "Înregistrări" opens the recordings page at the camera-local moment
// (UTC plus the site's offset) two minutes ago, whatever the computer's own time zone.
//
// UI thread only. Every await is followed by a check that the tile still exists.
#include "desktop/perete/jucatori_perete.h"
#include "nucleu/buton.h"
#include "nucleu/live/calitate.h"
#include "nucleu/modele.h"
#include "nucleu/valoare_notificata.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Ceas;
struct ConfigLive;
class CheieLive;
class JucatoriPerete;
class LivePlayer;
class PtzPC;
class Vorbire;
class QLabel;

// What the page gives a tile. Only `camera` is required.
struct ConfigDala {
    CameraPtr camera;
    // The camera's relay buttons: the enlarged view gives them, the wall none.
    QList<Buton> butoane;
    // The camera's player key: the player moves with it between the wall and the enlarged view.
    std::shared_ptr<CheieLive> cheie;
    // The enlarged form: the enlarged view, and the tile of a one-column wall.
    bool mare = false;
    bool selectata = false;
    // The page's pause-all signal.
    QPointer<ValoareNotificata<bool>> pauza;
    // The camera's recent detection class (possibly empty), or none.
    std::optional<QString> clasa;
    std::function<void()> laClic, laDubluClic;
    // Absent: no "Scoate din grilă".
    std::function<void()> laScoate;
    // The page's players: when given, the tile takes its camera's player from there and keeps
    // it over its own rectangle (the player stays under the page's player layer, below the
    // tile), instead of making a player of its own.
    QPointer<JucatoriPerete> jucatori;
};

// A small translucent black rounded square with a white icon and a tooltip.
class ButonDala_;

class Dala_ : public QWidget {
    Q_OBJECT
public:
    explicit Dala_(ConfigDala config, QWidget* parinte = nullptr, Ceas* ceas = nullptr);
    ~Dala_() override;

    // The page rebuilt the tile: the same tile state, new settings. A talk call goes on only
    // when the tile stays enlarged on the same camera.
    void seteazaConfig(ConfigDala config);
    const ConfigDala& config() const { return cfg_; }

    // The quality of every tile in the enlarged form, for the rest of the run.
    static Calitate& ultima();
    static QString numeCalitate(Calitate c); // "Auto", "HD", "SD"
    static Calitate urmatoarea(Calitate c);  // Auto → HD → SD → Auto

    // The outline: the class colour when a class is given (the empty one too), else the
    // selection's colour when selected, else none.
    static std::optional<QColor> contur(const std::optional<QString>& clasa, bool selectata);
    // The live badge's text: "OFFLINE" for a camera that is off, else "LIVE · HD|SD · " + rate.
    static QString textLive(bool pornita, bool peHd, double bps);
    // The detection badge's text: the class label, "Detecție" for a class outside the table.
    static QString textClasa(const QString& clasa);

    // The controls, in their order, under their conditions.
    enum class Fel { Calitate, Vorbeste, Usa, Releu, Sunet, Poza, Inregistrari, Mare, Scoate };
    struct Control {
        Fel fel;
        QString indiciu;
        int releu = -1; // index in `butoane` for Fel::Releu
    };
    struct Stare {
        bool mare = false;
        bool vorbirePosibila = false;
        bool apel = false;     // a talk call runs
        bool cuSunet = false;
        Calitate ultima = Calitate::Auto;
        bool areScoate = false;
    };
    static QList<Control> controale(const Camera& camera, const QList<Buton>& butoane, const Stare& s);

    // The camera-local moment two minutes before `acumUtc`, as "Înregistrări" asks for it: the
    // site's wall-clock time (UTC plus `tzSecunde`), given as a time without a zone.
    static QDateTime momentRedare(const QDateTime& acumUtc, int tzSecunde);

    // The tile's state, for the page and the tests.
    bool peste() const { return _peste; }
    bool cuSunet() const { return _cuSunet; }
    bool peHd() const { return _peHd; }
    Vorbire* vorbire() const;
    ValoareNotificata<double>& bps() { return *_bps; }
    LivePlayer* player() const;
    // Puts the player back over the tile (an ancestor moved it).
    void repozitioneaza() { aseaza(); }
    // The texts of the badges and the banner shown now ("" for the banner when there is none).
    QStringList insigne() const;
    QString banner() const;
    // The controls row, as shown (empty while hidden).
    QList<Control> controaleVizibile() const;
    std::optional<QColor> conturAcum() const { return contur(cfg_.clasa, cfg_.selectata); }

    // The actions of the controls, as a click runs them.
    void _apasa(const Control& c);
    QCoro::Task<> _vorbeste();
    QCoro::Task<> _poza();
    void _meniu(const QPoint& global);

    static inline const QString textPozaSalvata = QStringLiteral("Poza a fost salvată în Imagini.");

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool event(QEvent*) override;
    // Keyboard: Enter does what a double click does (enlarge, or back to the wall); the tile
    // the keyboard reaches becomes the selected one; its ring shows while the keyboard moved
    // the focus.
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    bool playerExtern() const { return bool(cfg_.jucatori); }
    // In the enlarged form the page's player lies under the tile: the pointer's presses, moves
    // and wheel turns on the tile reach the picture first (its digital zoom), and count for the
    // tile only when the picture leaves them.
    bool trimiteLaPlayer(QEvent* e);
    ConfigLive configLive() const;
    void reconstruieste();
    void aseaza();
    void aplicaConfigPlayer();
    void elibereazaVorbirea();
    Stare stare() const;

    ConfigDala cfg_;
    Ceas* ceas_;
    bool _peste = false;
    bool _cuSunet = false;
    QPointer<Vorbire> _vorbire;
    std::unique_ptr<ValoareNotificata<double>> _bps;
    bool _peHd = false;

    QPointer<LivePlayer> player_;
    QPointer<JucatoriPerete> jucatori_;
    QWidget* insigne_ = nullptr;
    QWidget* butoane_ = nullptr;
    QLabel* banner_ = nullptr;
    PtzPC* ptz_ = nullptr;
    QLabel* nume_ = nullptr;
    QList<Control> aratate_;
};

// The empty cell of the wall: a rounded dark box with a plus and "Trage o cameră aici";
// highlighted (a camera is dragged over it) it has the brand-red outline and a faint red fill.
class LocGol_ : public QWidget {
    Q_OBJECT
public:
    explicit LocGol_(bool evidentiat, QWidget* parinte = nullptr);
    void seteazaEvidentiat(bool da);
    bool evidentiat() const { return evidentiat_; }
    static inline const QString text = QStringLiteral("Trage o cameră aici");
    // Whether the text fits the cell in whole words (wrapped if need be); a cell too small for
    // it shows the plus alone.
    bool arataText() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    bool evidentiat_;
};

// The label that follows the pointer while a camera is dragged: a small raised dark card with a
// video-camera icon and the camera's name.
class Eticheta_ : public QWidget {
    Q_OBJECT
public:
    explicit Eticheta_(const QString& nume, QWidget* parinte = nullptr);
    QSize sizeHint() const override;
    const QString& nume() const { return nume_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString nume_;
};
