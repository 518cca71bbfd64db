#include "common/security/LoginToken.h"

#include <array>

#include <openssl/rand.h>

#include <QByteArray>
#include <QRandomGenerator>

QString LoginToken()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // Never hand out a predictable or empty token: fall back to the system's own random source.
        QRandomGenerator* system = QRandomGenerator::system();
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(system->bounded(256));
    }
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return QString::fromLatin1(raw.toHex());
}
