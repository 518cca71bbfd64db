#include "common/settings/Rc4.h"

#include <array>
#include <cstdint>
#include <utility>

// OpenSSL 3 keeps RC4 in its legacy provider, which is not loaded by default; the cipher is a dozen lines.
QByteArray Rc4(QByteArrayView key, QByteArrayView data)
{
    QByteArray out(data.data(), data.size());
    if (key.isEmpty())
        return out;

    std::array<std::uint8_t, 256> state{};
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + state[i] + static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }

    std::uint8_t i = 0;
    j = 0;
    for (char& byte : out) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        byte =
            static_cast<char>(static_cast<std::uint8_t>(byte) ^ state[static_cast<std::uint8_t>(state[i] + state[j])]);
    }
    return out;
}
