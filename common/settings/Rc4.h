#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The RC4 stream cipher of the settings file: the standard key schedule over a 256-byte state with the key
// repeated, then the output stream XORed onto the data. Enciphering and deciphering are the same call; the
// result has the length of the input. An empty key leaves the data as it is (RC4 has no schedule for it).
QByteArray Rc4(QByteArrayView key, QByteArrayView data);
