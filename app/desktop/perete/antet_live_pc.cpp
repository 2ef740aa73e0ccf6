/*
 * Derives what the wall page shows from plain arguments: no function keeps state or touches a
 * widget, so they can be called in any order. One picks the view, another fills a whole header
 * from one input record, and the rest choose cameras, buttons, times and short texts. Camera
 * pointers may be null, and a null enlarged camera means falling back to the grid.
 */
#include "desktop/perete/antet_live_pc.h"

using namespace Qt::Literals::StringLiterals;

namespace live_pc {

Vedere vedere(bool clip, const CameraPtr& mare)
{
    if (clip)
        return Vedere::Clip;
    return mare ? Vedere::Mare : Vedere::Perete;
}

Antet antet(const IntrareAntet& s)
{
    Antet a;
    if (s.mare) {
        a.titlu = s.mare->nume();
        // A camera without a team name shows its location instead.
        a.subtitlu = s.mare->numeEchipament().isEmpty() ? s.mare->loc() : s.mare->numeEchipament();
    } else if (!s.clip) {
        a.titlu = s.numeGrila;
        a.subtitlu = subtitluPerete;
    } else {
        a.titlu = u"Clip detecție · "_s + s.numeGrila;
        a.subtitlu = u"Toate camerele din grilă, la ora detecției"_s;
    }
    // Tests mareSetat, not the record: an enlarged identifier with no known camera shows the
    // grid's title but still offers the way back.
    const bool simplu = !s.clip && !s.mareSetat;
    if (s.clip && s.mareSetat && s.inGrila >= 2)
        a.actiuni << Actiune::ToateLaOra;
    if (s.clip && !s.mareSetat && s.cameraClipCunoscuta)
        a.actiuni << Actiune::DoarCamera;
    if (!simplu)
        a.actiuni << Actiune::InapoiLaGrila;
    else
        a.actiuni << Actiune::Segment;
    a.actiuni << Actiune::Pauza << Actiune::Redare;
    if (simplu)
        a.actiuni << Actiune::SalveazaGrila;
    a.actiuni << Actiune::Detectii;
    a.textRedare = s.mare ? u"Înregistrări"_s : u"Redare sincronă"_s;
    a.indiciuPauza = s.pauza ? u"Pornește (Spațiu)"_s : u"Pauză la toate (Spațiu)"_s;
    a.indiciuDetectii = s.detectiiVizibile ? u"Ascunde detecțiile"_s : u"Arată detecțiile"_s;
    return a;
}

QString etichetaColoane(int cols)
{
    return QString::number(cols * cols);
}

QStringList camereRedare(const CameraPtr& mare, const QList<CameraPtr>& inGrila)
{
    QStringList r;
    if (mare)
        return {mare->id()};
    for (const auto& c : inGrila)
        if (c->can(u"playback"_s) && r.size() < 4)
            r << c->id();
    return r;
}

QDateTime momentLocal(const QDateTime& acumUtc, int tzSecunde, int inapoiS)
{
    // The offset is widened to 64 bits before the subtraction. At 12:00 UTC with an offset of 7200
    // and 120 seconds back, the result reads 13:58.
    const QDateTime local = acumUtc.toUTC().addSecs(qint64(tzSecunde) - inapoiS);
    return QDateTime(local.date(), local.time());
}

CamereClip camereClip(bool mareSetat, const CameraPtr& mare, const QList<CameraPtr>& inGrila,
                      const CameraPtr& cameraEveniment)
{
    CamereClip r;
    if (mareSetat) {
        if (mare)
            r.camere = {mare};
    } else {
        r.camere = inGrila.mid(0, maxCamereClip);
    }
    const qsizetype n = r.camere.size();
    // Ten cameras give 4 columns. The event's camera added below leaves the count at 1.
    r.coloane = n <= 1 ? 1 : n <= 4 ? 2 : n <= 9 ? 3 : 4;
    if (r.camere.isEmpty() && cameraEveniment)
        r.camere = {cameraEveniment};
    return r;
}

QList<Buton> butoaneCamera(const QList<Buton>& butoane, const Camera& camera)
{
    QList<Buton> r;
    for (const Buton& b : butoane)
        if (b.canal > 0 && b.peCanal(camera.echipament(), camera.canal()))
            r << b;
    return r;
}

QString textFlux(int cols, bool mareSetat)
{
    return cols == 1 || mareSetat ? u"Flux principal (calitate maximă)"_s
                                  : u"Flux secundar în grilă · principal la dublu-clic"_s;
}

} // namespace live_pc
