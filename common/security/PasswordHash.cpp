/*
 * Hashes the password's GBK bytes with the lower-case, full-length Md5Hex.
 */
#include "common/security/PasswordHash.h"

#include "common/GbkCodec.h"
#include "common/security/Md5Hex.h"

QString PasswordHash(const QString& password)
{
    return Md5Hex(Gbk::Encode(password));
}
