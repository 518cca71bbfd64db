#pragma once

#include <QString>

// The stored form of a staff password: 32 lower-case hex digits of the MD5 of its GBK bytes. An empty
// password hashes like any other text (the digest of zero bytes).
QString PasswordHash(const QString& password);
