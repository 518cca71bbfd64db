/*
 * Builds the song page's controls at fixed positions and connects them both ways to a SongPage.
 * Clicks, selection, phrase picks and typing go to the page's methods. The page's SongsCleared,
 * SongAppended and StateChanged come back as list changes and as SyncState, which rewrites every
 * control from the getters. While SyncState writes, m_syncing is set, so the signals raised by its
 * own writes are not fed back to the page. Tree rows and the page's songs stay in the same order,
 * so a row index is a song index.
 */
#include "seat/app/pages/SongPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "seat/app/pages/SongPage.h"

SongPageWidget::SongPageWidget(SongPage& page, SeatMessageSink messages, QWidget* parent)
    : QWidget(parent), m_page(page), m_messages(std::move(messages))
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("歌曲列表"));
    m_list->setGeometry(1, 0, 462, 238);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("歌曲名"), QStringLiteral("时间")});
    m_list->header()->resizeSection(0, 360);
    m_list->header()->resizeSection(1, 50);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("外形框2"));
    box->setGeometry(1, 239, 462, 24);
    m_blessing = new QCheckBox(QStringLiteral("祝福语"), box);
    m_blessing->setObjectName(QStringLiteral("选择框1"));
    m_blessing->setGeometry(5, 1, 71, 22);
    m_phrases = new QComboBox(box);
    m_phrases->setObjectName(QStringLiteral("组合框1"));
    m_phrases->setGeometry(84, 2, 376, 20);

    m_greeting = new QPlainTextEdit(this);
    m_greeting->setObjectName(QStringLiteral("编辑框点歌祝福"));
    m_greeting->setGeometry(1, 264, 462, 87);

    auto* refresh = new QPushButton(QStringLiteral("刷新歌曲"), this);
    refresh->setObjectName(QStringLiteral("按钮6"));
    refresh->setGeometry(280, 354, 96, 32);
    m_request = new QPushButton(QStringLiteral("点歌"), this);
    m_request->setObjectName(QStringLiteral("按钮点歌"));
    m_request->setGeometry(378, 354, 86, 32);

    auto* heading = new QLabel(QStringLiteral("点歌通知"), this);
    heading->setObjectName(QStringLiteral("标签11"));
    heading->setGeometry(463, 1, 156, 24);
    m_notice = new QPlainTextEdit(this);
    m_notice->setObjectName(QStringLiteral("编辑框6"));
    m_notice->setGeometry(467, 28, 148, 140);
    m_notice->setEnabled(false);
    auto* marqueeHeading = new QLabel(QStringLiteral("抽奖活动"), this);
    marqueeHeading->setObjectName(QStringLiteral("标签12"));
    marqueeHeading->setGeometry(463, 170, 156, 24);

    connect(refresh, &QPushButton::clicked, &m_page, &SongPage::RequestSongList);
    connect(m_request, &QPushButton::clicked, &m_page, &SongPage::RequestSong);
    // The first selected row's position in the tree is its index in Songs(), because rows are
    // appended and cleared in step with the page's list; no selection sends -1.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
        m_page.SelectSong(selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first()));
    });
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, &SongPageWidget::ShowSongMenu);
    // clicked fires only on the user's click, not on SyncState's setChecked, so syncing never
    // calls ToggleBlessing back.
    connect(m_blessing, &QCheckBox::clicked, &m_page, &SongPage::ToggleBlessing);
    // The clear and setCurrentIndex calls in SyncState raise this signal too; the guard keeps them
    // from picking a phrase.
    connect(m_phrases, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            m_page.PickBlessingPhrase(index);
    });
    connect(m_greeting, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_syncing)
            m_page.SetGreeting(m_greeting->toPlainText());
    });

    connect(&m_page, &SongPage::SongsCleared, m_list, &QTreeWidget::clear);
    connect(&m_page, &SongPage::SongAppended, this, &SongPageWidget::AppendSong);
    connect(&m_page, &SongPage::StateChanged, this, &SongPageWidget::SyncState);
    connect(&m_page, &SongPage::MessageRequested, this, [this](SeatMessageIcon icon, const QString& text) {
        if (m_messages)
            m_messages(icon, text);
    });
    // Songs loaded before the widget existed are replayed and every control is set once, since the
    // signals report only later changes.
    for (const SongRow& row : m_page.Songs())
        AppendSong(row);
    SyncState();
}

SongPageWidget::~SongPageWidget() = default;

void SongPageWidget::AppendSong(const SongRow& row)
{
    auto* item = new QTreeWidgetItem(m_list, {row.title, row.duration});
    // The song id is stored on column 0 under Qt::UserRole.
    item->setData(0, Qt::UserRole, row.musicId);
}

void SongPageWidget::SyncState()
{
    m_syncing = true;
    m_list->setEnabled(m_page.ListEnabled());
    if (m_notice->toPlainText() != m_page.Notice()) {
        QString notice = m_page.Notice();
        // The counter's \r\n line breaks become \n for the edit box.
        m_notice->setPlainText(notice.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    m_request->setEnabled(m_page.RequestEnabled());
    m_request->setText(m_page.RequestCaption());
    m_blessing->setChecked(m_page.GreetingTicked());

    const QStringList& items = m_page.BlessingItems();
    // The box is refilled only when the number of items differs; otherwise only its index is set.
    if (m_phrases->count() != items.size()) {
        m_phrases->clear();
        m_phrases->addItems(items);
    }
    m_phrases->setCurrentIndex(m_page.BlessingIndex());
    const bool greetingOn = m_page.GreetingTicked();
    m_phrases->setEnabled(greetingOn);
    m_greeting->setEnabled(greetingOn);
    // Grey while the greeting is off, white while on.
    m_greeting->setStyleSheet(greetingOn ? QStringLiteral("background-color: rgb(255, 255, 255);")
                                         : QStringLiteral("background-color: rgb(236, 236, 236);"));
    // The text is written only when it differs, so text the user is typing, already passed to
    // SetGreeting, is not replaced and its cursor is not moved.
    if (m_greeting->toPlainText() != m_page.Greeting())
        m_greeting->setPlainText(m_page.Greeting());
    m_syncing = false;
}

void SongPageWidget::ShowSongMenu(const QPoint& at)
{
    QMenu menu(QStringLiteral("点歌"), this);
    QAction* request = menu.addAction(QStringLiteral("点此歌曲"));
    // The request entry is greyed out without a selection, while refresh is always offered.
    request->setEnabled(m_page.SelectedSong() >= 0);
    QAction* refresh = menu.addAction(QStringLiteral("刷新"));
    // The signal's point is in viewport coordinates, so it is mapped to the screen; exec blocks
    // until an entry is chosen and returns null when the menu is dismissed.
    const QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(at));
    if (chosen == request)
        m_page.RequestSong();
    else if (chosen == refresh)
        m_page.RequestSongList();
}
