#pragma once

#include "engine/net/Http.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::testkit {

// An HTTP transport with scripted answers. A route answers by exact URL, or else by the longest matching prefix;
// it answers every request it matches the same way until it is changed. A request completes on its n-th poll
// (afterFrames(n), 1 by default, the earliest possible: the routine phase of the frame after the request).
// A request that matches no route fails with "no fake response for <METHOD> <url>" and a warning line.
class FakeHttp final : public net::HttpTransport {
public:
    class Route {
    public:
        Route& respond(int status, std::string_view body);
        Route& respond(int status, std::vector<std::uint8_t> body);
        // Values below 1 count as 1.
        Route& afterFrames(int frames);
        // A transport failure with this text and no status.
        Route& fail(std::string errorText);

    private:
        friend class FakeHttp;
        net::HttpResponse response_{200, {}, {}};
        int frames_ = 1;
    };

    struct Recorded {
        std::string method;
        std::string url;
        net::HttpHeaders headers;
        std::vector<std::uint8_t> body;
        float timeoutSeconds = 0.0f;

        std::string bodyText() const { return std::string(body.begin(), body.end()); }
        // The value of a header (name compared ignoring case), nullopt when absent.
        std::optional<std::string> header(std::string_view name) const;
    };

    Route& on(std::string url);
    Route& onPrefix(std::string prefix);

    const std::vector<Recorded>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // Requests started and neither taken nor cancelled.
    std::size_t openCount() const { return open_.size(); }
    std::size_t cancelledCount() const { return cancelled_; }

    RequestId start(net::HttpRequest request) override;
    net::HttpStatus poll(RequestId id) override;
    std::optional<net::HttpResponse> take(RequestId id) override;
    void cancel(RequestId id) override;

private:
    struct Open {
        net::HttpResponse response;
        int frames = 1;
        int polls = 0;
    };

    const Route* match(const std::string& url) const;

    std::map<std::string, Route, std::less<>> exact_;
    std::map<std::string, Route, std::less<>> prefixes_;
    std::vector<Recorded> requests_;
    std::unordered_map<RequestId, Open> open_;
    RequestId nextId_ = 1;
    std::size_t cancelled_ = 0;
};

}  // namespace engine::testkit
