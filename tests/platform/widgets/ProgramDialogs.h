#pragma once

#include <QLocale>

class QTranslator;

// The programs' start-up call that makes every file dialog theirs (LoadQtChineseTranslations), undone when
// the test ends so that the other tests keep their own locale and dialogs.
class ProgramDialogs final
{
public:
    ProgramDialogs();
    ~ProgramDialogs();
    ProgramDialogs(const ProgramDialogs&) = delete;
    ProgramDialogs& operator=(const ProgramDialogs&) = delete;

private:
    QLocale m_locale;
    QTranslator* m_translator;
};
