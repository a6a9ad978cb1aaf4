// galvein-relay forwarding N sessions at once on 127.0.0.1: the real relay
// program, started for each run, and 2 N UDP sockets in this process, two
// per session, each sending 60 datagrams a second of 80 bytes (an input
// packet with ENet's and UDP's headers) to the other through the room's
// forward port. Reported: the relay's CPU (user and system, from /proc) per
// 1000 datagrams forwarded, and the latency the relay adds at the median and
// the 99th percentile: the same sessions sending straight to each other
// first give the latency of this process and the loopback alone.
//
//   bench/relay_bench [--benchmark_filter=...]     (from the build folder)
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "net/relay_protocol.h"

extern char** environ;

namespace {

constexpr int PACKET_BYTES = 80;
constexpr std::int64_t INTERVAL_NS = 1000000000 / 60;
constexpr double SECONDS = 6.0;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int BoundSocket(int* port) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a = Loopback(0);
    socklen_t length = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return -1;
    *port = ntohs(a.sin_port);
    return s;
}

struct End {
    int fd = -1;
    int port = 0;
    sockaddr_in to{};
    std::int64_t nextSend = 0;
};

struct Session {
    End ends[2];
};

void Send(int fd, const sockaddr_in& to, const NetRelayMessage& m) {
    std::uint8_t bytes[NET_RELAY_MAX_MESSAGE];
    const int size = NetRelayEncode(m, bytes);
    sendto(fd, bytes, static_cast<std::size_t>(size), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// Waits up to a second for a relay message on `fd`.
bool Receive(int fd, NetRelayMessage& m) {
    const std::int64_t until = NowNs() + 1000000000;
    std::uint8_t bytes[256];
    while (NowNs() < until) {
        const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
        if (got > 0 && NetRelayDecode(bytes, static_cast<int>(got), m) == NET_DECODE_OK) return true;
        if (got < 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// Opens a room, joins it and binds both ends on its forward port, as two
// games would (without the probes: relaying is forced).
bool Meet(Session& s, int relayPort, std::uint64_t request) {
    const sockaddr_in relay = Loopback(relayPort);
    NetRelayMessage m;
    m.kind = NET_RELAY_OPEN;
    m.flags = NET_RELAY_FLAG_RELAY_ONLY;
    m.request = request;
    Send(s.ends[0].fd, relay, m);
    NetRelayMessage room, matched[2];
    if (!Receive(s.ends[0].fd, room) || room.kind != NET_RELAY_ROOM) return false;
    m.kind = NET_RELAY_JOIN;
    m.request = request + 1;
    std::memcpy(m.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    Send(s.ends[1].fd, relay, m);
    if (!Receive(s.ends[1].fd, matched[1]) || matched[1].kind != NET_RELAY_MATCHED) return false;
    NetRelayMessage wait;
    wait.kind = NET_RELAY_WAIT;
    std::memcpy(wait.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    wait.key = room.key;
    Send(s.ends[0].fd, relay, wait);
    if (!Receive(s.ends[0].fd, matched[0]) || matched[0].kind != NET_RELAY_MATCHED) return false;
    const sockaddr_in forward = Loopback(matched[0].forwardPort);
    // BOUND comes once both ends are bound: the host's first BIND goes unanswered, its second not.
    NetRelayMessage bind, bound;
    bind.kind = NET_RELAY_BIND;
    bind.key = matched[0].key;
    Send(s.ends[0].fd, forward, bind);
    for (int side : {1, 0}) {
        bind.key = matched[side].key;
        Send(s.ends[side].fd, forward, bind);
        if (!Receive(s.ends[side].fd, bound) || bound.kind != NET_RELAY_BOUND) return false;
        s.ends[side].to = forward;
    }
    return true;
}

struct Figures {
    std::vector<std::int64_t> latencyNs;
    std::int64_t received = 0;
    std::int64_t sent = 0;
};

// Every end sends on its 60 Hz ticks (spread over the first interval) for
// `seconds`; every datagram received gives one latency.
Figures Traffic(std::vector<Session>& sessions, int epoll, double seconds) {
    Figures f;
    const std::int64_t start = NowNs();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1e9);
    int index = 0;
    const int ends = static_cast<int>(sessions.size()) * 2;
    for (Session& s : sessions)
        for (End& e : s.ends) e.nextSend = start + INTERVAL_NS * index++ / ends;
    std::uint8_t bytes[PACKET_BYTES] = {};
    while (NowNs() < end + 100000000) {
        const std::int64_t now = NowNs();
        if (now < end) {
            for (Session& s : sessions) {
                for (End& e : s.ends) {
                    if (now < e.nextSend) continue;
                    e.nextSend += INTERVAL_NS;
                    const std::int64_t stamp = NowNs();
                    std::memcpy(bytes + 8, &stamp, sizeof stamp);
                    bytes[0] = 0x80;  // ENet's first byte, never 'G'
                    sendto(e.fd, bytes, sizeof bytes, 0, reinterpret_cast<const sockaddr*>(&e.to), sizeof e.to);
                    ++f.sent;
                }
            }
        }
        epoll_event events[128];
        const int ready = epoll_wait(epoll, events, 128, 1);
        for (int i = 0; i < ready; ++i) {
            constexpr int BATCH = 8;
            std::uint8_t in[BATCH][256];
            iovec vectors[BATCH];
            mmsghdr messages[BATCH] = {};
            for (int k = 0; k < BATCH; ++k) {
                vectors[k] = iovec{in[k], sizeof in[k]};
                messages[k].msg_hdr.msg_iov = &vectors[k];
                messages[k].msg_hdr.msg_iovlen = 1;
            }
            const int got = recvmmsg(events[i].data.fd, messages, BATCH, MSG_DONTWAIT, nullptr);
            const std::int64_t arrived = NowNs();
            for (int k = 0; k < got; ++k) {
                if (messages[k].msg_len != PACKET_BYTES) continue;
                std::int64_t stamp = 0;
                std::memcpy(&stamp, in[k] + 8, sizeof stamp);
                f.latencyNs.push_back(arrived - stamp);
                ++f.received;
            }
        }
    }
    return f;
}

std::int64_t Percentile(std::vector<std::int64_t> v, double p) {
    if (v.empty()) return 0;
    const std::size_t at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

// The relay's user and system time so far, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    return fields.size() > 12 ? std::stol(fields[11]) + std::stol(fields[12]) : 0;  // utime, stime
}

void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void BM_RelayForwarding(benchmark::State& state) {
    RaiseFileLimit();
    const int count = static_cast<int>(state.range(0));
    int relayPort = 0;
    const int probe = BoundSocket(&relayPort);  // a free port for the relay
    close(probe);
    const std::string port = std::to_string(relayPort), rooms = std::to_string(count);
    const char* argv[] = {RELAY_PROGRAM, "--bind", "127.0.0.1", "--port", port.c_str(), "--max-rooms", rooms.c_str(),
                          "--rooms-per-minute", "100000", nullptr};
    pid_t relay = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&relay, RELAY_PROGRAM, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        state.SkipWithError("cannot start galvein-relay");
        return;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::vector<Session> sessions(static_cast<std::size_t>(count));
    const int epoll = epoll_create1(0);
    bool met = true;
    for (int i = 0; i < count && met; ++i) {
        for (End& e : sessions[static_cast<std::size_t>(i)].ends) {
            e.fd = BoundSocket(&e.port);
            epoll_event ev{};
            ev.events = EPOLLIN;
            ev.data.fd = e.fd;
            epoll_ctl(epoll, EPOLL_CTL_ADD, e.fd, &ev);
        }
    }
    for (int i = 0; i < count && met; ++i) met = Meet(sessions[static_cast<std::size_t>(i)], relayPort, 1000u + 2u * i);
    if (!met) {
        state.SkipWithError("a session could not meet through the relay");
    } else {
        for (auto _ : state) {
            // Straight to each other first: the latency without the relay.
            std::vector<sockaddr_in> forward;
            for (Session& s : sessions) {
                forward.push_back(s.ends[0].to);
                s.ends[0].to = Loopback(s.ends[1].port);
                s.ends[1].to = Loopback(s.ends[0].port);
            }
            const Figures direct = Traffic(sessions, epoll, SECONDS / 2);
            for (std::size_t i = 0; i < sessions.size(); ++i) sessions[i].ends[0].to = sessions[i].ends[1].to = forward[i];
            const long before = CpuTicks(relay);
            const Figures relayed = Traffic(sessions, epoll, SECONDS);
            const long ticks = CpuTicks(relay) - before;
            const double cpuMs = 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
            state.counters["relay_cpu_ms_per_1000"] = cpuMs * 1000.0 / static_cast<double>(std::max<std::int64_t>(relayed.received, 1));
            state.counters["relay_cpu_share"] = cpuMs / (SECONDS * 1000.0);
            state.counters["added_p50_us"] =
                static_cast<double>(Percentile(relayed.latencyNs, 0.5) - Percentile(direct.latencyNs, 0.5)) / 1000.0;
            state.counters["added_p99_us"] =
                static_cast<double>(Percentile(relayed.latencyNs, 0.99) - Percentile(direct.latencyNs, 0.99)) / 1000.0;
            state.counters["direct_p99_us"] = static_cast<double>(Percentile(direct.latencyNs, 0.99)) / 1000.0;
            state.counters["lost_percent"] =
                100.0 * static_cast<double>(relayed.sent - relayed.received) / static_cast<double>(std::max<std::int64_t>(relayed.sent, 1));
            state.counters["packets_per_s"] = static_cast<double>(relayed.received) / SECONDS;
        }
    }
    for (Session& s : sessions)
        for (End& e : s.ends)
            if (e.fd >= 0) close(e.fd);
    close(epoll);
    kill(relay, SIGTERM);
    waitpid(relay, nullptr, 0);
}

BENCHMARK(BM_RelayForwarding)->Arg(10)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
