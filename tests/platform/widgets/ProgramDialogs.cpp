/*
 * m_locale is declared first, so it records the default locale before the translations load. The
 * destructor removes the translator and restores that locale.
 */
#include "tests/platform/widgets/ProgramDialogs.h"

#include <QCoreApplication>
#include <QTranslator>

#include "platform/widgets/QtChineseTranslations.h"

ProgramDialogs::ProgramDialogs() : m_translator(LoadQtChineseTranslations()) {}

ProgramDialogs::~ProgramDialogs()
{
    if (m_translator != nullptr) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
    }
    QLocale::setDefault(m_locale);
}
