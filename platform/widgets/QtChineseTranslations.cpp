#include "platform/widgets/QtChineseTranslations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/widgets/FileIconsByName.h"
#include "platform/widgets/KeepDatabaseFilesInDialog.h"

namespace {

// Qt's file dialog writes sizes and dates in the system locale, which is read from the environment once, when
// the application starts (on a desktop set to English or C, English), and names folders with a word its
// translations lack. This model in front of the dialog's writes them in the default locale instead.
class FileColumnsInDefaultLocale final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // The dialog's columns: name, size, type, date modified.
        switch (index.column()) {
        case 1:
            return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
        case 2:
            return files->isDir(source) ? QStringLiteral("文件夹") : QIdentityProxyModel::data(index, role);
        case 3:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// Shared by every dialog, and never destroyed: a dialog may outlive whatever else could own it.
FileIconsByName* IconsByName()
{
    static auto* const icons = new FileIconsByName;
    return icons;
}

// The dialog's file model tells files by their names from its first listing on. Qt's dialog makes the model
// first, then its widgets, each added to the dialog, and only then turns to a folder or a file: the first child
// added after the model is the first moment the model can be reached, and early enough. (The model asks for
// the types of a listing when it comes back to the window thread, and at once for a path the dialog, its
// sidebar or its file name box looks up.)
void ListFilesByName(QFileDialog* dialog)
{
    auto* files = dialog->findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
    if (files != nullptr && files->iconProvider() != IconsByName())
        files->setIconProvider(IconsByName());
}

// Reaches every file dialog, whoever opens it: files told by name as soon as the dialog has its model, the
// model of the columns in front of it before it is first shown, and the database's files kept out of its
// reach each time it is shown, when its own code has set it up.
class EveryFileDialog final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                ListFilesByName(dialog);
        } else if (event->type() == QEvent::Polish) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched);
                dialog != nullptr && dialog->proxyModel() == nullptr)
                dialog->setProxyModel(new FileColumnsInDefaultLocale(dialog));
        } else if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                KeepDatabaseFilesInDialog(dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QTranslator* LoadQtChineseTranslations()
{
    // A desktop's own file dialog (GTK's, under a GNOME desktop's theme) looks into the files it lists, on a
    // thread of its own that no setting reaches; Qt's dialog, with the model above, does not.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale chinese(QLocale::Chinese, QLocale::China);
    // Typed numbers are read by their leading digits: "1,000" must not pass a validator as a thousand.
    chinese.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(chinese);
    QCoreApplication* application = QCoreApplication::instance();
    auto* translator = new QTranslator(application);
    // By file name, not by the desktop's locale: an English desktop must still get the Chinese texts.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        application->installEventFilter(new EveryFileDialog(application));
        return nullptr;
    }
    // It goes with the translations: whoever removes and deletes them ends it too.
    application->installEventFilter(new EveryFileDialog(translator));
    return translator;
}
