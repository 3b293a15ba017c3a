/*
 * Makes hash strings from typed passwords and checks typed passwords against stored values.
 * IsPasswordHash picks the way of checking: hash strings go to libsodium's verifier, anything else
 * to a comparison of digests. Hashing and checking both initialise the library first and report a
 * plain failure if that is impossible.
 */
#include "core/app/PasswordHash.h"

#include <QByteArray>

#include <sodium.h>

namespace
{

// Interactive limits: a desktop logon, checked once per start.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// Each hash string records its own limits, so changing these affects new hashes only; stored ones
// still verify.
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The library's size counts the terminating null: 127 characters and 1 make 128. The build stops
// if the column length and the library disagree.
static_assert(kStoredPasswordLength + 1 == crypto_pwhash_STRBYTES);

// The typed password's bytes, wiped when they go.
class TypedBytes
{
  public:
    explicit TypedBytes(const QString &typed) : m_bytes(typed.toUtf8()) {}
    ~TypedBytes() { sodium_memzero(m_bytes.data(), static_cast<std::size_t>(m_bytes.size())); }
    // A copy would share the byte array, and the destructor's non-const data() would then detach
    // and wipe a fresh copy instead of the original bytes.
    TypedBytes(const TypedBytes &) = delete;
    TypedBytes &operator=(const TypedBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    std::size_t size() const { return static_cast<std::size_t>(m_bytes.size()); }

  private:
    QByteArray m_bytes;
};

// Equal lengths and bytes, without timing that tells how much matched or how
// long the stored value is: both sides are compared as fixed-size digests.
bool plainEqual(const std::string &stored, const TypedBytes &typed)
{
    unsigned char storedDigest[crypto_generichash_BYTES];
    unsigned char typedDigest[crypto_generichash_BYTES];
    crypto_generichash(storedDigest, sizeof storedDigest,
                       reinterpret_cast<const unsigned char *>(stored.data()), stored.size(),
                       nullptr, 0);
    crypto_generichash(typedDigest, sizeof typedDigest,
                       reinterpret_cast<const unsigned char *>(typed.data()), typed.size(), nullptr,
                       0);
    return sodium_memcmp(storedDigest, typedDigest, sizeof storedDigest) == 0;
}

} // namespace

std::optional<std::string> HashPassword(const QString &typed)
{
    // Repeated calls are harmless: the library returns 1 when it is already initialised, and only
    // a negative value is a failure.
    if (sodium_init() < 0)
        return std::nullopt;
    const TypedBytes bytes(typed);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, bytes.data(), bytes.size(), kOpsLimit, kMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    // The buffer is null-terminated, so the string ends at the terminator rather than at the full
    // 128 bytes.
    return std::string(hash);
}

bool IsPasswordHash(std::string_view stored)
{
    // The prefix alone does not decide: "$argon2id$" followed by ten ASCII characters is 20 bytes
    // long, could have been typed, and is treated as plain.
    return stored.size() > static_cast<std::size_t>(kPasswordMaxLength) &&
           stored.starts_with(crypto_pwhash_argon2id_STRPREFIX);
}

PasswordMatch VerifyPassword(const std::string &stored, const QString &typed)
{
    if (sodium_init() < 0)
        return PasswordMatch::No;
    const TypedBytes bytes(typed);
    if (!IsPasswordHash(stored))
        return plainEqual(stored, bytes) ? PasswordMatch::YesStoredPlain : PasswordMatch::No;
    if (stored.size() > static_cast<std::size_t>(kStoredPasswordLength))
        return PasswordMatch::No;
    // Salt and limits are read from the stored string itself.
    return crypto_pwhash_str_verify(stored.c_str(), bytes.data(), bytes.size()) == 0
               ? PasswordMatch::Yes
               : PasswordMatch::No;
}
