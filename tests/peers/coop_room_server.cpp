// The co-op room server on its own, for runs of several client processes: one loopback port per seat, the sample
// six-wave battle as the room's battle, co-op battle 7 on offer. Once every port listens it writes a ready file
// (one key=value a line: seats, then seat_N_port for each seat from 0) and prints "ready". Commands on standard
// input, one a line: "drop N" resets seat N's connection as a lost link would, "refuse" refuses the next restore,
// "quit" ends it; it also ends when standard input closes, and on SIGINT or SIGTERM.

#include "engine/io/Files.h"
#include "peers/QuitSignals.h"
#include "support/battle/SampleBattle.h"
#include "support/net/CoopRoomServer.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint16_t kConnectStage = 7;
constexpr std::uint32_t kBattleSN = 81001;
constexpr std::size_t kMaxSeats = 4;

void printHelp(std::FILE* out) {
    std::fputs(
        "usage: coop_room_server [--seats N] [--ready FILE]\n"
        "  --seats N     seats of the room server, 2 to 4 (default 2)\n"
        "  --ready FILE  written once every seat's port listens: seats=N, then seat_K_port=PORT per seat\n"
        "Commands on standard input: drop N, refuse, quit.\n",
        out);
}

// Runs one command; false for "quit".
bool Command(peers::CoopRoomServer& server, std::size_t seats, std::string_view line) {
    if (line == "quit") return false;
    if (line == "refuse") {
        server.RefuseRestore();
        std::fputs("coop_room_server: the next restore is refused\n", stderr);
        return true;
    }
    if (line.starts_with("drop ")) {
        const std::string number(line.substr(5));
        char* end = nullptr;
        const unsigned long seat = std::strtoul(number.c_str(), &end, 10);
        if (end && *end == '\0' && !number.empty() && seat < seats) {
            server.ResetSeat(seat);
            std::fprintf(stderr, "coop_room_server: seat %lu dropped\n", seat);
            return true;
        }
    }
    std::fprintf(stderr, "coop_room_server: unknown command \"%.*s\"\n", static_cast<int>(line.size()), line.data());
    return true;
}

int Serve(std::size_t seats, const std::string& ready) {
    std::vector<peers::CoopRoomServer::Player> players;
    for (std::size_t seat = 0; seat < seats; ++seat)
        players.push_back({seat == 0 ? u"Ann" : seat == 1 ? u"Bea" : u"Cid", 20, static_cast<std::uint16_t>(seat + 1)});
    peers::CoopRoomServer server(players);
    peers::battlewire::PveBlock block = battlerig::SampleSixWave(1);
    block.battleSN = kBattleSN;
    server.SetBattleBlock(block);
    server.SetBattles({kConnectStage});
    std::string text = fmt::format("seats={}\n", seats);
    for (std::size_t seat = 0; seat < seats; ++seat) text += fmt::format("seat_{}_port={}\n", seat, server.Port(seat));
    if (!ready.empty() && !engine::io::writeAtomic(ready, text)) {
        std::fprintf(stderr, "coop_room_server: cannot write %s\n", ready.c_str());
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{quit_signals::Fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int n = ::poll(fds, 2, -1);
        if (n < 0 && errno != EINTR) return 1;
        if (n <= 0) continue;
        if (fds[0].revents & POLLIN) return 0;
        if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return 0;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t at = pending.find('\n'); at != std::string::npos; at = pending.find('\n')) {
            const std::string line = pending.substr(0, at);
            pending.erase(0, at + 1);
            if (!Command(server, seats, line)) return 0;
        }
        // A line that never ends is not a command.
        if (pending.size() > 1024) pending.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t seats = 2;
    std::string ready;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            return 0;
        }
        if (arg == "--seats" && hasValue) {
            const long n = std::strtol(argv[++i], nullptr, 10);
            if (n < 2 || n > static_cast<long>(kMaxSeats)) {
                std::fputs("coop_room_server: --seats takes 2 to 4\n", stderr);
                return 2;
            }
            seats = static_cast<std::size_t>(n);
        } else if (arg == "--ready" && hasValue) {
            ready = argv[++i];
        } else {
            std::fprintf(stderr, "coop_room_server: bad option %s\n", argv[i]);
            printHelp(stderr);
            return 2;
        }
    }
    if (!quit_signals::Install()) return 1;
    try {
        return Serve(seats, ready);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coop_room_server: %s\n", e.what());
        return 1;
    }
}
