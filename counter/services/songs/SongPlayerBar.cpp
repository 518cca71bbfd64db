/*
 * Lays out the fixed 822 by 64 bar with absolute positions: three auto-raised 48-pixel buttons at
 * x 20, 80 and 140, the title over the strip, the time at the right, and the strip and knob placed
 * with the same StripLeft, StripWidth and KnobTop that the playback arithmetic uses. The play
 * button is checkable, so its checked state is the down state and picks the down icon. The
 * accessors hand out the children, which the bar owns as their Qt parent, and the playing path is
 * kept as a plain member.
 */
#include "counter/services/songs/SongPlayerBar.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include "counter/services/broadcasts/BroadcastIcons.h"

namespace {

QToolButton* PlayerButton(QWidget* parent, const QString& name, int left, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // At y 8, a 48-pixel button leaves 8 pixels above and below in the 64-pixel bar.
    button->setGeometry(left, 8, 48, 48);
    button->setIcon(icon);
    button->setIconSize(QSize(48, 48));
    button->setAutoRaise(true);
    return button;
}

} // namespace

SongPlayerBar::SongPlayerBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("歌曲控制"));
    setFixedSize(822, 64);
    m_previous =
        PlayerButton(this, QStringLiteral("歌曲控制1"), 20, QIcon(ServicePicture(QStringLiteral("player-previous"))));
    QIcon play(ServicePicture(QStringLiteral("player-play")));
    // The On pixmap shows while the button is checked, that is while PlayDown is true.
    play.addPixmap(ServicePicture(QStringLiteral("player-play-down")), QIcon::Normal, QIcon::On);
    m_play = PlayerButton(this, QStringLiteral("歌曲控制2"), 80, play);
    m_play->setCheckable(true);
    m_next = PlayerButton(this, QStringLiteral("歌曲控制3"), 140, QIcon(ServicePicture(QStringLiteral("player-next"))));

    m_title = new QLabel(QStringLiteral("歌曲名"), this);
    m_title->setObjectName(QStringLiteral("歌曲计时1"));
    // The title spans exactly the strip's width.
    m_title->setGeometry(StripLeft, 7, StripWidth, 20);
    m_time = new QLabel(QStringLiteral("00:00/00:00"), this);
    m_time->setObjectName(QStringLiteral("歌曲计时"));
    m_time->setGeometry(725, 20, 80, 24);
    m_strip = new QLabel(this);
    m_strip->setObjectName(QStringLiteral("歌曲进度"));
    m_strip->setGeometry(StripLeft, 30, StripWidth, 4);
    m_strip->setPixmap(ServicePicture(QStringLiteral("player-strip")));
    m_knob = new QLabel(this);
    m_knob->setObjectName(QStringLiteral("歌曲位置"));
    // The knob spans y 23 to 41, centred on the strip at y 30 to 34; SetKnobLeft keeps KnobTop, so
    // only x ever changes.
    m_knob->setGeometry(StripLeft + 1, KnobTop, 8, 18);
    m_knob->setPixmap(ServicePicture(QStringLiteral("player-knob")));
    m_knob->raise();
}

SongPlayerBar::~SongPlayerBar() = default;

QToolButton& SongPlayerBar::PreviousButton()
{
    return *m_previous;
}

QToolButton& SongPlayerBar::PlayButton()
{
    return *m_play;
}

QToolButton& SongPlayerBar::NextButton()
{
    return *m_next;
}

QLabel& SongPlayerBar::TitleLabel()
{
    return *m_title;
}

QLabel& SongPlayerBar::TimeLabel()
{
    return *m_time;
}

QLabel& SongPlayerBar::Knob()
{
    return *m_knob;
}

bool SongPlayerBar::PlayDown() const
{
    return m_play->isChecked();
}

void SongPlayerBar::SetPlayDown(bool down)
{
    m_play->setChecked(down);
}

int SongPlayerBar::KnobLeft() const
{
    // In the bar's coordinates, the same ones as StripLeft.
    return m_knob->x();
}

void SongPlayerBar::SetKnobLeft(int left)
{
    m_knob->move(left, KnobTop);
}

QString SongPlayerBar::PlayingPath() const
{
    return m_playingPath;
}

void SongPlayerBar::SetPlayingPath(const QString& path)
{
    m_playingPath = path;
}
