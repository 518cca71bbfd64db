#pragma once

#include <optional>

#include <QString>

// The MAC addresses the kernel has resolved for its IPv4 neighbours (the ARP cache, /proc/net/arp).
// Nothing is sent on the network: a neighbour the kernel has not resolved yet has no MAC here.
// One thread at a time.
class NeighbourTable final
{
public:
    static QString DefaultPath();

    // `path`: the table file; tests hand in a file of their own.
    explicit NeighbourTable(QString path = DefaultPath());
    ~NeighbourTable();
    NeighbourTable(const NeighbourTable&) = delete;
    NeighbourTable& operator=(const NeighbourTable&) = delete;

    // The MAC of `ipv4` as six upper-case two-digit hex numbers joined by "-" (00-1A-2B-3C-4D-5E); nothing
    // when the text is no dotted IPv4 address, the table cannot be read, or it holds no complete entry
    // for the address. Every look-up reads the table as it is now.
    std::optional<QString> MacOf(const QString& ipv4) const;

private:
    QString m_path;
    // The table stays open between look-ups, and each one reads it again from its start: the kernel makes
    // the table afresh for every read from the start, while opening it looks its path up again, which costs
    // a rush of a thousand seats connecting more than reading their few lines. -1 while it is not open.
    mutable int m_file = -1;
};

// "00:1a:2b:3c:4d:5e" as the seat registry writes it, "00-1A-2B-3C-4D-5E"; nothing for any other text
// and for the all-zero address of an unresolved entry.
std::optional<QString> RegistryMacText(const QString& kernelMac);
