#pragma once

#include "support/billing/Ledger.h"
#include "support/net/LoopbackHttp.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

// The billing server on loopback (127.0.0.1, a free port), over HTTP or HTTPS:
//   POST /googleaddpoint.aspx   uid, serverno, flow, signature, message, hash        answers a result number
//   POST /appleaddpoint.aspx    uid, serverno, flow, hash, code                      answers a result number
//   GET  /mycard/getauthcode.aspx?FacTradeSeq=..&TradeType=..&ServerId=..&CustomerId=..&ProductName=..&Amount=..
//        &Currency=..&GameType=..&FlowId=..&hash=..                                answers an auth code
//   GET  /mycard/addpoint.aspx?authcode=..                                          answers "OK"
//   POST /huaweisign            {"tosign": text} as application/json               answers {"res": signature}
// The add-point bodies are read as form fields with standard decoding, which is what a form reader does with the
// unencoded text the client posts. Their answer is the first rule of the rule table that gives one; the last row
// credits the order to the ledger and answers 0. The MyCard endpoints have no result numbers: this peer answers a
// refused authorisation or add-point with the status 403 and a one-line reason, a good one with 200.
//
// Every request is recorded; any path can be scripted for its next requests (a text, an HTML page, an empty body,
// a status, a dropped connection, an answer held until released). Thread-safe: the server answers on its own
// threads; tests call everything from their own.
namespace peers {

// The secrets the peer checks with, the client's (Secrets) unless a test gives others. Never logged.
struct BillingKeys {
    std::string googleSalt;
    std::string appleSalt;
    std::string myCardCheckCode;
    // The key the fake Google store signs purchases with, and the Huawei signing key.
    std::string googleKey;
    std::string huaweiKey;

    static BillingKeys FromSecrets();
};

class BillingPeer {
public:
    static constexpr std::string_view kGooglePath = "/googleaddpoint.aspx";
    static constexpr std::string_view kApplePath = "/appleaddpoint.aspx";
    static constexpr std::string_view kMyCardAuthPath = "/mycard/getauthcode.aspx";
    static constexpr std::string_view kMyCardAddPath = "/mycard/addpoint.aspx";
    static constexpr std::string_view kHuaweiSignPath = "/huaweisign";

    struct Request {
        std::string method;
        std::string path;
        std::string query;  // as sent, without the "?"
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };

    // An add-point order as the rules see it.
    struct Order {
        enum class Store { Google, Apple } store = Store::Google;
        std::string body;
        std::map<std::string, std::string> fields;  // form-decoded

        const std::string& field(const std::string& name) const;
        // The JSON member of the Google message ("orderId", "productId"); empty when absent or unreadable.
        std::string messageMember(std::string_view name) const;
    };
    // A row of the rule table: an answer, or nullopt to pass the order to the next row.
    using Rule = std::function<std::optional<int>(const Order&)>;
    struct RuleRow {
        std::string name;
        Rule check;
    };

    // What a scripted request gets instead of the peer's own answer.
    struct Answer {
        enum class Kind { Text, Status, Drop, Hold } kind = Kind::Text;
        std::string body;
        int status = 200;
        std::string contentType = "text/plain";

        static Answer Text(std::string text) { return {Kind::Text, std::move(text), 200, "text/plain"}; }
        static Answer Html() { return {Kind::Text, "<html><body>Service Unavailable</body></html>", 200, "text/html"}; }
        static Answer Empty() { return Text(""); }
        static Answer Status(int status, std::string body = {}) {
            return {Kind::Status, std::move(body), status, "text/plain"};
        }
        // Headers announce a body that never comes: the client's transfer fails.
        static Answer Drop() { return {Kind::Drop, "", 200, "text/plain"}; }
        // The peer's own answer, held until ReleaseHeld (or Stop).
        static Answer Hold() { return {Kind::Hold, "", 200, "text/plain"}; }
    };

    BillingPeer(Ledger& ledger, BillingKeys keys);
    ~BillingPeer();
    BillingPeer(const BillingPeer&) = delete;
    BillingPeer& operator=(const BillingPeer&) = delete;

    // Listens and serves; false when no port could be bound (or, for HTTPS, no certificate could be made). HTTPS
    // makes a certificate for 127.0.0.1 at start, written with its key into `certFolder`; TrustFile() names it.
    bool Start();
    bool StartTls(const std::string& certFolder);
    void Stop();
    int Port() const { return http_.Port(); }
    // "http://127.0.0.1:<port>" or "https://...", without a trailing "/".
    std::string BaseUrl() const;
    std::string Url(std::string_view path) const { return BaseUrl() + std::string(path); }
    // The certificate a client must trust; empty over HTTP.
    const std::string& TrustFile() const { return trustFile_; }

    // ---- accounts and orders ----
    // Accounts the add-point orders may name. Without a check set, only added accounts are known.
    void AddAccount(std::string account, int serverGroup);
    void SetAccountCheck(std::function<bool(const std::string& account, int serverGroup)> check);
    std::set<std::string> SeenOrders() const;

    // ---- the rule table ----
    // The default rows in order: "empty" 7, "hash" 8, "signature" 1, "account" 11, "seen" 2, "credit" 0.
    std::vector<RuleRow> Rules() const;
    void SetRules(std::vector<RuleRow> rules);
    // Replaces the row of that name; false when there is none.
    bool ReplaceRule(std::string_view name, Rule check);

    // ---- what the fakes and tests build ----
    // The Base64 signature the fake store gives a purchase's signed JSON.
    static std::string StoreSignature(std::string_view message, std::string_view key);
    // A member of the purchase info inside an Apple receipt text; empty when it cannot be read.
    static std::string AppleReceiptMember(std::string_view receipt, std::string_view name);
    // The Huawei signature of a text.
    static std::string HuaweiSignature(std::string_view text, std::string_view key);
    const BillingKeys& Keys() const { return keys_; }
    // Auth codes issued and not yet used, with the order they authorise.
    std::vector<std::string> IssuedAuthCodes() const;

    // ---- scripts ----
    // The next `times` requests of the path get `answer`; later scripts of a path queue behind earlier ones.
    void Script(std::string_view path, Answer answer, int times = 1);
    void ClearScripts();
    void ReleaseHeld();
    int Held() const;

    // ---- what happened ----
    std::vector<Request> Requests() const;
    std::size_t Count(std::string_view path) const;
    void ClearRequests();

private:
    struct AuthOrder {
        std::string account;
        int serverGroup = 0;
        std::uint16_t point = 0;
        bool used = false;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    bool Listen(std::unique_ptr<httplib::Server> server);
    void Install(httplib::Server& server);
    std::optional<Answer> TakeScript(const std::string& path);
    Reply AddPoint(Order::Store store, const std::string& body);
    Reply MyCardAuth(const std::map<std::string, std::string>& query);
    Reply MyCardAdd(const std::string& code);
    Reply HuaweiSign(const std::string& body);
    std::vector<RuleRow> DefaultRules();
    bool KnownAccount(const std::string& account, int serverGroup) const;

    Ledger& ledger_;
    const BillingKeys keys_;
    bool tls_ = false;
    std::string trustFile_;

    mutable std::mutex mutex_;
    std::vector<RuleRow> rules_;
    std::set<std::pair<std::string, int>> accounts_;
    std::function<bool(const std::string&, int)> accountCheck_;
    std::set<std::string> seenOrders_;
    std::map<std::string, AuthOrder> authCodes_;
    std::uint64_t nextAuth_ = 1;
    std::map<std::string, std::vector<Answer>> scripts_;
    std::vector<Request> requests_;
    // Last, so that it stops before the state its handlers read goes.
    LoopbackHttp http_;
};

}  // namespace peers
