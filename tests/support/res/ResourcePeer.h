#pragma once

#include "support/net/LoopbackHttp.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace peers {

// The resource server on loopback (127.0.0.1, a free port): serves a tree of files by path (the list server, the
// data server and the maintenance service at once) and misbehaves on command, per path. "@BASE@" in a served
// ".txt" file or maintenance reply becomes this peer's base URL, so that built trees point back at it.
//
// Thread-safe: the server answers on its own threads; tests call everything from the main thread.
class ResourcePeer {
public:
    using Bytes = std::vector<std::uint8_t>;

    // What one request got.
    struct Request {
        std::string path;   // without the leading "/" and the query
        std::string query;  // without the "?"
        int status = 0;
    };

    ResourcePeer();
    explicit ResourcePeer(std::map<std::string, Bytes> files);
    ~ResourcePeer();
    ResourcePeer(const ResourcePeer&) = delete;
    ResourcePeer& operator=(const ResourcePeer&) = delete;

    // Listens and serves; false when no port could be bound.
    bool Start();
    // Releases stalled answers and stops. Also done by the destructor.
    void Stop();
    int Port() const { return http_.Port(); }
    // "http://127.0.0.1:<port>/".
    std::string BaseUrl() const;

    // The tree. Paths are relative to the root, "/"-separated.
    void Put(const std::string& path, Bytes bytes);
    void Put(const std::string& path, std::string_view text);
    void PutAll(const std::map<std::string, Bytes>& files);
    // Every file below dir; false when it is not a folder.
    bool LoadFolder(const std::string& dir);
    void Remove(const std::string& path);
    std::optional<Bytes> Get(const std::string& path) const;

    // Faults, each for the next `times` requests of the path (-1: until cleared). A later fault of a path
    // replaces the earlier one.
    void Fail(const std::string& path, int status, int times = -1);
    // The answer is held until ReleaseStalls (or Stop).
    void Stall(const std::string& path, int times = -1);
    // Announces the whole length, sends the first n bytes, then drops the connection.
    void Truncate(const std::string& path, std::size_t n, int times = -1);
    // Flips every bit of the byte at offset (the last byte when offset is past the end).
    void Corrupt(const std::string& path, std::size_t offset, int times = -1);
    void ClearFaults();
    void ReleaseStalls();
    // Requests waiting in a stall.
    int Stalled() const;

    std::vector<Request> Requests() const;
    // Requests of one path.
    std::size_t Count(const std::string& path) const;
    void ClearRequests();

private:
    enum class FaultKind { Fail, Stall, Truncate, Corrupt };
    struct Fault {
        FaultKind kind = FaultKind::Fail;
        int status = 0;
        std::size_t n = 0;
        int times = -1;
    };

    std::optional<Fault> TakeFault(const std::string& path);

    mutable std::mutex mutex_;
    std::map<std::string, Bytes> files_;
    std::map<std::string, Fault> faults_;
    std::vector<Request> requests_;
    // Last, so that it stops before the tree its handlers read goes.
    LoopbackHttp http_;
};

}  // namespace peers
