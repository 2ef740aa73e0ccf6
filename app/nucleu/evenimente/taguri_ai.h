#pragma once
// The AI's tags as the views show them: each known tag's Romanian label and the kind of icon
// beside it. A tag outside the table shows itself with every "_" read as a blank, beside a tag
// outline. Pure; the drawings are the media layer's (media/evenimente/pictograme_ai.h).
#include <QString>

enum class IconTag {
    persoana,      // a walking person (the event icon's)
    grup,          // a group of people
    vehicul,       // a car (the event icon's)
    bicicleta,     // a bicycle
    motocicleta,   // a motorcycle
    animal,        // a paw
    colet,         // a parcel box
    usa,           // a front door (the access event icon's)
    curte,         // a yard
    strada,        // a road
    parcare,       // a parking sign
    luna,          // a crescent moon
    neclar,        // a blur pattern
    picatura,      // a water drop
    orizont,       // a sun on the horizon
    copac,         // a tree
    soare,         // a sun
    remorca,       // a trailer hitch
    taxi,          // a taxi
    utilitar,      // a delivery truck
    girofar,       // an emergency light
    dreptunghi,    // a rectangle
    steag,         // a flag
    copil,         // a child
    masca,         // a face mask
    gard,          // a fence
    usaCamera,     // a room door
    albNegru,      // a black-and-white filter
    insecta,       // an insect
    suspect,       // a warning octagon
    avariat,       // a crashed car
    contur,        // a tag outline: a tag outside the table
};

struct TagAi {
    QString eticheta;
    IconTag icon;
};

TagAi tagAi(const QString& tag);
