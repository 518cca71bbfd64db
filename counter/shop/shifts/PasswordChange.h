#pragma once

#include <QString>

class Database;

enum class PasswordChangeOutcome {
    Changed,
    SameAsOld,           // the new password is the old one
    ConfirmationDiffers, // the two new passwords differ
    Empty,               // the new password is empty
    Unencodable,         // GBK cannot hold the new password, so it would hash like another
    Refused,             // no counter user of that name and old password
    QueryFailed,         // the user could not be looked up; nothing to tell the staff
    StoreFailed,         // the new hash was not stored; the old password still holds
};

// A staff member changing their own password: the checks on the typed texts, the proof of the old
// password and the new hash in the user's row. Only counter users (rights 1 or 3) take part. Window
// thread only.
class PasswordChange final
{
public:
    explicit PasswordChange(Database& database);

    // The checks in the order the staff meet them; the first that fails is the outcome.
    PasswordChangeOutcome Change(const QString& name,
                                 const QString& oldPassword,
                                 const QString& newPassword,
                                 const QString& confirmation);

private:
    Database& m_database;
};
