/*
 * Fills one LinieTimp::Date from the state and the shown day's views; it changes nothing and keeps
 * no link to them, so the result must be asked for again after each change.
 */
#include "ecrane/camera/linie_camera.h"

#include "ecrane/camera/playback_screen.h"

LinieTimp::Date dateLinieCamera(const PlaybackScreenState_& stare)
{
    const inregistrari::ModelZi& zi = stare.zi();
    const inregistrari::VederiZi& v = zi.vederi();
    LinieTimp::Date d;
    d.secunda = stare.secunda();
    d.ultimaSecunda = zi._limita();
    d.vizibil = stare.interval();
    d.segmenteAfisate = v._segAfisat();
    d.detectii = v._frFiltrate();
    d.filtru = zi.filtru();
    d.goluri = v._goluri();
    d.faraNet = v._faraNet();
    d.inceput = v._inceputBara();
    d.marcaje = v._toateMarcajele();
    return d;
}
