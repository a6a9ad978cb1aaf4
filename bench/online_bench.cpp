// All the network work of one online frame, as the game loop does it on one
// end: the transport polled, this side's buttons added, the frame planned,
// the plan run on the real bout (a restore and up to eight frames simulated
// again, each saved, the hashes the ends compare), the packet sent. Two ends
// play in one process, each with its own bout; only each end's own work is
// timed. Buttons are held for a few frames and change at random, so the
// other side's guesses are often wrong and rollbacks are frequent.
//
//   enet_loopback: ENet over 127.0.0.1, the real sockets, input delay 0
//   sim_300ms_20pct: the simulated network at 300 ms round trip, 20 % loss
//       and 30 ms jitter, input delay 2: rollbacks of up to eight frames
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "kit/kit_input_bits.h"
#include "net/enet_transport.h"
#include "net/session.h"
#include "net/sim_network.h"
#include "net/time_sync.h"

namespace {

constexpr int kFrames = 1800;  // 30 s of play on each end
constexpr int kRing = NET_SAVED_STATES + 1;

struct BenchEnd {
    NetSession session;
    Bout bout;
    std::vector<Bout> ring = std::vector<Bout>(kRing);
    bool running = false;
    std::uint32_t random = 1;
    std::uint32_t held = 0;
    int heldFrames = 0;
};

// A word held 1 to 12 frames, as a player presses buttons.
std::uint32_t HeldButtons(BenchEnd& e) {
    if (e.heldFrames-- > 0) return e.held;
    e.random ^= e.random << 13;
    e.random ^= e.random >> 17;
    e.random ^= e.random << 5;
    e.held = 0;
    for (int button = 0; button < 8; ++button)
        if ((e.random >> (button * 3)) & 1u) e.held |= static_cast<std::uint32_t>(KeyboardLayoutBit(button));
    e.heldFrames = static_cast<int>((e.random >> 28) % 12);
    return e.held;
}

void RunPlanOn(BenchEnd& e, const NetFramePlan& plan) {
    if (plan.restoreFrame != NET_NO_FRAME) gBout = e.ring[static_cast<std::size_t>(plan.restoreFrame % kRing)];
    for (int i = 0; i < plan.stepCount; ++i) {
        const NetFrameStep& step = plan.steps[i];
        e.ring[static_cast<std::size_t>(step.frame % kRing)] = gBout;
        BoutInput input;
        input.side1 = step.inputs[0];
        input.side2 = step.inputs[1];
        StepBout(input);
        if (step.hashWanted) NetSessionReportHash(e.session, step.frame, HashBout(gBout));
    }
}

// One frame of one end; the bout is swapped in and out around the timed part.
template <class Transport>
std::int64_t EndFrame(BenchEnd& e, Transport& transport, std::int64_t now, const Bout& initial) {
    gBout = e.bout;
    const auto t0 = std::chrono::steady_clock::now();
    NetSession& s = e.session;
    NetPoll(s, transport, now);
    NetMessage m;
    while (NetSessionNextControl(s, m))
        if (m.kind == NET_MSG_BOUT_START) e.running = true;
    if (s.config.side == 0 && s.phase == NET_PHASE_LOBBY && !e.running) {
        NetBoutStart start{};
        start.seed = 1;
        if (NetSessionStartBout(s, start, now)) e.running = true;
    }
    if (s.phase == NET_PHASE_BOUT) {
        NetSessionAddLocalInput(s, HeldButtons(e));
        RunPlanOn(e, NetSessionPlanFrame(s, now));
    }
    NetSend(s, transport, now);
    const auto t1 = std::chrono::steady_clock::now();
    e.bout = gBout;
    if (!e.running) e.bout = initial;  // the bout starts from the same bytes on both ends
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

struct BenchPair {
    BenchEnd end[2];
};

std::unique_ptr<BenchPair> StartPair(int inputDelay, const Bout& initial) {
    auto pair = std::make_unique<BenchPair>();
    for (int i = 0; i < 2; ++i) {
        BenchEnd& e = pair->end[i];
        NetSessionStart(e.session, NetMakeSessionConfig(i, "bench", 1, inputDelay, 7), 0);
        e.random = 2463534242u + static_cast<std::uint32_t>(i) * 7919u;
        e.bout = initial;
    }
    return pair;
}

// Times both ends' frames until each has played kFrames of the bout (bounded:
// the bout must start within 600 frames).
template <class Transport>
void PlayPair(BenchPair& pair, Transport& host, Transport& guest, const Bout& initial,
              std::vector<std::int64_t>& samples, void (*advance)(std::int64_t now)) {
    int frames = 0;
    for (int tick = 0; tick < kFrames + 600 && frames < kFrames; ++tick) {
        const std::int64_t now = static_cast<std::int64_t>(tick) * NET_FRAME_MICROS;
        if (advance != nullptr) advance(now);
        const std::int64_t a = EndFrame(pair.end[0], host, now, initial);
        const std::int64_t b = EndFrame(pair.end[1], guest, now, initial);
        if (pair.end[0].session.phase != NET_PHASE_BOUT || pair.end[1].session.phase != NET_PHASE_BOUT) continue;
        samples.push_back(a);
        samples.push_back(b);
        ++frames;
    }
}

Bout KeyboardBout() {
    StartBenchBout(3, 10, 0);
    gP1.selectedControlType = gP2.selectedControlType = CONTROL_KEYBOARD;
    gP1.controlType = gP2.controlType = CONTROL_KEYBOARD;
    AssignInputSources();
    return gBout;
}

void Report(benchmark::State& state, std::vector<std::int64_t>& samples, BenchPair& pair) {
    if (samples.empty()) {
        state.SkipWithError("the bout did not start");
        return;
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double q) {
        const std::size_t i = std::min(samples.size() - 1, static_cast<std::size_t>(q * static_cast<double>(samples.size())));
        return static_cast<double>(samples[i]) / 1000.0;
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = static_cast<double>(samples.back()) / 1000.0;
    // Both ends' rollbacks: the end that runs behind has the other's buttons in time.
    const NetStats host = NetSessionStats(pair.end[0].session, 0);
    const NetStats guest = NetSessionStats(pair.end[1].session, 0);
    state.counters["rollbacks"] = host.rollbacks + guest.rollbacks;
    state.counters["longest_rollback"] = std::max(host.longestRollback, guest.longestRollback);
    state.counters["stalls"] = host.stallFrames + guest.stallFrames;
}

void BM_OnlineFrameEnetLoopback(benchmark::State& state) {
    const Bout initial = KeyboardBout();
    std::vector<std::int64_t> samples;
    std::unique_ptr<BenchPair> pair;
    for (auto _ : state) {
        pair = StartPair(0, initial);
        NetEnetTransport host, guest;
        if (!NetEnetListen(host, "127.0.0.1", 0) || !NetEnetConnect(guest, "127.0.0.1", NetEnetPort(host))) {
            state.SkipWithError("ENet could not open on 127.0.0.1");
            return;
        }
        PlayPair(*pair, host, guest, initial, samples, nullptr);
        NetEnetClose(host);
        NetEnetClose(guest);
    }
    Report(state, samples, *pair);
}
BENCHMARK(BM_OnlineFrameEnetLoopback)->Name("BM_OnlineFrame/enet_loopback")->Iterations(2)->Unit(benchmark::kMillisecond);

NetSimNetwork* gBenchNet = nullptr;
void AdvanceBenchNet(std::int64_t now) { NetSimAdvanceTo(*gBenchNet, now); }

void BM_OnlineFrameSimulated(benchmark::State& state) {
    const Bout initial = KeyboardBout();
    std::vector<std::int64_t> samples;
    std::unique_ptr<BenchPair> pair;
    for (auto _ : state) {
        pair = StartPair(2, initial);
        auto net = std::make_unique<NetSimNetwork>();
        NetSimSettings settings;
        for (NetSimLink& link : settings.link) {
            link.latencyMicros = 150000;
            link.jitterMicros = 30000;
            link.lossPercent = 20;
        }
        NetSimStart(*net, settings);
        NetSimEnd host = NetSimEndOf(*net, 0), guest = NetSimEndOf(*net, 1);
        gBenchNet = net.get();
        PlayPair(*pair, host, guest, initial, samples, AdvanceBenchNet);
        gBenchNet = nullptr;
    }
    Report(state, samples, *pair);
}
BENCHMARK(BM_OnlineFrameSimulated)->Name("BM_OnlineFrame/sim_300ms_20pct")->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
