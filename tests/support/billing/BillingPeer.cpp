/*
 * Answers the billing requests of a game client on loopback and records every one of them. A
 * handler thread first looks for a scripted answer to the path, then logs the request, and after
 * that either plays the script or calls the endpoint's own method. Add-point orders walk a table
 * of rules whose last default row credits the ledger, while MyCard orders take two steps, an auth
 * code and then its single use. One mutex guards the rules, accounts, seen orders, codes, scripts
 * and request log, so code that already holds it must not call a public method that takes it
 * again.
 */
#include "support/billing/BillingPeer.h"

#include "app/Secrets.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/io/Files.h"
#include "engine/testkit/FakeServices.h"
#include "engine/text/Utf.h"
#include "support/billing/PricePoints.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace BillingPeer_cpp {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace BillingPeer_cpp

namespace peers {

namespace billing_peer {

// Gives -1 for a character that is no hex digit, so callers can test for >= 0 before they use the
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded as a form reader takes it: "+" is a space, "%XX" a byte, a bad escape stays.
std::string FormDecode(std::string_view text) {
    // "a%2Bb+c" becomes "a+b c". A plus sign survives decoding only when it was sent as %2B.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: with "%4" at the end, i + 2 equals the size or
        // passes it, and the "%" is copied as it stands.
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Skips the two digits; the loop's own increment passes the "%".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first value of a name wins, as the usual form readers do.
std::map<std::string, std::string> FormFields(std::string_view body) {
    // Pairs are split before they are decoded, so an escaped "&" or "=" stays inside its value.
    // "a=1&&b" gives a as "1" and b as empty; the empty pair between them is skipped.
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    // The bound includes body.size(), where substr is still valid and gives an empty piece. After
    // the last pair, at becomes size + 1 and the loop ends.
    while (at <= body.size()) {
        std::size_t end = body.find('&', at);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(at, end - at);
        if (!pair.empty()) {
            // Only the first "=" separates name from value, so Base64 padding such as "ab==" stays
            // whole.
            const std::size_t eq = pair.find('=');
            const std::string name = FormDecode(pair.substr(0, eq));
            const std::string value = eq == std::string_view::npos ? std::string() : FormDecode(pair.substr(eq + 1));
            fields.emplace(name, value);
        }
        at = end + 1;
    }
    return fields;
}

std::string Utf8(const std::u16string& s) { return engine::text::toUtf8(s); }

// A self-signed certificate for 127.0.0.1 (its own authority, so that a client can trust it alone) and its key.
struct Certificate {
    // Both pointers are owned here and freed together; the free functions accept null, so a
    // half-made certificate is fine. A copy of this struct would free them twice, so pass it by
    // reference.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// Adds one extension given in OpenSSL's text form, such as "critical,CA:TRUE".
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so ext is freed here whether or not it was added.
    X509_EXTENSION_free(ext);
    return added;
}

// Fills out with a fresh key and certificate. On false, whatever was already made stays in out and
// goes with its destructor.
bool MakeCertificate(Certificate& out) {
    out.key = EVP_EC_gen("P-256");
    out.cert = X509_new();
    if (out.key == nullptr || out.cert == nullptr) return false;
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(out.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(out.cert), 1);
    // Validity starts an hour in the past, so that a small clock difference does not make the
    // certificate "not yet valid", and ends seven days from now.
    X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(out.cert), 7L * 24 * 3600);
    X509_set_pubkey(out.cert, out.key);
    // The name belongs to the certificate and must not be freed. It is edited in place, then
    // copied as the issuer, which makes subject and issuer equal.
    X509_NAME* name = X509_get_subject_name(out.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(out.cert, name);
    // Clients match an IP address against the IP entries of the alternative name, so the common
    // name alone would not do. CA:TRUE and keyCertSign let the certificate act as its own
    // authority.
    if (!AddExtension(out.cert, NID_subject_alt_name, "IP:127.0.0.1") ||
        !AddExtension(out.cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(out.cert, NID_key_usage, "critical,digitalSignature,keyCertSign"))
        return false;
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above. X509_sign returns the signature's size, or 0 on failure.
    return X509_sign(out.cert, out.key, EVP_sha256()) > 0;
}

bool WritePem(X509* cert, const std::string& path) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr) return false;
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer, so the string copies it before BIO_free. Size 0 means
    // that no PEM text was produced.
    const bool ok = size > 0 && engine::io::writeAtomic(path, std::string(data, static_cast<std::size_t>(size)));
    BIO_free(bio);
    return ok;
}

// Reads a plain non-negative decimal number, with -1 for anything else: empty text, a sign, a
// space, a letter. The limit of nine digits keeps the largest value, 999999999, inside an int.
int ToInt(const std::string& text) {
    if (text.empty() || text.size() > 9) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace billing_peer

using namespace billing_peer;

// The values are positional and must follow the field order of BillingKeys: Google salt, Apple
// salt, MyCard code, Google key, Huawei key. Swapping two would still compile, as all are strings.
BillingKeys BillingKeys::FromSecrets() {
    const Secrets& s = Secrets::Get();
    return {Utf8(s.GOOGLE_GAME_TYPE), Utf8(s.IOS_GAME_TYPE), Utf8(s.MYCARD_CHECK_CODE), Utf8(s.GOOGLE_PUBLIC_KEY),
            Utf8(s.HUAWEI_PAYMENT_PUBLIC_KEY)};
}

// A missing field and an empty one look the same to the rules. The shared empty string lets this
// return a reference in both cases; a found value lives only as long as the order.
const std::string& BillingPeer::Order::field(const std::string& name) const {
    static const std::string kNone;
    const auto it = fields.find(name);
    return it == fields.end() ? kNone : it->second;
}

// The message is parsed anew on each call. A member that is not a JSON string, such as a number,
// also gives an empty result.
std::string BillingPeer::Order::messageMember(std::string_view name) const {
    const auto json = engine::codec::parseJson(field("message"));
    if (!json || !json->is_object()) return {};
    const auto it = json->find(std::string(name));
    return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The default rules capture this, which is one reason why a peer cannot be copied.
BillingPeer::BillingPeer(Ledger& ledger, BillingKeys keys) : ledger_(ledger), keys_(std::move(keys)) {
    rules_ = DefaultRules();
}

BillingPeer::~BillingPeer() { Stop(); }

// The check recomputes the signature with the fake store's own function and compares the texts, so
// both sides must hold the same key.
std::string BillingPeer::StoreSignature(std::string_view message, std::string_view key) {
    return engine::testkit::StorePurchases::signature(message, key);
}

std::string BillingPeer::AppleReceiptMember(std::string_view receipt, std::string_view name) {
    // An Apple receipt is Base64 of a property list text ("key" = "value"; ...); its purchase info is another.
    const auto read = [](std::string_view base64) -> std::optional<engine::codec::Json> {
        const auto bytes = engine::codec::base64Decode(base64);
        if (!bytes) return std::nullopt;
        std::string text(bytes->begin(), bytes->end());
        // Turns the property list syntax into JSON: "product-id" = "x"; becomes "product_id" :
        // "x", and this is why members are asked for with underscores.
        for (char& c : text) {
            if (c == '=')
                c = ':';
            else if (c == ';')
                c = ',';
            else if (c == '-')
                c = '_';
        }
        auto json = engine::codec::parseJson(text);
        if (!json || !json->is_object()) return std::nullopt;
        return json;
    };
    // Two layers are read alike: the receipt holds purchase_info, itself Base64 of another list,
    // and the wanted member is in that inner one.
    const auto raw = read(receipt);
    if (!raw || !raw->contains("purchase_info") || !(*raw)["purchase_info"].is_string()) return {};
    const auto info = read((*raw)["purchase_info"].get<std::string>());
    if (!info || !info->contains(std::string(name)) || !(*info)[std::string(name)].is_string()) return {};
    return (*info)[std::string(name)].get<std::string>();
}

std::string BillingPeer::HuaweiSignature(std::string_view text, std::string_view key) {
    // The same keyed digest as the store's: what matters to a test is that only this peer could have made it.
    return engine::testkit::StorePurchases::signature(text, key);
}

// Builds the table in the order of its checks. Each row may rely on those before it having passed,
// and the first row that returns a number ends the walk.
std::vector<BillingPeer::RuleRow> BillingPeer::DefaultRules() {
    const auto google = [](const Order& o) { return o.store == Order::Store::Google; };
    // The text the hash covers: the Google signature as the store gave it ("_" back to "+"), the Apple receipt.
    const auto signed_ = [google](const Order& o) {
        if (!google(o)) return o.field("code");
        // A raw "+" in the unencoded body would be read as a space, so the signature travels with
        // "_" instead. Standard Base64 has no "_", so "ab_c" can only mean "ab+c".
        std::string signature = o.field("signature");
        for (char& c : signature)
            if (c == '_') c = '+';
        return signature;
    };
    // What makes an order unique: the orderId inside the Google message, or the whole receipt text
    // for Apple.
    const auto orderId = [google](const Order& o) { return google(o) ? o.messageMember("orderId") : o.field("code"); };
    return {
        {"empty",
         [google](const Order& o) -> std::optional<int> {
             // The fields differ by store: Google sends signature and message, Apple sends code.
             const std::vector<std::string> names =
                 google(o) ? std::vector<std::string>{"uid", "serverno", "flow", "signature", "message", "hash"}
                           : std::vector<std::string>{"uid", "serverno", "flow", "hash", "code"};
             for (const std::string& n : names)
                 if (o.field(n).empty()) return 7;
             return std::nullopt;
         }},
        {"hash",
         [this, google, signed_](const Order& o) -> std::optional<int> {
             const std::string& salt = google(o) ? keys_.googleSalt : keys_.appleSalt;
             // The parts are joined without separators: uid "u1", serverno "2" and flow "3" hash
             // as "u123", then the signature or receipt, then the salt.
             const std::string text = o.field("uid") + o.field("serverno") + o.field("flow") + signed_(o) + salt;
             // The client writes the digest in lower case; a form reader compares hex digits either way.
             if (!BillingPeer_cpp::EqualsIgnoringCase(engine::codec::md5Hex(text), o.field("hash"))) return 8;
             return std::nullopt;
         }},
        {"signature",
         [this, google, signed_](const Order& o) -> std::optional<int> {
             // Apple orders pass this row untouched.
             if (google(o) && StoreSignature(o.field("message"), keys_.googleKey) != signed_(o)) return 1;
             return std::nullopt;
         }},
        {"account",
         [this](const Order& o) -> std::optional<int> {
             // ToInt gives -1 for text that is no number, so a flow of "12a" answers 11 just as an
             // unknown account does.
             if (!KnownAccount(o.field("uid"), ToInt(o.field("serverno"))) || ToInt(o.field("flow")) < 0) return 11;
             return std::nullopt;
         }},
        {"seen",
         [this, orderId](const Order& o) -> std::optional<int> {
             if (seenOrders_.contains(orderId(o))) return 2;
             return std::nullopt;
         }},
        {"credit",
         [this, google, orderId](const Order& o) -> std::optional<int> {
             // Marked as seen in the same walk that credits, so a repeat of the order stops at the
             // "seen" row with 2.
             seenOrders_.insert(orderId(o));
             const std::string product =
                 google(o) ? o.messageMember("productId") : AppleReceiptMember(o.field("code"), "product_id");
             // A product without a price point adds nothing to the ledger; the answer is still 0.
             if (const auto row = FindPricePoint(product))
                 ledger_.Credit(o.field("uid"), ToInt(o.field("serverno")), row->point);
             return 0;
         }},
    };
}

// The caller must hold mutex_. A check function, when set, replaces the account list altogether;
// it runs under that lock, so it must not call back into the peer's locking methods.
bool BillingPeer::KnownAccount(const std::string& account, int serverGroup) const {
    if (accountCheck_) return accountCheck_(account, serverGroup);
    return accounts_.contains({account, serverGroup});
}

bool BillingPeer::Start() {
    // A running peer is left as it is, in whichever mode it was started.
    if (http_.Running()) return true;
    tls_ = false;
    return Listen(std::make_unique<httplib::Server>());
}

// Makes a new certificate on each start and overwrites the file, so a client has to load the trust
// file again after a restart.
bool BillingPeer::StartTls(const std::string& certFolder) {
    if (http_.Running()) return true;
    Certificate certificate;
    std::error_code ec;
    // The error code is not examined here: if the folder cannot be made, writing the certificate
    // below fails and returns false.
    std::filesystem::create_directories(certFolder, ec);
    const std::string path = certFolder + "/billing-cert.pem";
    if (!MakeCertificate(certificate) || !WritePem(certificate.cert, path)) return false;
    // The server's TLS context takes its own references to certificate and key, so the local pair
    // may be freed on return.
    auto server = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
    if (!server->is_valid()) return false;
    tls_ = true;
    trustFile_ = path;
    return Listen(std::move(server));
}

bool BillingPeer::Listen(std::unique_ptr<httplib::Server> server) {
    // The handlers go in before the server starts to listen, so that no early request finds it
    // without routes.
    Install(*server);
    return http_.Start(std::move(server));
}

void BillingPeer::Stop() { http_.Stop(); }

std::string BillingPeer::BaseUrl() const {
    return fmt::format("{}://127.0.0.1:{}", tls_ ? "https" : "http", http_.Port());
}

void BillingPeer::Install(httplib::Server& server) {
    const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Request record{req.method, req.path, {}, {}, req.body};
        // Taken from the raw target, so the recorded query keeps its escapes, while req.path has
        // the query cut off.
        if (const std::size_t q = req.target.find('?'); q != std::string::npos) record.query = req.target.substr(q + 1);
        for (const auto& [name, value] : req.headers) record.headers.emplace_back(name, value);
        // TakeScript locks mutex_ itself, so it has to run before the block below takes the lock.
        std::optional<Answer> script = TakeScript(req.path);
        {
            // The lock ends with this block. A held request waits further down, and keeping the
            // lock there would block every other request and the test's own calls.
            std::lock_guard lock(mutex_);
            requests_.push_back(record);
        }
        // A held request gets the peer's own answer once released.
        if (script && script->kind == Answer::Kind::Hold) {
            // With the script cleared, the code falls through to the endpoint once released, so
            // the answer reflects accounts and rules as they are then. When Hold returns false,
            // the request gets 503.
            script.reset();
            if (!http_.Hold()) {
                res.status = 503;
                return;
            }
        }
        if (script && script->kind == Answer::Kind::Drop) {
            res.set_content_provider(64, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) {
                return false;  // the connection closes with the body announced and not sent
            });
            return;
        }
        if (script) {
            res.status = script->status;
            res.set_content(script->body, script->contentType);
            return;
        }
        Reply reply;
        const std::string path = req.path;
        if (req.method == "POST" && path == kGooglePath) {
            reply = AddPoint(Order::Store::Google, req.body);
        } else if (req.method == "POST" && path == kApplePath) {
            reply = AddPoint(Order::Store::Apple, req.body);
        } else if (req.method == "GET" && path == kMyCardAuthPath) {
            std::map<std::string, std::string> query;
            // emplace keeps the first value of a repeated parameter, as FormFields does for
            // bodies.
            for (const auto& [name, value] : req.params) query.emplace(name, value);
            reply = MyCardAuth(query);
        } else if (req.method == "GET" && path == kMyCardAddPath) {
            reply = MyCardAdd(req.has_param("authcode") ? req.get_param_value("authcode") : std::string());
        } else if (req.method == "POST" && path == kHuaweiSignPath) {
            reply = HuaweiSign(req.body);
        } else {
            reply = {404, "no such endpoint"};
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    };
    // One handler takes all GET and POST paths and does the routing itself, so unknown paths are
    // recorded and can be scripted too.
    server.Get(R"(/.*)", handle);
    server.Post(R"(/.*)", handle);
}

// The status is 200 whatever the outcome; the result number is the body.
BillingPeer::Reply BillingPeer::AddPoint(Order::Store store, const std::string& body) {
    Order order{store, body, FormFields(body)};
    // Held for the whole walk, so two equal orders arriving together cannot both get past "seen".
    // Custom rules therefore run under the lock and must not call methods such as SeenOrders.
    std::lock_guard lock(mutex_);
    for (const RuleRow& row : rules_) {
        // A row with an empty function is passed over, which lets a test switch a rule off without
        // removing it.
        if (!row.check) continue;
        if (const std::optional<int> result = row.check(order)) return {200, std::to_string(*result)};
    }
    // Reached when no row gave an answer, for example with an empty table.
    return {200, "255"};
}

BillingPeer::Reply BillingPeer::MyCardAuth(const std::map<std::string, std::string>& query) {
    const auto get = [&](const char* name) {
        const auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    // The hash covers the values in exactly this order, without names or separators, with the
    // check code last. A missing parameter counts as empty text.
    const std::string text = get("FacTradeSeq") + get("TradeType") + get("ServerId") + get("CustomerId") +
                             get("ProductName") + get("Amount") + get("Currency") + get("GameType") + get("FlowId") +
                             keys_.myCardCheckCode;
    if (get("FacTradeSeq").empty() || get("CustomerId").empty()) return {403, "missing order fields"};
    // The client writes the digest in lower case, as MyCard order hashes are.
    if (!BillingPeer_cpp::EqualsIgnoringCase(engine::codec::md5Hex(text), get("hash"))) return {403, "hash mismatch"};
    // TradeType carries the number of points to credit, ServerId the server group.
    const int point = ToInt(get("TradeType"));
    const int group = ToInt(get("ServerId"));
    if (point < 0 || group < 0) return {403, "bad order fields"};
    // Locked only from here, since the checks above use nothing but the query and the constant
    // keys.
    std::lock_guard lock(mutex_);
    if (!KnownAccount(get("CustomerId"), group)) return {403, "unknown account"};
    // The first code is MC9E3779B1000001: the counter 1 times the factor in hex, then the counter
    // in six digits. The factor is odd, so the hex part repeats only after 2^32 codes.
    const std::string code = fmt::format("MC{:08X}{:06d}", static_cast<std::uint32_t>(nextAuth_ * 2654435761u),
                                         static_cast<int>(nextAuth_ % 1000000));
    ++nextAuth_;
    authCodes_.emplace(code, AuthOrder{get("CustomerId"), group, static_cast<std::uint16_t>(point), false});
    return {200, code};
}

// A used code stays in the map, so a second use is told apart from an unknown code. Check, mark
// and credit happen under one lock, so a code is credited once.
BillingPeer::Reply BillingPeer::MyCardAdd(const std::string& code) {
    std::lock_guard lock(mutex_);
    const auto it = authCodes_.find(code);
    if (it == authCodes_.end()) return {403, "unknown auth code"};
    if (it->second.used) return {403, "auth code already used"};
    it->second.used = true;
    ledger_.Credit(it->second.account, it->second.serverGroup, it->second.point);
    return {200, "OK"};
}

// Needs no lock, as it reads only the request and the constant keys.
BillingPeer::Reply BillingPeer::HuaweiSign(const std::string& body) {
    const auto json = engine::codec::parseJson(body);
    if (!json || !json->is_object() || !json->contains("tosign") || !(*json)["tosign"].is_string())
        return {400, R"({"error":"tosign missing"})", "application/json"};
    engine::codec::Json answer = engine::codec::Json::object();
    answer["res"] = HuaweiSignature((*json)["tosign"].get<std::string>(), keys_.huaweiKey);
    return {200, engine::codec::dumpJson(answer), "application/json"};
}

void BillingPeer::AddAccount(std::string account, int serverGroup) {
    std::lock_guard lock(mutex_);
    accounts_.emplace(std::move(account), serverGroup);
}

// An empty function brings the account list back into use. The check is called on a server thread.
void BillingPeer::SetAccountCheck(std::function<bool(const std::string&, int)> check) {
    std::lock_guard lock(mutex_);
    accountCheck_ = std::move(check);
}

std::set<std::string> BillingPeer::SeenOrders() const {
    std::lock_guard lock(mutex_);
    return seenOrders_;
}

// The copied default rules still point to this peer, so they must not be called after it is gone.
std::vector<BillingPeer::RuleRow> BillingPeer::Rules() const {
    std::lock_guard lock(mutex_);
    return rules_;
}

// Row order is priority: a row placed after one that always answers is never reached.
void BillingPeer::SetRules(std::vector<RuleRow> rules) {
    std::lock_guard lock(mutex_);
    rules_ = std::move(rules);
}

// Changes the first row of that name and keeps its place. Replacing "seen" with an empty function,
// for instance, lets a repeated order be credited again.
bool BillingPeer::ReplaceRule(std::string_view name, Rule check) {
    std::lock_guard lock(mutex_);
    for (RuleRow& row : rules_) {
        if (row.name != name) continue;
        row.check = std::move(check);
        return true;
    }
    return false;
}

// The codes come out sorted by their text, not in the order they were issued.
std::vector<std::string> BillingPeer::IssuedAuthCodes() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [code, order] : authCodes_)
        if (!order.used) out.push_back(code);
    return out;
}

// Status(500) with times 2, then Drop once, gives 500, 500 and a dropped connection, after which
// the peer answers for itself. A count of zero or less adds nothing.
void BillingPeer::Script(std::string_view path, Answer answer, int times) {
    std::lock_guard lock(mutex_);
    auto& queue = scripts_[std::string(path)];
    for (int i = 0; i < times; ++i) queue.push_back(answer);
}

// A request that is already held has used up its script and stays held.
void BillingPeer::ClearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

// Takes the oldest answer off the path's queue under the lock, so requests arriving together each
// use up a different entry.
std::optional<BillingPeer::Answer> BillingPeer::TakeScript(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = scripts_.find(path);
    if (it == scripts_.end() || it->second.empty()) return std::nullopt;
    Answer answer = std::move(it->second.front());
    it->second.erase(it->second.begin());
    return answer;
}

void BillingPeer::ReleaseHeld() { http_.ReleaseHeld(); }

int BillingPeer::Held() const { return http_.Held(); }

std::vector<BillingPeer::Request> BillingPeer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Counts by path alone: the method and query do not matter, and scripted requests are included.
std::size_t BillingPeer::Count(std::string_view path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Request& r : requests_)
        if (r.path == path) ++n;
    return n;
}

// Empties only the log; seen orders, auth codes and scripts stay.
void BillingPeer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

}  // namespace peers
