#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A small open-addressing table from a non-zero int32 key to two values. Made for a handful of entries:
// window keys, event sinks and the objects behind them. Values are pointer-sized so that an object's
// address fits; key 0 is never stored.
class IntHashTable final
{
public:
    using Value = intptr_t;

    IntHashTable() = default;
    ~IntHashTable();
    IntHashTable(const IntHashTable& other);
    IntHashTable& operator=(const IntHashTable& other);

    // Empties the table into capacity empty slots; the new capacity.
    int32_t InitTable(int32_t capacity = 997);
    // No slots at all, as a new table.
    void FreeTable();
    // The smallest k * k + k + 41 (k = 1, 2, ...) above n; 0 for a negative n.
    static int32_t NextTableSize(int32_t n);
    // A new entry (a key already present is stored once more); false for key 0 or when no slot is found.
    bool InsertEntry(int32_t key, Value value1, Value value2);
    // Moves every entry into NextTableSize(2 * capacity) slots; false leaves the table as it was.
    bool Grow();
    // value1 of the first entry of the key along its probe cycle, 0 when absent; its value2 into value2.
    Value FindEntry(int32_t key, Value* value2 = nullptr) const;
    bool RemoveEntry(int32_t key);
    // Empties every slot, keeping the capacity.
    void ResetTable();
    int32_t GetEntryCount() const { return m_count; }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_slots.size()); }
    // value1 (and value2) of every entry in slot order; the number of entries.
    int32_t GetValues(std::vector<Value>& values1, std::vector<Value>* values2 = nullptr) const;
    int32_t GetKeys(std::vector<int32_t>& keys) const;
    // True when the key is present with value1 0.
    bool IsValueZero(int32_t key) const;

private:
    struct HashEntry
    {
        int32_t key = 0;
        Value value1 = 0;
        Value value2 = 0;
    };
    using Slots = std::vector<std::unique_ptr<HashEntry>>;

    static Slots EmptySlots(int32_t capacity);
    // The slot holding the key, searched along its whole probe cycle.
    std::optional<size_t> SlotOf(int32_t key) const;
    // The first empty slot of the key's probe cycle in slots.
    static std::optional<size_t> FreeSlot(const Slots& slots, int32_t key);

    Slots m_slots;
    int32_t m_count = 0;
};
