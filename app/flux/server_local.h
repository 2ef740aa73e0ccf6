#pragma once
// A small HTTP/1.1 server for the player on this machine: bound to 127.0.0.1 on a port the
// system chooses, behind a random path segment made anew for every run. It answers only GET,
// only when the Host header names the loopback address and its port, and never a request
// that carries an Origin header, so a web page in a browser on the same machine cannot use
// it. Responses are streamed (no length, the connection closes at the end) with per-connection
// back-pressure: the producer writes while `poateScrie()` and resumes on `golit()`.
//
// No other program on the machine can stop it from serving the player: a connection has a few
// seconds to deliver its request head, at most `maxFaraCap` connections may be waiting for one
// (the oldest gives way to a new one), at most `maxConexiuni` are open at once, and while the
// process has no descriptor left to accept with, the listener rests until one frees instead of
// being polled again and again.
//
// The write path: a response's bytes collect in one output buffer per connection, kept from
// write to write (no allocation per piece), and go to the socket with one send() per at least
// `minScriere` bytes, or when the producer says that what it had ready is written (`trimite()`);
// whatever the socket does not take waits in that buffer until it can.
#include "nucleu/ceas.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <unordered_map>

class QSocketNotifier;
class QTcpServer;
class QAbstractSocket;
class QTcpSocket;

// One request and its response. It goes away by itself (deleteLater) once the response is
// finished or the player has left; hold it through a QPointer.
class CerereLocala : public QObject {
    Q_OBJECT
public:
    // The path after the secret segment, as received (still percent-encoded), starting with "/".
    const QByteArray& cale() const { return cale_; }
    // The query without "?", empty when there is none.
    const QByteArray& interogare() const { return interogare_; }
    // A request header by its lower-case name; empty when absent.
    QByteArray antet(const QByteArray& numeMic) const { return antete_.value(numeMic); }

    // Starts the response; at most once. Header names and values must not hold CR or LF.
    void incepe(int status, const QList<std::pair<QByteArray, QByteArray>>& antete = {});
    // Answers a whole response with an empty body and finishes.
    void raspundeGol(int status);
    // Queues body bytes (the response starts as 200 when it was not started); they go out
    // once `minScriere` bytes wait, or at trimite(). Returns false when the player has left.
    bool scrie(QByteArrayView date);
    // The output buffer itself, for a producer that writes its bytes straight into it (the
    // response must have started): append only, then call scrie({}) or trimite().
    QByteArray& tampon();
    // Sends what waits, whatever its size: the producer has written what it had ready.
    // Returns false when the player has left.
    bool trimite();
    // False while `prag` bytes or more wait to reach the player.
    bool poateScrie() const;
    // Bytes written and not yet taken by the socket.
    qint64 inAsteptare() const { return iesire_.size() - trimis_; }
    // Ends the response once everything queued has gone out.
    void termina();
    bool activa() const { return !terminata_ && !plecat_; }

    // How much may wait before a producer must pause.
    static constexpr qint64 prag = 128 * 1024;
    // The least a send() carries while the producer is still writing.
    static constexpr qint64 minScriere = 64 * 1024;

Q_SIGNALS:
    // The bytes that waited went out below the threshold: the producer may write again.
    void golit();
    // The player's side is done (it closed, or an error): stop producing.
    void plecat();

private:
    friend class ServerLocal;
    explicit CerereLocala(QTcpSocket* socket);
    void laDeconectare();
    // Sends as much of `date` as the socket takes now, and watches for its room when it does
    // not take all; the count sent, or -1 when the player is gone.
    qsizetype trimiteDin(QByteArrayView date);
    // Sends as much of what waits as the socket takes; false when the player is gone.
    bool goleste();
    void laScriere();
    void inchideDacaGata();
    // True while bytes wait for the socket's room: they go from laScriere(), in order.
    bool asteaptaLoc() const;

    // As the base type: the socket may report its disconnection from inside its own
    // destructor, when it is no longer a QTcpSocket.
    QPointer<QAbstractSocket> socket_;
    QSocketNotifier* scriere_ = nullptr; // the socket's room to write, while bytes wait
    QByteArray iesire_;                  // the output buffer; its first `trimis_` bytes went out
    qsizetype trimis_ = 0;
    QByteArray cale_, interogare_;
    QHash<QByteArray, QByteArray> antete_;
    bool inceputa_ = false;
    bool terminata_ = false;
    bool plecat_ = false;
};

// What the head of one request asks for, read up to (not including) its blank line.
struct CapCerere {
    int refuz = 0; // the status the request is refused with; 0 when it goes to the handler
    QByteArray cale, interogare;
    QHash<QByteArray, QByteArray> antete;
};

class ServerLocal : public QObject {
    Q_OBJECT
public:
    using Tratare = std::function<void(CerereLocala*)>;

    // `ceas` times the head deadline and the listener's rest (the system clock when none).
    explicit ServerLocal(QObject* parinte = nullptr, Ceas* ceas = nullptr);
    ~ServerLocal() override;

    // Binds 127.0.0.1 on a port the system chooses; false when that fails (the caller stays off).
    bool porneste(Tratare tratare);
    // 0 while not bound.
    quint16 port() const;
    // "http://127.0.0.1:<port>/<secret>" — every address this server answers begins with it.
    QString baza() const;
    const QString& secret() const { return secret_; }

    // Connections open now, and those of them still waiting for their request head.
    int conexiuni() const { return int(conexiuni_.size()); }
    int faraCap() const;
    // Whether the listener rests because the process had no descriptor to accept with.
    bool inRepaus() const { return repaus_; }

    // Largest request head accepted; a longer one is refused.
    static constexpr int maxAntet = 16 * 1024;
    // A connection that has not delivered its whole head by then is answered 408 and closed.
    static constexpr std::chrono::milliseconds termenCap {5000};
    // Connections open at once: a wall of 49 live tiles with their HD trials and reconnections
    // needs about 100. Beyond it a new connection is answered 503.
    static constexpr int maxConexiuni = 192;
    // Connections waiting for their head at once. The player sends its head as it connects,
    // so only a burst (a whole wall starting at once) has many waiting, and never this many.
    static constexpr int maxFaraCap = 64;
    // How long the listener rests after accept failed, unless one of its connections closes
    // first.
    static constexpr std::chrono::milliseconds repausAcceptare {1000};

    // Where the head in `primit` ends: its length before the blank line, or -1 while it is
    // incomplete. A line feed without its carriage return ends it at once, just after that
    // line feed, so such a head is refused rather than waited for. `deLa` is how much of
    // `primit` an earlier call already searched.
    static qsizetype sfarsitCap(const QByteArray& primit, qsizetype deLa = 0);
    // The checks on a whole request head, apart from the socket: only a GET to
    // "127.0.0.1:<port>" under "/<secret>/", over HTTP/1.0 or 1.1, with one Host header, no
    // Origin header and no control character in the request line or any header, is accepted.
    static CapCerere analizeazaCap(const QByteArray& cap, quint16 port, const QString& secret);

private:
    struct Conexiune {
        QByteArray cap;           // the head received so far
        qsizetype cautat = 0;     // how much of `cap` was searched for its end
        bool preluata = false;    // the head was dealt with: served or refused
        quint64 ordine = 0;       // order of acceptance
        std::unique_ptr<Temporizator> termen;
    };

    void conexiuneNoua();
    void eroareAcceptare(QAbstractSocket::SocketError eroare);
    void reiaAcceptarea();
    void inchisa(QTcpSocket* s);
    bool elibereazaCeaMaiVeche();
    void refuza(QTcpSocket* s, Conexiune& c, int status);
    void citeste(QTcpSocket* s);

    QTcpServer* server_ = nullptr;
    Ceas* ceas_;
    Tratare tratare_;
    QString secret_;
    std::unordered_map<QTcpSocket*, Conexiune> conexiuni_;
    quint64 urmatoarea_ = 0;
    bool repaus_ = false;
    std::unique_ptr<Temporizator> reluare_;
};
