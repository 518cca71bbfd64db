/*
 * Checks a password change in order: first the typed texts on their own, then the old password
 * against the stored users, and last it stores the new hash. Each check returns its own outcome at
 * the first failure. Only the final update writes to the database, and it counts as done only when
 * exactly one row changed.
 */
#include "counter/shop/shifts/PasswordChange.h"

#include "common/GbkCodec.h"
#include "common/security/PasswordHash.h"
#include "counter/shop/login/CounterUsers.h"
#include "platform/database/Database.h"

PasswordChange::PasswordChange(Database& database) : m_database(database) {}

PasswordChangeOutcome PasswordChange::Change(const QString& name,
                                             const QString& oldPassword,
                                             const QString& newPassword,
                                             const QString& confirmation)
{
    // Exact comparisons: passwords that differ in letter case are different passwords.
    if (oldPassword == newPassword)
        return PasswordChangeOutcome::SameAsOld;
    // The confirmation is compared before emptiness is checked. With a non-empty old password, an
    // empty new password and an empty confirmation give Empty; if the old one is also empty, the
    // result is SameAsOld.
    if (newPassword != confirmation)
        return PasswordChangeOutcome::ConfirmationDiffers;
    if (newPassword.isEmpty())
        return PasswordChangeOutcome::Empty;
    if (!Gbk::CanEncode(newPassword))
        return PasswordChangeOutcome::Unencodable;

    // An empty optional means the lookup failed; 0 means no user matched the name and old
    // password.
    const std::optional<int> userId = FindCounterUser(m_database, name, oldPassword);
    if (!userId)
        return PasswordChangeOutcome::QueryFailed;
    if (*userId == 0)
        return PasswordChangeOutcome::Refused;
    // Writes the hash of the new password, not the text itself, and requires exactly one changed
    // row.
    if (!m_database.Execute(QStringLiteral("update [user] set pas=? where id=?"),
                            {PasswordHash(newPassword), *userId}) ||
        m_database.ChangedRows() != 1)
        return PasswordChangeOutcome::StoreFailed;
    return PasswordChangeOutcome::Changed;
}
