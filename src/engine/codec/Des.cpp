#include "engine/codec/Des.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <memory>

namespace engine::codec {

namespace {

// DES lives in OpenSSL's legacy provider. Loading any provider explicitly stops the default one from
// loading implicitly, so both are loaded, once, before the cipher is fetched.
const EVP_CIPHER* desCbc() {
    static EVP_CIPHER* const cipher = [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        return EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    }();
    return cipher;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

constexpr std::size_t kBlock = 8;
// EVP takes int lengths; large inputs go through in pieces that keep whole blocks.
constexpr std::size_t kPiece = std::size_t{1} << 30;

std::optional<Bytes> run(bool encrypt, ByteView key, ByteView iv, ByteView bytes) {
    if (key.size() != kBlock || iv.size() != kBlock) return std::nullopt;
    if (!encrypt && (bytes.empty() || bytes.size() % kBlock != 0)) return std::nullopt;
    const EVP_CIPHER* cipher = desCbc();
    if (cipher == nullptr) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;

    Bytes out(bytes.size() + kBlock);
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t n = std::min(kPiece, bytes.size() - pos);
        int len = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data() + written, &len, bytes.data() + pos, static_cast<int>(n)) != 1)
            return std::nullopt;
        written += static_cast<std::size_t>(len);
        pos += n;
    }
    int len = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &len) != 1) return std::nullopt;
    written += static_cast<std::size_t>(len);
    out.resize(written);
    return out;
}

}  // namespace

std::optional<Bytes> desCbcEncrypt(ByteView key, ByteView iv, ByteView bytes) { return run(true, key, iv, bytes); }

std::optional<Bytes> desCbcDecrypt(ByteView key, ByteView iv, ByteView bytes) { return run(false, key, iv, bytes); }

}  // namespace engine::codec
