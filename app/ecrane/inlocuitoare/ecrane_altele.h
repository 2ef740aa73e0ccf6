#pragma once
// The screens of other subsystems that the screens of this layer open, in one table of
// replaceable makers (as `PaginiPC::inlocuieste` is for the desktop pages). Each entry makes
// the page with the screen's own arguments; the caller pushes it on its navigator.
//
//   nav->push(ui::rutaPagina(ecraneAltele().evenimente({.stare = s, .titlu = t})));
//
// Until a subsystem is built, its entry makes the stand-in of its screen: a phone-layout page
// titled with what it would show, which keeps its arguments for tests (`argumente()`,
// `camera()`, `usaDev()`, ...). A subsystem whose screen is built registers its maker once,
// at start-up, before any screen opens: `ecraneAltele().evenimente.inlocuieste(f)`; an empty
// function puts the stand-in back. Later subsystems add their screens here as members.
#include "ecrane/evenimente/evenimente_screen.h"

#include "ecrane/cont/cont_tab.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class Camera;

template<class... A>
class FabricaEcran {
public:
    using Functie = std::function<QWidget*(A...)>;
    explicit FabricaEcran(Functie inlocuitor) : inlocuitor_(std::move(inlocuitor)) {}
    QWidget* operator()(A... a) const { return f_ ? f_(a...) : inlocuitor_(a...); }
    void inlocuieste(Functie f) { f_ = std::move(f); }
    // Whether a maker replaced the stand-in.
    bool inlocuit() const { return bool(f_); }

private:
    Functie inlocuitor_;
    Functie f_;
};

struct EcraneAltele {
    // The event list (events subsystem).
    FabricaEcran<const ArgumenteEvenimente&> evenimente;
    // The settings page of one camera (equipment subsystem); the page closes with true when
    // the camera's private mode was changed, else false.
    FabricaEcran<std::shared_ptr<Camera>> setariCamera;
    // The device list (equipment subsystem): the devices whose identifiers are given (all
    // without), under a title ("Echipamentele mele" without).
    FabricaEcran<std::optional<QSet<QString>>, std::optional<QString>> echipamente;
    // The people of an access terminal, for its device and a name for the title (access
    // control subsystem).
    FabricaEcran<QString, QString> fete;
    // The arming schedules of an alarm device, for its identifier and name (alarms subsystem).
    FabricaEcran<QString, QString> programArmare;
    // The service modules catalogue, opened on a module's code (account services).
    FabricaEcran<QString> module;
    // The systems screen: the installed equipment (alarms, schedules and inventory).
    FabricaEcran<> sisteme;

    // The screens that the account page opens.
    // Account services: the profile editor, the security screen over a `ContTab`, the
    // signed-in devices, the service requests (the session, a request kind whose new-request
    // form opens after the first load when not empty, a text).
    FabricaEcran<AppState*> profil;
    FabricaEcran<ContTab> securitate;
    FabricaEcran<> telefoane;
    FabricaEcran<AppState*, QString, QString> tichete;
    // Alarms, schedules and inventory: the access journal, and the cameras' detection
    // schedules ("Configurare detecție").
    FabricaEcran<> jurnalAcces;
    FabricaEcran<> programCamere;
    // Events and detections: the site reports, the statistics (a device, empty for all, and
    // the title), the image-search settings (an optional preselected kind).
    FabricaEcran<> rapoarte;
    FabricaEcran<QString, QString> statistici;
    FabricaEcran<QString> cautaImagine;
    // Recordings: the user's clips.
    FabricaEcran<> clipuri;
    // Equipment and sharing: the cameras on the user's web site, the user's camera groups.
    FabricaEcran<> camereSite;
    FabricaEcran<AppState*> grupurileMele;
    // The map of the account's cameras, without a vehicle route.
    FabricaEcran<AppState*> harta;
    // The editor of this device's notification schedule, embedded (not a page): the device
    // word completing "Notificări pe acest ", a callback after each saved change (may be
    // empty), the text and the muted colours.
    FabricaEcran<QString, std::function<void()>, QColor, QColor> editorProgramNotificari;
};

// The table of the run.
EcraneAltele& ecraneAltele();
