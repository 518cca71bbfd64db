#pragma once

#include <array>
#include <functional>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class SettingsStore;

// The song template with the preview's sample values filled in.
QString SongTemplatePreview(const QString& songTemplate);

// `dsongt` of 24 hour boxes: bit h set for every ticked hour h.
int SongHoursMask(const std::array<bool, 24>& ticked);

// 点歌设置: the song announcement template `songmod` with its four placeholder labels and its preview, the
// request hours `dsongt`, the song and greeting fees with their switches, automatic approval (disabled
// while a fee is on) and the interval `songjg`. Closing it ends its own preview only. Window thread only.
class SongSettingsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongSettingsWindow)

public:
    using MessageBox = std::function<void(const QString& text)>;

    // `preview` speaks a text once; `stopPreview` ends a running preview; `message` shows an information box.
    SongSettingsWindow(const SettingsStore& settings,
                       std::function<void(const QString&)> preview,
                       std::function<void()> stopPreview,
                       MessageBox message,
                       QWidget* parent = nullptr);
    ~SongSettingsWindow() override;

    void PreviewSongTemplate();
    // 确定(&O): false (the window stays) when a fee below 1 yuan stopped the save or a setting could not be
    // written.
    bool SaveSongSettings();
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFeeBoxes(QCheckBox* clicked);
    // The 24 hour boxes from `dsongt`, and back; the save is false when the key could not be written.
    void LoadSongHours();
    bool SaveSongHours();

    const SettingsStore& m_settings;
    std::function<void(const QString&)> m_preview;
    std::function<void()> m_stopPreview;
    MessageBox m_message;
    QLineEdit* m_template = nullptr;
    std::array<QCheckBox*, 24> m_hours{};
    QCheckBox* m_autoApprove = nullptr;
    QCheckBox* m_songFee = nullptr;
    QCheckBox* m_greetingFee = nullptr;
    QLineEdit* m_songPrice = nullptr;
    QLineEdit* m_greetingPrice = nullptr;
    QLineEdit* m_interval = nullptr;
    bool m_previewing = false;
};
