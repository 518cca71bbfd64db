#pragma once

#include "common/CoalescedRefresh.h"
#include "counter/core/contracts/CounterServices.h"

class BroadcastLists;
class Conversation;
class CounterServicesImpl;
class PrizeDraws;
class SongPlayback;
class SongRequestPanel;
class SongsPage;

// The one CounterServices the core is given: speech, calls, the scheduler and the tray go to the counter
// services, the conversations with seats to Conversation, the broadcast lists to BroadcastLists, the
// song library to SongsPage and the lottery to PrizeDraws. The other operations keep the contract's defaults (they do
// nothing) until those services exist. Window thread only.
class ProgramServices final : public CounterServices
{
public:
    explicit ProgramServices(CounterServicesImpl& services);

    // The conversations, once they exist; until then the chat operations do nothing.
    void SetConversation(Conversation* conversation);
    // The broadcast lists and the songs page, once the start-up has built them.
    void SetBroadcasts(BroadcastLists* broadcasts);
    void SetSongsPage(SongsPage* songs);
    // The prize draws, once the lottery page has its database; until then their operations do nothing.
    void SetPrizeDraws(PrizeDraws* draws);
    void SetSongPlayback(SongRequestPanel* requests, SongPlayback* playback);

    void InitSpeechEngines() override;
    void LogoutSpeechService() override;
    void SchedulerTick() override;
    void TrayIconTick() override;
    void RefreshCallList() override;

    void StartSeatChat(const QString& ip) override;
    void UpdateChatSeatState(int connectionId, const QString& ip, bool online) override;
    void RefreshChatHistory() override;
    // After seats' messages: one refill per burst (CoalescedRefresh); the Refresh operations run at once.
    void CallListChanged() override;
    void ChatHistoryChanged() override;

    void RefreshTimedMessages() override;
    void RefreshCommonMessages() override;
    void RefreshMusicList() override;
    void RefreshWinnersList() override;
    void RefreshParticipants() override;
    void FillPrizeNameCombo() override;
    void UpdateClaimExpiryLabel() override;
    void RefreshSongRequests(int sortColumn, int sortFlag) override;
    void SongRequestsChanged() override;
    void UpdateSongProgress() override;

private:
    CounterServicesImpl& m_services;
    Conversation* m_conversation = nullptr;
    BroadcastLists* m_broadcasts = nullptr;
    SongsPage* m_songs = nullptr;
    PrizeDraws* m_draws = nullptr;
    CoalescedRefresh m_callList;
    CoalescedRefresh m_chatHistory;
    SongRequestPanel* m_songRequests = nullptr;
    SongPlayback* m_playback = nullptr;
};
