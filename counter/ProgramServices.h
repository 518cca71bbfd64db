#pragma once

#include "common/CoalescedRefresh.h"
#include "counter/core/contracts/CounterServices.h"

class Conversation;
class CounterServicesImpl;

// The one CounterServices the core is given: speech, calls, the scheduler and the tray go to the counter
// services, the conversations with seats to Conversation. The song, broadcast and prize-draw operations
// keep the contract's defaults (they do nothing) until those services exist. Window thread only.
class ProgramServices final : public CounterServices
{
public:
    explicit ProgramServices(CounterServicesImpl& services);

    // The conversations, once they exist; until then the chat operations do nothing.
    void SetConversation(Conversation* conversation);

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

private:
    CounterServicesImpl& m_services;
    Conversation* m_conversation = nullptr;
    CoalescedRefresh m_callList;
    CoalescedRefresh m_chatHistory;
};
