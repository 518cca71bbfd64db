/*
 * Stores entries in a vector of separately allocated slots in which key 0 marks an empty slot.
 * Every insert, lookup and removal walks the key's probe cycle: start at |key| mod capacity, step
 * by two with wrap-around, stop back at the start; with an odd capacity, such as 997 or any
 * NextTableSize result, that cycle visits every slot. Inserts take the first empty slot and grow
 * the table when the cycle has none. Lookups scan the whole cycle instead of stopping at an empty
 * slot, so clearing a removed entry never hides other keys.
 */
#include "seat/graphics/windows/IntHashTable.h"

namespace {

// |key| mod capacity, without overflow for the most negative key.
size_t HomeSlot(int32_t key, size_t capacity)
{
    // Widened to 64 bits so the most negative key's magnitude, 2147483648, fits; e.g. key -5 with
    // capacity 997 starts at slot 5.
    const int64_t magnitude = key < 0 ? -static_cast<int64_t>(key) : key;
    return static_cast<size_t>(magnitude % static_cast<int64_t>(capacity));
}

// Walks the probe cycle of a key (steps of two from its home slot until it comes back) and returns the
// first slot the test accepts.
template <typename Test> std::optional<size_t> Probe(int32_t key, size_t capacity, Test test)
{
    if (capacity == 0)
        return std::nullopt;
    const size_t home = HomeSlot(key, capacity);
    size_t slot = home;
    do {
        if (test(slot))
            return slot;
        // With 997 slots, key 996 tries 996, then (996 + 2) mod 997 = 1, then 3, and so on,
        // wrapping back to 996 only after all slots.
        slot = (slot + 2) % capacity;
    } while (slot != home);
    return std::nullopt;
}

} // namespace

IntHashTable::~IntHashTable() = default;

IntHashTable::IntHashTable(const IntHashTable& other) : m_count(other.m_count)
{
    m_slots.reserve(other.m_slots.size());
    for (const auto& entry : other.m_slots)
        m_slots.push_back(std::make_unique<HashEntry>(*entry));
}

IntHashTable& IntHashTable::operator=(const IntHashTable& other)
{
    if (this != &other) {
        IntHashTable copy(other);
        m_slots = std::move(copy.m_slots);
        m_count = copy.m_count;
    }
    return *this;
}

IntHashTable::Slots IntHashTable::EmptySlots(int32_t capacity)
{
    Slots slots;
    slots.reserve(static_cast<size_t>(capacity > 0 ? capacity : 0));
    for (int32_t i = 0; i < capacity; ++i)
        slots.push_back(std::make_unique<HashEntry>());
    return slots;
}

int32_t IntHashTable::InitTable(int32_t capacity)
{
    m_slots = EmptySlots(capacity);
    m_count = 0;
    return GetCapacity();
}

void IntHashTable::FreeTable()
{
    m_slots.clear();
    m_count = 0;
}

int32_t IntHashTable::NextTableSize(int32_t n)
{
    if (n < 0)
        return 0;
    for (int64_t k = 1;; ++k) {
        // k * k + k is always even, so every size is odd and the step-by-two probe covers all
        // slots; e.g. n = 1994 gives 2021 (k = 44), because k = 43 gives only 1933.
        const int64_t size = k * k + k + 41;
        if (size > n)
            return static_cast<int32_t>(size);
    }
}

std::optional<size_t> IntHashTable::FreeSlot(const Slots& slots, int32_t key)
{
    return Probe(key, slots.size(), [&](size_t slot) { return slots[slot]->key == 0; });
}

bool IntHashTable::InsertEntry(int32_t key, Value value1, Value value2)
{
    // The first insert into a slotless table gives it 997 slots, even when the key is then refused
    // as 0.
    if (m_slots.empty())
        InitTable(997);
    if (key == 0)
        return false;
    if (const auto slot = FreeSlot(m_slots, key)) {
        *m_slots[*slot] = HashEntry{key, value1, value2};
        ++m_count;
        return true;
    }
    // When the key's cycle has no empty slot, the table grows and the insert is tried again in the
    // larger table.
    return Grow() && InsertEntry(key, value1, value2);
}

bool IntHashTable::Grow()
{
    // The grown slots are filled aside and swapped in only when every entry found a place; the
    // entry count is left alone since the same entries only move.
    Slots grown = EmptySlots(NextTableSize(2 * GetCapacity()));
    for (const auto& entry : m_slots) {
        if (entry->key == 0)
            continue;
        const auto slot = FreeSlot(grown, entry->key);
        if (!slot)
            return false;
        *grown[*slot] = *entry;
    }
    m_slots = std::move(grown);
    return true;
}

std::optional<size_t> IntHashTable::SlotOf(int32_t key) const
{
    if (key == 0)
        return std::nullopt;
    return Probe(key, m_slots.size(), [&](size_t slot) { return m_slots[slot]->key == key; });
}

IntHashTable::Value IntHashTable::FindEntry(int32_t key, Value* value2) const
{
    const auto slot = SlotOf(key);
    if (!slot)
        return 0;
    if (value2)
        *value2 = m_slots[*slot]->value2;
    return m_slots[*slot]->value1;
}

bool IntHashTable::RemoveEntry(int32_t key)
{
    // Only the first matching slot on the cycle is cleared, so a key stored twice stays findable
    // through its other copy.
    const auto slot = SlotOf(key);
    if (!slot)
        return false;
    *m_slots[*slot] = HashEntry{};
    --m_count;
    return true;
}

void IntHashTable::ResetTable()
{
    InitTable(GetCapacity());
}

int32_t IntHashTable::GetValues(std::vector<Value>& values1, std::vector<Value>* values2) const
{
    values1.clear();
    if (values2)
        values2->clear();
    for (const auto& entry : m_slots) {
        if (entry->key == 0)
            continue;
        values1.push_back(entry->value1);
        if (values2)
            values2->push_back(entry->value2);
    }
    return static_cast<int32_t>(values1.size());
}

int32_t IntHashTable::GetKeys(std::vector<int32_t>& keys) const
{
    keys.clear();
    for (const auto& entry : m_slots) {
        if (entry->key != 0)
            keys.push_back(entry->key);
    }
    return static_cast<int32_t>(keys.size());
}

bool IntHashTable::IsValueZero(int32_t key) const
{
    const auto slot = SlotOf(key);
    return slot && m_slots[*slot]->value1 == 0;
}
