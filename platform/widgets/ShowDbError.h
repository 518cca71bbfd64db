#pragma once

// The one message after a database change that the staff started has failed: "数据库操作出错!本次操作失败了!"
// with the error icon, no owner and the default caption. Returns when it is closed. Window thread only;
// the handlers of seat messages never call it.
void ShowDbError();
