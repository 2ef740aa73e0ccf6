// A stream source for the loopback servers' throughput benchmarks that is not their
// bottleneck: a RES1 clip looped in memory and sent from memory by blocking send() of large
// pieces, a thread per connection, on 127.0.0.1.
//
//   sursa_rapida CLIP.res1 BUCLE
//
// At its start it builds one body in memory: the RES1 magic, then the clip's frames BUCLE times
// with their timestamps continuing (as the fake media service loops a clip), and prints its
// port, then the body's size, each on a line of its own. Every GET, whatever its path, gets that
// body with its Content-Length; with "?octeti=N" in the path, N bytes instead, the body repeated
// as far as needed (the relay passes bytes through unchanged). Then the connection closes.
// It ends when its standard input closes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t masca = (uint64_t(1) << 33) - 1; // the 90 kHz clock's 33 bits

uint64_t citeste64(const unsigned char* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}
uint32_t citeste32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void scrie64(unsigned char* p, uint64_t v)
{
    for (int i = 7; i >= 0; --i, v >>= 8)
        p[i] = static_cast<unsigned char>(v);
}

// The body: the clip's frames `bucle` times, timestamps continuing by the clip's length.
std::vector<unsigned char> corp(const std::vector<unsigned char>& clip, int bucle)
{
    struct Cadru {
        size_t inceput, lungime;
        uint64_t pts;
        bool video;
    };
    std::vector<Cadru> cadre;
    for (size_t i = 4; i + 16 <= clip.size();) {
        const size_t n = citeste32(&clip[i + 12]);
        if (i + 16 + n > clip.size())
            break;
        cadre.push_back({i, 16 + n, citeste64(&clip[i + 4]), clip[i] == 1});
        i += 16 + n;
    }
    std::vector<uint64_t> video;
    for (const Cadru& c : cadre)
        if (c.video)
            video.push_back(c.pts);
    const uint64_t pas = video.size() > 1 ? (video[1] - video[0]) & masca : 3600;
    const uint64_t durata = video.empty() ? 90000 : ((video.back() - video.front()) & masca) + pas;
    std::vector<unsigned char> b {'R', 'E', 'S', '1'};
    b.reserve(4 + (clip.size() - 4) * size_t(bucle));
    for (int k = 0; k < bucle; ++k)
        for (const Cadru& c : cadre) {
            const size_t o = b.size();
            b.insert(b.end(), clip.begin() + std::ptrdiff_t(c.inceput), clip.begin() + std::ptrdiff_t(c.inceput + c.lungime));
            scrie64(&b[o + 4], (c.pts + uint64_t(k) * durata) & masca);
        }
    return b;
}

bool trimite(int s, const unsigned char* p, size_t n)
{
    while (n > 0) {
        const ssize_t m = ::send(s, p, std::min<size_t>(n, 4 << 20), MSG_NOSIGNAL);
        if (m <= 0)
            return false;
        p += m;
        n -= size_t(m);
    }
    return true;
}

void serveste(int s, const std::vector<unsigned char>& b)
{
    // The request head, up to its blank line.
    std::string cerere;
    char buf[4096];
    while (cerere.find("\r\n\r\n") == std::string::npos && cerere.size() < 65536) {
        const ssize_t n = ::recv(s, buf, sizeof buf, 0);
        if (n <= 0) {
            ::close(s);
            return;
        }
        cerere.append(buf, size_t(n));
    }
    uint64_t octeti = b.size();
    const std::string linie = cerere.substr(0, cerere.find("\r\n"));
    if (const size_t i = linie.find("octeti="); i != std::string::npos)
        octeti = std::strtoull(linie.c_str() + i + 7, nullptr, 10);
    const std::string antet = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
        + std::to_string(octeti) + "\r\nConnection: close\r\n\r\n";
    bool bun = trimite(s, reinterpret_cast<const unsigned char*>(antet.data()), antet.size());
    for (uint64_t trimis = 0; bun && trimis < octeti;) {
        const size_t n = size_t(std::min<uint64_t>(octeti - trimis, b.size()));
        bun = trimite(s, b.data(), n);
        trimis += n;
    }
    ::shutdown(s, SHUT_WR);
    while (::recv(s, buf, sizeof buf, 0) > 0) {
    }
    ::close(s);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "folosire: sursa_rapida CLIP.res1 BUCLE\n");
        return 2;
    }
    std::ifstream f(argv[1], std::ios::binary);
    const std::vector<unsigned char> clip((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (clip.size() < 4 || std::memcmp(clip.data(), "RES1", 4) != 0) {
        std::fprintf(stderr, "sursa_rapida: %s nu e un corp RES1\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> b = corp(clip, std::max(1, std::atoi(argv[2])));

    const int asculta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    if (asculta < 0 || ::bind(asculta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(asculta, 64) != 0
        || ::getsockname(asculta, reinterpret_cast<sockaddr*>(&a), &l) != 0) {
        std::perror("sursa_rapida");
        return 1;
    }
    std::printf("%d\n%zu\n", ntohs(a.sin_port), b.size());
    std::fflush(stdout);
    std::thread([asculta, &b] {
        for (;;) {
            const int s = ::accept4(asculta, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0)
                return;
            std::thread([s, &b] { serveste(s, b); }).detach();
        }
    }).detach();
    // Until the standard input closes.
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
