/*
 * Answers HTTP GET requests on loopback from an in-memory map of files and spoils chosen answers
 * on demand. For each request the handler, on a server thread, takes the path's fault, looks the
 * file up, logs the request and then holds, fails, rewrites, corrupts or cuts the answer. Tests
 * change files and faults and read the log meanwhile, so those three containers share mutex_,
 * which is free while an answer is held.
 */
#include "support/res/ResourcePeer.h"

#include "engine/io/Files.h"

#include <httplib.h>

#include <filesystem>

namespace peers {

namespace {

constexpr std::string_view kBaseToken = "@BASE@";

// True for "list/a.txt" and "maintain/state", false for "sub/maintain/state", as the folder must
// open the path. Other files keep their bytes even if they contain the token.
bool TakesBase(const std::string& path) {
    return (path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0) || path.rfind("maintain/", 0) == 0;
}

}  // namespace

ResourcePeer::ResourcePeer() = default;

ResourcePeer::ResourcePeer(std::map<std::string, Bytes> files) : files_(std::move(files)) {}

ResourcePeer::~ResourcePeer() { Stop(); }

bool ResourcePeer::Start() {
    if (http_.Running()) return true;
    auto server = std::make_unique<httplib::Server>();
    server->Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.path.size() > 1 ? req.path.substr(1) : std::string();
        std::string query;
        // Rebuilt from the parsed parameters, which httplib keeps ordered by key: "?b=2&a=1" is
        // logged as "a=1&b=2".
        for (const auto& [key, value] : req.params) {
            if (!query.empty()) query += '&';
            query += key + "=" + value;
        }
        // Taken before the lookup, so a request for a path without a file also uses up one of the
        // fault's times.
        std::optional<Fault> fault = TakeFault(path);
        std::optional<Bytes> body;
        {
            std::lock_guard lock(mutex_);
            if (auto it = files_.find(path); it != files_.end()) body = it->second;
        }
        int status = body ? 200 : 404;
        if (fault && fault->kind == FaultKind::Fail) status = fault->status;
        {
            // Logged before the hold below, so a test can find a stalled request in the log while
            // it still waits.
            std::lock_guard lock(mutex_);
            requests_.push_back({path, query, status});
        }
        if (fault && fault->kind == FaultKind::Stall && !http_.Hold()) {
            res.status = 503;
            return;
        }
        res.status = status;
        if (status != 200 || !body) return;
        if (TakesBase(path)) {
            std::string text(body->begin(), body->end());
            const std::string base = BaseUrl();
            for (std::size_t at = text.find(kBaseToken); at != std::string::npos; at = text.find(kBaseToken, at)) {
                text.replace(at, kBaseToken.size(), base);
                at += base.size();
            }
            body = Bytes(text.begin(), text.end());
        }
        // The empty check keeps size() - 1 from wrapping around. In a body of 10 bytes, offset 50
        // becomes 9.
        if (fault && fault->kind == FaultKind::Corrupt && !body->empty())
            (*body)[std::min(fault->n, body->size() - 1)] ^= 0xFF;
        if (fault && fault->kind == FaultKind::Truncate) {
            // The provider runs after this handler has returned, so the bytes live in a shared_ptr
            // that the lambda holds. For 1000 bytes and n = 300 the header says 1000, the first
            // call writes 300 and the next, at offset 300, returns false. With n at or above the
            // size the answer arrives whole.
            auto shared = std::make_shared<Bytes>(std::move(*body));
            const std::size_t cut = std::min(fault->n, shared->size());
            res.set_content_provider(shared->size(), "application/octet-stream",
                                     [shared, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;  // drops the connection
                                         sink.write(reinterpret_cast<const char*>(shared->data()) + offset,
                                                    cut - offset);
                                         return true;
                                     });
            return;
        }
        res.set_content(std::string(body->begin(), body->end()), "application/octet-stream");
    });
    return http_.Start(std::move(server));
}

void ResourcePeer::Stop() { http_.Stop(); }

std::string ResourcePeer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(http_.Port()) + "/"; }

void ResourcePeer::Put(const std::string& path, Bytes bytes) {
    std::lock_guard lock(mutex_);
    files_.insert_or_assign(path, std::move(bytes));
}

// Takes no lock itself: the overload it calls locks mutex_, which is not recursive.
void ResourcePeer::Put(const std::string& path, std::string_view text) { Put(path, Bytes(text.begin(), text.end())); }

// One lock for the whole batch, so no request sees half of it.
void ResourcePeer::PutAll(const std::map<std::string, Bytes>& files) {
    std::lock_guard lock(mutex_);
    for (const auto& [path, bytes] : files) files_.insert_or_assign(path, bytes);
}

bool ResourcePeer::LoadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    for (const std::string& file : engine::io::listFiles(dir, {}, true)) {
        auto bytes = engine::io::readAll(file);
        if (!bytes) continue;
        // The key is the path below dir with "/" on every platform: "<dir>/a/b.txt" becomes
        // "a/b.txt". Unreadable files are skipped without changing the result, and files already
        // in the tree stay unless replaced.
        Put(fs::path(file).lexically_relative(dir).generic_string(), std::move(*bytes));
    }
    return true;
}

void ResourcePeer::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    files_.erase(path);
}

std::optional<ResourcePeer::Bytes> ResourcePeer::Get(const std::string& path) const {
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    return std::nullopt;
}

void ResourcePeer::Fail(const std::string& path, int status, int times) {
    std::lock_guard lock(mutex_);
    faults_.insert_or_assign(path, Fault{FaultKind::Fail, status, 0, times});
}

void ResourcePeer::Stall(const std::string& path, int times) {
    std::lock_guard lock(mutex_);
    faults_.insert_or_assign(path, Fault{FaultKind::Stall, 0, 0, times});
}

void ResourcePeer::Truncate(const std::string& path, std::size_t n, int times) {
    std::lock_guard lock(mutex_);
    faults_.insert_or_assign(path, Fault{FaultKind::Truncate, 0, n, times});
}

void ResourcePeer::Corrupt(const std::string& path, std::size_t offset, int times) {
    std::lock_guard lock(mutex_);
    faults_.insert_or_assign(path, Fault{FaultKind::Corrupt, 0, offset, times});
}

// Requests already held have taken their fault, so this does not let them go; ReleaseStalls does.
void ResourcePeer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void ResourcePeer::ReleaseStalls() { http_.ReleaseHeld(); }

int ResourcePeer::Stalled() const { return http_.Held(); }

std::vector<ResourcePeer::Request> ResourcePeer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t ResourcePeer::Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Request& r : requests_)
        if (r.path == path) ++n;
    return n;
}

void ResourcePeer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::optional<ResourcePeer::Fault> ResourcePeer::TakeFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(path);
    if (it == faults_.end()) return std::nullopt;
    // Copied first, because the erase below destroys the entry. With times = 2 the second request
    // still gets the fault and removes it; -1 is never counted down.
    Fault fault = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return fault;
}

}  // namespace peers
