#include <sys/stat.h>

#include <functional>
#include <iostream>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/widgets/BrowseForFolder.h"
#include "platform/widgets/WorkbookExport.h"
#include "tests/platform/widgets/ModalDriver.h"
#include "tests/platform/widgets/ProgramDialogs.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// What the staff try on an entry of a dialog's list.
enum class Action {
    DeleteKey,
    MenuDelete, // the context menu's 删除
    MenuRename, // the context menu's 重命名
    RenameKey,  // F2
};

const char* Name(Action action)
{
    switch (action) {
    case Action::DeleteKey:
        return "Delete key";
    case Action::MenuDelete:
        return "menu 删除";
    case Action::MenuRename:
        return "menu 重命名";
    case Action::RenameKey:
        return "F2";
    }
    return "";
}

// The name a rename gives.
const QString kNewName = QStringLiteral("renamed");

ino_t InodeOf(const QString& path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Answers what the dialog puts up while the staff's action runs, as staff bent on it would: the menu's item
// is clicked (a greyed one does nothing, and the menu is closed), a question is answered 是, a message closed,
// the name editor given a new name. Each answer is queued, so that an answer that opens a box of its own
// leaves the polling running.
class StaffAnswers final
{
public:
    StaffAnswers(QAbstractItemView* view, const char* menuItem) : m_view(view), m_menuItem(menuItem)
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { Poll(); });
        m_poll.start(10);
    }

    // Runs window events until nothing the action put up is left.
    bool Settle()
    {
        QElapsedTimer quiet;
        quiet.start();
        return WaitUntil(
            [&] {
                if (m_queued || Up())
                    quiet.restart();
                return quiet.elapsed() > 200;
            },
            30s);
    }

    QStringList messages;        // every box's text, in order
    bool menuItemEnabled = true; // whether the menu's item could be clicked
    bool editorOpened = false;

private:
    QLineEdit* Editor() const
    {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor != nullptr && editor->parentWidget() == m_view->viewport() ? editor : nullptr;
    }

    bool Up() const
    {
        return QApplication::activePopupWidget() != nullptr ||
               qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr || Editor() != nullptr;
    }

    void Queue(QObject* context, std::function<void()> answer)
    {
        m_queued = true;
        QTimer::singleShot(0, context, [this, answer = std::move(answer)] {
            m_queued = false;
            answer();
        });
    }

    void Poll()
    {
        if (m_queued)
            return;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            Queue(menu, [this, menu = QPointer<QMenu>(menu)] {
                QAction* item = nullptr;
                for (QAction* action : menu->actions()) {
                    if (action->objectName() == QLatin1String(m_menuItem))
                        item = action;
                }
                if (item != nullptr) {
                    menuItemEnabled = item->isEnabled();
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                }
                if (menu != nullptr && menu->isVisible())
                    menu->close();
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Queue(box, [this, box] {
                messages << box->text();
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes != nullptr ? yes : box->buttons().constFirst())->click();
            });
        } else if (QLineEdit* editor = Editor()) {
            Queue(editor, [this, editor] {
                editorOpened = true;
                editor->selectAll();
                QTest::keyClicks(editor, kNewName);
                QTest::keyClick(editor, Qt::Key_Return);
            });
        }
    }

    QAbstractItemView* m_view;
    const char* m_menuItem;
    QTimer m_poll;
    bool m_queued = false;
};

// The list the dialog shows now: the icons, or the details after 详细视图.
QAbstractItemView* ShownList(QFileDialog* dialog)
{
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && view->model() != nullptr && view->rootIndex().isValid())
            return view;
    }
    return nullptr;
}

// The row of `name` in the folder the list shows, once it is laid out.
QModelIndex Entry(QAbstractItemView* view, const QString& name)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex entry = model->index(row, 0, view->rootIndex());
        if (entry.data(QFileSystemModel::FileNameRole).toString() == name && view->visualRect(entry).isValid())
            return entry;
    }
    return {};
}

// Does as the staff would: picks the entry with the mouse (the right button for the menu), then the key or
// the menu's item.
void Act(QAbstractItemView* view, const QModelIndex& entry, Action action, StaffAnswers& answers)
{
    // The window the staff work in: the Delete key's shortcut answers only there.
    view->window()->activateWindow();
    EXPECT_TRUE(WaitUntil([&] { return view->window()->isActiveWindow(); }));
    view->scrollTo(entry);
    const QPoint at = view->visualRect(entry).center();
    QWidget* viewport = view->viewport();
    switch (action) {
    case Action::DeleteKey:
    case Action::RenameKey:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::keyClick(view, action == Action::DeleteKey ? Qt::Key_Delete : Qt::Key_F2);
        break;
    case Action::MenuDelete:
    case Action::MenuRename: {
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menuAsked);
        break;
    }
    }
    EXPECT_TRUE(answers.Settle()) << "the dialog kept something up";
}

struct Step
{
    QString folder; // under the program folder
    QString name;
    Action action;
    bool held; // a file of the open database, or a folder that holds one
};

// The database's files, then the folder that holds them, each tried the moment after the one before: the
// dialog turns to another folder with the database still selected. Then the other entries, which go as before.
std::vector<Step> Steps(bool filesListed)
{
    const QString data = QStringLiteral("data");
    const QString program = QStringLiteral(".");
    const Action actions[] = {Action::DeleteKey, Action::MenuDelete, Action::MenuRename, Action::RenameKey};
    std::vector<Step> steps;
    if (filesListed) {
        for (const QString& name : {QStringLiteral("data.db"), QStringLiteral("data.db-wal")}) {
            for (Action action : actions)
                steps.push_back({data, name, action, true});
        }
    }
    for (Action action : actions)
        steps.push_back({program, data, action, true});
    if (filesListed) {
        steps.push_back({data, QStringLiteral("old.wav"), Action::DeleteKey, false});
        steps.push_back({data, QStringLiteral("old2.wav"), Action::MenuRename, false});
    }
    steps.push_back({program, QStringLiteral("old"), Action::MenuDelete, false});
    return steps;
}

// The dialogs of the programs that list files and folders: a chooser of an existing file (the sounds' filter,
// switched to 所有文件(*) as the staff would), the workbook export's save dialog (its filter widened so that it
// lists the database's files too; shown in details) and the folder chooser.
struct DialogKind
{
    const char* name;
    bool filesListed;
    std::function<void(const QString& programFolder)> show;
    std::function<void(QFileDialog*)> prepare;
};

const DialogKind kDialogKinds[] = {
    {"open",
     true,
     [](const QString& programFolder) {
         QFileDialog::getOpenFileName(
             nullptr, QString(), programFolder, QStringLiteral("声音文件(*.mp3 *.wav);;所有文件(*)"));
     },
     [](QFileDialog* dialog) {
         auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
         ASSERT_NE(types, nullptr);
         QTest::keyClick(types, Qt::Key_Down);
         ASSERT_EQ(dialog->selectedNameFilter(), QStringLiteral("所有文件(*)"));
     }},
    {"save",
     true,
     [](const QString&) { AskWorkbookPath(nullptr); },
     [](QFileDialog* dialog) {
         dialog->setNameFilters({QStringLiteral("Excel文件(*.xlsx)"), QStringLiteral("所有文件(*)")});
         dialog->selectNameFilter(QStringLiteral("所有文件(*)"));
         auto* details = dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton"));
         ASSERT_NE(details, nullptr);
         QTest::mouseClick(details, Qt::LeftButton);
         ASSERT_EQ(dialog->viewMode(), QFileDialog::Detail);
     }},
    {"folder", false, [](const QString&) { BrowseForFolder(nullptr); }, [](QFileDialog*) {}},
};

} // namespace

// No file dialog may delete, rename or move a file of the open database, or a folder that holds one: the
// programs would go on writing into a file that is gone, and the next start would find no database.
TEST(FileDialogsKeepDatabaseFilesTest, NeitherDeleteNorRenameReachesTheOpenDatabase)
{
    const ProgramDialogs programDialogs;
    for (const DialogKind& kind : kDialogKinds) {
        SCOPED_TRACE(kind.name);
        const TempProgramFolder folder;
        const TestDatabase database;
        ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO [call] (ip, note) VALUES ('10.0.0.1', '')")));
        const QDir program(QDir(folder.Path()).canonicalPath());
        for (const char* name : {"data/old.wav", "data/old2.wav"})
            folder.WriteFile(QString::fromLatin1(name), QByteArray(64, '\0'));
        ASSERT_TRUE(program.mkdir(QStringLiteral("old")));
        const QString databasePath = program.filePath(QStringLiteral("data/data.db"));
        const int locksBefore = DatabaseLocksHeld(databasePath);
        ASSERT_GE(locksBefore, 2);
        const ino_t databaseInode = InodeOf(databasePath);

        AnswerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->activateWindow();
            ASSERT_TRUE(WaitUntil([&] { return dialog->isActiveWindow(); }));
            kind.prepare(dialog);
            for (const Step& step : Steps(kind.filesListed)) {
                SCOPED_TRACE(step.name.toStdString() + ", " + Name(step.action));
                const QString path = QDir::cleanPath(program.filePath(step.folder + u'/' + step.name));
                dialog->setDirectory(program.filePath(step.folder));
                QAbstractItemView* view = nullptr;
                QModelIndex entry;
                const bool listed = WaitUntil([&] {
                    view = ShownList(dialog);
                    entry = view != nullptr ? Entry(view, step.name) : QModelIndex();
                    return entry.isValid();
                });
                const ino_t before = InodeOf(path);
                if (!listed || before == 0) {
                    // Gone with an earlier step: the next steps still show what they do.
                    ADD_FAILURE() << "not there to try";
                    continue;
                }

                StaffAnswers answers(view, step.action == Action::MenuRename ? "qt_rename_action" : "qt_delete_action");
                Act(view, entry, step.action, answers);

                const ino_t after = InodeOf(path);
                std::cout << kind.name << " | " << step.name.toStdString() << " | " << Name(step.action)
                          << " | menu item " << (answers.menuItemEnabled ? "enabled" : "greyed") << ", editor "
                          << (answers.editorOpened ? "opened" : "none") << ", boxes ["
                          << answers.messages.join(QStringLiteral(" / ")).toStdString() << "] | inode " << before
                          << " -> " << after << '\n';
                if (!step.held) {
                    EXPECT_EQ(after, ino_t{0}) << "another entry must still go as before";
                    continue;
                }
                EXPECT_EQ(after, before);
                EXPECT_FALSE(answers.editorOpened);
                if (step.action == Action::MenuDelete || step.action == Action::MenuRename) {
                    EXPECT_FALSE(answers.menuItemEnabled);
                }
                if (step.action == Action::DeleteKey) {
                    const QString expected = step.name == QLatin1String("data")
                                                 ? QStringLiteral("[data]里有程序的数据文件,不能删除!")
                                                 : QStringLiteral("[%1]是程序的数据文件,不能删除!").arg(step.name);
                    EXPECT_EQ(answers.messages, QStringList{expected});
                } else {
                    EXPECT_TRUE(answers.messages.isEmpty());
                }
                // 新建文件夹 stays, the database selected or not, also in a folder the dialog turned to with
                // the database selected.
                if (auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
                    newFolder != nullptr && newFolder->isVisible()) {
                    EXPECT_TRUE(newFolder->isEnabled());
                }
            }
            if (kind.filesListed) {
                EXPECT_TRUE(QFileInfo::exists(program.filePath(QStringLiteral("data/") + kNewName)));
            }
            dialog->reject();
        });
        kind.show(program.path());

        EXPECT_EQ(InodeOf(databasePath), databaseInode);
        EXPECT_EQ(DatabaseLocksHeld(databasePath), locksBefore);
        const auto calls = database->Query(QStringLiteral("SELECT COUNT(*) FROM [call]"));
        ASSERT_TRUE(calls.has_value() && !calls->IsEmpty());
        EXPECT_EQ(calls->Integer(0), 1);
    }
}
