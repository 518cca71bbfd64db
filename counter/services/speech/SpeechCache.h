#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

// The speech cache: a folder of WAV files, one per announcement text, engine, voice and speed. A file is
// named by the MD5 digest of its key, each digest byte written as upper-case hexadecimal without a
// leading zero ("A" for 0x0A, "0" for 0x00), followed by ".WAV". Two digests may give the same name; the
// cache accepts that. Window thread only.
namespace SpeechCache {

// The file name of a key without ".WAV": 16 to 32 upper-case hexadecimal digits.
QString MakeSpeechCacheName(const QByteArray& key);

// The folder as typed on the settings page, ending in "/": a trailing "\" becomes "/", an empty text
// gives "/".
QString EnsureTrailingSeparator(const QString& folder);

// Whether a file name has the form the cache writes: 1 to 32 upper-case hexadecimal digits and ".WAV"
// (the extension in any letter case).
bool IsCacheFileName(const QString& name);

// The cache file of a key in the folder as typed on the settings page.
QString FilePath(const QString& folder, const QByteArray& key);

// Creates the folder when it is missing; false when it cannot be made.
bool EnsureFolder(const QString& folder);

// How much the cache files of a folder may take together: a few hundred announcements.
inline constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

// Deletes the oldest cache files (by their time of writing; names of the cache form only, other files stay)
// until those left take at most `maxBytes` together. The file `keep` (a path) is never deleted. Returns how
// many were deleted.
int Trim(const QString& folder, qint64 maxBytes, const QString& keep = {});

// Deletes the cache files of the folder (names of the cache form only; other files stay) and returns how
// many were really deleted. `afterEachFile` runs after every file (the caller lets window events run) and
// returns whether to go on: the clearing stops early when the program is ending.
int Clear(const QString& folder, const std::function<bool()>& afterEachFile = {});

} // namespace SpeechCache
