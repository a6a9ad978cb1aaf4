// galvein-relay: meets two players by room code, and forwards their
// datagrams when no direct path joins them. The rooms and limits are
// relay_core's; this is the socket loop around them: one UDP port for the
// requests, and one per room for its forwarding, all on one epoll.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "relay/relay_core.h"

namespace {

// The highest --max-rooms accepted, as the usage text says.
constexpr int MAX_ROOMS_LIMIT = 4096;
constexpr int READ_BATCH = 16;             // datagrams read from one socket before the next gets its turn
constexpr int DATAGRAM_BUFFER = 2048;      // an ENet datagram is at most its MTU (1400)
// Events taken from one epoll_wait; any others wait for the next pass.
constexpr int EVENTS = 64;
// Summaries one RelayExpire pass can return; rooms closed beyond this go unlogged.
constexpr int CLOSED_BATCH = 64;

// Written by the signal handler and read by the loop, hence volatile sig_atomic_t.
volatile std::sig_atomic_t gStop = 0;

// Only sets the flag; the loop sees it within one 250 ms wait.
void Stop(int) { gStop = 1; }

// Defaults come from RelayLimits, so the options and the core agree unless changed.
struct Options {
    int port = NET_RELAY_DEFAULT_PORT;
    int maxRooms = RelayLimits{}.maxRooms;
    int roomsPerMinute = RelayLimits{}.requestsPerMinute;
    std::string bind = "0.0.0.0";
};

const char* const USAGE =
    "usage: galvein-relay [--port PORT] [--max-rooms N] [--bind ADDRESS] [--rooms-per-minute N]\n"
    "\n"
    "Meets two players of ガルヴェイン by room code and forwards their datagrams\n"
    "when their routers keep them from reaching each other.\n"
    "\n"
    "  --port PORT     the UDP port players' games ask (7470)\n"
    "  --max-rooms N   rooms open at once, 1 to 4096 (256); each room has a UDP\n"
    "                  port of its own, from the system's free ports, while open\n"
    "  --bind ADDRESS  the IPv4 address to listen on (0.0.0.0: all)\n"
    "  --rooms-per-minute N  rooms (or unknown codes) one address may ask for a\n"
    "                  minute, 1 to 100000 (12)\n"
    "  --help          this text\n"
    "\n"
    "Limits: a room closes after 60 s with nothing sent through it; 64 KiB/s are\n"
    "forwarded per room, the rest dropped.\n"
    "One line per room opened and closed goes to standard output.\n";

// A whole number within low..high, else -1.
int Number(const char* text, int low, int high) {
    // More than six characters is refused, so value stays within 999999 and cannot overflow an
    // int. "65536" for --port gives -1, being over 65535.
    if (text == nullptr || *text == '\0' || std::strlen(text) > 6) return -1;
    int value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return -1;
        value = value * 10 + (*c - '0');
    }
    return value >= low && value <= high ? value : -1;
}

// 0: run; otherwise the exit code (0 after --help).
int ReadOptions(int argc, char** argv, Options& o, bool* help) {
    // A missing value reaches Number as null and gives -1, or gives --bind an empty string, which
    // inet_pton refuses. --help wins even after other options were read.
    for (int i = 1; i < argc; i += 2) {  // each option takes one value
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            *help = true;
            return 0;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name == "--port") o.port = Number(value, 1, 65535);
        else if (name == "--max-rooms") o.maxRooms = Number(value, 1, MAX_ROOMS_LIMIT);
        else if (name == "--bind") o.bind = value ? value : "";
        else if (name == "--rooms-per-minute") o.roomsPerMinute = Number(value, 1, 100000);
        else {
            std::fprintf(stderr, "galvein-relay: unknown option %s\n\n%s", argv[i], USAGE);
            return 2;
        }
        in_addr parsed{};
        // A -1 field can only come from the option just read, since every earlier one was checked
        // the same way.
        if (o.port < 0 || o.maxRooms < 0 || o.roomsPerMinute < 0 ||
            (name == "--bind" && inet_pton(AF_INET, o.bind.c_str(), &parsed) != 1)) {
            std::fprintf(stderr, "galvein-relay: %s needs %s\n\n%s", name.c_str(),
                         name == "--port"        ? "a port, 1 to 65535"
                         : name == "--bind"      ? "an IPv4 address"
                         : name == "--max-rooms" ? "a number of rooms, 1 to 4096"
                                                 : "a number, 1 to 100000",
                         USAGE);
            return 2;
        }
    }
    return 0;
}

// Steady clock: it never moves back when the wall clock is set, and its microseconds match
// RELAY_SECOND.
std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Port 0 lets the system choose; getsockname reads the port actually bound back into `boundPort`.
int OpenSocket(const std::string& bind, int port, std::uint16_t* boundPort) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    // ReadOptions has already checked the address with inet_pton.
    inet_pton(AF_INET, bind.c_str(), &a.sin_addr);
    socklen_t length = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        close(s);
        return -1;
    }
    *boundPort = ntohs(a.sin_port);
    return s;
}

// NetRelayAddress holds host byte order; ToSockaddr converts back.
NetRelayAddress FromSockaddr(const sockaddr_in& a) {
    NetRelayAddress r;
    r.ip = ntohl(a.sin_addr.s_addr);
    r.port = ntohs(a.sin_port);
    return r;
}

sockaddr_in ToSockaddr(const NetRelayAddress& r) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(r.ip);
    a.sin_port = htons(r.port);
    return a;
}

void SendTo(int socket, const NetRelayAddress& to, const std::uint8_t* data, int size) {
    const sockaddr_in a = ToSockaddr(to);
    // A full send buffer drops the datagram, as the network might.
    sendto(socket, data, static_cast<std::size_t>(size), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
}

// forward[i] is slot i's socket, in the same order as the ports given to RelayStart. oversized
// counts datagrams too large for the buffer.
struct Loop {
    Relay relay;
    int control = -1;
    std::vector<int> forward;  // by room slot
    int epoll = -1;
    std::int64_t oversized = 0;
};

// Reads what one socket holds, up to a batch, in one call (a ready socket
// mostly holds one datagram: a read that would find it empty costs as much
// as the datagram's own). Slot -1: the requests' port.
void Drain(Loop& loop, int slot) {
    const int socket = slot < 0 ? loop.control : loop.forward[static_cast<std::size_t>(slot)];
    // Static buffers reused by each call; a reply is sent before the next datagram is handled, so
    // nothing is overwritten too soon. Headers are rebuilt every call because recvmmsg overwrites
    // msg_namelen and msg_flags.
    static std::uint8_t buffers[READ_BATCH][DATAGRAM_BUFFER];
    static sockaddr_in senders[READ_BATCH];
    static iovec vectors[READ_BATCH];
    static mmsghdr messages[READ_BATCH];
    for (int i = 0; i < READ_BATCH; ++i) {
        vectors[i] = iovec{buffers[i], DATAGRAM_BUFFER};
        messages[i] = mmsghdr{};
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof senders[i];
        messages[i].msg_hdr.msg_iov = &vectors[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    // Zero or less means nothing was read, such as an empty socket.
    const int count = recvmmsg(socket, messages, READ_BATCH, MSG_DONTWAIT, nullptr);
    if (count <= 0) return;
    // One time for the whole batch.
    const std::int64_t now = NowMicros();
    for (int n = 0; n < count; ++n) {
        const std::uint8_t* buffer = buffers[n];
        // A truncated datagram never reaches the core.
        if ((messages[n].msg_hdr.msg_flags & MSG_TRUNC) != 0) {
            loop.oversized += 1;
            continue;
        }
        const int got = static_cast<int>(messages[n].msg_len);
        const NetRelayAddress sender = FromSockaddr(senders[n]);
        RelayReply reply;
        if (slot < 0) {
            if (RelayControl(loop.relay, sender, buffer, got, now, reply)) {
                SendTo(socket, reply.to, reply.bytes, reply.size);
                if (reply.openedSlot >= 0)
                    std::printf("galvein-relay: room %d opened (%d open)\n", reply.openedSlot, loop.relay.openRooms);
            }
            continue;
        }
        switch (RelayForward(loop.relay, slot, sender, buffer, got, now, reply)) {
            // The bytes go out unchanged from this slot's socket, so the receiver sees the room's
            // port as their source.
            case RELAY_FORWARD: SendTo(socket, reply.to, buffer, got); break;
            case RELAY_REPLY: SendTo(socket, reply.to, reply.bytes, reply.size); break;
            default: break;
        }
    }
}

// "nobody joined" when unpaired, "relayed" when both ends bound, otherwise "direct".
void LogClosed(const Relay& relay, const RelayClosed* closed, int count) {
    for (int i = 0; i < count; ++i) {
        const RelayClosed& c = closed[i];
        std::printf("galvein-relay: room %d closed after %lld s, %s; %lld datagrams (%lld bytes) forwarded, %lld "
                    "dropped (%d open)\n",
                    c.slot, static_cast<long long>(c.seconds),
                    !c.paired ? "nobody joined" : c.relayed ? "relayed" : "direct",
                    static_cast<long long>(c.forwardedPackets), static_cast<long long>(c.forwardedBytes),
                    static_cast<long long>(c.droppedPackets), relay.openRooms);
    }
}

// Each room holds a socket: the soft limit of open files goes up to what
// they need, as far as the hard limit lets it.
void RaiseFileLimit(int needed) {
    // The soft limit rises to `needed`, or to the hard limit if that is lower; a failure is
    // ignored, and the socket opens that follow report it.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= static_cast<rlim_t>(needed)) return;
    limit.rlim_cur = limit.rlim_max < static_cast<rlim_t>(needed) ? limit.rlim_max : static_cast<rlim_t>(needed);
    setrlimit(RLIMIT_NOFILE, &limit);
}

bool OpenLoop(Loop& loop, const Options& o) {
    // One socket per room, plus 64 for the request socket, epoll, standard streams and the like.
    RaiseFileLimit(o.maxRooms + 64);
    std::uint16_t port = 0;
    loop.control = OpenSocket(o.bind, o.port, &port);
    if (loop.control < 0) {
        std::fprintf(stderr, "galvein-relay: cannot listen on %s port %d: %s\n", o.bind.c_str(), o.port,
                     std::strerror(errno));
        return false;
    }
    std::vector<std::uint16_t> ports(static_cast<std::size_t>(o.maxRooms));
    for (int i = 0; i < o.maxRooms; ++i) {
        const int s = OpenSocket(o.bind, 0, &ports[static_cast<std::size_t>(i)]);
        if (s < 0) {
            std::fprintf(stderr, "galvein-relay: cannot open room %d's port: %s (fewer --max-rooms, or a higher limit "
                                 "of open files)\n", i, std::strerror(errno));
            return false;
        }
        loop.forward.push_back(s);
    }
    loop.epoll = epoll_create1(EPOLL_CLOEXEC);
    if (loop.epoll < 0) return false;
    // Slot -1 is the request socket: tags are slot + 1, so it gets 0 and Drain subtracts one.
    for (int i = -1; i < o.maxRooms; ++i) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u32 = static_cast<std::uint32_t>(i + 1);
        if (epoll_ctl(loop.epoll, EPOLL_CTL_ADD, i < 0 ? loop.control : loop.forward[static_cast<std::size_t>(i)], &e) != 0)
            return false;
    }
    std::random_device device;
    // Two random_device draws and the clock mixed into one 64-bit seed.
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                               static_cast<std::uint64_t>(NowMicros());
    RelayLimits limits;
    limits.maxRooms = o.maxRooms;
    limits.requestsPerMinute = o.roomsPerMinute;
    // Runs after every socket is bound, so the core holds the ports the system actually chose.
    RelayStart(loop.relay, limits, ports.data(), seed);
    std::printf("galvein-relay: listening on %s port %d, %d rooms at most\n", o.bind.c_str(), port, o.maxRooms);
    std::fflush(stdout);
    return true;
}

// Also used on a half-opened loop: handles still -1 are skipped, and forward holds only sockets
// that opened.
void CloseLoop(Loop& loop) {
    for (int s : loop.forward) close(s);
    if (loop.control >= 0) close(loop.control);
    if (loop.epoll >= 0) close(loop.epoll);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    const int code = ReadOptions(argc, argv, options, &help);
    if (help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (code != 0) return code;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    Loop loop;
    // Whatever did open is closed before exiting.
    if (!OpenLoop(loop, options)) {
        CloseLoop(loop);
        return 1;
    }
    std::int64_t nextExpire = NowMicros() + RELAY_SECOND;
    RelayClosed closed[CLOSED_BATCH];
    while (!gStop) {
        epoll_event events[EVENTS];
        // The 250 ms timeout lets the stop flag and expiry be checked when no datagram arrives.
        const int ready = epoll_wait(loop.epoll, events, EVENTS, 250);
        for (int i = 0; i < ready; ++i) Drain(loop, static_cast<int>(events[i].data.u32) - 1);
        const std::int64_t now = NowMicros();
        if (now >= nextExpire) {
            nextExpire = now + RELAY_SECOND;
            const int count = RelayExpire(loop.relay, now, closed, CLOSED_BATCH);
            // Only the first CLOSED_BATCH summaries were filled in; more closures are counted but
            // not logged.
            LogClosed(loop.relay, closed, count < CLOSED_BATCH ? count : CLOSED_BATCH);
        }
        // Flushed each pass so log lines show promptly when standard output is a pipe or file.
        std::fflush(stdout);
    }
    const RelayCounters& c = loop.relay.counters;
    std::printf("galvein-relay: stopping with %d rooms open; %lld opened, %lld datagrams forwarded, %lld requests "
                "refused, %lld malformed and %lld stray datagrams dropped, %lld over the rooms' rate, %lld oversized\n",
                loop.relay.openRooms, static_cast<long long>(c.roomsOpened), static_cast<long long>(c.forwarded),
                static_cast<long long>(c.refused),
                static_cast<long long>(c.malformed), static_cast<long long>(c.strangers),
                static_cast<long long>(c.rateDropped), static_cast<long long>(loop.oversized));
    CloseLoop(loop);
    return 0;
}
