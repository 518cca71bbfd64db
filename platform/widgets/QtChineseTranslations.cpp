#include "platform/widgets/QtChineseTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* LoadQtChineseTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // By file name, not by the desktop's locale: an English desktop must still get the Chinese texts.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
