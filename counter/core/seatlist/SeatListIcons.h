#pragma once

#include <QIcon>

// The seat list's two images, drawn rather than shipped: image 0 an offline seat (a grey screen), image 1
// an online one (a lit screen).
QIcon SeatListImage(int index);
