#pragma once
// Which icon stands for an event, by its category and its target (the AI's or the rule's
// object), in every event view: the phone list's rows and their trailing mark, the event
// detail, the live event panel, the desktop activity page. The first rule that matches wins:
//   target "persoana", then category "persoana": a walking person;
//   target "vehicul", then category "vehicul": a car;
//   category "linie": line crossing; "intruziune" or "zona": an area; "intrare": log in;
//   "iesire": log out; "sabotaj": tampering; "apel": a door bell; "acces": a front door;
//   "sistem": a server rack; "intrare_alarma": a warning triangle; anything else: motion.
// Comparisons are exact (case and blanks count). The drawing of each kind is the media
// layer's (media/evenimente/pictograme_eveniment.h).
#include <QString>

enum class IconEveniment {
    Persoana,
    Vehicul,
    Linie,
    Zona,
    Intrare,
    Iesire,
    Sabotaj,
    Apel,
    Acces,
    Sistem,
    IntrareAlarma,
    Miscare,
};

IconEveniment iconEveniment(const QString& categorie, const QString& tinta);
