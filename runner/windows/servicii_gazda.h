#pragma once
// The ten native plug-ins that the main window registers with the engine, in their
// registration order: the order of the platform's service kinds (platforma::TipServiciu),
// whose numbers are the kinds that the engine interface takes. The build reads that enum's
// names into ordine_servicii_platforma.h and the table is checked against it here, so a kind
// moved there cannot silently change what the host registers. Kinds added after these ten are
// not the host's to register.
#include "ordine_servicii_platforma.h"

#include <array>
#include <cstddef>
#include <string_view>

struct ServiciuGazda {
    int tip;          // the platform service kind's number
    const char* nume; // the plug-in's name: the kind's name
};

inline constexpr std::array<ServiciuGazda, 10> serviciiGazda {{
    {0, "DialogFisiere"},    // file-open dialogs
    {1, "StocareCriptata"},  // encrypted key-value storage
    {2, "Video"},            // video playback on a native media back end
    {3, "Galerie"},          // saving pictures and videos to the user's gallery
    {4, "Verificare"},       // local user verification
    {5, "CaptareAudio"},     // audio capture from the microphone
    {6, "Ecrane"},           // display enumeration
    {7, "Tava"},             // system-tray icon and menu
    {8, "DeschidereAdrese"}, // opening addresses in the default application
    {9, "Fereastra"},        // window management
}};

namespace detaliu {
constexpr bool inOrdineaPlatformei()
{
    if (std::size(tipuriServiciuPlatforma) < serviciiGazda.size())
        return false;
    for (std::size_t i = 0; i < serviciiGazda.size(); ++i)
        if (serviciiGazda[i].tip != int(i) || tipuriServiciuPlatforma[i] != serviciiGazda[i].nume)
            return false;
    return true;
}
} // namespace detaliu
static_assert(detaliu::inOrdineaPlatformei(),
              "the host's plug-ins must be the first ten platform service kinds, in their order");
