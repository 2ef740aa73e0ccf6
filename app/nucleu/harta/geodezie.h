#pragma once
// Distances between two positions on the Earth, in metres, for the vehicle route.
//
// - distantaElipsoid: the geodesic on the WGS-84 ellipsoid (a = 6378137 m,
//   f = 1/298.257223563) by Vincenty's inverse formula; the iteration stops at 200 rounds and
//   keeps its last estimate when it has not converged (nearly antipodal positions), so it
//   always answers. Agrees with a full geodesic solver to well under a millimetre for the
//   distances of a route. Coincident positions give 0.
// - distantaSfera: the haversine on a sphere of 6,371 km radius, the quick estimate that the
//   route's speeds use.
//
// Positions are in degrees. Neither function checks its input: positions that are not finite
// give a result that is not finite (every comparison with it is false), never a crash.
#include "nucleu/harta/harta_cache.h"

namespace geodezie {

inline constexpr double razaSfera = 6371000.0;

double distantaElipsoid(PunctHarta a, PunctHarta b);
double distantaSfera(PunctHarta a, PunctHarta b);

} // namespace geodezie
