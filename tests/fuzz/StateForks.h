#pragma once

#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

// Weak: a program without a sanitizer has no allocator of its own to purge.
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace fuzz {

// The fuzzer's coverage counters, as each instrumented module registers them before main (the program links with
// --wrap=__sanitizer_cov_8bit_counters_init; a program without the fuzzer registers none).
class CoverageCounters {
public:
    static void Note(std::uint8_t* start, std::uint8_t* stop) {
        Ranges& r = ranges();
        for (std::size_t i = 0; i < r.count; ++i)
            if (r.at[i].data() == start) return;
        if (r.count < r.at.size() && start < stop) r.at[r.count++] = {start, static_cast<std::size_t>(stop - start)};
    }
    static std::size_t Size() {
        std::size_t n = 0;
        for (const std::span<std::uint8_t> range : All()) n += range.size();
        return n;
    }
    static std::span<const std::span<std::uint8_t>> All() { return {ranges().at.data(), ranges().count}; }

private:
    struct Ranges {
        std::array<std::span<std::uint8_t>, 16> at{};
        std::size_t count = 0;
    };
    static Ranges& ranges() {
        static Ranges r;
        return r;
    }
};

// Inputs run from states that are costly to bring up, as a server's fuzz forks from a server that has started: each
// state is brought up once, in a process of its own forked from the fuzz process (the state's server), and every
// input of that state runs in a child forked from that server, so that each starts from the state as it was built
// and nothing one input does reaches the next. What the child's run covered is added to the fuzz process's coverage
// counters, and its report (a plain struct) comes back. A child that crashes, traps or ends with a sanitizer report
// prints its report and its stack; the fuzz process then traps on the same input, so that the fuzzer reports the
// crash and keeps that input as its crash file. A hang in a child is the fuzz process's own timeout.
template <class Report>
class StateForks {
    static_assert(std::is_trivially_copyable_v<Report>);

public:
    // What a state's server has while it serves: the input's run in a child, with the report it fills in.
    using RunInput = std::function<void(std::span<const std::uint8_t> input, Report& report)>;
    class Server {
    public:
        // The state did not come up: every input of it is refused from now on.
        [[noreturn]] void Failed() { owner_->ServeFailed(fd_); }
        // The state is up: its inputs run in children of this process from now on. Never returns.
        [[noreturn]] void Serve(const RunInput& run) { owner_->ServeInputs(fdIn_, fd_, run); }

    private:
        friend class StateForks;
        Server(StateForks* owner, int in, int out) : owner_(owner), fdIn_(in), fd_(out) {}
        StateForks* owner_;
        int fdIn_;
        int fd_;
    };
    // Brings the state up in its server and calls Failed or Serve.
    using BringUp = std::function<void(Server&)>;

    explicit StateForks(std::size_t states) : servers_(states) {
        const std::size_t bytes = CoverageCounters::Size() + sizeof(Report);
        void* shared = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) Fail("no memory shared with the children");
        shared_ = static_cast<std::uint8_t*>(shared);
    }
    StateForks(const StateForks&) = delete;
    StateForks& operator=(const StateForks&) = delete;

    // The input run from the state, its server started by bringUp on the state's first input; nothing when the
    // state did not come up.
    std::optional<Report> Run(std::size_t state, std::span<const std::uint8_t> input, const BringUp& bringUp) {
        State& s = servers_[state];
        if (s.pid == 0) Start(s, bringUp);
        if (!s.up) return std::nullopt;
        const auto size = static_cast<std::uint32_t>(input.size());
        if (!SendAll(s.toServer, &size, sizeof size) || !SendAll(s.toServer, input.data(), input.size()))
            Fail("the state's server is gone");
        int status = 0;
        if (!ReadAll(s.fromServer, &status, sizeof status)) Fail("the state's server is gone");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "fuzz: the input's child ended by signal %d\n", WTERMSIG(status));
            else
                std::fprintf(stderr, "fuzz: the input's child failed (its report above)\n");
            // The fuzzer's own crash report, with this input kept.
            __builtin_trap();
        }
        std::uint8_t* child = shared_;
        for (const std::span<std::uint8_t> range : CoverageCounters::All()) {
            AddCounters(range, child);
            child += range.size();
        }
        Report report;
        std::memcpy(&report, child, sizeof report);
        return report;
    }

private:
    struct State {
        pid_t pid = 0;
        int toServer = -1;
        int fromServer = -1;
        bool up = false;
    };
    // The exit code of a child whose sanitizer found a fault, or that got a deadly signal.
    static constexpr int kCrashed = 86;

    // The child's counters added to the fuzzer's, saturating, eight at a time and passing over the runs of zeros
    // that most of them are; what was read is zero again for the next child, which writes only its counters that
    // are not. Outside the coverage it adds to: instrumented, the loop over some 800,000 counters was a tenth of
    // the fuzz's time.
    __attribute__((no_sanitize("coverage", "address", "undefined"))) static void AddCounters(std::span<std::uint8_t> to,
                                                                                             std::uint8_t* from) {
        constexpr std::uint64_t zero = 0;
        std::size_t i = 0;
        for (; i + 8 <= to.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, from + i, sizeof word);
            if (word == 0) continue;
            for (std::size_t j = i; j < i + 8; ++j) to[j] = Saturated(to[j], from[j]);
            std::memcpy(from + i, &zero, sizeof zero);
        }
        for (; i < to.size(); ++i) {
            to[i] = Saturated(to[i], from[i]);
            from[i] = 0;
        }
    }
    // Both write only the words that are not zero already (in `range`, or in `from`): a page of counters that an
    // input never reached is neither copied for the child (a fork shares it until it is written) nor handed in to
    // the memory shared with the fuzz process (some 260 of an input's 2,100 page faults).
    __attribute__((no_sanitize("coverage", "address", "undefined"))) static void ClearCounters(
        std::span<std::uint8_t> range) {
        constexpr std::uint64_t zero = 0;
        std::size_t i = 0;
        for (; i + 8 <= range.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, range.data() + i, sizeof word);
            if (word != 0) std::memcpy(range.data() + i, &zero, sizeof zero);
        }
        for (; i < range.size(); ++i)
            if (range[i] != 0) range[i] = 0;
    }
    __attribute__((no_sanitize("coverage", "address", "undefined"))) static void HandCounters(
        std::span<const std::uint8_t> from, std::uint8_t* to) {
        std::size_t i = 0;
        for (; i + 8 <= from.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, from.data() + i, sizeof word);
            if (word != 0) std::memcpy(to + i, &word, sizeof word);
        }
        for (; i < from.size(); ++i)
            if (from[i] != 0) to[i] = from[i];
    }
    __attribute__((no_sanitize("coverage"))) static std::uint8_t Saturated(std::uint8_t a, std::uint8_t b) {
        const unsigned sum = a + b;
        return static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
    }

    [[noreturn]] static void Fail(const char* why) {
        std::fprintf(stderr, "fuzz: %s\n", why);
        std::abort();
    }
    // All n bytes through io (read or write), on through interruptions; false when the other end is gone.
    template <class Io, class Byte>
    static bool Whole(Io io, int fd, Byte* at, std::size_t n) {
        while (n > 0) {
            const ssize_t done = io(fd, at, n);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return false;
            at += done;
            n -= static_cast<std::size_t>(done);
        }
        return true;
    }
    static bool WriteAll(int fd, const void* data, std::size_t n) {
        return Whole(::write, fd, static_cast<const std::uint8_t*>(data), n);
    }
    // As WriteAll, but a reader that is gone is a failure here rather than a signal that ends the fuzz process
    // without its report.
    static bool SendAll(int fd, const void* data, std::size_t n) {
        return Whole([](int to, const std::uint8_t* at, std::size_t k) { return ::send(to, at, k, MSG_NOSIGNAL); }, fd,
                     static_cast<const std::uint8_t*>(data), n);
    }
    static bool ReadAll(int fd, void* data, std::size_t n) {
        return Whole(::read, fd, static_cast<std::uint8_t*>(data), n);
    }

    void Start(State& s, const BringUp& bringUp) {
        int down[2], up[2];
        // The inputs' way down is a socket, sent to without the signal (SendAll).
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, down) != 0 || ::pipe(up) != 0) Fail("no pipe to a state's server");
        const pid_t pid = ::fork();
        if (pid < 0) Fail("no fork for a state's server");
        if (pid == 0) {
            // The server ends with the fuzz process, and holds no other server's pipes (each sees its end).
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (const State& other : servers_)
                if (other.pid != 0) {
                    ::close(other.toServer);
                    ::close(other.fromServer);
                }
            ::close(down[1]);
            ::close(up[0]);
            Server server(this, down[0], up[1]);
            bringUp(server);
            ServeFailed(up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        s.pid = pid;
        s.toServer = down[1];
        s.fromServer = up[0];
        std::uint8_t cameUp = 0;
        if (!ReadAll(s.fromServer, &cameUp, 1)) Fail("a state's server ended while bringing its state up");
        s.up = cameUp != 0;
    }

    [[noreturn]] void ServeFailed(int out) {
        const std::uint8_t cameUp = 0;
        WriteAll(out, &cameUp, 1);
        ::_exit(0);
    }

    // An input's child, forked before its input came: the fork (a copy of the server's page tables, some hundreds of
    // megabytes) goes on beside the input before it. The child reads its input itself from the fuzz process's pipe,
    // which the server holds open for its children but never reads, so that an input wakes its child alone and not
    // the server first (on a loaded machine each wake-up waited its turn). The child says on its own pipe that it
    // took its input (the server then forks the next child) and that it is done; its report goes straight to the
    // fuzz process.
    struct Spare {
        pid_t pid = -1;
        int said = -1;
    };
    static constexpr std::uint8_t kTook = 1, kRan = 2;

    Spare ForkSpare(int in, const RunInput& run, int out) {
        int said[2];
        if (::pipe(said) != 0) Fail("no pipe to an input's child");
        const pid_t child = ::fork();
        if (child < 0) Fail("no fork for an input");
        if (child == 0) {
            ::close(said[0]);
            RunChild(in, run, said[1], out);
        }
        ::close(said[1]);
        return {child, said[0]};
    }

    [[noreturn]] void ServeInputs(int in, int out, const RunInput& run) {
        // What the state's bring-up freed goes back before the children are forked: the sanitizer's quarantine held
        // some 300 MB of it, whose page tables every fork copied. A dangling pointer into it still faults while that
        // memory is not handed out again.
        if (__sanitizer_purge_allocator != nullptr) __sanitizer_purge_allocator();
        // What the bring-up counted is no child's: cleared once here, each child's pages of counters are shared
        // with the server until the child reaches them.
        for (const std::span<std::uint8_t> range : CoverageCounters::All()) ClearCounters(range);
        const std::uint8_t cameUp = 1;
        if (!WriteAll(out, &cameUp, 1)) ::_exit(0);
        // The children that said they were done, ending beside the next input (their memory given back).
        std::vector<pid_t> ending;
        Spare next = ForkSpare(in, run, out);
        for (;;) {
            const Spare child = next;
            std::uint8_t said = 0;
            const bool took = ReadAll(child.said, &said, 1) && said == kTook;
            if (took) next = ForkSpare(in, run, out);
            std::erase_if(ending, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
            if (took && ReadAll(child.said, &said, 1) && said == kRan) {
                ending.push_back(child.pid);
            } else {
                // The child ended before it was done: its status, for the fuzz process, says how. (One that ended
                // before it took its input leaves the input to nobody: the fuzz process is told, and the server
                // goes, as its pipe can no longer be trusted.)
                int status = 0;
                while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
                }
                if (status == 0) status = kCrashed << 8;
                if (!WriteAll(out, &status, sizeof status) || !took) ::_exit(0);
            }
            ::close(child.said);
        }
    }

    [[noreturn]] void RunChild(int in, const RunInput& run, int said, int out) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The fuzzer's handlers would report the input that started the server: the child reports its end alone.
        __sanitizer_set_death_callback([] { ::_exit(kCrashed); });
        struct sigaction deadly {};
        deadly.sa_handler = [](int signal) {
            std::fprintf(stderr, "fuzz: deadly signal %d in the input's child\n", signal);
            __sanitizer_print_stack_trace();
            ::_exit(kCrashed);
        };
        for (const int signal : {SIGILL, SIGABRT, SIGFPE, SIGBUS, SIGTRAP}) ::sigaction(signal, &deadly, nullptr);
        // Counted from here on: the wait for the input below is the same for every input, and its counts were seen.
        for (const std::span<std::uint8_t> range : CoverageCounters::All()) ClearCounters(range);
        std::uint32_t size = 0;
        if (!ReadAll(in, &size, sizeof size)) ::_exit(0);
        std::vector<std::uint8_t> input(size);
        if (!ReadAll(in, input.data(), size)) ::_exit(0);
        ::close(in);
        WriteAll(said, &kTook, 1);
        Report report{};
        run(input, report);
        std::uint8_t* to = shared_;
        for (const std::span<std::uint8_t> range : CoverageCounters::All()) {
            HandCounters(range, to);
            to += range.size();
        }
        std::memcpy(to, &report, sizeof report);
        const int status = 0;
        WriteAll(out, &status, sizeof status);
        WriteAll(said, &kRan, 1);
        ::_exit(0);
    }

    std::vector<State> servers_;
    std::uint8_t* shared_ = nullptr;
};

}  // namespace fuzz

// The registration of the coverage counters, seen on its way to the fuzzer (a program without it has no
// registration to pass on). Defined here for the one source of the program that includes this header.
extern "C" {
__attribute__((weak)) void __real___sanitizer_cov_8bit_counters_init(std::uint8_t* start, std::uint8_t* stop);
void __wrap___sanitizer_cov_8bit_counters_init(std::uint8_t* start, std::uint8_t* stop) {
    fuzz::CoverageCounters::Note(start, stop);
    if (__real___sanitizer_cov_8bit_counters_init != nullptr) __real___sanitizer_cov_8bit_counters_init(start, stop);
}

// The compares and indirect calls the instrumented code reports, taken and dropped. The fuzzer keeps them for its
// mutations and its value profile in its own process, where no game code runs: the game runs in the states' servers
// and their children, whose writes never reach it, and only the counters come back. Recorded there, they were a
// third of every input's time (the engine's matrix and layout loops compare at every step).
#define FUZZ_DROPPED_HOOK(name, ...) \
    __attribute__((no_sanitize("coverage", "address", "undefined"))) void __wrap___sanitizer_cov_##name(__VA_ARGS__) {}
FUZZ_DROPPED_HOOK(trace_cmp1, std::uint8_t, std::uint8_t)
FUZZ_DROPPED_HOOK(trace_cmp2, std::uint16_t, std::uint16_t)
FUZZ_DROPPED_HOOK(trace_cmp4, std::uint32_t, std::uint32_t)
FUZZ_DROPPED_HOOK(trace_cmp8, std::uint64_t, std::uint64_t)
FUZZ_DROPPED_HOOK(trace_const_cmp1, std::uint8_t, std::uint8_t)
FUZZ_DROPPED_HOOK(trace_const_cmp2, std::uint16_t, std::uint16_t)
FUZZ_DROPPED_HOOK(trace_const_cmp4, std::uint32_t, std::uint32_t)
FUZZ_DROPPED_HOOK(trace_const_cmp8, std::uint64_t, std::uint64_t)
FUZZ_DROPPED_HOOK(trace_switch, std::uint64_t, std::uint64_t*)
FUZZ_DROPPED_HOOK(trace_pc_indir, std::uintptr_t)
#undef FUZZ_DROPPED_HOOK
}
