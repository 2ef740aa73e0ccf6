#pragma once
// The entry of the libmpv player module, libostrel_mpv.so, which sits beside the video player's
// interface library (libostrel_video.so) and is loaded by the Video service at its first
// player. Only this module links libmpv.
#include "jucator_video.h"
#include "servicii.h"

#include <QObject>
#include <QString>

namespace platforma {

inline constexpr char numeModulMpv[] = "libostrel_mpv.so";
// extern "C": a new player on its own libmpv core, owned by `parinte`; drawn through OpenGL when
// `gl`, else in software.
inline constexpr char intrareModulMpv[] = "ostrel_jucator_mpv_nou";
using IntrareModulMpv = JucatorVideo* (*)(const Video::Optiuni& optiuni, const QString& decodor, bool gl, QObject* parinte);
// How many players' cores are still being destroyed (on threads of their own).
inline constexpr char distrugeriModulMpv[] = "ostrel_jucator_mpv_in_distrugere";
using DistrugeriModulMpv = int (*)();

} // namespace platforma
