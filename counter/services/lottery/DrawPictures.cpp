#include "counter/services/lottery/DrawPictures.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the pictures live in this static library.
static void InitDrawPictures()
{
    Q_INIT_RESOURCE(DrawPictures);
}

QIcon OkIcon()
{
    InitDrawPictures();
    return QIcon(QStringLiteral(":/counter/draws/ok.png"));
}

QIcon CancelIcon()
{
    InitDrawPictures();
    return QIcon(QStringLiteral(":/counter/draws/cancel.png"));
}

QIcon StartDrawPicture()
{
    InitDrawPictures();
    return QIcon(QStringLiteral(":/counter/draws/start.png"));
}

QString RollingAnimationPath()
{
    InitDrawPictures();
    return QStringLiteral(":/counter/draws/rolling.gif");
}
