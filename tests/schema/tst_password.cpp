/*
 * Checks password storage through EncodePassword, IsEncodedPassword and PasswordMatches. Stored
 * text is either a plain password, compared literally, or pbkdf2-sha256$count$salt$hash with salt
 * and hash in base64, checked by deriving the hash again from the typed text. The slots feed both
 * kinds in and compare the verdicts. Several build the stored text by hand from a published
 * vector, from OpenSSL or from fixed literals, so that the encoder and the checker cannot pass by
 * sharing one mistake. No slot relies on another.
 */
#include "platform/password.h"
#include "tests/harness/harness.h"

#include <QTest>

#include <openssl/evp.h>

class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void matches_data();
    void matches();
    void knownAnswer();
    void sameAsReference_data();
    void sameAsReference();
    void earlierHashStillMatches();
    void iterationCap_data();
    void iterationCap();
    void encodingsDiffer();
    void malformedMarkedTextIsPlain_data();
    void malformedMarkedTextIsPlain();
};

void PasswordTest::matches_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("expected");

    QTest::newRow("plain same") << "Abc123" << "Abc123" << true;
    // Blanks count on both sides: trimming the typed or the stored text would break this row, the
    // next one or "plain stored blank kept".
    QTest::newRow("plain trailing blank") << "Abc123" << "Abc123 " << false;
    QTest::newRow("plain leading blank") << "Abc123" << " Abc123" << false;
    QTest::newRow("plain other case") << "Abc123" << "abc123" << false;
    QTest::newRow("plain stored blank kept") << "Abc123 " << "Abc123 " << true;
    // An empty stored password is a plain one that only empty typed text matches; it must not let
    // just anything in.
    QTest::newRow("plain empty, typed empty") << "" << "" << true;
    QTest::newRow("plain empty, typed text") << "" << "x" << false;
    QTest::newRow("plain Chinese") << "护理一号" << "护理一号" << true;

    // Encoded once and shared by the next five rows, so these differ only in what is typed.
    const QString hashed = EncodePassword(QStringLiteral("Abc123"));
    QTest::newRow("hashed right") << hashed << "Abc123" << true;
    QTest::newRow("hashed wrong") << hashed << "Abc124" << false;
    QTest::newRow("hashed trailing blank") << hashed << "Abc123 " << false;
    QTest::newRow("hashed other case") << hashed << "abc123" << false;
    // The stored text is not its own password. Falling back to a literal comparison after a failed
    // derivation would wrongly accept it.
    QTest::newRow("hashed typed as stored") << hashed << hashed << false;
    // A null QString is encoded like an empty password, so typing "" matches while a single blank
    // does not.
    QTest::newRow("hashed empty password") << EncodePassword(QString()) << "" << true;
    QTest::newRow("hashed empty, typed text") << EncodePassword(QString()) << " " << false;
    QTest::newRow("hashed Chinese") << EncodePassword(QStringLiteral("护理一号")) << "护理一号" << true;
}

void PasswordTest::matches()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, expected);
    QCOMPARE(PasswordMatches(stored, typed), expected);
}

// PBKDF2-HMAC-SHA256 ("password", "salt", 1 iteration) from RFC 7914, section 11.
void PasswordTest::knownAnswer()
{
    // Put together by hand, without EncodePassword. The hex digits make 32 bytes, one SHA-256
    // output. The count of 1 shows that the count is read from the text and not assumed.
    const QString stored = QStringLiteral("pbkdf2-sha256$1$")
        + QString::fromLatin1(QByteArray("salt").toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837"
                                                  "a86548c92ccc35480805987cb70be17b").toBase64());
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("password")));
    QVERIFY(!PasswordMatches(stored, QStringLiteral("Password")));
}

// Keys of every length the HMAC treats apart (up to a block, a block, hashed when longer),
// against OpenSSL's own PBKDF2.
void PasswordTest::sameAsReference_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    // The HMAC block of SHA-256 is 64 bytes, hence the rows of 63, 64 and 65 bytes below.
    QTest::newRow("empty password") << QString() << QByteArray("0123456789abcdef") << 3;
    QTest::newRow("short") << QStringLiteral("xr41pk93moda") << QByteArray("0123456789abcdef") << 1000;
    QTest::newRow("63 bytes") << QString(63, u'a') << QByteArray("s") << 2;
    QTest::newRow("64 bytes, one block") << QString(64, u'b') << QByteArray("salt") << 2;
    QTest::newRow("65 bytes, hashed first") << QString(65, u'c') << QByteArray("salt") << 2;
    // Each of the 30 characters takes three bytes in UTF-8, so the key is 90 bytes and is hashed
    // first. The zero bytes in the salt would be lost if it were handled as a C string.
    QTest::newRow("Chinese, 90 bytes") << QString(30, u'护') << QByteArray(16, '\0') << 5;
    // The salt is part of the HMAC message, not its key, so 200 bytes are fed in whole over
    // several blocks.
    QTest::newRow("long salt") << QStringLiteral("pw") << QByteArray(200, 'x') << 7;
}

void PasswordTest::sameAsReference()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    // Lengths are counted in UTF-8 bytes, not in characters; another encoding would give other
    // hashes for the Chinese row.
    const QByteArray key = password.toUtf8();
    // Left unfilled because OpenSSL writes all 32 bytes; if it fails, QVERIFY ends the test before
    // they are read.
    QByteArray expected(32, Qt::Uninitialized);
    QVERIFY(PKCS5_PBKDF2_HMAC(key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                              int(salt.size()), iterations, EVP_sha256(), 32,
                              reinterpret_cast<unsigned char *>(expected.data())));
    const QString stored = QStringLiteral("pbkdf2-sha256$%1$").arg(iterations) + QString::fromLatin1(salt.toBase64())
        + QLatin1Char('$') + QString::fromLatin1(expected.toBase64());
    QVERIFY(PasswordMatches(stored, password));
    // One more character also moves the key over a boundary: 63 bytes become 64, and 64 become 65,
    // which is hashed first.
    QVERIFY(!PasswordMatches(stored, password + u'x'));
}

// Written by the program before its key derivation moved to OpenSSL.
void PasswordTest::earlierHashStillMatches()
{
    // Keep this literal as it is. Text made afresh by the current code would only compare that
    // code with itself and say nothing about passwords already stored.
    const QString stored = QStringLiteral("pbkdf2-sha256$50000$DoxzULJ8SzpbdbHM6AvOAg==$oJPQqxSYVMxpXN7n1/fJ+ssxXsP6A/2owF6DMfe+SHU=");
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("护理Abc-123")));
    QVERIFY(!PasswordMatches(stored, QStringLiteral("护理Abc-124")));
}

// A count beyond the cap is never computed: even the right password does not match.
void PasswordTest::iterationCap_data()
{
    // Each hash is the true one of "password" with salt "0123456789abcdef" and that count.
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the count written") << 50000 << "gfnsM/Bzl99KaP+FvxjIGMI30fUAD9tndgePd4H26UU=" << true;
    // The cap is inclusive: 1000000 still matches and 1000001 is the first count refused. As the
    // hash in that last row is right, only the count can be the cause.
    QTest::newRow("at the cap") << 1000000 << "cF+/7RqZHhE6c9le1z2tn8ecuMr9jP9YWDANGzHtsig=" << true;
    QTest::newRow("above the cap") << 1000001 << "Yz9Hwb+yQ8VTvUdbYwC4GdnujeQBraz+V/JDAEbPpd8=" << false;
}

// A count beyond the cap is refused, not computed: even the right password does not match.
void PasswordTest::iterationCap()
{
    QFETCH(int, iterations);
    QFETCH(QString, hash);
    QFETCH(bool, accepted);
    const QString stored = QStringLiteral("pbkdf2-sha256$%1$").arg(iterations)
        + QString::fromLatin1(QByteArray("0123456789abcdef").toBase64()) + QLatin1Char('$') + hash;
    // Both answers must change together: beyond the cap the text no longer counts as encoded, so
    // "password" is not accepted for it.
    QCOMPARE(IsEncodedPassword(stored), accepted);
    QCOMPARE(PasswordMatches(stored, QStringLiteral("password")), accepted);
}

void PasswordTest::encodingsDiffer()
{
    // Encoding one password twice must give two texts, so an encoding can only be checked with
    // PasswordMatches, never by encoding again and comparing.
    const QString first = EncodePassword(QStringLiteral("secret"));
    const QString second = EncodePassword(QStringLiteral("secret"));
    QVERIFY(first != second);
    QVERIFY(first.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(IsEncodedPassword(first));
    QVERIFY(!first.contains(QStringLiteral("secret")));
    QVERIFY(PasswordMatches(first, QStringLiteral("secret")));
    QVERIFY(PasswordMatches(second, QStringLiteral("secret")));
}

// Text that only resembles the hashed form is an ordinary plain password.
void PasswordTest::malformedMarkedTextIsPlain_data()
{
    QTest::addColumn<QString>("stored");
    // A valid 16-byte salt and 32-byte hash, so that each row below spoils one part and leaves the
    // others in order.
    const QString salt = QString::fromLatin1(QByteArray("0123456789abcdef").toBase64());
    const QString hash = QString::fromLatin1(QByteArray(32, 'h').toBase64());
    QTest::newRow("other mark") << "pbkdf2-sha1$1000$" + salt + "$" + hash;
    QTest::newRow("no count") << "pbkdf2-sha256$$" + salt + "$" + hash;
    QTest::newRow("count not digits") << "pbkdf2-sha256$10x0$" + salt + "$" + hash;
    // Zero rounds are refused, while knownAnswer shows that 1 is accepted, so 1 is the lowest
    // count.
    QTest::newRow("count zero") << "pbkdf2-sha256$0$" + salt + "$" + hash;
    // This number still fits in a 32-bit int, so it has to be refused for its size and not because
    // its conversion fails.
    QTest::newRow("count absurd") << "pbkdf2-sha256$999999999$" + salt + "$" + hash;
    QTest::newRow("salt not base64") << "pbkdf2-sha256$1000$***$" + hash;
    QTest::newRow("hash too short") << "pbkdf2-sha256$1000$" + salt + "$" + QString::fromLatin1(QByteArray(16, 'h').toBase64());
    // The last $ opens a fifth, empty part. Splitting that drops empty parts would overlook it.
    QTest::newRow("extra part") << "pbkdf2-sha256$1000$" + salt + "$" + hash + "$";
}

void PasswordTest::malformedMarkedTextIsPlain()
{
    QFETCH(QString, stored);
    QVERIFY(!IsEncodedPassword(stored));
    // Someone whose plain password happens to look like this must still get in by typing it
    // exactly.
    QVERIFY(PasswordMatches(stored, stored));
    QVERIFY(!PasswordMatches(stored, QStringLiteral("password")));
}

// Runs the slots with a core application object, without a display. The moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(PasswordTest)
#include "tst_password.moc"
