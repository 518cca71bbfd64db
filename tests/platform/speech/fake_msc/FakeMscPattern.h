#pragma once

// The canned audio of the fake network speech library: byte `index` of audio piece `piece`.
namespace FakeMscPattern {

inline char Byte(int piece, int index)
{
    return static_cast<char>((piece * 37 + index * 11 + 5) & 0xFF);
}

} // namespace FakeMscPattern
