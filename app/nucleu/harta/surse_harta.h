#pragma once
// The map's tile sources: an imagery layer with its transport overlay on one host, and a street
// layer on another. The hosts are settings ([harta] imagini, strada: "host[:port]"), always
// reached over https; the paths, the order of the numbers in them and each source's highest
// native zoom are fixed here. Tile numbering is the usual Web-Mercator one: x eastwards from
// 180° W, y southwards from the north edge, 0 … 2^z − 1.
#include <QString>

enum class SursaHarta { imagini, suprapunere, strada };

// The highest zoom for which `sursa` has tiles of its own (18, 18, 19); a layer enlarges the
// tiles of this zoom above it.
int zoomNativ(SursaHarta sursa);

// The full address of one tile: https://<host>/<path with the numbers in place>. Empty when the
// source's host setting is empty.
QString adresaDala(SursaHarta sursa, int z, int x, int y);

// The same with the host given ("host[:port]", not empty): for many addresses at once.
QString adresaDala(SursaHarta sursa, int z, int x, int y, const QString& gazda);

// "host[:port]" of the source, from the settings.
QString gazdaSursa(SursaHarta sursa);

// The credit a map with these sources shows.
inline constexpr const char16_t* atribuireHarta = u"© OpenStreetMap, © CARTO, © Esri";

// The header every tile request carries.
inline constexpr const char* agentHarta = "ro.ostrel.camere";
