// A UDP relay on 127.0.0.1 that makes a link worse on purpose, for the
// end-to-end tests of online play: two game processes talk through it, and
// it delays, drops, duplicates and reorders what passes. It talks to
// 127.0.0.1 alone and stops by itself after the seconds given.
//
//   udp_proxy --free-port                   prints a free UDP port (below the ephemeral range) and exits
//   udp_proxy --listen P --to Q [--delay MS] [--jitter MS] [--drop PCT]
//             [--duplicate PCT] [--reorder PCT] [--seed N] --seconds S
//
// The first sender to reach port P becomes the client; what it sends goes on
// to port Q, and what comes back from Q goes to it. Anything else is dropped.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int listen = 0, to = 0;
    int delayMs = 0, jitterMs = 0;
    int dropPercent = 0, duplicatePercent = 0, reorderPercent = 0;
    unsigned seed = 1;
    int seconds = 0;
};

struct Held {
    Clock::time_point due;
    sockaddr_in to;
    std::vector<unsigned char> bytes;
};

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

// A port free now, drawn below the system's ephemeral range (32768 and up on
// Linux): between this pick and the game's bind, no client socket of a test
// running beside this one can be handed it by the system.
int FreePort() {
    std::random_device device;
    std::uniform_int_distribution<int> pick(20000, 32000);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int port = pick(device);
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        if (s < 0) return -1;
        sockaddr_in a = Loopback(port);
        const bool free = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        if (free) return port;
    }
    return -1;
}

bool ReadSettings(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--listen") s.listen = value;
        else if (name == "--to") s.to = value;
        else if (name == "--delay") s.delayMs = value;
        else if (name == "--jitter") s.jitterMs = value;
        else if (name == "--drop") s.dropPercent = value;
        else if (name == "--duplicate") s.duplicatePercent = value;
        else if (name == "--reorder") s.reorderPercent = value;
        else if (name == "--seed") s.seed = static_cast<unsigned>(value);
        else if (name == "--seconds") s.seconds = value;
        else return false;
    }
    return s.listen > 0 && s.to > 0 && s.seconds > 0 && s.seconds <= 600;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--free-port") == 0) {
        const int port = FreePort();
        if (port < 0) return 1;
        std::printf("%d\n", port);
        return 0;
    }
    Settings settings;
    if (!ReadSettings(argc, argv, settings)) {
        std::fprintf(stderr, "usage: udp_proxy --listen P --to Q [--delay MS] [--jitter MS] [--drop PCT] "
                             "[--duplicate PCT] [--reorder PCT] [--seed N] --seconds S (at most 600)\n");
        return 2;
    }
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in own = Loopback(settings.listen);
    if (sock < 0 || bind(sock, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
        std::perror("udp_proxy: bind");
        return 1;
    }
    const sockaddr_in server = Loopback(settings.to);
    sockaddr_in client{};
    bool haveClient = false;
    std::mt19937 random(settings.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Held> held;
    long passed = 0, dropped = 0;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(settings.seconds);

    while (Clock::now() < end) {
        pollfd p{sock, POLLIN, 0};
        poll(&p, 1, 1);
        unsigned char buffer[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size = recvfrom(sock, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (size > 0) {
            const bool fromServer = SameAddress(from, server);
            if (!fromServer && !haveClient && from.sin_addr.s_addr == htonl(INADDR_LOOPBACK)) {
                client = from;
                haveClient = true;
            }
            const bool fromClient = haveClient && SameAddress(from, client);
            if ((fromServer && haveClient) || fromClient) {
                if (percent(random) < settings.dropPercent) {
                    ++dropped;
                } else {
                    const int copies = percent(random) < settings.duplicatePercent ? 2 : 1;
                    for (int c = 0; c < copies; ++c) {
                        int ms = settings.delayMs;
                        if (settings.jitterMs > 0) ms += static_cast<int>(random() % (settings.jitterMs + 1));
                        if (percent(random) < settings.reorderPercent) ms += 1 + settings.delayMs / 2 + 10;
                        held.push_back({Clock::now() + std::chrono::milliseconds(ms), fromServer ? client : server,
                                        std::vector<unsigned char>(buffer, buffer + size)});
                    }
                    ++passed;
                }
            }
        }
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < held.size();) {
            if (held[i].due > now) {
                ++i;
                continue;
            }
            sendto(sock, held[i].bytes.data(), held[i].bytes.size(), 0, reinterpret_cast<const sockaddr*>(&held[i].to),
                   sizeof held[i].to);
            held[i] = held.back();
            held.pop_back();
        }
    }
    std::printf("udp_proxy: %ld datagrams passed, %ld dropped\n", passed, dropped);
    close(sock);
    return 0;
}
