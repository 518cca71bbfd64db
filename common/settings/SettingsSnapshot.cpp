#include "common/settings/SettingsSnapshot.h"

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

#include <QFile>

#include "common/settings/IniFile.h"
#include "common/settings/SealedValue.h"

namespace {

// Local file systems advance a file's times at least every few milliseconds; a file changed less than this
// before it was read may change again without a new time.
constexpr qint64 kRacyNs = 100'000'000;

qint64 Nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 NowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

SettingsSnapshot::Stamp SettingsSnapshot::StampOf(const QString& path)
{
    struct stat info
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,
            quint64(info.st_dev),
            quint64(info.st_ino),
            qint64(info.st_size),
            Nanoseconds(info.st_mtim),
            Nanoseconds(info.st_ctim)};
}

QString SettingsSnapshot::Value(const QString& path, const QString& section, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    const Stamp stamp = StampOf(path);
    if (!m_valid || stamp != m_stamp) {
        const qint64 readAt = NowNs();
        m_values.clear();
        if (stamp.exists) {
            for (const auto& [key, stored] : IniFile::ReadSection(path, section)) {
                const QString folded = key.toCaseFolded();
                if (!m_values.contains(folded)) // the first occurrence counts
                    m_values.insert(folded, SealedValue::Unseal(stored));
            }
        }
        m_stamp = stamp;
        // Trusted from now on only when the file's times lie safely before this read.
        m_valid = readAt - std::max(stamp.modifiedNs, stamp.changedNs) >= kRacyNs;
    }
    return m_values.value(name.toCaseFolded());
}

void SettingsSnapshot::Forget()
{
    const std::lock_guard lock(m_mutex);
    m_valid = false;
}
