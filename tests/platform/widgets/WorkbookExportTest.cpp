#include "platform/widgets/WorkbookExport.h"

#include <sys/stat.h>

#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/database/ProgramDatabase.h"
#include "platform/spreadsheet/TextWorkbook.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

namespace {

// The device and inode of a file, or nothing when there is none: a rename over it gives another.
std::optional<std::pair<dev_t, ino_t>> IdentityOf(const QString& path)
{
    struct stat info = {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// What the staff saw of one export.
struct Export
{
    bool saved = false;
    QStringList messages;
    int dialogsShown = 0;
};

class WorkbookExportTest : public ::testing::Test
{
protected:
    WorkbookExportTest()
    {
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO gift_name (nam) VALUES (?)"), {row}));
        m_workbook.Write(0, 0, QStringLiteral("奖品"));
    }

    // An export as the counter and the manager run it: the save dialog, shown in `folder`, gets `typed` in
    // its file-name box and is accepted (a dialog shown again is cancelled); every message box is read and
    // answered Yes where it asks, OK where it tells.
    Export RunExport(const QString& folder, const QString& typed)
    {
        Export seen;
        QTimer staff;
        QObject::connect(&staff, &QTimer::timeout, &staff, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (++seen.dialogsShown > 1) {
                    dialog->reject();
                    return;
                }
                dialog->setDirectory(folder);
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                QPushButton* save = buttons == nullptr ? nullptr : buttons->button(QDialogButtonBox::Save);
                if (name == nullptr || save == nullptr) {
                    ADD_FAILURE() << "no file-name box or save button";
                    dialog->reject();
                    return;
                }
                name->setText(typed);
                if (!save->isEnabled()) {
                    ADD_FAILURE() << "the dialog does not take " << typed.toStdString();
                    dialog->reject();
                    return;
                }
                save->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen.messages << box->text();
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
            }
        });
        staff.start(5);
        const QString path = AskWorkbookPath(nullptr);
        seen.saved = !path.isEmpty() && SaveWorkbookAsking(nullptr, m_workbook, path);
        return seen;
    }

    QStringList DatabaseFiles() const
    {
        QStringList files;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            files << m_database.Path() + QLatin1String(suffix);
        return files;
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
    TextWorkbook m_workbook;
};

TEST_F(WorkbookExportTest, TheDatabaseAndItsFilesAreRefusedHoweverTyped)
{
    ASSERT_TRUE(QFile::link(m_database.Path(), m_folder.FilePath(QStringLiteral("link.db"))));
    ASSERT_TRUE(QFile::link(m_folder.FilePath(QStringLiteral("data")), m_folder.FilePath(QStringLiteral("data-link"))));
    const QString data = m_folder.FilePath(QStringLiteral("data"));
    struct Case
    {
        QString folder;
        QString typed;
        QString named; // in the refusal
    };
    const Case cases[] = {
        {data, QStringLiteral("data.db"), QStringLiteral("data.db")},
        {data, QStringLiteral("data.db-wal"), QStringLiteral("data.db-wal")},
        {data, QStringLiteral("data.db-shm"), QStringLiteral("data.db-shm")},
        {data, QStringLiteral("data.db-journal"), QStringLiteral("data.db-journal")}, // SQLite's to make
        {m_folder.Path(), QStringLiteral("data/../data/data.db"), QStringLiteral("data.db")},
        {m_folder.Path(), QStringLiteral("link.db"), QStringLiteral("link.db")},
        {m_folder.Path(), m_folder.FilePath(QStringLiteral("data-link/data.db-wal")), QStringLiteral("data.db-wal")},
    };
    QList<std::optional<std::pair<dev_t, ino_t>>> identities;
    for (const QString& file : DatabaseFiles())
        identities << IdentityOf(file);
    const QStringList dataFiles = QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);

    for (const Case& c : cases) {
        const Export seen = RunExport(c.folder, c.typed);
        EXPECT_FALSE(seen.saved) << c.typed.toStdString();
        EXPECT_EQ(seen.messages.join(u'|').toStdString(),
                  QStringLiteral("不能保存为数据文件%1!请换一个文件名!").arg(c.named).toStdString())
            << c.typed.toStdString();
    }

    for (qsizetype file = 0; file < identities.size(); ++file)
        EXPECT_EQ(IdentityOf(DatabaseFiles()[file]), identities[file]) << DatabaseFiles()[file].toStdString();
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), dataFiles);
    EXPECT_TRUE(QFileInfo(m_folder.FilePath(QStringLiteral("link.db"))).isSymLink());
    QString error;
    const std::unique_ptr<Database> opened = OpenProgramDatabase(QStringLiteral("."), &error);
    ASSERT_NE(opened, nullptr) << error.toStdString();
    const std::optional<RecordSet> rows = opened->Query(QStringLiteral("SELECT count(*) FROM gift_name"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Integer(0), 3);
}

// The question names the file that 是 replaces, and that file, no other, becomes the workbook.
TEST_F(WorkbookExportTest, TheReplaceQuestionNamesTheFileReplaced)
{
    const QString exports = m_folder.FilePath(QStringLiteral("exports"));
    struct Case
    {
        QString typed;
        QString replaced;  // in `exports`, named by the question
        QString untouched; // in `exports`, a file of a name the question might have meant
        bool link = false; // `replaced` is a link to `untouched`
    };
    const Case cases[] = {
        {QStringLiteral("报表"), QStringLiteral("报表.xlsx"), QStringLiteral("报表")}, // the dialog adds .xlsx
        {QStringLiteral("报表.xls"), QStringLiteral("报表.xls"), QStringLiteral("报表.xlsx")},
        // Another folder's data.db is no database of this program: an ordinary file.
        {QStringLiteral("data.db"), QStringLiteral("data.db"), QStringLiteral("data.xlsx")},
        // The link itself is replaced, not the file it leads to.
        {QStringLiteral("link.xlsx"), QStringLiteral("link.xlsx"), QStringLiteral("real.xlsx"), true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QDir(exports).removeRecursively());
        m_folder.WriteFile(QStringLiteral("exports/") + c.untouched, "old");
        if (c.link)
            ASSERT_TRUE(QFile::link(exports + QLatin1Char('/') + c.untouched, exports + QLatin1Char('/') + c.replaced));
        else
            m_folder.WriteFile(QStringLiteral("exports/") + c.replaced, "old");

        const Export seen = RunExport(exports, c.typed);
        EXPECT_TRUE(seen.saved) << c.typed.toStdString();
        EXPECT_EQ(seen.messages.join(u'|').toStdString(),
                  (c.replaced + QStringLiteral(" 已存在.\r\n要替换它吗?")).toStdString())
            << c.typed.toStdString();
        EXPECT_TRUE(ReadFirstSheet(exports + QLatin1Char('/') + c.replaced).valid) << c.typed.toStdString();
        EXPECT_EQ(m_folder.ReadFile(QStringLiteral("exports/") + c.untouched), "old") << c.typed.toStdString();
    }
}

} // namespace
