#pragma once
// The platform services that the host registers before it hands the window to the
// application. The application reaches the operating system only through these
// interfaces, so tests can give it the real Linux implementation or a fake one.
#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QWidget;

namespace platforma {

// Registration order of the services; the host registers them in this order.
enum class TipServiciu {
    DialogFisiere = 0,
    StocareCriptata,
    Video,
    Galerie,
    Verificare,
    CaptareAudio,
    Ecrane,
    Tava,
    DeschidereAdrese,
    Fereastra,
    TrezireEcran,
    Notificari,
    AlegerePoza,
};
inline constexpr int numarServicii = 13;

class Serviciu {
public:
    virtual ~Serviciu() = default;
    virtual TipServiciu tip() const = 0;
    virtual QString nume() const = 0;
    // False when Linux (or this machine) lacks the facility; the application then takes
    // the fallback of the feature instead of a faked result.
    virtual bool disponibil() const = 0;
};

// 1. Picking a file from the disk.
class DialogFisiere : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::DialogFisiere;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("dialog fișiere"); }
    // Asks for one file among those ending in one of `extensii` (without the dot), starting in
    // folder `dosar` ("" for the dialog's own choice); calls `gata` with its path, or "" when the
    // user cancels.
    virtual void alegeFisier(QWidget* parinte, const QString& titlu, const QStringList& extensii,
                             const QString& dosar, std::function<void(QString)> gata) = 0;
};

// The key of the encrypted store, or why there is none.
struct CheieStocare {
    QByteArray cheie; // 32 bytes (AES-256) when obtained, empty otherwise
    QString eroare;   // why there is no key; empty when there is one
    bool valida() const { return cheie.size() == 32; }
};

// 2. Secrets bound to the user's account (the key of the encrypted store).
class StocareCriptata : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::StocareCriptata;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("stocare criptată"); }
    // Obtains the 256-bit key of the encrypted store kept in the file `fisier`, creating and
    // keeping it on first use. Never blocks the caller: the work runs on a thread of the
    // service and the answer comes through the future. When the user's secrets cannot be
    // reached the answer holds no key, only the reason; the caller must then treat the
    // store as unavailable (there is no plaintext fallback and no key on the disk).
    // Call from one thread (the UI thread); the future may be waited on from any thread.
    virtual QFuture<CheieStocare> cheie(const QString& fisier) = 0;
};

// 3. Video playback back end. Set up once at start-up, before any player exists; then it
// makes the players (JucatorVideo, platform/jucator_video.h, library ostrel_video).
class JucatorVideo;

class Video : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Video;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("video"); }

    // How a picture is drawn. Automat: through OpenGL where its renderer is a real graphics
    // processor; in software where it is a software rasteriser (which costs several times the
    // software path) or where no OpenGL context can be made. OpenGl and Software force either
    // (OpenGl still needs a context: without one, software).
    enum class Randare { Automat, Software, OpenGl };

    // Decoders in order of preference; "software" is the last resort and always works.
    // Names are the platform's hardware interfaces ("vaapi", "vdpau", ...).
    struct Optiuni {
        QStringList decodoare;
        bool latentaMica = true;   // start and keep live streams as close to real time as possible
        // A stream whose connection closed before the server's announced length counts as a
        // failed playback (an error), not as the end of the media: a recording's file or
        // session stream ends only with the recording.
        bool taieturaEsteEroare = false;
        // The drawing path of every player whose own choice is Automat (a setting can force
        // one).
        Randare desen = Randare::Automat;
        // The benchmarks' reference only: every player shows each frame as soon as it is
        // decoded, sound or not.
        bool afisareImediata = false;
    };

    // The start-up set-up, once, before any player exists: the platform's hardware decoders
    // first, in its order of preference, software decoding last; low-latency mode on.
    virtual void initVideo() {}
    // Fixes other options for every player created afterwards (tests, benchmarks).
    virtual void configureaza(const Optiuni& optiuni) { (void)optiuni; }
    virtual Optiuni optiuni() const { return {}; }
    // The decoder the players will use: the first preferred one that this machine has.
    virtual QString decodorAles() const { return QStringLiteral("software"); }
    // The start-up log's line about video: the drawing path and the decoder chosen, and why.
    virtual QString descriere() const { return {}; }
    // What a player is made for, chosen when it is made. A live player keeps the low-latency
    // set of the options (when they ask for it); a player of a recording never has it: a
    // recording is not behind real time, and its player may buffer ahead for smooth playback.
    // A player of a recording reports a stream cut short as an error (taieturaEsteEroare).
    enum class Folosire { Live, Inregistrare };

    // A new player owned by `parinte` (or by the caller when null); nullptr when video is
    // unavailable. Randare::Automat follows the service's choice (Optiuni::desen); Software and
    // OpenGl force the path of this player.
    virtual JucatorVideo* creeazaJucator(QObject* parinte, Randare randare = Randare::Automat,
                                         Folosire folosire = Folosire::Live)
    {
        (void)parinte;
        (void)randare;
        (void)folosire;
        return nullptr;
    }
};

// 4. Saving pictures and videos to the user's gallery: Galerie, in galerie.h.

// 5. Operating-system verification of the user (the app lock).
class Verificare : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Verificare;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("verificare utilizator"); }

    struct Raspuns {
        bool ok = false;  // the user was verified
        QString eroare;   // set when the verification could not be carried out (not a refusal)
    };
    // How the verification asks the user for a secret: the application shows its own prompt
    // and answers with the text typed, or with nothing when the user cancels.
    using Intrebare = std::function<void(const QString& mesaj, std::function<void(std::optional<QString>)> raspuns)>;

    virtual void seteazaIntrebare(Intrebare intrebare) = 0;
    // The name of the system's authentication service to verify against (a setting).
    virtual void seteazaServiciu(const QString& serviciu) = 0;
    // Whether at least one biometric (a fingerprint) is enrolled for the current user.
    virtual void biometrieInrolata(std::function<void(bool)> gata) = 0;
    // Verifies the current user. `doarBiometrie` asks the system not to fall back to the
    // password where it can tell the two apart. `gata` runs on the UI thread.
    virtual void verifica(const QString& motiv, bool doarBiometrie, std::function<void(Raspuns)> gata) = 0;
};

// 6. Microphone capture: CaptareAudio, in captare_audio.h.

// 7. Display enumeration.
class Ecrane : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Ecrane;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("ecrane"); }
    // The visible areas of the connected displays (without panels and docks), in logical
    // pixels of the desktop. Empty when the displays cannot be enumerated.
    virtual QList<QRect> zone() const = 0;
};

// 8. System-tray icon and menu. disponibil() is false where the desktop has no tray host: an
// icon set up there would never be seen.
class Tava : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Tava;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("tavă"); }

    // One item of the icon's menu; an empty key is a separator.
    struct Element {
        QString cheie;
        QString eticheta;
    };
    enum class Eveniment { ApasareStanga, ApasareDreapta };

    // Shows the icon with its image and tooltip. Returns the failure's text, "" when done.
    virtual QString seteaza(const QImage& imagine, const QString& indiciu) { (void)imagine; (void)indiciu; return QStringLiteral("nu există tavă"); }
    // The icon's menu, in order. Returns the failure's text, "" when done.
    virtual QString seteazaMeniu(const QList<Element>& elemente) { (void)elemente; return QStringLiteral("nu există tavă"); }
    // Presses on the icon, and a click on a menu item (with the item's key), on the UI thread.
    virtual void asculta(std::function<void(Eveniment)> apasare, std::function<void(QString)> meniu) { (void)apasare; (void)meniu; }
    // Takes the icon away.
    virtual void elimina() {}
};

// 9. Opening addresses in the default application.
class DeschidereAdrese : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::DeschidereAdrese;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("deschidere adrese"); }
    // Opens https, mailto and tel addresses and local folders; refuses anything else.
    virtual bool deschide(const QUrl& adresa) = 0;
};

// 10. Window management of the one main window.
class Fereastra : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Fereastra;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("gestionare fereastră"); }
    virtual QWidget* fereastra() const = 0;

    // What the application sets on the window before it is first shown.
    struct Optiuni {
        QSize marimeMinima;
        quint32 fundal = 0xFF000000; // ARGB
        QString titlu;
    };
    // Everything that happens to the window that the application listens to.
    enum class Eveniment {
        Mutata,
        Redimensionata,
        Maximizata,
        Demaximizata,
        EcranCompletIntrat,
        EcranCompletIesit,
        Minimizata,
        Restaurata,       // after being minimised
        Ascunsa,          // hidden (to the tray)
        Aratata,          // shown again
        InchidereCeruta,  // the user asked to close while closing is prevented
    };

    // Brings the window to the normal state (out of full screen, not maximised, not
    // minimised), applies the options, then calls `gata` on a later turn of the event loop,
    // when the window can be shown. From then on the application shows the window itself.
    virtual void pregateste(const Optiuni& optiuni, std::function<void()> gata) = 0;

    // The window's bounds in logical pixels of the desktop (its client area).
    virtual QRectF limite() const = 0;
    // Moves and resizes the window. Where the desktop lets only itself place windows
    // (Wayland), only the size applies.
    virtual void seteazaLimite(const QRectF& r) = 0;
    // The least size the user can make the window (client area), after the options' one.
    virtual void seteazaMarimeMinima(QSize marime) = 0;
    virtual bool maximizata() const = 0;
    virtual void maximizeaza() = 0;
    virtual void demaximizeaza() = 0;
    virtual bool ecranComplet() const = 0;
    virtual void seteazaEcranComplet(bool da) = 0;
    virtual bool minimizata() const = 0;
    virtual void minimizeaza() = 0;
    // Out of the minimised state, back to how it was before.
    virtual void restaureaza() = 0;
    virtual bool vizibila() const = 0;
    virtual void arata() = 0;
    virtual void ascunde() = 0;
    // Raises the window and gives it the keyboard focus.
    virtual void focalizeaza() = 0;
    // While prevented, a close asked for by the user leaves the window in place and is
    // announced as Eveniment::InchidereCeruta instead.
    virtual void seteazaPrevenireInchidere(bool da) = 0;
    virtual bool prevenireInchidere() const = 0;
    // Closes the window for good (the program ends).
    virtual void inchide() = 0;

    // Calls `f` on every event, on the UI thread, until `nuMaiAsculta` with the returned id.
    virtual int asculta(std::function<void(Eveniment)> f) = 0;
    virtual void nuMaiAsculta(int id) = 0;
};

// 11. Keeping the screen awake while video plays: TrezireEcran, in trezire_ecran.h.
// 12. Local desktop notifications: Notificari, in notificari.h.
// 13. Picking one picture from a file or a webcam: AlegerePoza, in alegere_poza.h.

// The registry, filled by the host in the order of TipServiciu.
class Servicii {
public:
    // Returns false when a service comes out of order or twice.
    bool inregistreaza(std::unique_ptr<Serviciu> s)
    {
        if (!s || int(s->tip()) != int(ordine_.size()))
            return false;
        sloturi_[size_t(s->tip())] = s.get();
        ordine_.push_back(std::move(s));
        return true;
    }
    template <class T> T* ia() const { return static_cast<T*>(sloturi_[size_t(T::Tip)]); }
    int numar() const { return int(ordine_.size()); }
    const Serviciu* la(int i) const { return ordine_.at(size_t(i)).get(); }

private:
    std::array<Serviciu*, numarServicii> sloturi_ {};
    std::vector<std::unique_ptr<Serviciu>> ordine_;
};

} // namespace platforma
