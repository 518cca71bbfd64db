/*
 * Looks up staff who may use the counter: users whose right qx is one of two values. The same pair
 * of parameters leads both queries. LoadCounterStaff lists those users. FindCounterUser matches a
 * name and password against them, telling no match apart from a failed query.
 */
#include "counter/shop/login/CounterUsers.h"

#include "common/records/UserRecord.h"
#include "common/security/PasswordHash.h"
#include "platform/database/Database.h"

namespace {

// The rights that admit a user at the counter.
QVariantList CounterRights()
{
    // The order matches the two qx placeholders that lead every query here.
    return {int(UserRights::BothPrograms), int(UserRights::CounterOnly)};
}

} // namespace

QList<CounterStaff> LoadCounterStaff(Database& database)
{
    QList<CounterStaff> staff;
    // A failed query gives the same empty list as having no counter staff.
    auto rows = database.Query(QStringLiteral("select ID,nam from [user] where (qx=? or qx=?)"), CounterRights());
    if (!rows)
        return staff;
    for (; !rows->AtEnd(); rows->Next())
        staff.append({static_cast<int>(rows->Integer(0)), rows->Text(1)});
    return staff;
}

std::optional<int> FindCounterUser(Database& database, const QString& name, const QString& password)
{
    // The rights come first, then the name and the password hash, in placeholder order. The stored
    // pas is compared with PasswordHash's output, never the plain password.
    const auto rows = database.Query(QStringLiteral("select ID from [user] where (qx=? or qx=?) and nam=? and pas=?"),
                                     CounterRights() + QVariantList{name, PasswordHash(password)});
    if (!rows)
        return std::nullopt;
    // Only the first row is read, so if several users match, the first one the database returns
    // wins. 0 means no user.
    return rows->IsEmpty() ? 0 : static_cast<int>(rows->Integer(0));
}
