/*
 * Runs HTTP transfers on libcurl's multi interface and wraps each request in an operation that is
 * polled until done. The first WebRequest::poll reads a local file or hands the request to its
 * transport; later polls report progress, then take the response and turn failures into an error
 * text. CurlTransport moves its transfers forward inside poll, at most once per counted frame, or
 * through performNow. A transfer keeps its response after its curl handles are freed, until take
 * or cancel removes it. The transfer table has no lock, so calls on one transport must not overlap
 * between threads.
 */
#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace engine::net {

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kReceiveBufferBytes = 128 * 1024;
// Below the largest 32-bit signed value, because curl takes the time-out as a long, which has 32
// bits on some platforms.
constexpr double kMaxTimeoutMs = 2e9;

namespace Http_cpp {
// Folds ASCII letters only and ignores the locale; other bytes must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace Http_cpp

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return Http_cpp::equalsIgnoreCase(h.first, name); });
}

// Replaces the value of the first header with this name in any letter case, keeping its place and
// its original spelling; otherwise adds one at the end.
void setHeaderIn(HttpHeaders& headers, std::string name, std::string value) {
    for (auto& h : headers) {
        if (Http_cpp::equalsIgnoreCase(h.first, name)) {
            h.second = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

// The scheme before "://", or empty when the address has none.
std::string_view schemeOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other)) return {};
    }
    return url.substr(0, colon);
}

// Decodes "%41" to "A" and leaves incomplete or non-hex escapes as they are, so "100%" comes back
// unchanged. A '+' is not turned into a space, unlike in form data.
std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = text::asciiHexValue(s[i + 1]);
            const int lo = text::asciiHexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Skips the two digits; the loop's own increment passes the '%'.
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: the bytes C3 A9 give "%C3%A9".
void appendFormEncoded(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : s) {
        // Made unsigned because a negative char shifted right would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                          c == '-' || c == '.' || c == '_';
        if (keep) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
}

// The view points into the given bytes and must not outlive or survive a change to them.
std::string_view bodyWithoutBom(const std::vector<std::uint8_t>& bytes) {
    std::string_view v(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (v.starts_with("\xEF\xBB\xBF")) v.remove_prefix(3);
    return v;
}

// Curl's global set-up must run before other curl calls, and may not be thread-safe; call_once
// holds back concurrent constructors until it is done.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// CurlTransport

struct CurlTransport::Impl {
    // Curl holds raw pointers to this object and to its error buffer, so it must not move while
    // the handle lives. The map therefore owns it through a unique_ptr, whose target stays put
    // when the map grows.
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::vector<std::uint8_t> body;  // must outlive the easy handle, which reads it in place
        HttpResponse response;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
        bool tooLarge = false;
        // Tells release whether the handle has to leave the multi set and be taken off the running
        // count.
        bool inMulti = false;
        bool done = false;
    };

    FrameCounter frameCounter;
    CURLM* multi = nullptr;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;
    // Starts at 1 so that WebRequest can use 0 for having no request in the transport.
    RequestId nextId = 1;
    std::int64_t lastPerformFrame = 0;
    bool performedOnce = false;
    bool performOnPoll = true;
    std::int64_t performs = 0;
    std::size_t running = 0;
    std::string trustFile;

    // Curl treats a return value other than the size it passed as a failure and ends the transfer.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // Compares with the room left rather than adding the sizes, which could overflow: with a
        // limit of 100 and 90 bytes held, a chunk of 20 exceeds the remaining 10. The inner
        // minimum keeps the subtraction from going below zero.
        if (n > t->maxBodyBytes - std::min(t->maxBodyBytes, t->response.bytes.size())) {
            t->tooLarge = true;
            return 0;
        }
        // An exception must not travel through curl's C code.
        try {
            t->response.bytes.insert(t->response.bytes.end(), data, data + n);
        } catch (...) {
            return 0;  // curl aborts the transfer with a write error
        }
        return n;
    }

    // Order matters: the handle leaves the multi set before its cleanup, and the headers and body
    // it points to are freed after it. Cleared fields make a second call harmless, as happens when
    // the destructor meets finished transfers. The response is left alone for take.
    void release(Transfer& t) {
        if (t.inMulti) {
            curl_multi_remove_handle(multi, t.easy);
            t.inMulti = false;
            --running;
        }
        if (t.easy) curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        if (t.headers) curl_slist_free_all(t.headers);
        t.headers = nullptr;
        t.body = {};
    }

    void finish(Transfer& t, CURLcode result) {
        long code = 0;
        // Must be read before release frees the handle.
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        t.response.responseCode = static_cast<int>(code);
        // Curl reports a stop by onBody as a plain write error, so the flag is tested first to
        // give the real reason. The partial body is dropped.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            t.response.bytes = {};
            t.response.error = bodyTooLargeError(t.maxBodyBytes);
        } else if (result != CURLE_OK) {
            // The buffer usually says more than the general text for the code, but curl may leave
            // it empty. A status such as 404 is no curl error and passes through without one here.
            t.response.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
        }
        release(t);
        t.done = true;
    }

    // Ends a request that never joined the multi set; the caller still learns of it through poll
    // and take.
    void failAtStart(Transfer& t, std::string text) {
        release(t);
        t.response.error = std::move(text);
        t.done = true;
    }

    // Sets up the easy handle; an error text when curl refuses an option.
    std::string configure(Transfer& t, HttpRequest& request) {
        CURL* e = t.easy;
        CURLcode rc = CURLE_OK;
        // Keeps the first failure, so later successful options cannot hide it.
        auto set = [&rc](CURLcode r) {
            if (rc == CURLE_OK) rc = r;
        };
        set(curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t)));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t)));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBufferBytes));
        // Kept for onBody as well, since a response may come without an announced length.
        t.maxBodyBytes = request.maxBodyBytes;
        // A length announced past the limit stops the transfer before its body arrives.
        if (request.maxBodyBytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
            set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes)));
        // Rounded up because 0 means no time-out to curl: 0.0005 s becomes 1 ms.
        if (request.timeoutSeconds > 0.0f) {
            const double ms = std::ceil(static_cast<double>(request.timeoutSeconds) * 1000.0);
            set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, kMaxTimeoutMs))));
        }

        // Curl does not copy the data given as POSTFIELDS, so the transfer has to own it before
        // the pointer is taken.
        t.body = std::move(request.body);
        // curl would read stdin for a null body pointer, so an empty body is given as "".
        const char* body = t.body.empty() ? "" : reinterpret_cast<const char*>(t.body.data());
        // Passed explicitly so that a body containing zero bytes is not cut short.
        const auto bodySize = static_cast<curl_off_t>(t.body.size());
        // The match is case-sensitive. A body given with GET or HEAD is not sent.
        if (request.method == "GET") {
            set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        } else if (request.method == "HEAD") {
            set(curl_easy_setopt(e, CURLOPT_NOBODY, 1L));
        } else {
            // Other methods borrow curl's POST set-up to carry a body, and CUSTOMREQUEST then
            // replaces the verb. A DELETE without a body sets only the verb, while a POST sends
            // even an empty body.
            if (request.method == "POST" || !t.body.empty()) {
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, bodySize));
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, body));
            }
            if (request.method != "POST") set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
        }

        // Without this curl waits for "100 Continue" before sending larger bodies, which many servers never send.
        if (!hasHeader(request.headers, "Expect")) request.headers.emplace_back("Expect", "");
        for (const auto& [name, value] : request.headers) {
            // curl drops its own header for "Name:" and sends an empty one for "Name;".
            std::string line = name;
            // A value gives "Name: value" and an empty one "Name;". An empty Expect gives
            // "Expect:", which removes curl's own header.
            if (!value.empty()) {
                line += ": " + value;
            } else {
                line += Http_cpp::equalsIgnoreCase(name, "Expect") ? ":" : ";";
            }
            // On failure curl returns null and leaves the old list intact, so t.headers changes
            // only on success and release can still free what was built.
            curl_slist* next = curl_slist_append(t.headers, line.c_str());
            if (!next) return "out of memory";
            t.headers = next;
        }
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
        // Peers are always verified; a trust file only names whom to trust.
        if (!trustFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, trustFile.c_str()));
        return rc == CURLE_OK ? std::string() : std::string(curl_easy_strerror(rc));
    }

    // Many requests may be polled in one frame, but the first poll advances the whole set, so the
    // others need no further work. Without a counter the number of performs stands in for the
    // frame; it grows with each perform, so the comparison never blocks a poll.
    void performIfDue() {
        if (!multi || running == 0 || !performOnPoll) return;
        // Without a frame counter every poll performs.
        const std::int64_t frame = frameCounter ? frameCounter() : performs;
        if (performedOnce && frame == lastPerformFrame) return;
        performedOnce = true;
        lastPerformFrame = frame;
        perform();
    }

    // Lets curl do what it can without waiting, then collects the transfers that ended,
    // successfully or not.
    void perform() {
        if (!multi || running == 0) return;
        ++performs;
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            // Gives back the Transfer pointer that configure stored on the handle.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            if (!t || t->done) continue;
            // The result is passed by value because finish removes the handle, after which msg is
            // no longer valid.
            finish(*t, msg->data.result);
        }
    }
};

CurlTransport::CurlTransport(FrameCounter frameCounter) : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->frameCounter = std::move(frameCounter);
    impl_->multi = curl_multi_init();
    // The transport remains usable without the set: each start then yields a request that is done
    // and carries an error.
    if (!impl_->multi) log(LogLevel::Error, "CurlTransport", "could not create the transfer set");
}

// The clock is captured by reference and must outlive the transport.
CurlTransport::CurlTransport(const FrameClock& clock)
    : CurlTransport(FrameCounter([&clock] { return clock.frameCount(); })) {}

CurlTransport::~CurlTransport() {
    // Handles must be out of the multi set before curl_multi_cleanup.
    for (auto& [id, t] : impl_->transfers) impl_->release(*t);
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

// Read when a transfer is configured, so it affects only requests started afterwards.
void CurlTransport::setTrustFile(std::string path) { impl_->trustFile = std::move(path); }

const std::string& CurlTransport::trustFile() const { return impl_->trustFile; }

// Registers the transfer before anything can go wrong in curl, so each failure below still has an
// id to be reported under. No data moves yet; that takes a later poll or performNow.
HttpTransport::RequestId CurlTransport::start(HttpRequest request) {
    Impl& m = *impl_;
    const RequestId id = m.nextId++;
    auto t = std::make_unique<Impl::Transfer>();
    // Stays valid after the unique_ptr moves into the map, since the object itself does not move.
    Impl::Transfer& tr = *t;
    m.transfers.emplace(id, std::move(t));
    if (!m.multi) {
        m.failAtStart(tr, "HTTP transport unavailable");
        return id;
    }
    tr.easy = curl_easy_init();
    if (!tr.easy) {
        m.failAtStart(tr, "could not create a transfer");
        return id;
    }
    std::string error = m.configure(tr, request);
    if (!error.empty()) {
        m.failAtStart(tr, std::move(error));
        return id;
    }
    const CURLMcode added = curl_multi_add_handle(m.multi, tr.easy);
    if (added != CURLM_OK) {
        m.failAtStart(tr, curl_multi_strerror(added));
        return id;
    }
    tr.inMulti = true;
    ++m.running;
    return id;
}

HttpStatus CurlTransport::poll(RequestId id) {
    Impl& m = *impl_;
    auto it = m.transfers.find(id);
    if (it == m.transfers.end()) return {};
    // May finish transfers but neither adds nor erases map entries, so the iterator remains
    // usable.
    m.performIfDue();
    Impl::Transfer& t = *it->second;
    // Must come before the queries below, because a finished transfer has no curl handle left.
    if (t.done) return {HttpStatus::State::Done, 1.0f};
    curl_off_t got = 0;
    // Curl reports -1 for an unknown length; progress then stays at 0 until the transfer is done.
    curl_off_t total = -1;
    curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &got);
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    float progress = 0.0f;
    if (total > 0 && got > 0) progress = std::min(1.0f, static_cast<float>(static_cast<double>(got) / total));
    return {HttpStatus::State::Running, progress};
}

// Gives the response out once: the entry is erased, so a second call returns nothing. The curl
// handles were already freed when the transfer finished.
std::optional<HttpResponse> CurlTransport::take(RequestId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end() || !it->second->done) return std::nullopt;
    HttpResponse r = std::move(it->second->response);
    impl_->transfers.erase(it);
    return r;
}

void CurlTransport::cancel(RequestId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    // A Transfer has no destructor that frees its handles, so erasing alone would leak them and
    // leave curl with a dangling pointer.
    impl_->release(*it->second);
    impl_->transfers.erase(it);
}

// Ignores both the once-per-frame limit and the setting of setPerformOnPoll.
void CurlTransport::performNow() { impl_->perform(); }

// Sleeps until a transfer or one of the descriptors is ready or the time is up. It does not
// advance transfers, so a perform has to follow. Negative descriptors are skipped, and those
// beyond the first eight usable ones are ignored.
void CurlTransport::waitNow(std::span<const int> descriptors, int timeoutMs) {
    std::array<curl_waitfd, 8> extra{};
    unsigned count = 0;
    for (const int fd : descriptors)
        if (fd >= 0 && count < extra.size()) extra[count++] = {fd, CURL_WAIT_POLLIN, 0};
    // curl_multi_poll, unlike curl_multi_wait, waits out the time when there is nothing to wait on.
    if (impl_->multi) curl_multi_poll(impl_->multi, extra.data(), count, timeoutMs, nullptr);
}

// When off, polls only report state, and transfers advance through performNow alone.
void CurlTransport::setPerformOnPoll(bool on) { impl_->performOnPoll = on; }

std::size_t CurlTransport::runningCount() const { return impl_->running; }
std::int64_t CurlTransport::performCount() const { return impl_->performs; }

// ---------------------------------------------------------------------------------------------------------------
// WebRequest

std::string bodyTooLargeError(std::size_t maxBodyBytes) {
    return "response body larger than " + std::to_string(maxBodyBytes) + " bytes";
}

// Fields "a" = "1 2" and "b" = "x&y" become "a=1+2&b=x%26y". Order and repeated names are kept.
std::string formUrlEncode(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value leaves "=", so out is empty only before the
        // first field.
        if (!out.empty()) out.push_back('&');
        appendFormEncoded(out, name);
        out.push_back('=');
        appendFormEncoded(out, value);
    }
    return out;
}

std::shared_ptr<WebRequest> WebRequest::make(HttpRequest request, HttpTransport& transport, Scheduler& scheduler) {
    auto op = std::make_shared<WebRequest>(Key{}, transport, std::move(request));
    op->begin(scheduler);
    return op;
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, HttpTransport& transport, Scheduler& scheduler) {
    HttpRequest r;
    r.method = "GET";
    r.url = std::move(url);
    return make(std::move(r), transport, scheduler);
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::span<const std::uint8_t> body,
                                             std::string contentType, HttpTransport& transport, Scheduler& scheduler) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    // Copied, so the caller's buffer need not outlive this call.
    r.body.assign(body.begin(), body.end());
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    return make(std::move(r), transport, scheduler);
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::string_view body, std::string contentType,
                                             HttpTransport& transport, Scheduler& scheduler) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
    return post(std::move(url), std::span<const std::uint8_t>(data, body.size()), std::move(contentType), transport,
                scheduler);
}

std::shared_ptr<WebRequest> WebRequest::postForm(std::string url, const FormFields& fields, HttpTransport& transport,
                                                 Scheduler& scheduler) {
    return post(std::move(url), std::string_view(formUrlEncode(fields)), "application/x-www-form-urlencoded", transport,
                scheduler);
}

WebRequest::~WebRequest() {
    // A nonzero id means the transport still holds the request. The transport must therefore
    // outlive its unfinished requests.
    if (id_ != 0) transport_.cancel(id_);
}

void WebRequest::setHeader(std::string name, std::string value) {
    // The transport received its copy of the headers at the start, so a later change would have no
    // effect.
    if (started_) {
        logf(LogLevel::Warning, "WebRequest", "header {} set after the transfer started; ignored", name);
        return;
    }
    // A line break would let a value smuggle in headers of its own.
    auto unsafe = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; };
    if (name.empty() || name.find(':') != std::string::npos || unsafe(name) || unsafe(value)) {
        logf(LogLevel::Warning, "WebRequest", "header \"{}\" is malformed; ignored", name);
        return;
    }
    setHeaderIn(request_.headers, std::move(name), std::move(value));
}

void WebRequest::setTimeoutSeconds(float seconds) {
    if (started_) {
        log(LogLevel::Warning, "WebRequest", "time-out set after the transfer started; ignored");
        return;
    }
    // Zero stands for no time-out; negative, infinite and NaN values are turned into it.
    request_.timeoutSeconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void WebRequest::setMaxBodyBytes(std::size_t bytes) {
    if (started_) {
        log(LogLevel::Warning, "WebRequest", "body limit set after the transfer started; ignored");
        return;
    }
    request_.maxBodyBytes = bytes;
}

std::u16string WebRequest::text() const { return text::toUtf16(bodyWithoutBom(response_.bytes)); }

// Goes through UTF-16 so that it decodes the body the same way as text().
std::string WebRequest::textUtf8() const { return text::toUtf8(text::toUtf16(bodyWithoutBom(response_.bytes))); }

// Returns true once the request is over, whether it succeeded or failed. Exceptions become an
// error response instead of reaching the scheduler.
bool WebRequest::poll() {
    try {
        if (!started_) {
            // Set before the work, so the setters are closed from here on.
            started_ = true;
            const std::string_view scheme = schemeOf(request_.url);
            if (scheme.empty() || Http_cpp::equalsIgnoreCase(scheme, "file")) return readFile();
            // The body goes to the transport; the rest stays readable here.
            id_ =
                transport_.start(HttpRequest{request_.method, request_.url, request_.headers, std::move(request_.body),
                                             request_.timeoutSeconds, request_.maxBodyBytes});
        }
        const HttpStatus status = transport_.poll(id_);
        if (status.state == HttpStatus::State::Running) {
            setProgress(status.progress);
            return false;
        }
        std::optional<HttpResponse> response = transport_.take(id_);
        // Cleared because take has removed the request; the destructor must not cancel it.
        id_ = 0;
        if (response) {
            finish(std::move(*response));
        } else {
            HttpResponse lost;
            lost.error = "request lost by the transport";
            finish(std::move(lost));
        }
    } catch (const std::exception& e) {
        if (id_ != 0) transport_.cancel(id_);
        id_ = 0;
        HttpResponse failed;
        failed.error = std::string("request failed: ") + e.what();
        finish(std::move(failed));
    }
    return true;
}

// Reads the whole file within one poll, so a local request is complete after the first.
bool WebRequest::readFile() {
    std::string_view path = request_.url;
    if (!schemeOf(path).empty()) {
        path.remove_prefix(7);  // "file://"
        if (path.starts_with("localhost/")) path.remove_prefix(9);
    }
    HttpResponse r;
    std::optional<std::vector<std::uint8_t>> data;
    if (!path.empty()) {
        // The literal path goes first, so a file whose name really contains "%20" is found before
        // the decoded name is tried.
        data = io::readAll(path);
        // Addresses built by URL tools escape spaces and the like; paths joined by hand do not.
        if (!data && path.find('%') != std::string_view::npos) data = io::readAll(percentDecode(path));
    }
    if (data) {
        // Lets callers treat a file that was read like a successful HTTP response.
        r.responseCode = 200;
        r.bytes = std::move(*data);
    } else {
        r.error = "file not found";
    }
    finish(std::move(r));
    return true;
}

// A transport error takes precedence over the status code. A status of 400 or more becomes a text
// such as "HTTP 404", while the body stays readable.
void WebRequest::finish(HttpResponse response) {
    response_ = std::move(response);
    if (!response_.error.empty()) {
        error_ = response_.error;
    } else if (response_.responseCode >= 400) {
        error_ = "HTTP " + std::to_string(response_.responseCode);
    } else {
        error_.clear();
    }
    setProgress(1.0f);
}

}  // namespace engine::net
