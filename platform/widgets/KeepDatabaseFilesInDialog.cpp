#include "platform/widgets/KeepDatabaseFilesInDialog.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QTimer>

#include "common/files/HeldDatabaseFiles.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/RefuseDatabaseFile.h"

namespace {

// What the dialog would act on that belongs to the open database.
struct HeldEntries
{
    QStringList files;   // files of the database
    QStringList folders; // folders that hold one

    bool IsEmpty() const { return files.isEmpty() && folders.isEmpty(); }
};

// One per dialog, its child: follows the dialog's file lists and keeps its file model read-only while they
// stand on the database.
class DatabaseFileGuard final : public QObject
{
    Q_DISABLE_COPY_MOVE(DatabaseFileGuard)

public:
    explicit DatabaseFileGuard(QFileDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

    static DatabaseFileGuard* Of(QFileDialog* dialog)
    {
        for (QObject* child : dialog->children()) {
            if (auto* guard = dynamic_cast<DatabaseFileGuard*>(child))
                return guard;
        }
        return new DatabaseFileGuard(dialog);
    }

    // The dialog's lists as they are now: its code may have given them another model, and with it another
    // selection, since the last time.
    void Follow()
    {
        QFileSystemModel* files = FileModel();
        if (files == nullptr)
            return;
        const QAbstractItemModel* shown = files;
        if (const QAbstractProxyModel* columns = m_dialog->proxyModel())
            shown = columns;
        connect(
            files, &QFileSystemModel::rootPathChanged, this, &DatabaseFileGuard::OnFolderChanged, Qt::UniqueConnection);
        m_selections.clear();
        for (QAbstractItemView* view : m_dialog->findChildren<QAbstractItemView*>()) {
            QItemSelectionModel* selections = view->selectionModel();
            if (view->model() != shown || selections == nullptr)
                continue;
            if (!m_selections.contains(selections)) {
                m_selections.append(selections);
                connect(selections,
                        &QItemSelectionModel::selectionChanged,
                        this,
                        &DatabaseFileGuard::Update,
                        Qt::UniqueConnection);
                connect(selections,
                        &QItemSelectionModel::currentChanged,
                        this,
                        &DatabaseFileGuard::Update,
                        Qt::UniqueConnection);
            }
            for (QShortcut* shortcut : view->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (shortcut->keys().contains(QKeySequence(Qt::Key_Delete)))
                    connect(shortcut,
                            &QShortcut::activated,
                            this,
                            &DatabaseFileGuard::OnDeletePressed,
                            Qt::UniqueConnection);
            }
        }
        Update();
    }

private:
    QFileSystemModel* FileModel() const
    {
        return m_dialog->findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The selected rows, and the entry the keyboard stands on: F2 and 重命名 act on that one.
    HeldEntries HeldInSelection() const
    {
        HeldEntries held;
        QSet<QString> paths; // the current entry is mostly a selected one too
        for (const QItemSelectionModel* selections : m_selections) {
            if (selections == nullptr)
                continue;
            QModelIndexList entries = selections->selectedRows();
            entries.append(selections->currentIndex());
            for (const QModelIndex& entry : entries) {
                const QString path = entry.siblingAtColumn(0).data(QFileSystemModel::FilePathRole).toString();
                if (path.isEmpty() || paths.contains(path))
                    continue;
                paths.insert(path);
                if (IsHeldDatabaseFile(path)) {
                    held.files.append(path);
                    continue;
                }
                // A link to a folder goes alone: the dialog removes or renames the link, not what it leads to.
                const QFileInfo info(path);
                if (info.isDir() && !info.isSymLink() && FolderHoldsHeldDatabase(path))
                    held.folders.append(path);
            }
        }
        return held;
    }

    void Update() { KeepReadOnly(!HeldInSelection().IsEmpty()); }

    // The dialog turns to another folder. What was selected stays behind (the dialog clears the selection
    // right after), and the dialog asks the model at once whether it may make folders in the new one: so
    // the model is writable again for it, and looked at anew once the turn is over.
    void OnFolderChanged()
    {
        KeepReadOnly(false);
        QTimer::singleShot(0, this, &DatabaseFileGuard::Update);
    }

    void KeepReadOnly(bool databaseReached)
    {
        QFileSystemModel* files = FileModel();
        if (files == nullptr)
            return;
        // The dialog's own read-only option, whoever set it, comes back once the database is out of reach.
        const bool readOnly = m_dialog->testOption(QFileDialog::ReadOnly) || databaseReached;
        if (files->isReadOnly() != readOnly)
            files->setReadOnly(readOnly);
    }

    // The dialog's own handler has already found its model read-only and done nothing.
    void OnDeletePressed()
    {
        const HeldEntries held = HeldInSelection();
        if (!held.IsEmpty())
            ShowMessageBox(m_dialog, QMessageBox::Warning, DatabaseFileDeletionText(held.files, held.folders));
    }

    QFileDialog* m_dialog;
    QList<QPointer<QItemSelectionModel>> m_selections;
};

} // namespace

void KeepDatabaseFilesInDialog(QFileDialog* dialog)
{
    DatabaseFileGuard::Of(dialog)->Follow();
}
