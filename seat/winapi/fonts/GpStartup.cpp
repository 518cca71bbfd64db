/*
 * Starts the layer up: each accepted call loads the font aliases, appends a new session to a
 * process-wide list and hands back its pointer as the token, so the list's length is the start
 * count; GdipAlloc and GdipFree are plain malloc and free.
 */
#include "seat/winapi/fonts/GpStartup.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "seat/winapi/fonts/FontResolver.h"

struct GdiplusSession
{
    int number = 0;
};

namespace {

std::vector<std::unique_ptr<GdiplusSession>>& Sessions()
{
    static std::vector<std::unique_ptr<GdiplusSession>> sessions;
    return sessions;
}

} // namespace

GpStatus GdiplusStartup(GdiplusToken* token, const GdiplusStartupInput* input, void*)
{
    if (!token || !input) {
        return GpStatus::InvalidParameter;
    }
    if (input->GdiplusVersion != 1) {
        return GpStatus::UnsupportedGdiplusVersion;
    }
    FontResolver::EnsureAliases();
    auto& sessions = Sessions();
    sessions.push_back(std::make_unique<GdiplusSession>());
    // Sessions are numbered from 1 in start order, so the third start-up gets 3.
    sessions.back()->number = static_cast<int>(sessions.size());
    *token = sessions.back().get();
    return GpStatus::Ok;
}

int GdiplusStartCount()
{
    return static_cast<int>(Sessions().size());
}

void* GdipAlloc(size_t size)
{
    return std::malloc(size);
}

void GdipFree(void* pointer)
{
    std::free(pointer);
}
