#pragma once

#include <QList>
#include <QString>

// A prize chosen in the prize choice window.
struct PrizeChoice
{
    int goodsId = 0;
    QString name;
    QString quantity; // the whole number read from what was typed
    QString unit;
};

// A window with the three prize controls (编辑奖品名称 with its goods id, 编辑奖励数量, 标签52).
class PrizeTarget
{
public:
    virtual ~PrizeTarget() = default;
    virtual void SetPrize(const PrizeChoice& choice) = 0;
};

// The windows a prize choice may fill, each with its rank: the new timed draw's window ranks above the
// prize line's window, which ranks above the lottery page. The choice goes to the highest-ranked target
// open now. Window thread only.
class PrizeTargets final
{
public:
    static constexpr int LotteryPageRank = 0;
    static constexpr int TimedDrawItemRank = 1;
    static constexpr int AddTimedDrawRank = 2;

    void Register(PrizeTarget* target, int rank);
    void Unregister(PrizeTarget* target);
    // Null when none is registered.
    PrizeTarget* Current() const;

private:
    struct Entry
    {
        PrizeTarget* target;
        int rank;
    };
    QList<Entry> m_entries;
};
