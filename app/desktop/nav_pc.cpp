/*
 * Shared navigation values live in function-local statics, each built at its first call, while the
 * two notification values are forwarded from `Push`. The jump helpers store a request first and
 * then change the page.
 */
#include "desktop/nav_pc.h"

#include "nucleu/notificari/push.h"

// The values are never destroyed: listeners of any lifetime may still disconnect from them
// while the program ends.

ValoareNotificata<int>& NavPC::pagina()
{
    static auto* v = new ValoareNotificata<int>(0);
    return *v;
}

ValoareNotificata<std::optional<QString>>& NavPC::live()
{
    static auto* v = new ValoareNotificata<std::optional<QString>>();
    return *v;
}

ValoareNotificata<std::optional<CerereRedare>>& NavPC::redare()
{
    static auto* v = new ValoareNotificata<std::optional<CerereRedare>>();
    return *v;
}

void NavPC::laLive(const QString& camera)
{
    // The request goes in before the page index, so a page created in response to the index change
    // already finds it waiting.
    live().seteaza(camera);
    pagina().seteaza(1);
}

void NavPC::laRedare(const QStringList& camere, const QDateTime& moment)
{
    redare().seteaza(CerereRedare {camere, moment});
    pagina().seteaza(2);
}

void NavPC::reseteaza()
{
    live().seteaza(std::nullopt);
    redare().seteaza(std::nullopt);
    pagina().seteaza(0);
}

ValoareNotificata<std::optional<QVariantMap>>& NotificariPC::deschide() { return Push::deschide(); }

ValoareNotificata<int>& NotificariPC::necitite() { return Push::necitite(); }
