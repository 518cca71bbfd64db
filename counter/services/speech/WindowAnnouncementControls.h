#pragma once

#include <QPointer>
#include <QWidget>

#include "counter/services/speech/AnnouncementControls.h"

// The announcement controls read from the settings page's widgets, found by their object names under a
// root widget (the main window) at each use. A control that is not there reads as: local engine, no voice
// selected, speed 10, empty folder and files, volumes 100 and 5, switch off, count 1.
class WindowAnnouncementControls final : public AnnouncementControls
{
public:
    explicit WindowAnnouncementControls(QWidget& root);

    bool NetworkEngineChosen() const override;
    int LocalVoiceIndex() const override;
    int NetworkVoiceIndex() const override;
    int SpeedPosition() const override;
    QString CacheFolder() const override;
    int SongVolume() const override;
    int DuckVolume() const override;
    bool PromptSwitch(PromptRow row) const override;
    QString PromptSound(PromptRow row) const override;
    int RepeatCount(PromptRow row) const override;
    bool AutoPlayApprovedSongs() const override;
    void ListLocalVoices(const QStringList& names) override;

private:
    template <typename Widget> Widget* Find(const char16_t* name) const;

    QPointer<QWidget> m_root;
};
