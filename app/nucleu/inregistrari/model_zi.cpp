/*
 * Holds the state of the shown day and tells the screen when it changes. Setters here and the
 * loaders replace values first and then call gata(), which moves the revision before it emits, so
 * a listener that asks for vederi() gets views of the new values. The views are brought up to date
 * only when asked for. A pushed status can start a reload of the kept intervals.
 */
#include "nucleu/inregistrari/model_zi.h"

#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/push.h"
#include "nucleu/state.h"

#include <QJsonObject>

namespace inregistrari {

// A null camera is replaced by one read from empty JSON, so the other methods dereference
// `camera_` without a check.
ModelZi::ModelZi(CameraPtr camera, int tz, const Ceas* ceas, QObject* parinte)
    : QObject(parinte), camera_(camera ? std::move(camera) : Camera::fromJson(QJsonObject {})), tz_(tz), ceas_(ceas)
{
    // With `this` as context, the connection ends with the model. Only later changes are followed;
    // the status already present is not read here.
    connect(&Push::stare(), &NotificatorValoare::schimbat, this, [this] {
        const auto& stare = Push::stare().valoare();
        if (stare)
            _laStare(*stare);
    });
}

ModelZi::~ModelZi() = default;

void ModelZi::seteazaCarlige(Carlige carlige) { carlige_ = std::move(carlige); }

void ModelZi::gata()
{
    ++revizie_;
    Q_EMIT schimbat();
}

void ModelZi::schimbaZi(QDate zi)
{
    // From here on, replies asked for another day fail totAcolo() and are dropped.
    _zi = zi;
    _filtru.reset();
    _segmente.reset();
    _fragmente = {};
    _offline = {};
    _aliniat = false;
    gata();
}

void ModelZi::seteazaFiltru(std::optional<QString> filtru)
{
    _filtru = std::move(filtru);
    gata();
}

void ModelZi::seteazaAliniat(bool aliniat)
{
    _aliniat = aliniat;
    gata();
}

const VederiZi& ModelZi::vederi() const
{
    const bool esteAzi = _esteAzi();
    const int limita = _limita();
    // The clock moves the last two without a revision: when midnight passes, `esteAzi` turns false
    // although no list changed. `revizieVederi_` starts empty, so the first call always builds the
    // views.
    if (revizieVederi_ == revizie_ && vederi_.date().esteAzi == esteAzi && vederi_.date().limita == limita)
        return vederi_;
    vederi_.seteaza({.segmente = _segmente,
                     .fragmente = _fragmente,
                     .offline = _offline,
                     .numar = _numar,
                     .istoric = _istoric,
                     .marcaje = _marcaje,
                     .cloud = _cloud,
                     .primaZi = _primaZi,
                     .filtru = _filtru,
                     .esteAzi = esteAzi,
                     .limita = limita});
    revizieVederi_ = revizie_;
    return vederi_;
}

std::optional<AliniereInitiala> ModelZi::_aliniereInitiala(int secunda, bool tras, bool live, bool detectieAratata)
{
    auto r = aliniereInitiala(vederi(), {.aliniat = _aliniat, .tras = tras, .live = live, .detectieAratata = detectieAratata},
                              secunda);
    // The flag is an input of the computation above, so it is set only afterwards. Setting it
    // emits `schimbat` before the caller receives the result.
    if (r)
        seteazaAliniat(true);
    return r;
}

void ModelZi::_laStare(const QVariantMap& stare)
{
    const QString camera = stare.value(QStringLiteral("camera")).toString();
    if (camera == camera_->id() || (_inLucru && camera.isEmpty()))
        neasteptat(_incarcaMarcaje());
}

// _azi, _esteAzi and _limita all take the present from here, so the injected clock governs them
// together.
QDateTime ModelZi::_acum() const { return CeasCamera {ceas_, tz_}.acum(); }

QDate ModelZi::_azi() const { return _acum().date(); }

bool ModelZi::_esteAzi() const { return _zi == _azi(); }

int ModelZi::_limita() const { return limitaZi(_zi, _acum()); }

QString ModelZi::_ziStr() const { return textZi(_zi); }

QString ModelZi::_start(int secunda) const { return textStart(_zi, secunda); }

bool ModelZi::_areRedare() const { return !AppState::cameraUnica() || camera_->can(QStringLiteral("playback")); }

} // namespace inregistrari

#include "moc_model_zi.cpp"
