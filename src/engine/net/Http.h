#pragma once

#include "engine/tasks/AsyncOp.h"
#include "engine/tasks/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class FrameClock;
}  // namespace engine

namespace engine::net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The most a response body may hold unless a request says otherwise: above the largest package a client takes (11
// MiB inflated), with a margin, so that a broken or hostile server cannot exhaust memory before any check runs.
inline constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{16} << 20;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
    float timeoutSeconds = 0.0f;  // 0: none
    // A response body past this many bytes stops the transfer and fails it.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

// The error text of a response whose body passed its request's limit.
std::string bodyTooLargeError(std::size_t maxBodyBytes);

// What a finished transfer gave. `error` holds the transport's text for a transfer that failed
// (unresolved host, refused, time-out, a body past the request's limit) and is otherwise empty whenever a status
// line arrived, whatever the status.
struct HttpResponse {
    int responseCode = 0;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

struct HttpStatus {
    enum class State { Unknown, Running, Done };
    State state = State::Unknown;
    float progress = 0.0f;
};

// Carries HTTP transfers for the main thread. There is no thread: the owner polls each running request
// once per frame, and the transport does its network work on the first poll of a frame.
class HttpTransport {
public:
    using RequestId = std::uint64_t;  // never 0

    virtual ~HttpTransport() = default;

    virtual RequestId start(HttpRequest request) = 0;
    // Once per frame for each running request: advances the transfers and tells where this one stands.
    virtual HttpStatus poll(RequestId id) = 0;
    // The response of a finished request, which the transport then forgets; nullopt while it runs or when unknown.
    virtual std::optional<HttpResponse> take(RequestId id) = 0;
    // Stops a running transfer or drops a finished one; unknown ids are ignored.
    virtual void cancel(RequestId id) = 0;
};

// libcurl multi over OpenSSL. Redirects are followed. curl_multi_perform runs at most once per frame: the
// first poll of a frame performs, later polls of the same frame only read.
class CurlTransport final : public HttpTransport {
public:
    using FrameCounter = std::function<std::int64_t()>;

    // The counter gives the current frame number; without one, every poll performs.
    explicit CurlTransport(FrameCounter frameCounter);
    // The clock must outlive the transport.
    explicit CurlTransport(const FrameClock& clock);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    RequestId start(HttpRequest request) override;
    HttpStatus poll(RequestId id) override;
    std::optional<HttpResponse> take(RequestId id) override;
    void cancel(RequestId id) override;

    // HTTPS peers are checked against the certificates of this PEM file instead of the system's store, for the
    // transfers started afterwards; empty goes back to the system's store.
    void setTrustFile(std::string path);
    const std::string& trustFile() const;

    // Advances the transfers at once, outside the frame's one perform: a stepped run lets what a loopback server
    // has sent arrive before its next frame, so that a download takes the same frames however busy the machine.
    void performNow();
    // Blocks until a transfer's connection or one of the given descriptors (at most eight) has input, or timeoutMs
    // passed: a stepped run waits for what a loopback server sends without spinning a core while it comes.
    void waitNow(std::span<const int> descriptors, int timeoutMs);
    // Off: polls only read, and the transfers move in performNow alone. A stepped run then moves them between its
    // frames only, so that a frame never sees what a loopback server happened to answer while the frame ran.
    void setPerformOnPoll(bool on);
    // Transfers started and not yet finished.
    std::size_t runningCount() const;
    // How many times curl_multi_perform has run.
    std::int64_t performCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The running engine's transport (defined by the runtime over its configuration).
HttpTransport& httpTransport();

using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded from UTF-8 fields: letters, digits and "*-._" stay, a space becomes '+',
// every other byte is %XX.
std::string formUrlEncode(const FormFields& fields);

// One HTTP or file request as an async operation. The transfer starts when the operation is first polled, in
// the routine phase of the frame after creation, so headers and the time-out may be set until then.
// http:// and https:// go through the transport. file:// addresses and paths without a scheme are read from
// disk. Destroying the request cancels its transfer. The transport and scheduler must outlive it.
class WebRequest final : public AsyncOpBase {
    struct Key {};

public:
    static std::shared_ptr<WebRequest> get(std::string url);
    static std::shared_ptr<WebRequest> get(std::string url, HttpTransport& transport, Scheduler& scheduler);
    static std::shared_ptr<WebRequest> post(std::string url, std::string_view body, std::string contentType);
    static std::shared_ptr<WebRequest> post(std::string url, std::string_view body, std::string contentType,
                                            HttpTransport& transport, Scheduler& scheduler);
    static std::shared_ptr<WebRequest> post(std::string url, std::span<const std::uint8_t> body,
                                            std::string contentType);
    static std::shared_ptr<WebRequest> post(std::string url, std::span<const std::uint8_t> body,
                                            std::string contentType, HttpTransport& transport, Scheduler& scheduler);
    static std::shared_ptr<WebRequest> postForm(std::string url, const FormFields& fields);
    static std::shared_ptr<WebRequest> postForm(std::string url, const FormFields& fields, HttpTransport& transport,
                                                Scheduler& scheduler);

    WebRequest(Key, HttpTransport& transport, HttpRequest request)
        : transport_(transport), request_(std::move(request)) {}
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Replaces a header of the same name (ignoring case). Ignored, with a warning, once the transfer started.
    void setHeader(std::string name, std::string value);
    void setTimeoutSeconds(float seconds);
    float timeoutSeconds() const { return request_.timeoutSeconds; }
    // Ignored, with a warning, once the transfer started.
    void setMaxBodyBytes(std::size_t bytes);
    std::size_t maxBodyBytes() const { return request_.maxBodyBytes; }

    const std::string& url() const { return request_.url; }
    const std::string& method() const { return request_.method; }

    bool isDone() const { return done(); }
    // Empty on success; the transport's text, "file not found", or "HTTP <code>" for a status of 400 and up.
    const std::string& error() const { return error_; }
    int responseCode() const { return response_.responseCode; }
    const std::vector<std::uint8_t>& bytes() const { return response_.bytes; }
    // The body decoded as UTF-8 without its BOM; malformed sequences become U+FFFD.
    std::u16string text() const;
    // The same as clean UTF-8.
    std::string textUtf8() const;

protected:
    bool poll() override;

private:
    static std::shared_ptr<WebRequest> make(HttpRequest request, HttpTransport& transport, Scheduler& scheduler);
    bool readFile();
    void finish(HttpResponse response);

    HttpTransport& transport_;
    HttpRequest request_;
    HttpResponse response_;
    std::string error_;
    HttpTransport::RequestId id_ = 0;
    bool started_ = false;
};

// Through the running engine's transport and scheduler. Inline, so that code which never uses them needs no engine.
inline std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return get(std::move(url), httpTransport(), scheduler());
}
inline std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::string_view body, std::string contentType) {
    return post(std::move(url), body, std::move(contentType), httpTransport(), scheduler());
}
inline std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::span<const std::uint8_t> body,
                                                    std::string contentType) {
    return post(std::move(url), body, std::move(contentType), httpTransport(), scheduler());
}
inline std::shared_ptr<WebRequest> WebRequest::postForm(std::string url, const FormFields& fields) {
    return postForm(std::move(url), fields, httpTransport(), scheduler());
}

}  // namespace engine::net
