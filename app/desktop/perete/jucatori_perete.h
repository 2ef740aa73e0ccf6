#pragma once
// The live players of the Monitor page, one per camera, kept for the page's life so that a
// camera's stream survives its tile moving to another cell or between the wall and the
// enlarged view.
//
// Each player lives under one stable parent, the page's player layer, which lies under the
// views; a tile asks for its camera's player (`ia`) and keeps it over its own rectangle by
// geometry. Re-parenting the picture is what we avoid: an OpenGL picture loses its context
// when it changes parents, and the player then reopens its stream.
//
//   auto* p = jucatori->ia(config, dala);   // the camera's player, reconfigured, owned by dala
//   jucatori->pastreaza({"cam1", "cam4"});  // after a build: every other player goes
//
// A player belongs to the tile that took it last; only that tile hides it (`elibereaza`), so a
// tile that goes after its successor took the player leaves the picture alone. After each
// build the page names the cameras it shows and the rest of the players are released with
// their streams: a camera that left the wall costs nothing.
//
// `cheie(id)` gives one player key per camera identifier for the page's life.
//
// UI thread only. Cost: a hash lookup per tile and build; one player (one stream) per camera
// shown.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

class Ceas;
class CheieLive;
class LivePlayer;
struct ConfigLive;
class QWidget;

class JucatoriPerete : public QObject {
    Q_OBJECT
public:
    // `strat`: the stable parent of the players (not owned); `ceas`: the players' clock (null:
    // the system's).
    explicit JucatoriPerete(QWidget* strat, Ceas* ceas = nullptr);
    ~JucatoriPerete() override;

    // The player key of camera `id`, the same for the page's life.
    std::shared_ptr<CheieLive> cheie(const QString& id);
    // The player of `config.camera`: created (hidden) under the layer on first use, else given
    // the new configuration; `proprietar` becomes its owner.
    LivePlayer* ia(const ConfigLive& config, QObject* proprietar);
    // Hides `player` when `proprietar` still owns it.
    void elibereaza(LivePlayer* player, QObject* proprietar);
    bool detine(LivePlayer* player, QObject* proprietar) const;
    // Releases every player whose camera is not in `ids`.
    void pastreaza(const QSet<QString>& ids);

    LivePlayer* player(const QString& id) const;
    int numar() const { return int(jucatori_.size()); }
    QWidget* strat() const { return strat_; }

private:
    struct Intrare {
        QPointer<LivePlayer> player;
        QPointer<QObject> proprietar;
    };
    QPointer<QWidget> strat_;
    Ceas* ceas_;
    QHash<QString, Intrare> jucatori_;
    QHash<QString, std::shared_ptr<CheieLive>> chei_;
};
