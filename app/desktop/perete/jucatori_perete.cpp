#include "desktop/perete/jucatori_perete.h"

#include "media/live/live_player.h"

#include <QWidget>

JucatoriPerete::JucatoriPerete(QWidget* strat, Ceas* ceas)
    : QObject(strat), strat_(strat), ceas_(ceas)
{
}

JucatoriPerete::~JucatoriPerete()
{
    pastreaza({});
}

std::shared_ptr<CheieLive> JucatoriPerete::cheie(const QString& id)
{
    auto& c = chei_[id];
    if (!c)
        c = std::make_shared<CheieLive>();
    return c;
}

LivePlayer* JucatoriPerete::ia(const ConfigLive& config, QObject* proprietar)
{
    const QString id = config.camera->id();
    Intrare& i = jucatori_[id];
    ConfigLive c = config;
    c.cheie = cheie(id);
    // The picture is wrapped in the digital zoom when the player is made, and a player made on
    // the wall may be enlarged later: every player has it. On the wall the tile covers the
    // picture, so only the enlarged tile hands it the pointer.
    c.zoomabil = true;
    if (i.player) {
        i.player->seteazaConfig(c);
    } else {
        i.player = new LivePlayer(c, strat_, ceas_);
        i.player->hide();
    }
    i.proprietar = proprietar;
    return i.player;
}

void JucatoriPerete::elibereaza(LivePlayer* player, QObject* proprietar)
{
    if (!player)
        return;
    for (auto& i : jucatori_)
        if (i.player == player && i.proprietar == proprietar) {
            i.proprietar = nullptr;
            player->hide();
        }
}

bool JucatoriPerete::detine(LivePlayer* player, QObject* proprietar) const
{
    for (const auto& i : jucatori_)
        if (player && i.player == player)
            return i.proprietar == proprietar;
    return false;
}

void JucatoriPerete::pastreaza(const QSet<QString>& ids)
{
    for (auto it = jucatori_.begin(); it != jucatori_.end();) {
        if (ids.contains(it.key()) && it->player) {
            ++it;
            continue;
        }
        if (it->player) {
            it->player->hide();
            it->player->deleteLater();
        }
        it = jucatori_.erase(it);
    }
}

LivePlayer* JucatoriPerete::player(const QString& id) const
{
    return jucatori_.value(id).player;
}

#include "moc_jucatori_perete.cpp"
