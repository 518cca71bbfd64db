#pragma once

// A row of `song`: the song of a song request (provided from `ordertmp`).
struct SongLinkRecord
{
    int caid = 0; // `call.ID` of the song request
    int mid = 0;  // `music.ID` of the requested song
};
