#pragma once
// Links outside the program and the support call. A link (from the backend or the program)
// reaches the desktop only as https with a host: a mailto link can carry attachments
// ("?attach=/etc/passwd") and a tel link starts a call the user did not pick, so neither is
// taken from the backend. The one other address handed on is the program's own support
// number as tel. Anything else, and a failed launch, is refused and reported without its
// query.
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace platforma {
class DeschidereAdrese;
}

namespace ui {

// The service that hands addresses to the desktop; the application sets it at start from the
// host's services (tests set their own).
void seteazaDeschidereAdrese(platforma::DeschidereAdrese* serviciu);
platforma::DeschidereAdrese* deschidereAdrese();

// Whether `deschide` hands this address on: https with a host.
bool adresaDeDeschis(const QUrl& adresa);
// The address as it may be reported: without user name, password, query and fragment.
QString adresaDeRaportat(const QUrl& adresa);
// Opens a link outside the program. Only https; anything else, and any failure to launch, is
// reported under `context` without its query, and otherwise ignored. Completes once the
// address was handed on (or refused).
QCoro::Task<> deschide(QString link, QString context = QStringLiteral("deschiderea unui link"));
// Calls the support number (setting `suport/telefon`) through a tel address; usable directly as
// a button action.
void suna();
// A telephone number outside Romania: "+" not followed by "40", or "00" not followed by "40",
// after removing blanks, "(", ")", "." and "-".
bool numarStrain(const QString& numar);

// A page index some screens ask the main frame to open (the subscription offers); empty at
// start. Nothing in the UI kit listens to it.
class NotificatorTab : public QObject {
    Q_OBJECT
public:
    std::optional<int> valoare() const { return v_; }
    void seteaza(std::optional<int> v);
Q_SIGNALS:
    void schimbat();

private:
    std::optional<int> v_;
};
NotificatorTab& deschideTab();

} // namespace ui
