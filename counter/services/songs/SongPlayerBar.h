#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The player bar 歌曲控制 at the bottom of the songs page: previous 歌曲控制1, play-pause 歌曲控制2 (its down
// state is the playback mode), next 歌曲控制3, what plays 歌曲计时1, the time 歌曲计时 (its tag, the path of
// the playing file, is kept as a property), the progress strip 歌曲进度 and the knob 歌曲位置. Only widgets:
// SongPlayback drives it. Window thread only.
class SongPlayerBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongPlayerBar)

public:
    static constexpr int StripLeft = 234;
    static constexpr int StripWidth = 441;
    static constexpr int KnobTop = 23;

    explicit SongPlayerBar(QWidget* parent = nullptr);
    ~SongPlayerBar() override;

    QToolButton& PreviousButton();
    QToolButton& PlayButton();
    QToolButton& NextButton();
    QLabel& TitleLabel(); // 歌曲计时1
    QLabel& TimeLabel();  // 歌曲计时
    QLabel& Knob();       // 歌曲位置

    bool PlayDown() const;
    void SetPlayDown(bool down);
    int KnobLeft() const;
    void SetKnobLeft(int left);
    // The tag of 歌曲计时: the path of the playing file.
    QString PlayingPath() const;
    void SetPlayingPath(const QString& path);

private:
    QToolButton* m_previous = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_strip = nullptr;
    QLabel* m_knob = nullptr;
    QString m_playingPath;
};
