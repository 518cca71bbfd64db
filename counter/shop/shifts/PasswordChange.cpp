#include "counter/shop/shifts/PasswordChange.h"

#include "common/GbkCodec.h"
#include "common/records/UserRecord.h"
#include "common/security/PasswordHash.h"
#include "platform/database/Database.h"

namespace {

QVariantList CounterRights()
{
    return {int(UserRights::BothPrograms), int(UserRights::CounterOnly)};
}

} // namespace

PasswordChange::PasswordChange(Database& database) : m_database(database)
{
}

QList<QPair<int, QString>> PasswordChange::Staff()
{
    QList<QPair<int, QString>> staff;
    auto rows = m_database.Query(QStringLiteral("select ID,nam from [user] where (qx=? or qx=?)"), CounterRights());
    if (!rows)
        return staff;
    for (; !rows->AtEnd(); rows->Next())
        staff.append({static_cast<int>(rows->Integer(0)), rows->Text(1)});
    return staff;
}

PasswordChangeOutcome PasswordChange::Change(const QString& name,
                                             const QString& oldPassword,
                                             const QString& newPassword,
                                             const QString& confirmation)
{
    // Exact comparisons: passwords that differ in letter case are different passwords.
    if (oldPassword == newPassword)
        return PasswordChangeOutcome::SameAsOld;
    if (newPassword != confirmation)
        return PasswordChangeOutcome::ConfirmationDiffers;
    if (newPassword.isEmpty())
        return PasswordChangeOutcome::Empty;
    if (!Gbk::CanEncode(newPassword))
        return PasswordChangeOutcome::Unencodable;

    const auto rows = m_database.Query(QStringLiteral("select ID from [user] where (qx=? or qx=?) and nam=? and pas=?"),
                                       CounterRights() + QVariantList{name, PasswordHash(oldPassword)});
    if (!rows)
        return PasswordChangeOutcome::QueryFailed;
    if (rows->IsEmpty())
        return PasswordChangeOutcome::Refused;
    const qint64 userId = rows->Integer(0);
    if (!m_database.Execute(QStringLiteral("update [user] set pas=? where id=?"), {PasswordHash(newPassword), userId}) ||
        m_database.ChangedRows() != 1)
        return PasswordChangeOutcome::StoreFailed;
    return PasswordChangeOutcome::Changed;
}
