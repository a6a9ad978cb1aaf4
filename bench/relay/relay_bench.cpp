// galvein-relay forwarding N sessions at once on 127.0.0.1: the real relay
// program, started for each run, and the two ends of N sessions in this
// process, each end sending 60 datagrams a second of 80 bytes (an input
// packet with ENet's and UDP's headers) to the other through its room's
// forward port. All the hosts share one socket and all the guests another
// (the relay sees one pair on each room's port, as with real games), so that
// this process can send and read in batches and keep up with 500 sessions
// on a busy machine. Reported: the relay's CPU (user and system, from /proc) per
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
#include <poll.h>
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
    sockaddr_in to{};
    std::int64_t nextSend = 0;
};

struct Session {
    End ends[2];
};

struct Sides {
    int fd[2] = {-1, -1};  // every session's host end, and every guest end
    int port[2] = {0, 0};
};

void Send(int fd, const sockaddr_in& to, const NetRelayMessage& m) {
    std::uint8_t bytes[NET_RELAY_MAX_MESSAGE];
    const int size = NetRelayEncode(m, bytes);
    sendto(fd, bytes, static_cast<std::size_t>(size), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// Waits up to a second for a relay message of `kind` on `fd`.
bool Receive(int fd, int kind, NetRelayMessage& m) {
    const std::int64_t until = NowNs() + 1000000000;
    std::uint8_t bytes[256];
    while (NowNs() < until) {
        const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
        if (got > 0 && NetRelayDecode(bytes, static_cast<int>(got), m) == NET_DECODE_OK && m.kind == kind) return true;
        if (got < 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// Opens a room, joins it and binds both ends on its forward port, as two
// games would (without the probes: relaying is forced).
bool Meet(Session& s, const Sides& sides, int relayPort, std::uint64_t request) {
    const sockaddr_in relay = Loopback(relayPort);
    NetRelayMessage m, room, matched[2];
    m.kind = NET_RELAY_OPEN;
    m.flags = NET_RELAY_FLAG_RELAY_ONLY;
    m.request = request;
    Send(sides.fd[0], relay, m);
    if (!Receive(sides.fd[0], NET_RELAY_ROOM, room)) return false;
    m.kind = NET_RELAY_JOIN;
    m.request = request + 1;
    std::memcpy(m.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    Send(sides.fd[1], relay, m);
    if (!Receive(sides.fd[1], NET_RELAY_MATCHED, matched[1])) return false;
    NetRelayMessage wait;
    wait.kind = NET_RELAY_WAIT;
    std::memcpy(wait.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    wait.key = room.key;
    Send(sides.fd[0], relay, wait);
    if (!Receive(sides.fd[0], NET_RELAY_MATCHED, matched[0])) return false;
    const sockaddr_in forward = Loopback(matched[0].forwardPort);
    // BOUND comes once both ends are bound: the host's first BIND goes unanswered, its second not.
    NetRelayMessage bind, bound;
    bind.kind = NET_RELAY_BIND;
    bind.key = matched[0].key;
    Send(sides.fd[0], forward, bind);
    for (int side : {1, 0}) {
        bind.key = matched[side].key;
        Send(sides.fd[side], forward, bind);
        if (!Receive(sides.fd[side], NET_RELAY_BOUND, bound)) return false;
        s.ends[side].to = forward;
    }
    return true;
}

struct Figures {
    std::vector<std::int64_t> latencyNs;
    std::int64_t received = 0;
    std::int64_t sent = 0;
};

constexpr int BATCH = 256;

struct Batch {
    std::uint8_t bytes[BATCH][PACKET_BYTES] = {};
    sockaddr_in names[BATCH] = {};
    iovec vectors[BATCH] = {};
    mmsghdr messages[BATCH] = {};
    int count = 0;
    Batch() {
        for (int i = 0; i < BATCH; ++i) {
            vectors[i] = iovec{bytes[i], PACKET_BYTES};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
    }
};

void Flush(int fd, Batch& b, Figures& f) {
    int at = 0;
    while (at < b.count) {
        const int sent = sendmmsg(fd, b.messages + at, static_cast<unsigned>(b.count - at), 0);
        if (sent <= 0) break;  // a full buffer: the rest is lost, as on a network
        at += sent;
    }
    f.sent += b.count;
    b.count = 0;
}

void Read(int fd, Batch& b, Figures& f) {
    for (;;) {
        for (int i = 0; i < BATCH; ++i) {
            b.vectors[i] = iovec{b.bytes[i], PACKET_BYTES};
            b.messages[i].msg_hdr.msg_name = nullptr;
            b.messages[i].msg_hdr.msg_namelen = 0;
        }
        const int got = recvmmsg(fd, b.messages, BATCH, MSG_DONTWAIT, nullptr);
        if (got <= 0) return;
        const std::int64_t arrived = NowNs();
        for (int k = 0; k < got; ++k) {
            if (b.messages[k].msg_len != PACKET_BYTES) continue;
            std::int64_t stamp = 0;
            std::memcpy(&stamp, b.bytes[k] + 8, sizeof stamp);
            f.latencyNs.push_back(arrived - stamp);
            ++f.received;
        }
    }
}

// Every end sends on its 60 Hz ticks (spread over the first interval) for
// `seconds`; every datagram received gives one latency.
Figures Traffic(std::vector<Session>& sessions, const Sides& sides, double seconds) {
    Figures f;
    static Batch out[2], in;
    const std::int64_t start = NowNs();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1e9);
    int index = 0;
    const int ends = static_cast<int>(sessions.size()) * 2;
    for (Session& s : sessions)
        for (End& e : s.ends) e.nextSend = start + INTERVAL_NS * index++ / ends;
    pollfd polls[2] = {{sides.fd[0], POLLIN, 0}, {sides.fd[1], POLLIN, 0}};
    while (NowNs() < end + 100000000) {
        const std::int64_t now = NowNs();
        for (Session& s : sessions) {
            for (int side = 0; side < 2 && now < end; ++side) {
                End& e = s.ends[side];
                if (now < e.nextSend) continue;
                e.nextSend += INTERVAL_NS;
                Batch& b = out[side];
                b.bytes[b.count][0] = 0x80;  // ENet's first byte, never 'G'
                const std::int64_t stamp = NowNs();
                std::memcpy(b.bytes[b.count] + 8, &stamp, sizeof stamp);
                b.names[b.count] = e.to;
                b.messages[b.count].msg_hdr.msg_name = &b.names[b.count];
                b.messages[b.count].msg_hdr.msg_namelen = sizeof(sockaddr_in);
                if (++b.count == BATCH) Flush(sides.fd[side], b, f);
            }
        }
        for (int side = 0; side < 2; ++side) Flush(sides.fd[side], out[side], f);
        poll(polls, 2, 1);
        for (int side = 0; side < 2; ++side) Read(sides.fd[side], in, f);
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

void BM_RelayForwarding(benchmark::State& state) {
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
    Sides sides;
    for (int side = 0; side < 2; ++side) {
        sides.fd[side] = BoundSocket(&sides.port[side]);
        const int buffer = 4 << 20;
        setsockopt(sides.fd[side], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        setsockopt(sides.fd[side], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    }
    bool met = true;
    for (int i = 0; i < count && met; ++i) met = Meet(sessions[static_cast<std::size_t>(i)], sides, relayPort, 1000u + 2u * i);
    if (!met) {
        state.SkipWithError("a session could not meet through the relay");
    } else {
        for (auto _ : state) {
            // Straight to each other first: the latency without the relay.
            std::vector<sockaddr_in> forward;
            for (Session& s : sessions) {
                forward.push_back(s.ends[0].to);
                s.ends[0].to = Loopback(sides.port[1]);
                s.ends[1].to = Loopback(sides.port[0]);
            }
            const Figures direct = Traffic(sessions, sides, SECONDS / 2);
            for (std::size_t i = 0; i < sessions.size(); ++i) sessions[i].ends[0].to = sessions[i].ends[1].to = forward[i];
            const long before = CpuTicks(relay);
            const Figures relayed = Traffic(sessions, sides, SECONDS);
            const long ticks = CpuTicks(relay) - before;
            const double cpuMs = 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
            state.counters["relay_cpu_ms_per_1000"] =
                cpuMs * 1000.0 / static_cast<double>(std::max<std::int64_t>(relayed.received, 1));
            state.counters["relay_cpu_share"] = cpuMs / (SECONDS * 1000.0);
            state.counters["added_p50_us"] =
                static_cast<double>(Percentile(relayed.latencyNs, 0.5) - Percentile(direct.latencyNs, 0.5)) / 1000.0;
            state.counters["added_p99_us"] =
                static_cast<double>(Percentile(relayed.latencyNs, 0.99) - Percentile(direct.latencyNs, 0.99)) / 1000.0;
            state.counters["added_p90_us"] =
                static_cast<double>(Percentile(relayed.latencyNs, 0.9) - Percentile(direct.latencyNs, 0.9)) / 1000.0;
            state.counters["relayed_p99_us"] = static_cast<double>(Percentile(relayed.latencyNs, 0.99)) / 1000.0;
            state.counters["direct_p99_us"] = static_cast<double>(Percentile(direct.latencyNs, 0.99)) / 1000.0;
            state.counters["lost_percent"] = 100.0 * static_cast<double>(relayed.sent - relayed.received) /
                                             static_cast<double>(std::max<std::int64_t>(relayed.sent, 1));
            state.counters["packets_per_s"] = static_cast<double>(relayed.received) / SECONDS;
        }
    }
    for (int fd : sides.fd)
        if (fd >= 0) close(fd);
    kill(relay, SIGTERM);
    waitpid(relay, nullptr, 0);
}

BENCHMARK(BM_RelayForwarding)->Arg(10)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
