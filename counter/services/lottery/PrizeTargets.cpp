/*
 * Keeps the open prize targets with their ranks. Register first drops any earlier entry of the
 * same target, so registering again only changes its rank. Current returns the highest rank, and
 * on a tie the one registered earliest.
 */
#include "counter/services/lottery/PrizeTargets.h"

void PrizeTargets::Register(PrizeTarget* target, int rank)
{
    Unregister(target);
    m_entries.append({target, rank});
}

void PrizeTargets::Unregister(PrizeTarget* target)
{
    m_entries.removeIf([target](const Entry& entry) { return entry.target == target; });
}

PrizeTarget* PrizeTargets::Current() const
{
    const Entry* best = nullptr;
    for (const Entry& entry : m_entries) {
        // The strict > keeps the first entry of an equal rank, so two targets of the same rank
        // resolve to the one registered earlier.
        if (best == nullptr || entry.rank > best->rank)
            best = &entry;
    }
    return best == nullptr ? nullptr : best->target;
}
