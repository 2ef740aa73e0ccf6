#pragma once
// One GET of a stream from upstream, on libcurl, driven from the calling thread's event loop.
//
// Each transfer is a libcurl handle made by PinOstrel::transferNou, so it carries the program's
// trust policy. The transfers of a thread share one libcurl multi handle whose sockets and
// timer are QSocketNotifiers and a QTimer of that thread: no thread of its own and no wake-up
// from another one. The body reaches the receiver straight from libcurl's buffer, piece by
// piece as libcurl decodes it (chunked encoding included), without a copy or an allocation per
// piece. The receiver takes a piece whole or asks for a pause: libcurl then keeps the piece and
// stops reading the socket, so TCP holds the upstream back until reia(). After each pass over
// the sockets the receiver hears that everything ready was handed over (`lot`): the moment to
// send what it collected.
//
// Cost per transfer: one recv() per `tampon` bytes read, libcurl's receive buffer of that size
// and, while paused, at most one more buffer's worth kept by libcurl.
//
// UI thread only (any one thread, as long as a transfer stays on the thread that made it).
#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <utility>

class MultiCurl;

class TransferSus {
public:
    // What the receiver did with a piece of body.
    enum class Consum {
        Luat,    // took all of it
        Pauza,   // took none of it: hold the transfer until reia(), then hand the piece again
        Opreste, // took none of it: end the transfer (it ends with an error)
    };

    struct Optiuni {
        // Request headers. An empty value removes a header libcurl would add by itself
        // ("Accept"). Names and values must not hold CR or LF.
        QList<std::pair<QByteArray, QByteArray>> antete;
        // Checked on the address the transfer connected to, before the request goes out; a
        // refused address ends the transfer with an error. None: any address.
        std::function<bool(const QHostAddress&)> ipPermisa;
    };

    // Starts the GET of `adresa`. `laSchimbare` runs when the head of the final response has
    // arrived (status() is set) and when the transfer ends; it runs inside libcurl's callbacks,
    // so it must only take note (wake a waiting coroutine later), never destroy the transfer.
    // Null when the factory refuses the address (see PinOstrel::transferNou).
    static std::unique_ptr<TransferSus> porneste(const QUrl& adresa, Optiuni optiuni, std::function<void()> laSchimbare);
    // Gives the transfer up: an unfinished one is aborted and its connection closed. Never from
    // inside the transfer's own callbacks.
    ~TransferSus();

    TransferSus(const TransferSus&) = delete;
    TransferSus& operator=(const TransferSus&) = delete;

    const QUrl& adresa() const { return adresa_; }
    // The status of the final response (1xx heads are skipped); 0 until its head has arrived.
    int status() const { return status_; }
    // The response's header by its lower-case name: its first value, null when absent.
    QByteArray antet(QByteArrayView numeMic) const;
    // All of its values, in order.
    QList<QByteArray> valori(QByteArrayView numeMic) const;
    // The redirect's target (Location resolved against the address); invalid when none.
    QUrl redirectare() const;
    // The address the transfer connected to; null before the connection.
    const QHostAddress& ip() const { return ip_; }

    bool terminat() const { return terminat_; }
    // Why the transfer failed, in libcurl's words; empty while it runs and when it ended well.
    QString eroare() const;

    // From now on the body goes to `piesa`, piece by piece, and `lot` runs after each pass in
    // which pieces were taken. Until then the transfer is held (its first piece waits).
    void primeste(std::function<Consum(QByteArrayView)> piesa, std::function<void()> lot);
    // No more pieces to the receiver (it is going away): the transfer is held from now on.
    void lasaPrimirea();
    // Resumes a transfer held by a Pauza (or by the wait for a receiver). The held piece may be
    // handed to the receiver again before this returns. Never from inside the callbacks.
    void reia();
    bool inPauza() const { return pauza_; }
    // How many times the receiver asked for a pause.
    qint64 pauze() const { return pauze_; }

    // Receive buffer per transfer (libcurl reads the socket in pieces of this size).
    static constexpr long tampon = 64 * 1024;

    // Tests: host names resolved to fixed addresses without asking the resolver, in libcurl's
    // form "host:port:address"; applies to transfers started afterwards.
    static void seteazaRezolvari(const QList<QByteArray>& rezolvari);

private:
    friend class MultiCurl;
    TransferSus() = default;

    static size_t laAntet(char* b, size_t marime, size_t n, void* eu);
    static size_t laDate(char* b, size_t marime, size_t n, void* eu);
    static int laConectare(void* eu, char* ipPrimar, char* ipLocal, int portPrimar, int portLocal);
    void terminaCu(CURLcode rezultat);

    QPointer<MultiCurl> multi_;
    CURL* e_ = nullptr;
    curl_slist* antetePlecare_ = nullptr;
    curl_slist* rezolvari_ = nullptr;
    QUrl adresa_;
    std::function<void()> laSchimbare_;
    std::function<bool(const QHostAddress&)> ipPermisa_;
    std::function<Consum(QByteArrayView)> piesa_;
    std::function<void()> lot_;

    int status_ = 0;
    QList<std::pair<QByteArray, QByteArray>> antete_; // (lower-case name, value)
    QHostAddress ip_;
    bool ipRefuzat_ = false;
    bool terminat_ = false;
    CURLcode rezultat_ = CURLE_OK;
    bool pauza_ = false;
    qint64 pauze_ = 0;
    bool inLot_ = false;
    char eroare_[CURL_ERROR_SIZE] = {};
};
