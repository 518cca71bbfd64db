#include "tests/platform/speech/fake_msc/FakeMscControl.h"

#include <dlfcn.h>

#include <QtGlobal>

#include "tests/platform/speech/fake_msc/FakeMscPattern.h"

namespace {

// How the fake hands out what it was given: copied while it holds its lock.
void AppendTo(void* to, const char* bytes, int length)
{
    static_cast<QByteArray*>(to)->append(bytes, length);
}

using FakeMscAppend = void (*)(void* to, const char* bytes, int length);

} // namespace

FakeMscControl::FakeMscControl() : m_handle(dlopen(FAKE_MSC_PATH, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        qFatal("The fake network speech library cannot be loaded: %s", dlerror());
    Reset();
}

FakeMscControl::~FakeMscControl()
{
    // A log-in held back on a thread of its own (the program ended while it waited) goes on now; the reset
    // waits until it has left the fake, so that nothing of this test runs there once the next one starts.
    Reset();
    dlclose(m_handle);
}

void FakeMscControl::Reset()
{
    if (Resolve<int (*)()>("FakeMscReset")() == 0)
        qFatal("A call into the fake network speech library did not leave it once released");
}

QString FakeMscControl::LibraryPath()
{
    return QStringLiteral(FAKE_MSC_PATH);
}

QString FakeMscControl::IncompleteLibraryPath()
{
    return QStringLiteral(FAKE_MSC_INCOMPLETE_PATH);
}

QByteArray FakeMscControl::ExpectedAudio(int pieces, int pieceBytes)
{
    QByteArray audio;
    for (int piece = 0; piece < pieces; ++piece) {
        for (int index = 0; index < pieceBytes; ++index)
            audio.append(FakeMscPattern::Byte(piece, index));
    }
    return audio;
}

template <typename Function> Function FakeMscControl::Resolve(const char* name) const
{
    auto function = reinterpret_cast<Function>(dlsym(m_handle, name));
    if (!function)
        qFatal("The fake network speech library lacks %s", name);
    return function;
}

void FakeMscControl::Hold(const char* entryPoint, bool held)
{
    Resolve<void (*)(const char*, int)>("FakeMscHold")(entryPoint, held ? 1 : 0);
}

void FakeMscControl::SetError(const char* entryPoint, int error)
{
    Resolve<void (*)(const char*, int)>("FakeMscSetError")(entryPoint, error);
}

void FakeMscControl::SetAudio(int pieces, int pieceBytes)
{
    Resolve<void (*)(int, int)>("FakeMscSetAudio")(pieces, pieceBytes);
}

QByteArray FakeMscControl::LoginParams() const
{
    return Read("FakeMscLoginParams");
}

QByteArray FakeMscControl::SessionParams() const
{
    return Read("FakeMscSessionParams");
}

QByteArray FakeMscControl::Text() const
{
    return Read("FakeMscText");
}

QByteArray FakeMscControl::Read(const char* name) const
{
    QByteArray bytes;
    Resolve<void (*)(FakeMscAppend, void*)>(name)(AppendTo, &bytes);
    return bytes;
}

int FakeMscControl::HeldCalls() const
{
    return Resolve<int (*)()>("FakeMscHeldCalls")();
}

int FakeMscControl::OpenSessions() const
{
    return Resolve<int (*)()>("FakeMscOpenSessions")();
}

bool FakeMscControl::LoggedIn() const
{
    return Resolve<int (*)()>("FakeMscLoggedIn")() != 0;
}
