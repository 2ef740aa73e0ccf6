// Navigation on the recorded day of the camera screen: the operations of the screen's state
// that move the current second or change the shown day. The decisions are the pure rules of
// the day (navigare_zi.h, aliniere.h); here they meet the state: the seek (`_mutaLa`, whose
// zero-delay timer merges the seeks of one turn into one start), the transient messages and
// the day model's loads. UI thread only.
#include "ecrane/camera/playback_screen.h"

#include "ecrane/inregistrari/calendar_inregistrari.h"
#include "nucleu/inregistrari/navigare_zi.h"
#include "nucleu/ceas.h"
#include "nucleu/neprinse.h"
#include "ui/mesaje.h"

#include <QPointer>

#include <algorithm>

using namespace inregistrari;

namespace {

const QString textNicioDetectieDupa = QStringLiteral("Nu mai sunt detecții după această oră.");
const QString textNicioDetectieInainte = QStringLiteral("Nu sunt detecții înainte de această oră.");

} // namespace

// Inside the coroutines below: no QStringLiteral or u""_s, and every task started in a
// statement of its own before it is awaited (see playback_screen.cpp).

int PlaybackScreenState_::_celMaiAproape(int s) const { return inregistrari::_celMaiAproape(zi_->vederi(), s); }

void PlaybackScreenState_::anuleazaAmanarea()
{
    _amanare.reset();
    amanareActiva_ = false;
}

void PlaybackScreenState_::_incepeTras()
{
    _tras = true;
    _trasMutat = false;
    anuleazaAmanarea();
}

void PlaybackScreenState_::_trageLa(int secunda)
{
    _tras = true;
    _trasMutat = true;
    anuleazaAmanarea();
    _secunda = std::clamp(secunda, 0, zi_->_limita());
    anunta();
}

void PlaybackScreenState_::_gataTras()
{
    _tras = false;
    if (!_trasMutat) {
        anunta();
        return;
    }
    _trasMutat = false;
    const SfarsitTragere r = sfarsitTragere(zi_->vederi(), {.live = _live, .secunda = _secunda});
    if (r.ramaneLive) {
        _secunda = r.secunda;
        anunta();
        return;
    }
    if (r.nota)
        ui::mesaj(&ecran_, *r.nota);
    // From live mode the start that follows leaves it.
    _mutaLa(r.secunda);
}

void PlaybackScreenState_::_salt(int d) { _mutaLa(int(std::clamp<qint64>(qint64(_secunda) + d, 0, 86400))); }

void PlaybackScreenState_::_saltFragment(int directie)
{
    const std::optional<Fragment> f = zi_->vederi()._fragmentLanga(_secunda, directie);
    if (!f) {
        ui::mesaj(&ecran_, directie > 0 ? textNicioDetectieDupa : textNicioDetectieInainte);
        return;
    }
    _mutaLa(f->de);
}

void PlaybackScreenState_::_alegeFiltru(std::optional<QString> filtru)
{
    if (_doarEv) {
        _doarEv = false;
        neasteptat(zi_->_incarcaFragmente());
    }
    zi_->seteazaFiltru(std::move(filtru));
    if (const std::optional<int> tinta = tintaFiltru(zi_->vederi(), _secunda, _live, bool(_detectieAleasa)))
        _mutaLa(*tinta);
    anunta();
}

void PlaybackScreenState_::_zoomLinie(double factor)
{
    _interval = zoomLinie(_interval, factor);
    anunta();
}

void PlaybackScreenState_::aratZiua(QDate zi)
{
    zi_->schimbaZi(zi);
    neasteptat(zi_->_incarcaSegmente());
    _mutaLa(_secunda);
}

QCoro::Task<> PlaybackScreenState_::_ziua(int directie)
{
    QPointer<PlaybackScreenState_> eu(this);
    ModelZi* model = zi_;
    PasZi pas(model->zi(), directie, model->_azi());
    while (const std::optional<QDate> luna = pas.cere()) {
        auto t = model->_zileCu(*luna);
        const std::optional<QSet<int>> zile = co_await t;
        // The screen (and its day model with it) may have gone while the month was asked.
        if (!eu)
            co_return;
        pas.raspunde(zile);
    }
    if (pas.mesaj()) {
        ui::mesaj(&ecran_, *pas.mesaj());
        co_return;
    }
    if (!pas.ziua() || *pas.ziua() > zi_->_azi())
        co_return;
    aratZiua(*pas.ziua());
}

QCoro::Task<> PlaybackScreenState_::_alegeData()
{
    QPointer<PlaybackScreenState_> eu(this);
    const QDate azi = zi_->_azi();
    auto t = alegeZiInregistrari(a_.camera, zi_->zi(), azi, azi.addDays(-365), &ecran_);
    const std::optional<QDate> zi = co_await t;
    if (!eu || !zi || !zi->isValid())
        co_return;
    aratZiua(*zi);
}

void PlaybackScreenState_::_schimbaZi(QDate zi)
{
    if (!zi.isValid() || zi == zi_->zi() || zi > zi_->_azi())
        return;
    zi_->schimbaZi(zi);
    if (zi_->_areRedare())
        neasteptat(zi_->_incarcaSegmente());
    anunta();
}
