/*
 * Builds the lottery page in two equal columns. The left column holds the participants box with
 * the online filter and the automatic-draw row; the right column holds the manual draw box above
 * the winners box. A pointer to each control is kept for the accessors. The page has no lottery
 * logic: controllers read and drive the controls through the accessors. Its own behaviour is
 * limited to turning left-button releases on its three link labels into signals. Every control is
 * a descendant of the page, so Qt's parent ownership deletes them together with it.
 */
#include "counter/services/lottery/LotteryPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "counter/services/lottery/DrawPictures.h"
#include "platform/widgets/ListColumnRules.h"

namespace {

// Sets the object name and returns the same widget, so a control can be created and named in one
// expression.
template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

QLabel* LinkLabel(const char16_t* name, const QString& text, QWidget* parent)
{
    // A QLabel has no click signal, so the underline and pointing-hand cursor only make it look
    // like a link. Clicks reach eventFilter once the caller installs the filter on it.
    auto* label = Named(new QLabel(QStringLiteral("<u>") + text + QStringLiteral("</u>"), parent), name);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

LotteryPage::LotteryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("网吧抽奖"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // A stretch of 1 on each side splits the width evenly; inside the right column the winners box
    // takes the spare height and the draw box keeps its natural height.
    left->addWidget(BuildParticipantsBox(), 1);
    columns->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildDrawBox());
    right->addWidget(BuildWinnersBox(), 1);
    columns->addLayout(right, 1);
}

LotteryPage::~LotteryPage() = default;

QWidget* LotteryPage::BuildParticipantsBox()
{
    auto* box = Named(new QGroupBox(QStringLiteral("抽奖设置"), this), u"分组框3");
    auto* layout = new QGridLayout(box);
    m_onlineMinutes = Named(new QLineEdit(box), u"编辑框4");
    // The validator accepts only whole numbers from 0 to 999999.
    m_onlineMinutes->setValidator(new QIntValidator(0, 999999, m_onlineMinutes));
    m_filter = Named(new QPushButton(QStringLiteral("筛选(&E)"), box), u"抽奖筛选");
    layout->addWidget(Named(new QLabel(QStringLiteral("在线时间大于:"), box), u"标签42"), 0, 0);
    layout->addWidget(m_onlineMinutes, 0, 1);
    layout->addWidget(Named(new QLabel(QStringLiteral("分钟"), box), u"标签48"), 0, 2);
    layout->addWidget(m_filter, 0, 3);
    auto* automatic = Named(new QGroupBox(QStringLiteral("自动抽奖"), box), u"分组框4");
    auto* automaticLayout = new QHBoxLayout(automatic);
    m_autoLottery = Named(new QCheckBox(QStringLiteral("启用自动抽奖"), automatic), u"选择自动抽奖");
    m_nextDraw = Named(new QLabel(automatic), u"标签1");
    // The next-draw label starts hidden, so the automatic row shows only the checkbox and the
    // settings link.
    m_nextDraw->hide();
    m_settingsLink = LinkLabel(u"标签25", QStringLiteral("更多抽奖设置"), automatic);
    // The page filters events on its own link label, so eventFilter can emit
    // LotterySettingsRequested.
    m_settingsLink->installEventFilter(this);
    automaticLayout->addWidget(m_autoLottery);
    automaticLayout->addWidget(m_nextDraw, 1);
    automaticLayout->addWidget(m_settingsLink);
    // The grid places widgets by row number, not by the order of addWidget, so this box sits at
    // row 2, below the list that is added at row 1 further down.
    layout->addWidget(automatic, 2, 0, 1, 5);

    m_participants = Named(new QTreeWidget(box), u"抽奖列表");
    m_participants->setRootIsDecorated(false);
    // Extended selection lets Shift and Ctrl choose several participants at once.
    m_participants->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_participants->setHeaderLabels({QStringLiteral("参与者(机器名/备注名)"),
                                     QStringLiteral("IP"),
                                     QStringLiteral("在线(分钟)"),
                                     QStringLiteral("上线时间")});
    m_participants->header()->setSectionsClickable(true);
    // The participant's name takes what address, minutes and online time leave: those stay inside the list.
    KeepColumnRules(m_participants,
                    {ColumnRule::Stretch(0, 0),
                     ColumnRule::Fit(1, ColumnSample::IpAddress),
                     ColumnRule::Fit(2),
                     ColumnRule::Fit(3, ColumnSample::PlainDateTime)});
    // A right-click emits customContextMenuRequested instead of showing a default menu.
    m_participants->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_participants, 1, 0, 1, 5);
    return box;
}

QWidget* LotteryPage::BuildDrawBox()
{
    auto* box = Named(new QGroupBox(QStringLiteral("手动抽奖"), this), u"抽奖框");
    auto* layout = new QGridLayout(box);
    m_level = Named(new QComboBox(box), u"抽奖奖项");
    m_levelsLink = LinkLabel(u"标签51", QStringLiteral("新增"), box);
    m_prizeName = Named(new QLineEdit(box), u"编辑奖品名称");
    // The prize cannot be typed; it changes only through code, which also keeps the goods id on
    // this field as PrizeGoodsIdProperty.
    m_prizeName->setReadOnly(true);
    m_choiceLink = LinkLabel(u"标签23", QStringLiteral("选择"), box);
    m_quantity = Named(new QLineEdit(QStringLiteral("1"), box), u"编辑奖励数量");
    m_quantity->setValidator(new QIntValidator(0, 999999, m_quantity));
    m_unit = Named(new QLabel(box), u"标签52");
    m_autoStop = Named(new QCheckBox(QStringLiteral("自动停止:"), box), u"抽奖自动停");
    // Auto-stop starts checked, with index 1, "10秒", chosen as the countdown.
    m_autoStop->setChecked(true);
    m_stopTime = Named(new QComboBox(box), u"抽奖停时");
    // Each item begins with its number of seconds; ManualDraw reads only that leading number.
    for (const char16_t* seconds : {u"5秒", u"10秒", u"15秒", u"20秒", u"25秒", u"30秒"})
        m_stopTime->addItem(QString::fromUtf16(seconds));
    m_stopTime->setCurrentIndex(1);
    m_start = Named(new QPushButton(box), u"抽奖开始");
    m_start->setIcon(StartDrawPicture());
    m_start->setIconSize(QSize(96, 32));
    // A flat button at 96 x 32 shows just the start picture, with no button frame around it.
    m_start->setFlat(true);
    m_hint = Named(new QLabel(box), u"抽奖提示");
    m_hint->hide();
    m_rollingName = Named(new QLabel(QStringLiteral("抽奖滚动显示"), box), u"标签7");
    m_rollingName->setFont(QFont(QStringLiteral("微软雅黑"), 26, QFont::Bold));
    m_rollingName->setAlignment(Qt::AlignCenter);
    m_picture = Named(new QLabel(box), u"抽奖图片");
    // The movie is parented to its label, so it is deleted with the label; frame 0 stays on screen
    // until the roll starts it.
    m_animation = new QMovie(RollingAnimationPath(), QByteArray(), m_picture);
    m_picture->setMovie(m_animation);
    m_animation->jumpToFrame(0);

    layout->addWidget(new QLabel(QStringLiteral("奖项:"), box), 0, 0);
    layout->addWidget(m_level, 0, 1);
    layout->addWidget(m_levelsLink, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("奖品:"), box), 1, 0);
    layout->addWidget(m_prizeName, 1, 1);
    layout->addWidget(m_choiceLink, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("数量:"), box), 2, 0);
    layout->addWidget(m_quantity, 2, 1);
    layout->addWidget(m_unit, 2, 2);
    layout->addWidget(m_autoStop, 3, 0);
    layout->addWidget(m_stopTime, 3, 1);
    layout->addWidget(m_picture, 0, 3, 4, 1);
    layout->addWidget(m_rollingName, 4, 0, 1, 4);
    // The hint takes the start button's place while a draw rolls; both keep their room while hidden, so
    // the box does not move when a draw starts or ends.
    layout->addWidget(m_start, 5, 0, 1, 4, Qt::AlignCenter);
    layout->addWidget(m_hint, 5, 0, 1, 4, Qt::AlignCenter);
    // Both widgets share one grid cell, so they need the same policy; otherwise showing one and
    // hiding the other would change the row height.
    for (QWidget* swapped : {static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_hint)}) {
        QSizePolicy policy = swapped->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        swapped->setSizePolicy(policy);
    }

    m_levelsLink->installEventFilter(this);
    m_choiceLink->installEventFilter(this);
    // Unchecking auto-stop disables the stop-time box, and checking it enables the box again.
    connect(m_autoStop, &QCheckBox::toggled, m_stopTime, &QWidget::setEnabled);
    return box;
}

QWidget* LotteryPage::BuildWinnersBox()
{
    auto* box = new QGroupBox(QStringLiteral("中奖名单"), this);
    auto* layout = new QGridLayout(box);
    m_winners = Named(new QTreeWidget(box), u"获奖列表");
    m_winners->setRootIsDecorated(false);
    m_winners->setHeaderLabels({QStringLiteral("获奖者"),
                                QStringLiteral("开奖时间"),
                                QStringLiteral("奖项"),
                                QStringLiteral("奖品"),
                                QStringLiteral("数量"),
                                QStringLiteral("领奖")});
    m_winners->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every winners column fits its content; column 1 is measured against a date-time sample.
    KeepColumnRules(m_winners,
                    {ColumnRule::Fit(0), ColumnRule::Fit(1, ColumnSample::DateTime), ColumnRule::Fit(2),
                     ColumnRule::Fit(3), ColumnRule::Fit(4), ColumnRule::Fit(5)});
    m_award = Named(new QPushButton(QStringLiteral("颁奖(&B)"), box), u"按钮抽奖颁奖");
    m_printVoucher = Named(new QCheckBox(QStringLiteral("打印颁奖小票"), box), u"抽奖打印小票");
    m_claimExpiry = Named(new QLabel(QStringLiteral("领奖时间超出30分钟将会过期!"), box), u"标签29");
    layout->addWidget(m_winners, 0, 0, 1, 3);
    layout->addWidget(m_claimExpiry, 1, 0);
    layout->addWidget(m_printVoucher, 1, 1);
    layout->addWidget(m_award, 1, 2);
    return box;
}

bool LotteryPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on an enabled label counts, so a link disabled through
    // SetPrizeLinksEnabled emits nothing.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        static_cast<QWidget*>(watched)->isEnabled()) {
        if (watched == m_levelsLink)
            emit PrizeLevelsRequested();
        else if (watched == m_choiceLink)
            emit PrizeChoiceRequested();
        else if (watched == m_settingsLink)
            emit LotterySettingsRequested();
    }
    // The event is never consumed here; the label still receives it after the signal.
    return QWidget::eventFilter(watched, event);
}

void LotteryPage::SetPrizeLinksEnabled(bool enabled)
{
    // Only the two prize links change here; the settings link stays enabled.
    m_levelsLink->setEnabled(enabled);
    m_choiceLink->setEnabled(enabled);
}

QTreeWidget& LotteryPage::Participants()
{
    // Each accessor dereferences a pointer set while the constructor built the boxes, so they may
    // be called only after construction.
    return *m_participants;
}
QLineEdit& LotteryPage::OnlineMinutes()
{
    return *m_onlineMinutes;
}
QPushButton& LotteryPage::FilterButton()
{
    return *m_filter;
}
QComboBox& LotteryPage::Level()
{
    return *m_level;
}
QLineEdit& LotteryPage::PrizeName()
{
    return *m_prizeName;
}
QLineEdit& LotteryPage::Quantity()
{
    return *m_quantity;
}
QLabel& LotteryPage::Unit()
{
    return *m_unit;
}
QCheckBox& LotteryPage::AutoStop()
{
    return *m_autoStop;
}
QComboBox& LotteryPage::StopTime()
{
    return *m_stopTime;
}
QPushButton& LotteryPage::StartButton()
{
    return *m_start;
}
QLabel& LotteryPage::Hint()
{
    return *m_hint;
}
QLabel& LotteryPage::RollingName()
{
    return *m_rollingName;
}
QMovie& LotteryPage::Animation()
{
    return *m_animation;
}
QTreeWidget& LotteryPage::Winners()
{
    return *m_winners;
}
QPushButton& LotteryPage::AwardButton()
{
    return *m_award;
}
QCheckBox& LotteryPage::PrintVoucher()
{
    return *m_printVoucher;
}
QLabel& LotteryPage::ClaimExpiryLabel()
{
    return *m_claimExpiry;
}
QCheckBox& LotteryPage::AutoLottery()
{
    return *m_autoLottery;
}
QLabel& LotteryPage::NextDrawLabel()
{
    return *m_nextDraw;
}
