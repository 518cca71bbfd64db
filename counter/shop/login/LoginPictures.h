#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the login window, drawn rather than shipped: the banner across its top and the small
// icons beside the user and password boxes.
QPixmap LoginBanner(int width, int height, const QString& title);
QPixmap UserIcon();
QPixmap PasswordIcon();
