// These tests never sound through a real device, whoever runs them and however.
#include <QByteArray>

namespace {

[[maybe_unused]] const bool g_dummyAudio = qputenv("SDL_AUDIODRIVER", "dummy");

} // namespace
