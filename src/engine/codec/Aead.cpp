/*
 * Seals and opens short buffers with AES-256-GCM through OpenSSL's EVP interface. Both functions
 * share one layout, so what the first writes the second can take apart by fixed offsets. Each call
 * makes its own cipher context, which the deleter frees on every return path.
 */
#include "engine/codec/Aead.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

namespace engine::codec {

namespace {

constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;

struct AeadCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using AeadCtx = std::unique_ptr<EVP_CIPHER_CTX, AeadCtxFree>;

}  // namespace

std::optional<Bytes> aes256GcmSeal(ByteView key, ByteView plain) {
    if (key.size() != kAeadKeyBytes || plain.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    // A 5-byte text gives 33 bytes: nonce at 0 to 11, ciphertext at 12 to 16, tag at 17 to 32.
    Bytes out(kNonce + plain.size() + kTag);
    // A nonce repeated under one key breaks GCM, so sealing stops if no random bytes can be had.
    if (RAND_bytes(out.data(), static_cast<int>(kNonce)) != 1) return std::nullopt;
    AeadCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + kNonce, &len, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonce + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag),
                            out.data() + kNonce + plain.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<Bytes> aes256GcmOpen(ByteView key, ByteView sealed) {
    if (key.size() != kAeadKeyBytes || sealed.size() < kNonce + kTag ||
        sealed.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    // The length check above keeps this from wrapping; exactly 28 bytes leave n at 0, an empty
    // text.
    const std::size_t n = sealed.size() - kNonce - kTag;
    Bytes plain(n);
    Bytes tag(sealed.end() - kTag, sealed.end());
    AeadCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The final step compares the tag, so the tag must be set before it. Until that succeeds,
    // plain holds unverified bytes and must not be returned.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &len, sealed.data() + kNonce, static_cast<int>(n)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &len) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace engine::codec
