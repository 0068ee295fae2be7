/*
 * Answers HTTP requests from scripted routes, without a network. start() picks a route, copies its
 * answer into an open entry and records the request; poll() counts that entry forward, and take()
 * hands the response out once and drops the entry. Because the answer is copied at the start,
 * changing a route affects later requests only.
 */
#include "engine/testkit/FakeHttp.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::testkit {

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // With both end iterators given, std::equal is false for different lengths, so a name does not
    // match a longer one that begins with it.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

FakeHttp::Route& FakeHttp::Route::respond(int status, std::string_view body) {
    return respond(status, std::vector<std::uint8_t>(body.begin(), body.end()));
}

FakeHttp::Route& FakeHttp::Route::respond(int status, std::vector<std::uint8_t> body) {
    response_ = net::HttpResponse{status, std::move(body), {}};
    return *this;
}

FakeHttp::Route& FakeHttp::Route::afterFrames(int frames) {
    // At least 1, which also keeps the division in poll() away from zero.
    frames_ = std::max(frames, 1);
    return *this;
}

FakeHttp::Route& FakeHttp::Route::fail(std::string errorText) {
    response_ = net::HttpResponse{0, {}, std::move(errorText)};
    if (response_.error.empty()) response_.error = "fake transport failure";
    return *this;
}

std::optional<std::string> FakeHttp::Recorded::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

// A new URL gets a default route, status 200 with an empty body; a known one returns its existing
// route to be changed. Map nodes do not move, so the reference survives adding more routes.
FakeHttp::Route& FakeHttp::on(std::string url) { return exact_[std::move(url)]; }

FakeHttp::Route& FakeHttp::onPrefix(std::string prefix) { return prefixes_[std::move(prefix)]; }

const FakeHttp::Route* FakeHttp::match(const std::string& url) const {
    if (auto it = exact_.find(url); it != exact_.end()) return &it->second;
    const Route* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, route] : prefixes_) {
        // With prefixes "/a/" and "/a/b/", the URL "/a/b/c" takes the second. The test for no best
        // yet lets an empty prefix match, since its length 0 is not greater than 0.
        if (url.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
            best = &route;
            bestLength = prefix.size();
        }
    }
    return best;
}

net::HttpTransport::RequestId FakeHttp::start(net::HttpRequest request) {
    const RequestId id = nextId_++;
    Open open;
    if (const Route* route = match(request.url)) {
        open.response = route->response_;
        open.frames = route->frames_;
        // As the real transport: a body past the request's limit is not handed over.
        if (open.response.bytes.size() > request.maxBodyBytes)
            open.response = net::HttpResponse{0, {}, net::bodyTooLargeError(request.maxBodyBytes)};
    } else {
        // The entry keeps its default of 1 frame, so an unmatched request also completes on its
        // first poll. The text is built before the request's fields are moved out below.
        open.response.error = "no fake response for " + request.method + " " + request.url;
        log(LogLevel::Warning, "FakeHttp", open.response.error);
    }
    open_.emplace(id, std::move(open));
    requests_.push_back(Recorded{std::move(request.method), std::move(request.url), std::move(request.headers),
                                 std::move(request.body), request.timeoutSeconds});
    return id;
}

net::HttpStatus FakeHttp::poll(RequestId id) {
    auto it = open_.find(id);
    if (it == open_.end()) return {};
    Open& open = it->second;
    // Counting stops at the limit, so later polls keep saying Done. After afterFrames(3) the polls
    // report 1/3, 2/3, then Done.
    if (open.polls < open.frames) ++open.polls;
    if (open.polls >= open.frames) return {net::HttpStatus::State::Done, 1.0f};
    return {net::HttpStatus::State::Running, static_cast<float>(open.polls) / static_cast<float>(open.frames)};
}

std::optional<net::HttpResponse> FakeHttp::take(RequestId id) {
    auto it = open_.find(id);
    // Gives nothing before completion, and nothing for an id already taken or cancelled.
    if (it == open_.end() || it->second.polls < it->second.frames) return std::nullopt;
    net::HttpResponse response = std::move(it->second.response);
    open_.erase(it);
    return response;
}

void FakeHttp::cancel(RequestId id) {
    // Only an entry still open counts as cancelled.
    if (open_.erase(id) > 0) ++cancelled_;
}

}  // namespace engine::testkit
