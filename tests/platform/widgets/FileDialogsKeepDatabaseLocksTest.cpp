#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/database/DatabaseKey.h"
#include "platform/widgets/BrowseForFolder.h"
#include "platform/widgets/WorkbookExport.h"
#include "tests/platform/widgets/ModalDriver.h"
#include "tests/platform/widgets/ProgramDialogs.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

const QStringList kDataFiles = {
    QStringLiteral("data.db"), QStringLiteral("data.db-wal"), QStringLiteral("data.db-shm"), QStringLiteral("db.ini")};

// A folder beside the database files, which every dialog shows (folders pass every name filter): once the
// file name box's completer offers it, the dialog has taken in the whole listing of data/.
const QString kMarkerFolder = QStringLiteral("sounds");

std::map<QString, int> LocksHeldOnDataFiles(const QString& dataFolder)
{
    std::map<QString, int> held;
    for (const QString& name : {QStringLiteral("data.db"), QStringLiteral("data.db-shm")})
        held[name] = LocksHeldOn(QDir(dataFolder).filePath(name));
    return held;
}

std::string Describe(const std::map<QString, int>& held)
{
    QStringList parts;
    for (const auto& [name, count] : held)
        parts << name + QLatin1Char('=') + QString::number(count);
    return parts.join(QStringLiteral(", ")).toStdString();
}

// Every opening of the watched files, by anyone, from its start on.
class OpenWatch final
{
public:
    explicit OpenWatch(const QStringList& paths) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& path : paths) {
            const int watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN);
            m_names[watch] = QFileInfo(path).fileName();
        }
    }
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return m_fd >= 0 && !m_names.contains(-1); }

    // The names of the files opened so far, once per opening.
    QStringList Opened()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_OPEN) != 0)
                    m_opened << m_names.value(event->wd);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_opened;
    }

private:
    int m_fd;
    QHash<int, QString> m_names;
    QStringList m_opened;
};

// Whether the completer of the dialog's file name box offers the marker folder.
bool CompleterOffersMarker(const QLineEdit* fileName)
{
    const QAbstractItemModel* offered = fileName->completer()->completionModel();
    for (int row = 0; row < offered->rowCount(); ++row) {
        if (offered->index(row, 0).data().toString().endsWith(kMarkerFolder))
            return true;
    }
    return false;
}

// Lets the dialog list data/ as the staff would make it: the folder's path typed into the file name box, so
// that its completer lists it, and the dialog painted with every column of what it shows.
void ListDataFolder(QFileDialog* dialog, const QString& dataFolder, OpenWatch& opens)
{
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (fileName == nullptr) {
        ADD_FAILURE() << "the dialog was handed to the desktop's own dialog";
        // Still shown in data/, for the record of what that dialog does there, for as long as a desktop's
        // dialog takes to list a folder; the first opening ends the wait.
        dialog->setDirectory(dataFolder);
        WaitUntil([&] { return !opens.Opened().isEmpty(); }, 15s);
        return;
    }
    // Unfocused, the box takes the names the dialog selects as the path is typed, in place of the path.
    dialog->activateWindow();
    fileName->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return fileName->hasFocus(); }));
    // The folder's path and the marker's first letter: the completer lists the folder. Its list is shown at
    // the next letter (the dialog's completer does not show a list that came after the last keystroke).
    QTest::keyClicks(fileName, dataFolder + QLatin1Char('/') + kMarkerFolder.front());
    ASSERT_NE(fileName->completer(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return CompleterOffersMarker(fileName); }, 30s))
        << "the completer did not list " << dataFolder.toStdString();
    QTest::keyClicks(fileName, kMarkerFolder.mid(1, 1));
    QAbstractItemView* offered = fileName->completer()->popup();
    EXPECT_TRUE(WaitUntil([&] { return offered->isVisible(); })) << "the completer showed no list";
    offered->grab();
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr)
            continue;
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex cell = model->index(row, column, view->rootIndex());
                cell.data(Qt::DisplayRole);
                cell.data(Qt::DecorationRole);
            }
        }
    }
    dialog->grab();
}

// The file dialogs the programs show: a chooser of an existing file that starts in data/ (the sounds live
// there), the workbook export's save dialog and the folder chooser, which start elsewhere; and a chooser made
// some time before it is shown, whose folder is listed while the window thread runs on.
struct DialogKind
{
    const char* name;
    std::function<void(const QString& dataFolder)> show;
};

const DialogKind kDialogKinds[] = {
    {"open",
     [](const QString& dataFolder) {
         QFileDialog::getOpenFileName(nullptr, QString(), dataFolder, QStringLiteral("声音文件(*.wav *.mp3)"));
     }},
    {"save", [](const QString&) { AskWorkbookPath(nullptr); }},
    {"folder", [](const QString&) { BrowseForFolder(nullptr); }},
    {"open, shown later",
     [](const QString& dataFolder) {
         QFileDialog dialog(nullptr, QString(), dataFolder);
         dialog.setFileMode(QFileDialog::ExistingFile);
         const auto* files = dialog.findChild<QFileSystemModel*>();
         if (files != nullptr)
             WaitUntil([&] { return files->rowCount(files->index(dataFolder)) > 0; });
         dialog.exec();
     }},
};

} // namespace

// A dialog that lists the folder of the open database must not open its files: the process would lose its
// locks on them at the first close, and another program would then take the database for unused.
TEST(FileDialogsKeepDatabaseLocksTest, DialogsListingTheDatabaseFolderLeaveItsFilesUnopened)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QStringLiteral("gtk3")) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        ASSERT_TRUE(maps.readAll().contains("libqgtk3.so")) << "the GTK theme did not load";
    }
    const ProgramDialogs programDialogs;
    for (const DialogKind& kind : kDialogKinds) {
        SCOPED_TRACE(kind.name);
        const TempProgramFolder folder;
        folder.WriteFile(QStringLiteral("data/db.ini"),
                         QByteArray("[") + DatabaseKey::Section + "]\n" + DatabaseKey::Key + "=" +
                             DatabaseKey::DefaultValue().toUtf8() + "\n");
        const TestDatabase database;
        ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO [call] (ip, note) VALUES ('10.0.0.1', '')")));
        const QString dataFolder = QDir(folder.FilePath(QStringLiteral("data"))).canonicalPath();
        ASSERT_TRUE(QDir(dataFolder).mkdir(kMarkerFolder));
        QStringList paths;
        for (const QString& name : kDataFiles)
            paths << QDir(dataFolder).filePath(name);
        OpenWatch opens(paths);
        ASSERT_TRUE(opens.Watching()) << paths.join(u' ').toStdString();
        const std::map<QString, int> before = LocksHeldOnDataFiles(dataFolder);
        ASSERT_GE(before.at(QStringLiteral("data.db")), 1) << Describe(before);
        ASSERT_GE(before.at(QStringLiteral("data.db-shm")), 1) << Describe(before);

        AnswerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            ListDataFolder(dialog, dataFolder, opens);
            dialog->reject();
        });
        kind.show(dataFolder);

        const std::map<QString, int> after = LocksHeldOnDataFiles(dataFolder);
        std::cout << kind.name << ": locks before " << Describe(before) << "; after " << Describe(after) << '\n';
        EXPECT_EQ(Describe(after), Describe(before));
        EXPECT_TRUE(opens.Opened().isEmpty()) << "opened: " << opens.Opened().join(u' ').toStdString();
    }
}

// The same dialogs under the GTK theme of a GNOME desktop, which would hand them to GTK's own dialog. The theme
// is chosen when the application starts, and needs an X display: the case runs in a process of its own, on an
// X server of the test's own.
TEST(FileDialogsKeepDatabaseLocksTest, DialogsUnderTheGtkThemeLeaveTheFilesUnopened)
{
    const QString theme = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFileInfo::exists(theme))
        GTEST_SKIP() << "Qt's GTK theme is not installed here (package qt6-gtk-platformtheme)";
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no X server to run it on (package xvfb)";

    VirtualDisplay server;
    ASSERT_TRUE(server.Start(30s)) << server.Error().toStdString();

    QProcess dialogs;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.Display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    dialogs.setProcessEnvironment(environment);
    dialogs.setProcessChannelMode(QProcess::MergedChannels);
    dialogs.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=FileDialogsKeepDatabaseLocksTest."
                                  "DialogsListingTheDatabaseFolderLeaveItsFilesUnopened")});
    const bool finished = dialogs.waitForFinished(80000);
    if (!finished)
        dialogs.kill();
    dialogs.waitForFinished(5000);
    const QByteArray output = dialogs.readAll();

    for (const QByteArray& line : output.split('\n')) {
        if (line.contains("locks before"))
            std::cout << "gtk3 " << line.toStdString() << '\n';
    }
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_TRUE(dialogs.exitStatus() == QProcess::NormalExit && dialogs.exitCode() == 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
