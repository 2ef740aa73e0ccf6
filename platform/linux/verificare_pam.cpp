/*
 * Checks the current user's identity through PAM on a detached worker thread and hands the result
 * back on the UI thread. A verification runs one PAM transaction; whenever PAM needs input, its
 * conversation callback queues the configured prompt to the UI thread and blocks the worker until
 * the answer comes. The prompt, the PAM service name and the busy flag live in a shared block that
 * the worker co-owns. Separately, two chained asynchronous D-Bus calls to fprintd tell whether the
 * user has enrolled fingers.
 */
#include "verificare_pam.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

#include <security/pam_appl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace platforma {

// Shared between the service and its worker threads, so a worker that outlives the
// service (the user never answered the prompt) touches nothing that is gone.
struct VerificarePam::Comun {
    // Guards `intrebare` and `serviciu`; `ocupat` is atomic and is used without it.
    std::mutex m;
    Intrebare intrebare;
    QString serviciu = QStringLiteral("login");
    std::atomic_bool ocupat {false};
};

namespace {

// Runs `f` on the UI thread.
template <class F> void peFirulUi(F&& f)
{
    // Queued even when the caller is already on the UI thread, so a callback never runs inside the
    // call that requested it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::QueuedConnection);
}

struct Conversatie {
    std::shared_ptr<VerificarePam::Comun> comun;
    bool anulat = false;
};

// Frees what a conversation answer allocated so far; PAM owns it only on success.
void elibereaza(pam_response* r, int n)
{
    // The array comes from calloc, so entries not answered yet have a null `resp` and are skipped;
    // `n` can be the full message count. Answers are wiped before the memory is released.
    for (int i = 0; i < n; ++i) {
        if (r[i].resp) {
            explicit_bzero(r[i].resp, std::strlen(r[i].resp));
            std::free(r[i].resp);
        }
    }
    std::free(r);
}

// PAM calls this on the worker thread from inside autentifica. The reply array has one entry per
// message at the same index, so a text line followed by a password prompt gives an empty entry 0
// and the answer in entry 1.
int conversatie(int n, const pam_message** mesaje, pam_response** raspuns, void* date)
{
    auto* c = static_cast<Conversatie*>(date);
    if (n <= 0 || n > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    auto* r = static_cast<pam_response*>(std::calloc(size_t(n), sizeof(pam_response)));
    if (!r)
        return PAM_BUF_ERR;
    for (int i = 0; i < n; ++i) {
        const int stil = mesaje[i]->msg_style;
        if (stil != PAM_PROMPT_ECHO_OFF && stil != PAM_PROMPT_ECHO_ON)
            continue; // information and error lines need no answer
        Verificare::Intrebare intrebare;
        {
            // Copied out so the lock is not held during the wait for the user; otherwise
            // seteazaIntrebare would block the UI thread that has to deliver the answer.
            std::lock_guard l(c->comun->m);
            intrebare = c->comun->intrebare;
        }
        if (!intrebare) {
            c->anulat = true;
            elibereaza(r, n);
            return PAM_CONV_ERR;
        }
        auto promisiune = std::make_shared<std::promise<std::optional<QString>>>();
        auto viitor = promisiune->get_future();
        const QString text = QString::fromUtf8(mesaje[i]->msg ? mesaje[i]->msg : "").trimmed();
        peFirulUi([intrebare, text, promisiune] {
            auto raspuns = std::make_shared<std::once_flag>();
            intrebare(text, [promisiune, raspuns](std::optional<QString> v) {
                // A promise accepts one value and throws on a second, so only the first answer
                // counts.
                std::call_once(*raspuns, [&] { promisiune->set_value(std::move(v)); });
            });
        });
        // Waits with no time limit. Until the prompt answers, `ocupat` stays set and further
        // verifications are refused.
        std::optional<QString> v = viitor.get();
        if (!v) {
            c->anulat = true;
            elibereaza(r, n);
            return PAM_CONV_ERR;
        }
        QByteArray b = v->toUtf8();
        // PAM releases the answers with free(), so they must come from malloc-family calls such as
        // strdup.
        r[i].resp = strdup(b.constData());
        explicit_bzero(b.data(), size_t(b.size()));
        if (!r[i].resp) {
            elibereaza(r, n);
            return PAM_BUF_ERR;
        }
    }
    *raspuns = r;
    return PAM_SUCCESS;
}

Verificare::Raspuns autentifica(const std::shared_ptr<VerificarePam::Comun>& comun, const QString& serviciu)
{
    Conversatie c {comun};
    pam_conv conv {&conversatie, &c};
    pam_handle_t* h = nullptr;
    const QByteArray s = serviciu.toUtf8();
    const QByteArray u = VerificarePam::utilizatorCurent().toUtf8();
    if (u.isEmpty())
        return {false, QStringLiteral("utilizatorul curent nu este cunoscut")};
    int rc = pam_start(s.constData(), u.constData(), &conv, &h);
    if (rc != PAM_SUCCESS)
        return {false, QString::fromUtf8(pam_strerror(h, rc))};
    rc = pam_authenticate(h, PAM_DISALLOW_NULL_AUTHTOK);
    // Proving the identity is not enough: the account must also be usable, for example not
    // expired.
    if (rc == PAM_SUCCESS)
        rc = pam_acct_mgmt(h, PAM_DISALLOW_NULL_AUTHTOK);
    Verificare::Raspuns r;
    switch (rc) {
    case PAM_SUCCESS:
        r.ok = true;
        break;
    // A refusal or a cancelled prompt is an answer, not a failure.
    case PAM_AUTH_ERR:
    case PAM_CONV_ERR:
    case PAM_MAXTRIES:
    case PAM_PERM_DENIED:
    case PAM_ACCT_EXPIRED:
    case PAM_NEW_AUTHTOK_REQD:
        break;
    default:
        // A module may turn the failed conversation into another code. If the user cancels and PAM
        // returns PAM_AUTHINFO_UNAVAIL, `anulat` keeps the error text empty, so it still reads as
        // a cancellation.
        r.eroare = c.anulat ? QString() : QString::fromUtf8(pam_strerror(h, rc));
        break;
    }
    // Comes after pam_strerror, which still needs the handle.
    pam_end(h, rc);
    return r;
}

} // namespace

VerificarePam::VerificarePam() : comun_(std::make_shared<Comun>()) {}

VerificarePam::~VerificarePam() = default;

QString VerificarePam::utilizatorCurent()
{
    // Backs the strings that `pw` points to, so the name is copied into a QString before
    // returning. A failed lookup gives an empty name, which autentifica reports as an error.
    std::vector<char> buf(16384);
    passwd pw {};
    passwd* rez = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &rez) != 0 || !rez || !rez->pw_name)
        return {};
    return QString::fromUtf8(rez->pw_name);
}

void VerificarePam::seteazaIntrebare(Intrebare intrebare)
{
    // Also affects a verification in progress, since the conversation rereads the prompt for each
    // question.
    std::lock_guard l(comun_->m);
    comun_->intrebare = std::move(intrebare);
}

void VerificarePam::seteazaServiciu(const QString& serviciu)
{
    std::lock_guard l(comun_->m);
    // A blank name is ignored and the previous one stays in force.
    if (!serviciu.trimmed().isEmpty())
        comun_->serviciu = serviciu.trimmed();
}

void VerificarePam::verifica(const QString& motiv, bool doarBiometrie, std::function<void(Raspuns)> gata)
{
    Q_UNUSED(motiv)
    Q_UNUSED(doarBiometrie) // the PAM stack decides the order of fingerprint and password
    if (comun_->ocupat.exchange(true)) {
        peFirulUi([gata] { gata({false, QStringLiteral("o verificare este deja în curs")}); });
        return;
    }
    QString serviciu;
    {
        std::lock_guard l(comun_->m);
        serviciu = comun_->serviciu;
    }
    // Captures the shared block and not `this`, because the detached thread may outlive the
    // service.
    std::thread([comun = comun_, serviciu, gata = std::move(gata)] {
        const Raspuns r = autentifica(comun, serviciu);
        // Cleared before `gata` is queued, so `gata` can start another verification at once.
        comun->ocupat = false;
        peFirulUi([gata, r] { gata(r); });
    }).detach();
}

void VerificarePam::biometrieInrolata(std::function<void(bool)> gata)
{
    const QString fp = QStringLiteral("net.reactivated.Fprint");
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        peFirulUi([gata] { gata(false); });
        return;
    }
    auto dispozitiv = QDBusMessage::createMethodCall(fp, QStringLiteral("/net/reactivated/Fprint/Manager"),
                                                     fp + QStringLiteral(".Manager"), QStringLiteral("GetDefaultDevice"));
    // With `this` as parent and context, destroying the service drops the pending reply and `gata`
    // is then not called. Each of the two calls may take up to 5000 ms.
    auto* w = new QDBusPendingCallWatcher(bus.asyncCall(dispozitiv, 5000), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, w, gata, fp] {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> d = *w;
        if (d.isError()) {
            gata(false);
            return;
        }
        auto degete = QDBusMessage::createMethodCall(fp, d.value().path(), fp + QStringLiteral(".Device"),
                                                     QStringLiteral("ListEnrolledFingers"));
        degete << utilizatorCurent();
        auto* w2 = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(degete, 5000), this);
        connect(w2, &QDBusPendingCallWatcher::finished, this, [w2, gata] {
            w2->deleteLater();
            QDBusPendingReply<QStringList> l = *w2;
            // An error, such as a fingerprint service that does not reply, counts as nothing
            // enrolled.
            gata(!l.isError() && !l.value().isEmpty());
        });
    });
}

} // namespace platforma

#include "moc_verificare_pam.cpp"
