#pragma once
// Benchmark helper: the least a byte relay can do, for comparison with the relay under test in
// the same run. It listens on 127.0.0.1 and passes the bytes of each connection to and from one
// upstream port unchanged, with a blocking recv() and send() of 64 KiB at a time in a thread per
// direction: no HTTP, no event loop, no counting. Its figure shows what the second TCP hop
// itself costs on this machine.
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

class ReleuMinimal {
public:
    // Listens on a port the system chooses; false when it cannot.
    bool porneste(quint16 portSus)
    {
        asculta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t l = sizeof a;
        if (asculta_ < 0 || ::bind(asculta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(asculta_, 16) != 0
            || ::getsockname(asculta_, reinterpret_cast<sockaddr*>(&a), &l) != 0)
            return false;
        port_ = ntohs(a.sin_port);
        std::thread([this, portSus] { accepta(portSus); }).detach();
        return true;
    }
    quint16 port() const { return port_; }

private:
    void accepta(quint16 portSus)
    {
        for (;;) {
            const int jucator = ::accept4(asculta_, nullptr, nullptr, SOCK_CLOEXEC);
            if (jucator < 0)
                return;
            const int sus = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a {};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(portSus);
            if (sus < 0 || ::connect(sus, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(jucator);
                if (sus >= 0)
                    ::close(sus);
                continue;
            }
            // Each direction ends by closing its write side; the second to end closes both.
            std::thread([jucator, sus] {
                std::thread invers([jucator, sus] { pompeaza(sus, jucator); });
                pompeaza(jucator, sus);
                invers.join();
                ::close(jucator);
                ::close(sus);
            }).detach();
        }
    }

    static void pompeaza(int de, int la)
    {
        std::vector<char> b(64 * 1024);
        for (;;) {
            const ssize_t n = ::recv(de, b.data(), b.size(), 0);
            if (n <= 0)
                break;
            for (ssize_t o = 0; o < n;) {
                const ssize_t m = ::send(la, b.data() + o, size_t(n - o), MSG_NOSIGNAL);
                if (m <= 0) {
                    ::shutdown(la, SHUT_WR);
                    return;
                }
                o += m;
            }
        }
        ::shutdown(la, SHUT_WR);
    }

    int asculta_ = -1;
    quint16 port_ = 0;
};
