#pragma once
// A small HTTP/1.1 server for the player on this machine: bound to 127.0.0.1 on a port the
// system chooses, behind a random path segment made anew for every run. It answers only GET,
// only when the Host header names the loopback address and its port, and never a request
// that carries an Origin header, so a web page in a browser on the same machine cannot use
// it. Responses are streamed (no length, the connection closes at the end) with per-connection
// back-pressure: the producer writes while `poateScrie()` and resumes on `golit()`.
//
// The write path: a response's bytes collect in one output buffer per connection, kept from
// write to write (no allocation per piece), and go to the socket with one send() per at least
// `minScriere` bytes, or when the producer says that what it had ready is written (`trimite()`);
// whatever the socket does not take waits in that buffer until it can.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTcpServer;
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

    QPointer<QTcpSocket> socket_;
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

    explicit ServerLocal(QObject* parinte = nullptr);
    ~ServerLocal() override;

    // Binds 127.0.0.1 on a port the system chooses; false when that fails (the caller stays off).
    bool porneste(Tratare tratare);
    // 0 while not bound.
    quint16 port() const;
    // "http://127.0.0.1:<port>/<secret>" — every address this server answers begins with it.
    QString baza() const;
    const QString& secret() const { return secret_; }

    // Largest request head accepted; a longer one is refused.
    static constexpr int maxAntet = 16 * 1024;

    // The checks on a whole request head, apart from the socket: only a GET to
    // "127.0.0.1:<port>" under "/<secret>/", without an Origin header, is accepted.
    static CapCerere analizeazaCap(const QByteArray& cap, quint16 port, const QString& secret);

private:
    void conexiuneNoua();
    void citeste(QTcpSocket* s);

    QTcpServer* server_ = nullptr;
    Tratare tratare_;
    QString secret_;
};
