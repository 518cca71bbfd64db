#pragma once

#include <QString>

// A new login token: 16 random bytes as 32 lower-case hex digits, stored in the user's `log` column at
// the counter's login and accepted on the back office's command line. Random rather than derived from the
// user name and login time, which anyone could recompute. Safe to call from any thread.
QString LoginToken();
