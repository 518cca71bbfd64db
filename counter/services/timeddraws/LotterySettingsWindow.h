#pragma once

#include <functional>
#include <memory>

#include <QDialog>

class PrizeDraws;
class QCheckBox;
class QLineEdit;
class SoundPlayer;
class TimedDrawLists;

// The lottery settings window (no caption): the win template with its placeholder labels and spoken
// preview, the roll's background and win sounds with browse and preview, the claim time, the notice spoken
// before a timed draw, and the lists of the timed draws. 确定 stores the six keys as typed; 取消 stores
// nothing. Closing it ends its own previews only. Window thread only.
class LotterySettingsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LotterySettingsWindow)

public:
    // A file dialog: the chosen path, or empty when cancelled.
    using ChooseSoundFile = std::function<QString(QWidget* owner, const QString& current)>;

    // `announcements` is 语音播放, which the spoken preview uses; `preview` plays the sound previews.
    LotterySettingsWindow(PrizeDraws& draws,
                          SoundPlayer& announcements,
                          SoundPlayer& preview,
                          ChooseSoundFile chooseSoundFile,
                          QWidget* parent = nullptr);
    ~LotterySettingsWindow() override;

    void LoadLotterySettings();
    // 确定(&O): the six keys, the lottery page's hint, then the window closes.
    void SaveLotterySettings();
    // 设置预听按钮6: the template spoken once with sample values.
    void PreviewWinTemplate();

    TimedDrawLists& Lists();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void BrowseSound(QLineEdit* box);
    void PreviewSound(const QLineEdit* box);
    void StopPreviews();

    PrizeDraws& m_draws;
    SoundPlayer& m_announcements;
    SoundPlayer& m_preview;
    ChooseSoundFile m_chooseSoundFile;
    QLineEdit* m_template = nullptr;
    QLineEdit* m_background = nullptr;
    QLineEdit* m_win = nullptr;
    QLineEdit* m_claimMinutes = nullptr;
    QCheckBox* m_speakBefore = nullptr;
    QLineEdit* m_speakText = nullptr;
    std::unique_ptr<TimedDrawLists> m_lists;
    bool m_speaking = false; // the spoken preview is playing
    bool m_stopped = false;
};
