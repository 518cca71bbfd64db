/*
 * Builds the song-library page: a two-column tree of songs loaded from SongLibrary, a right-click
 * menu built from the MenuItems table, and the double-click and Delete-key routes. Each row stores
 * its song id under IdRole, and every action turns the selection or current row back into ids for
 * SongLibrary. After any change to the table the list is reloaded whole. Dialogs, error boxes and
 * the menu popup all go through m_seams. Item() finds actions by the object names set in the
 * constructor, so the connections and ShowSongMenu depend on that naming.
 */
#include "counter/services/songs/SongsPage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/text/DurationText.h"
#include "counter/services/songs/SongLibrary.h"
#include "counter/services/songs/SongMenuState.h"
#include "platform/widgets/ListColumnRules.h"
#include "platform/widgets/ShowFileInFolder.h"

namespace {

// The items of the menu, with a separator after 播放(&B), 刷新(&F) and 添加歌曲文件夹(&W).
const char16_t* const MenuItems[][2] = {
    {u"播放", u"播放(&B)"},
    {u"", u""},
    {u"打开所在位置", u"打开所在位置(&D)"},
    {u"刷新", u"刷新(&F)"},
    {u"", u""},
    {u"添加歌曲", u"添加歌曲(&T)"},
    {u"添加歌曲文件夹", u"添加歌曲文件夹(&W)"},
    {u"", u""},
    {u"删除", u"删除(&S)"},
    {u"全部删除", u"全部删除(&Q)"},
};

} // namespace

SongsPage::SongsPage(SongLibrary& library, DialogSeams seams, QWidget* parent)
    : QWidget(parent), m_library(library), m_seams(WithRealDialogs(std::move(seams), this))
{
    setObjectName(QStringLiteral("页面点歌"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(2, 2, 2, 2);
    // m_top is kept so PlaceParts can later put the request list beside the library. Its stretch
    // of 1 gives it the spare height, while the player bar is added with 0.
    m_top = new QHBoxLayout;
    page->addLayout(m_top, 1);
    QHBoxLayout* layout = m_top;
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("歌曲列表"));
    m_list->setHeaderLabels({QStringLiteral("歌曲名"), QStringLiteral("时间")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 takes the free width, and column 1 (the time) gets a rule with a minimum of 50
    // instead of stretching.
    KeepColumnRules(m_list, {ColumnRule::AtLeast(1, 50)});
    m_list->setMinimumWidth(260);
    // Without this filter the page would never see the list's Delete key (see eventFilter).
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("歌曲右键"));
    for (const auto& item : MenuItems) {
        // An empty name marks a separator row. Otherwise element 0 is the object name and element
        // 1 is the label with its accelerator.
        if (item[0][0] == u'\0') {
            m_menu->addSeparator();
            continue;
        }
        m_menu->addAction(QString::fromUtf16(item[1]))->setObjectName(QString::fromUtf16(item[0]));
    }
    // These lookups need the names set in the loop above; an unknown name would give a null
    // action.
    connect(Item(QStringLiteral("播放")), &QAction::triggered, this, &SongsPage::PlayRequested);
    connect(Item(QStringLiteral("打开所在位置")), &QAction::triggered, this, &SongsPage::OpenSongFolder);
    connect(Item(QStringLiteral("刷新")), &QAction::triggered, this, &SongsPage::RefreshMusicList);
    connect(Item(QStringLiteral("添加歌曲")), &QAction::triggered, this, &SongsPage::AddSongs);
    connect(Item(QStringLiteral("添加歌曲文件夹")), &QAction::triggered, this, &SongsPage::AddSongFolder);
    connect(Item(QStringLiteral("删除")), &QAction::triggered, this, &SongsPage::DeleteSelectedSongs);
    connect(Item(QStringLiteral("全部删除")), &QAction::triggered, this, &SongsPage::DeleteAllSongs);

    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        // CurrentSongId also requires the current row to be selected, so a double click on a row
        // deselected with Ctrl plays nothing.
        if (CurrentSongId())
            emit PlayRequested();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // The signal gives viewport coordinates, so they are mapped to screen coordinates for the
        // popup.
        ShowSongMenu(m_list->viewport()->mapToGlobal(position));
    });
}

SongsPage::~SongsPage() = default;

void SongsPage::PlaceParts(QWidget* requests, QWidget* playerBar)
{
    m_top->addWidget(requests, 2);
    // layout() is the QVBoxLayout made in the constructor, which is what makes this cast hold. The
    // bar goes below with no stretch, aligned left.
    static_cast<QVBoxLayout*>(layout())->addWidget(playerBar, 0, Qt::AlignLeft);
}

QTreeWidget& SongsPage::MusicList()
{
    return *m_list;
}

QMenu& SongsPage::Menu()
{
    return *m_menu;
}

QAction* SongsPage::Item(const QString& name)
{
    // addAction parents each action to the menu, so a direct-children search is enough.
    return m_menu->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

std::optional<int> SongsPage::CurrentSongId() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    // A current item that is not selected counts as no song.
    if (item == nullptr || !item->isSelected())
        return std::nullopt;
    return item->data(0, IdRole).toInt();
}

void SongsPage::RefreshMusicList()
{
    // The list is cleared before loading, so a failed query leaves it empty rather than stale.
    m_list->clear();
    const std::optional<QList<SongRecord>> songs = m_library.Load();
    if (!songs)
        return;
    // The items are built first and added in one call.
    QList<QTreeWidgetItem*> items;
    items.reserve(songs->size());
    for (const SongRecord& song : *songs) {
        auto* item = new QTreeWidgetItem(QStringList{song.music, FormatDuration(song.tim)});
        item->setData(0, IdRole, song.ID);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
}

void SongsPage::AddSongs()
{
    // An empty list means the dialog was cancelled, so nothing is added or refreshed.
    const QStringList paths = m_seams.chooseFiles(QStringLiteral("请选择要播放的MP3文件..."), true);
    if (paths.isEmpty())
        return;
    // The result of AddFiles is not checked; the refresh shows whatever the table now holds.
    m_library.AddFiles(paths);
    RefreshMusicList();
}

void SongsPage::AddSongFolder()
{
    const QString folder = m_seams.chooseFolder();
    if (folder.isEmpty())
        return;
    m_library.AddFolder(folder);
    RefreshMusicList();
}

QList<int> SongsPage::SelectedIds() const
{
    QList<int> ids;
    // Walking the rows gives the ids in list order; hidden sorting plays no part.
    for (int index = 0; index < m_list->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = m_list->topLevelItem(index);
        if (item->isSelected())
            ids.append(item->data(0, IdRole).toInt());
    }
    return ids;
}

void SongsPage::DeleteSelectedSongs()
{
    DeleteSongs(SelectedIds());
}

void SongsPage::DeleteSongs(const QList<int>& ids)
{
    // Nothing selected means no database call and no refresh.
    if (ids.isEmpty())
        return;
    // The list is reloaded only on success; on failure it stays as it was and the database error
    // is shown.
    if (m_library.Delete(ids))
        RefreshMusicList();
    else
        m_seams.showDbError();
}

void SongsPage::AskDeleteSelectedSongs()
{
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty())
        return;
    // The count comes from the ids read before the question, and those same ids are deleted. For
    // example, three selected rows ask "是否确定要删除3条歌曲?".
    if (m_seams.messageBox(QMessageBox::Question,
                           QStringLiteral("是否确定要删除") + QString::number(ids.size()) + QStringLiteral("条歌曲?"),
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        DeleteSongs(ids);
}

void SongsPage::DeleteAllSongs()
{
    if (m_seams.messageBox(QMessageBox::Question,
                           QStringLiteral("您确定要清除全部歌曲?"),
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // On success the widget is just cleared instead of reloaded.
    if (m_library.DeleteAll())
        m_list->clear();
    else
        m_seams.showDbError();
}

void SongsPage::OpenSongFolder()
{
    const std::optional<int> id = CurrentSongId();
    if (!id)
        return;
    // A song with no stored path opens nothing.
    if (const std::optional<QString> path = m_library.SongPath(*id))
        ShowFileInFolder(*path);
}

void SongsPage::ShowSongMenu(const QPoint& globalPos)
{
    // The states depend on the row count, the number of selected rows and whether a selected
    // current row exists. 刷新 and the two add items are never disabled here.
    const SongMenuState state =
        SongMenuStates(m_list->topLevelItemCount(), int(SelectedIds().size()), CurrentSongId().has_value());
    Item(QStringLiteral("播放"))->setEnabled(state.play);
    Item(QStringLiteral("打开所在位置"))->setEnabled(state.openFolder);
    Item(QStringLiteral("删除"))->setEnabled(state.remove);
    Item(QStringLiteral("全部删除"))->setEnabled(state.removeAll);
    m_seams.popup(*m_menu, globalPos);
}

bool SongsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        AskDeleteSelectedSongs();
    // The key event is still passed on, so the list handles Delete as well.
    return QWidget::eventFilter(watched, event);
}
