#pragma once

#include <QString>
#include <QStringList>

// The quick-phrase lists beside the program (呼叫服务员.txt, 点歌祝福语.txt, ...): GBK text, one phrase a
// line. Lines end in CR LF (a bare LF is read the same); an empty line between two others is an empty
// entry, a final line break adds none. A missing file reads as no lines.
QStringList ReadPhraseFile(const QString& path);
