/*
 * Routes each CounterServices call the core makes to the object that does the work: speech, the
 * scheduler, the tray and call-list refills go to CounterServicesImpl, chat goes to the
 * Conversation, and the broadcast, song, lottery and song-request calls go to the pages given by
 * the setters. Each setter stores a raw pointer, and every forwarding method tests its pointer for
 * null first. Calls made before a setter runs, or after it is given null, therefore do nothing.
 * The call-list and chat-history refills each pass through a CoalescedRefresh, so the *Changed
 * notifications merge while the Refresh methods go straight through.
 */
#include "counter/ProgramServices.h"

#include "counter/services/CounterServicesImpl.h"
#include "counter/services/broadcasts/BroadcastLists.h"
#include "counter/services/conversations/Conversation.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/songs/SongPlayback.h"
#include "counter/services/songs/SongRequestPanel.h"
#include "counter/services/songs/SongsPage.h"

// The chat-history lambda reads m_conversation when it runs, not when it is built, so a
// conversation set later by SetConversation is still reached. The call-list lambda always reaches
// m_services.
ProgramServices::ProgramServices(CounterServicesImpl& services)
    : m_services(services), m_callList([this] { m_services.RefreshCallList(); }), m_chatHistory([this] {
        if (m_conversation != nullptr)
            m_conversation->RefreshChatHistory();
    })
{
}

void ProgramServices::SetConversation(Conversation* conversation)
{
    m_conversation = conversation;
}

void ProgramServices::InitSpeechEngines()
{
    m_services.InitSpeechEngines();
}

void ProgramServices::LogoutSpeechService()
{
    m_services.LogoutSpeechService();
}

void ProgramServices::SchedulerTick()
{
    m_services.SchedulerTick();
}

void ProgramServices::TrayIconTick()
{
    m_services.TrayIconTick();
}

void ProgramServices::RefreshCallList()
{
    m_callList.Now();
}

// Request instead of Now, so a burst of seat messages ends in a single RefreshCallList on the
// counter services.
void ProgramServices::CallListChanged()
{
    m_callList.Request();
}

void ProgramServices::StartSeatChat(const QString& ip)
{
    if (m_conversation != nullptr)
        m_conversation->StartSeatChat(ip);
}

void ProgramServices::UpdateChatSeatState(int connectionId, const QString& ip, bool online)
{
    if (m_conversation != nullptr)
        m_conversation->UpdateChatSeatState(connectionId, ip, online);
}

void ProgramServices::RefreshChatHistory()
{
    m_chatHistory.Now();
}

void ProgramServices::ChatHistoryChanged()
{
    m_chatHistory.Request();
}

void ProgramServices::SetBroadcasts(BroadcastLists* broadcasts)
{
    m_broadcasts = broadcasts;
}

void ProgramServices::SetSongsPage(SongsPage* songs)
{
    m_songs = songs;
}

void ProgramServices::RefreshTimedMessages()
{
    if (m_broadcasts != nullptr)
        m_broadcasts->RefreshTimedMessages();
}

void ProgramServices::RefreshCommonMessages()
{
    if (m_broadcasts != nullptr)
        m_broadcasts->RefreshCommonMessages();
}

void ProgramServices::RefreshMusicList()
{
    if (m_songs != nullptr)
        m_songs->RefreshMusicList();
}

void ProgramServices::SetPrizeDraws(PrizeDraws* draws)
{
    m_draws = draws;
}

void ProgramServices::RefreshWinnersList()
{
    if (m_draws != nullptr)
        m_draws->RefreshWinnersList();
}

void ProgramServices::RefreshParticipants()
{
    if (m_draws != nullptr)
        m_draws->RefreshParticipants();
}

void ProgramServices::FillPrizeNameCombo()
{
    if (m_draws != nullptr)
        m_draws->FillPrizeNameCombo();
}

void ProgramServices::UpdateClaimExpiryLabel()
{
    if (m_draws != nullptr)
        m_draws->UpdateClaimExpiryLabel();
}

// Both pointers are replaced together. Passing null for one turns off only its own operations: the
// request panel's refreshes, or UpdateSongProgress.
void ProgramServices::SetSongPlayback(SongRequestPanel* requests, SongPlayback* playback)
{
    m_songRequests = requests;
    m_playback = playback;
}

void ProgramServices::RefreshSongRequests(int sortColumn, int sortFlag)
{
    // A zero sortFlag drops the column. For example, (3, 0) refreshes with nullopt, while (3, 1)
    // refreshes sorted on column 3.
    if (m_songRequests != nullptr)
        m_songRequests->RefreshSongRequests(sortFlag != 0 ? std::optional<int>(sortColumn) : std::nullopt);
}

void ProgramServices::SongRequestsChanged()
{
    // The panel coalesces: the player's own steps share its waiting refill.
    if (m_songRequests != nullptr)
        m_songRequests->RefreshSongRequestsSoon();
}

void ProgramServices::UpdateSongProgress()
{
    if (m_playback != nullptr)
        m_playback->UpdateSongProgress();
}
