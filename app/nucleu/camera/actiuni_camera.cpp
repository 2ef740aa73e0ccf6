/*
 * Works out what a camera's screen offers purely from the values passed in. Buttons come out in
 * the order they are appended. For a swipe, candidatiGlisare filters the cameras and indexVecin
 * picks a position in that filtered list.
 */
#include "nucleu/camera/actiuni_camera.h"

QList<Actiune> actiuniCamera(const StareActiuni& s)
{
    QList<Actiune> r;
    if (s.live && s.vorbirePosibila)
        r << Actiune {FelActiune::Vorbeste, s.vorbesc ? QStringLiteral("Închide") : QStringLiteral("Vorbește"),
                      s.seConecteaza, s.vorbesc};
    if (s.live) {
        // A private camera shows nothing: no snapshot, no filming (a filming that runs can
        // still be stopped).
        if (!s.privat)
            r << Actiune {FelActiune::Captura, QStringLiteral("Captură"), s.pozaInCurs, false};
        if (!s.privat || s.filmeaza)
            r << Actiune {FelActiune::Filmeaza, s.filmeaza ? QStringLiteral("Oprește") : QStringLiteral("Filmează"), false,
                          s.filmeaza};
        if (s.ptz)
            r << Actiune {FelActiune::Misca, QStringLiteral("Mișcă"), false, s.ptzDeschis};
    } else if (!s.detectieAleasa) {
        if (s.areInregistrator)
            r << Actiune {FelActiune::SalveazaClip, QStringLiteral("Salvează clip")};
        if (s.fragmentPosibil)
            r << Actiune {FelActiune::Blocheaza, QStringLiteral("Blochează")};
    }
    if (s.usa)
        r << Actiune {FelActiune::Usa, QStringLiteral("Ușa")};
    // While one relay is in progress, each relay gets the first flag but only the matching one the
    // second: with releuInCurs 7, relay 5 gets true and false, relay 7 true and true.
    for (const Buton& b : s.relee)
        r << Actiune {FelActiune::Releu, b.nume, s.releuInCurs.has_value(), s.releuInCurs == b.id, b.id};
    return r;
}

QList<Buton> butoaneCamera(const QList<Buton>& toate, const QString& echipament, int canal)
{
    QList<Buton> r;
    // A button whose device is absent reads as "" and would otherwise match a camera with no
    // device.
    if (echipament.isEmpty())
        return r;
    for (const Buton& b : toate)
        if (b.canal >= 1 && b.peCanal(echipament, canal))
            r << b;
    return r;
}

QString urlFilmare(bool hd, const QString& mp4, const QString& mp4Hd)
{
    return hd && !mp4Hd.isEmpty() ? mp4Hd : mp4;
}

QList<CameraPtr> candidatiGlisare(const QList<CameraPtr>& camere, bool caLive)
{
    QList<CameraPtr> r;
    // Null entries must go, since indexVecin dereferences its candidates unchecked.
    for (const CameraPtr& c : camere)
        if (c && (caLive || c->can(QStringLiteral("playback"))))
            r << c;
    return r;
}

std::optional<qsizetype> indexVecin(const QList<CameraPtr>& candidati, const QString& id, int directie)
{
    const qsizetype n = candidati.size();
    if (n < 2)
        return std::nullopt;
    // An id that is not in the list counts as position 0.
    qsizetype i = 0;
    for (qsizetype k = 0; k < n; ++k)
        if (candidati[k]->id() == id) {
            i = k;
            break;
        }
    // A C++ remainder can be negative, hence the second step: n = 3, i = 0, directie = -1 gives
    // -1, then 2.
    return ((i + directie) % n + n) % n;
}
