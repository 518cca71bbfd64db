#pragma once

#include <QIcon>
#include <QString>

// The lottery's own pictures: the 16 x 16 OK and Cancel icons of its windows, the start button's picture
// and the rolling animation.
QIcon OkIcon();
QIcon CancelIcon();
QIcon StartDrawPicture();
QString RollingAnimationPath();
