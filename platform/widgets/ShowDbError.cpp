/*
 * Shows the fixed database-failure message as an error box with no owner.
 */
#include "platform/widgets/ShowDbError.h"

#include "platform/widgets/MessageBox.h"

void ShowDbError()
{
    ShowMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("数据库操作出错!本次操作失败了!"));
}
