#include "platform/password.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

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

// PBKDF2-HMAC-SHA256; OpenSSL's is several times faster than Qt's, and the login waits on it.
QByteArray derive(const QString &plain, const QByteArray &salt, int iterations)
{
    const QByteArray key = plain.toUtf8();
    QByteArray out(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        return {};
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
