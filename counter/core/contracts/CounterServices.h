#pragma once

#include <QString>

// What the counter core asks of the announcement, chat, song and prize-draw services. The core owns this
// contract; the services implement it and main wires the implementation in. Every operation does nothing
// until a service takes it over, so the core runs (and is tested) without the services.
class CounterServices
{
public:
    virtual ~CounterServices() = default;

    // Start-up and exit
    virtual void InitSpeechEngines() {}
    virtual void LogoutSpeechService() {}
    virtual void RefreshTimedMessages() {}
    virtual void RefreshCommonMessages() {}
    virtual void RefreshMusicList() {}
    virtual void UpdateClaimExpiryLabel() {}
    virtual void FillPrizeNameCombo() {}
    virtual void SchedulerTick() {}
    virtual void TrayIconTick() {}

    // Lists the seat link refreshes after its changes
    virtual void RefreshCallList() {}
    virtual void RefreshSongRequests(int /*sortColumn*/, int /*sortFlag*/) {}
    virtual void RefreshWinnersList() {}
    virtual void RefreshParticipants() {}
    virtual void UpdateSongProgress() {}

    // Conversations with one seat
    virtual void StartSeatChat(const QString& /*ip*/) {}
    virtual void UpdateChatSeatState(int /*connectionId*/, const QString& /*ip*/, bool /*online*/) {}
    virtual void RefreshChatHistory() {}

    // The same two refreshes after a seat's message: a burst of them may cost one refill, shortly after.
    // A staff member's own action calls the Refresh operations above, which run at once.
    virtual void CallListChanged() { RefreshCallList(); }
    virtual void ChatHistoryChanged() { RefreshChatHistory(); }
    // RefreshSongRequests keeping the sort, after a seat's song request.
    virtual void SongRequestsChanged() { RefreshSongRequests(0, 0); }
};
