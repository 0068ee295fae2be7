#include "engine/codec/Hash.h"

#include "engine/codec/Hex.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine::codec {

namespace {

enum class Algo { Md5, Sha1, Sha256 };

// Fetched once: an implicit fetch on every call costs more than hashing a short text.
// Static initialisation is thread-safe, so workers may be the first callers.
const EVP_MD* fetched(Algo algo) {
    static EVP_MD* const table[] = {
        EVP_MD_fetch(nullptr, "MD5", nullptr),
        EVP_MD_fetch(nullptr, "SHA1", nullptr),
        EVP_MD_fetch(nullptr, "SHA256", nullptr),
    };
    return table[static_cast<int>(algo)];
}

template <std::size_t N>
std::array<std::uint8_t, N> digest(Algo algo, ByteView bytes) {
    std::array<std::uint8_t, N> out{};
    const EVP_MD* md = fetched(algo);
    if (md == nullptr || static_cast<std::size_t>(EVP_MD_get_size(md)) != N) return out;
    unsigned int len = 0;
    static const std::uint8_t empty = 0;
    if (EVP_Digest(bytes.empty() ? &empty : bytes.data(), bytes.size(), out.data(), &len, md, nullptr) != 1 || len != N)
        out.fill(0);
    return out;
}

}  // namespace

Md5Digest md5(ByteView bytes) { return digest<16>(Algo::Md5, bytes); }
Sha1Digest sha1(ByteView bytes) { return digest<20>(Algo::Sha1, bytes); }
Sha256Digest sha256(ByteView bytes) { return digest<32>(Algo::Sha256, bytes); }

std::string md5Hex(ByteView bytes) { return hexEncode(md5(bytes)); }
std::string sha1Hex(ByteView bytes) { return hexEncode(sha1(bytes)); }
std::string sha256Hex(ByteView bytes) { return hexEncodeLower(sha256(bytes)); }

Sha1Digest hmacSha1(ByteView key, ByteView bytes) {
    Sha1Digest out{};
    const EVP_MD* md = fetched(Algo::Sha1);
    if (md == nullptr) return out;
    static const std::uint8_t empty = 0;
    unsigned int len = 0;
    // HMAC() takes an int key length; no real key comes near that.
    if (key.size() > 0x7FFFFFFF ||
        HMAC(md, key.empty() ? &empty : key.data(), static_cast<int>(key.size()), bytes.empty() ? &empty : bytes.data(),
             bytes.size(), out.data(), &len) == nullptr ||
        len != out.size())
        out.fill(0);
    return out;
}

}  // namespace engine::codec
