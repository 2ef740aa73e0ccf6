#pragma once
// The navigation bus of the desktop frame: which page is shown, and what the video wall and
// the recordings page are asked to open on. Any screen moves the frame through it; the frame
// and the pages listen. Also the two values through which the notification service talks to
// the frame: the payload of a tapped notification and the unread count.
//
// Nothing here needs widgets. The values live for the whole run: after a lock or a new
// sign-in the new frame opens on the page that was current before.
#include "nucleu/valoare_notificata.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the recordings page is asked to open on: cameras (identifiers, in order) and a moment.
struct CerereRedare {
    QStringList camere;
    QDateTime moment;
    bool operator==(const CerereRedare&) const = default;
};

class NavPC {
public:
    // The index of the current page (0 "Acasă" … 9 "Cont"); 0 at every start of the program.
    static ValoareNotificata<int>& pagina();
    // A camera that the video wall is to show enlarged; the wall takes it and sets it back to
    // none.
    static ValoareNotificata<std::optional<QString>>& live();
    // Cameras and a moment for the recordings page; the page takes it when it is created and
    // sets it back to none.
    static ValoareNotificata<std::optional<CerereRedare>>& redare();

    // The video wall, with `camera` enlarged.
    static void laLive(const QString& camera);
    // The recordings page, on `camere` at `moment`.
    static void laRedare(const QStringList& camere, const QDateTime& moment);

    // Tests: back to the values of a program start.
    static void reseteaza();
};

// The notification service's side, as the frame sees it (the same values as `Push`'s): it
// publishes a tapped notification's payload in `deschide` (the frame takes it and sets it back
// to none) and keeps the unread count in `necitite` (the side menu's badge).
class NotificariPC {
public:
    static ValoareNotificata<std::optional<QVariantMap>>& deschide();
    static ValoareNotificata<int>& necitite();
};
