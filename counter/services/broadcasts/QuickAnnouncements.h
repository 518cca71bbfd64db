#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QString>

#include "counter/services/broadcasts/DialogSeams.h"

class QComboBox;
class QGroupBox;
class QLabel;

// The quick announcements of the group box 快捷框 on the calls page: a typed text, a sound file, a person
// called to a machine or to the counter, and free machines. Each row plays at once with the common prompt
// sound and count and then keeps its typed values in its combos' drop-down lists. Enter starts a row (in
// the person box of the machine row it moves on to the machine box); the hints of the text and file boxes
// hide while they have the focus; the wheel steps the machine and free-machine numbers. Window thread only.
class QuickAnnouncements final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAnnouncements)

public:
    // Plays a text (or, `isFile`, a sound file) as a common broadcast.
    using Play = std::function<void(const QString& value, bool isFile)>;

    // Builds the rows inside `box`.
    QuickAnnouncements(QGroupBox& box, Play play, DialogSeams seams);
    ~QuickAnnouncements() override;

    QComboBox& Combo(const QString& name);

    void AnnounceQuickText();
    void AnnounceQuickSound();
    void CallPersonToMachine();
    void CallPersonToCounter();
    void AnnounceFreeMachines();
    void BrowseQuickSound();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* NewCombo(const QString& name);
    bool Refuse(QMessageBox::Icon icon, const QString& text, QComboBox* focus);
    void Wheel(QComboBox* combo, int angleDelta);
    void StartRow(QComboBox* combo);

    QGroupBox& m_box;
    Play m_play;
    DialogSeams m_seams;
    QHash<QString, QComboBox*> m_combos;
    QLabel* m_textHint = nullptr;
    QLabel* m_soundHint = nullptr;
    QHash<QComboBox*, int> m_wheelRest; // angle not yet making a whole notch
};
