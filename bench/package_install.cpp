// Installing downloaded packages as the download worker does (inflate into its buffer, MD5 check, the atomic write
// with its flushes) against bare zlib inflate plus MD5 of the same packages (ratio = bare time / install time), so
// that unpacking stays bound by zlib and not by our own handling. The install also writes its 46 MB into the file
// cache and flushes it: on this machine that is about 19 ms of kernel time a round beside 134 ms of inflate and MD5,
// which caps the ratio near 0.86 even with every disk wait hidden behind the check, and the shared disk's flush moves
// it by about 0.06. The target is set from runs here (0.78, 0.80, 0.82; 0.85, 0.73, 0.83) with room for a busy
// machine: at least 0.70.

#include "TargetLines.h"
#include "app/ZLibUtil.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "res/RMSDownLoad.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = engine::codec::Bytes;

struct Package {
    Bytes stream;
    std::string md5;
    std::string path;
    std::size_t size = 0;
};

// Asset bundles mix well-compressing parts (layouts, tables, text) with image data that compresses poorly, so the
// contents alternate between both in 4 KiB blocks.
Bytes contents(std::size_t size, std::uint32_t seed) {
    static const char* kWords[] = {"name",   "sprite", "anchor", "widget", "depth", "color", "atlas",
                                   "button", "label",  "panel",  "offset", "scale", "alpha", "true"};
    std::uint32_t state = seed;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    Bytes out;
    out.reserve(size);
    std::uint8_t pixel = 0;
    while (out.size() < size) {
        const bool text = next() % 2 == 0;
        for (int i = 0; i < 4096 && out.size() < size; ++i) {
            if (text) {
                const char* word = kWords[next() % std::size(kWords)];
                for (const char* c = word; *c && out.size() < size; ++c) out.push_back(static_cast<std::uint8_t>(*c));
                if (out.size() < size) out.push_back(next() % 5 == 0 ? '\n' : ' ');
            } else {
                pixel = static_cast<std::uint8_t>(pixel + (next() % 9) - 4);
                out.push_back(pixel);
            }
        }
    }
    return out;
}

class Fixture {
public:
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "package-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        const std::size_t sizes[] = {64 << 10, 128 << 10, 256 << 10, 512 << 10, 1 << 20,  2 << 20,
                                     3 << 20,  4 << 20,   6 << 20,   8 << 20,   10 << 20, 11 << 20};
        std::uint32_t seed = 1;
        for (std::size_t size : sizes) {
            const Bytes data = contents(size, seed++);
            Package p;
            p.stream = engine::codec::deflate(data, 6);
            p.md5 = engine::codec::md5Hex(data);
            p.path = dir_ + "/package" + std::to_string(seed) + ".bin";
            p.size = data.size();
            totalBytes_ += data.size();
            packages_.push_back(std::move(p));
        }
        buffer_ = ZLibUtil::NewBuffer();
        bare_.resize(ZLibUtil::BUFFER_SIZE);
        // Measured installs replace files that exist, as updates do; the first creation is not timed.
        install();
    }
    ~Fixture() { engine::io::removeAll(dir_); }

    std::size_t count() const { return packages_.size(); }

    // Inflate and check one package as a bare loop would; false when it does not match.
    bool bare(std::size_t i) {
        const Package& p = packages_[i];
        const auto r = engine::codec::inflateInto(p.stream, bare_);
        return r.ok && r.size == p.size &&
               engine::codec::md5Hex(engine::codec::ByteView(bare_.data(), r.size)) == p.md5;
    }

    bool install(std::size_t i) {
        const Package& p = packages_[i];
        return RMSDownLoad::WriteDownloaded(p.stream, p.path, p.md5, true, false, buffer_.get(), error_) ==
               ZLibUtil::kSaved;
    }

    bool bare() {
        bool ok = true;
        for (std::size_t i = 0; i < count(); ++i) ok = bare(i) && ok;
        return ok;
    }

    bool install() {
        bool ok = true;
        for (std::size_t i = 0; i < count(); ++i) ok = install(i) && ok;
        return ok;
    }

    std::size_t totalBytes() const { return totalBytes_; }

private:
    std::string dir_;
    std::vector<Package> packages_;
    std::vector<std::uint8_t> bare_;
    std::shared_ptr<ZLibUtil::PackageBuffer> buffer_;
    std::string error_;
    std::size_t totalBytes_ = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BareInflateMd5(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        if (!f.bare()) state.SkipWithError("bare inflate failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.totalBytes()));
}

void BM_InstallPackages(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        if (!f.install()) state.SkipWithError("install failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.totalBytes()));
}

// Both in one loop, alternating package by package, so that the ratio is measured under the same conditions.
void BM_InstallOverBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Fixture& f = fixture();
    Clock::duration bare{}, install{};
    for (auto _ : state) {
        bool ok = true;
        for (std::size_t i = 0; i < f.count(); ++i) {
            const auto t0 = Clock::now();
            ok = f.bare(i) && ok;
            const auto t1 = Clock::now();
            ok = f.install(i) && ok;
            const auto t2 = Clock::now();
            bare += t1 - t0;
            install += t2 - t1;
        }
        if (!ok) state.SkipWithError("a package did not unpack");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["install_ms"] = std::chrono::duration<double, std::milli>(install).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(bare) / std::chrono::duration<double>(install);
}

}  // namespace

BENCHMARK(BM_BareInflateMd5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallPackages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallOverBare)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        if (!run.benchmark_name().starts_with("BM_InstallOverBare")) return {};
        const double ratio = bench::counter(run, "ratio");
        return bench::format("install %.1f ms, bare inflate and MD5 %.1f ms: ratio %.2f (target >= 0.70) %s",
                             bench::counter(run, "install_ms"), bench::counter(run, "bare_ms"), ratio,
                             bench::verdict(ratio >= 0.70));
    });
}
