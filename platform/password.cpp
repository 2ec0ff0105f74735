#include "platform/password.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

// The digest's own block function: through the EVP layer each of the 100,000 hashes of a check
// costs four times as much, and the start-up and the login wait on one check each.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>

namespace {

const QString kMark = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 50000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this is refused rather than computed: a doctored row must
// not be able to hang the login (20 times the count written, a fraction of a second).
constexpr qint64 kMaxIterations = 1000000;

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString &stored, Parsed &out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kMark)
        return false;
    const QString &count = parts[1];
    if (count.isEmpty() || count.size() > 9)
        return false;
    for (const QChar c : count)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const qint64 iterations = count.toLongLong();
    if (iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    out.iterations = int(iterations);
    out.salt = salt.decoded;
    out.hash = hash.decoded;
    return true;
}

// PBKDF2-HMAC-SHA256 for one block of output, with the HMAC key's inner and outer states
// hashed once and copied for every round.
QByteArray derive(const QString &plain, const QByteArray &salt, int iterations)
{
    QByteArray key = plain.toUtf8();
    if (key.size() > SHA256_CBLOCK) {
        // Not the one-call digest: it goes through the EVP layer, which links in most of the
        // library.
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256_CTX keyState;
        SHA256_Init(&keyState);
        SHA256_Update(&keyState, key.constData(), size_t(key.size()));
        SHA256_Final(digest, &keyState);
        key = QByteArray(reinterpret_cast<const char *>(digest), SHA256_DIGEST_LENGTH);
        OPENSSL_cleanse(digest, sizeof digest);
    }
    unsigned char inner[SHA256_CBLOCK], outer[SHA256_CBLOCK];
    for (int i = 0; i < SHA256_CBLOCK; ++i) {
        const unsigned char k = i < key.size() ? static_cast<unsigned char>(key[i]) : 0;
        inner[i] = k ^ 0x36;
        outer[i] = k ^ 0x5c;
    }
    SHA256_CTX innerState, outerState, ctx;
    SHA256_Init(&innerState);
    SHA256_Update(&innerState, inner, sizeof inner);
    SHA256_Init(&outerState);
    SHA256_Update(&outerState, outer, sizeof outer);

    // One HMAC of the message into u: the inner state over the message, the outer over that.
    unsigned char u[SHA256_DIGEST_LENGTH];
    const auto mac = [&](const void *message, size_t size, const void *more = nullptr, size_t moreSize = 0) {
        ctx = innerState;
        SHA256_Update(&ctx, message, size);
        if (more)
            SHA256_Update(&ctx, more, moreSize);
        SHA256_Final(u, &ctx);
        ctx = outerState;
        SHA256_Update(&ctx, u, sizeof u);
        SHA256_Final(u, &ctx);
    };
    const unsigned char blockIndex[4] = {0, 0, 0, 1};
    mac(salt.constData(), size_t(salt.size()), blockIndex, sizeof blockIndex);
    unsigned char result[SHA256_DIGEST_LENGTH];
    std::memcpy(result, u, sizeof u);
    for (int round = 1; round < iterations; ++round) {
        mac(u, sizeof u);
        for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i)
            result[i] ^= u[i];
    }
    static_assert(kHashBytes == SHA256_DIGEST_LENGTH);
    const QByteArray out(reinterpret_cast<const char *>(result), kHashBytes);
    OPENSSL_cleanse(inner, sizeof inner);
    OPENSSL_cleanse(outer, sizeof outer);
    OPENSSL_cleanse(&innerState, sizeof innerState);
    OPENSSL_cleanse(&outerState, sizeof outerState);
    OPENSSL_cleanse(&ctx, sizeof ctx);
    OPENSSL_cleanse(result, sizeof result);
    OPENSSL_cleanse(u, sizeof u);
    return out;
}

// Takes the same time whatever the position of the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString EncodePassword(const QString &plain)
{
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), kSaltBytes);
    const QByteArray hash = derive(plain, salt, kIterations);
    return kMark + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(hash.toBase64());
}

bool IsEncodedPassword(const QString &stored)
{
    Parsed parsed;
    return parse(stored, parsed);
}

bool PasswordMatches(const QString &stored, const QString &typed)
{
    Parsed parsed;
    if (parse(stored, parsed))
        return sameBytes(derive(typed, parsed.salt, parsed.iterations), parsed.hash);
    return sameBytes(stored.toUtf8(), typed.toUtf8());
}
