#include "tests/platform/speech/fake_msc/FakeMscControl.h"

#include <dlfcn.h>

#include <QtGlobal>

#include "tests/platform/speech/fake_msc/FakeMscPattern.h"

FakeMscControl::FakeMscControl() : m_handle(dlopen(FAKE_MSC_PATH, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        qFatal("The fake network speech library cannot be loaded: %s", dlerror());
    Resolve<void (*)()>("FakeMscReset")();
}

FakeMscControl::~FakeMscControl()
{
    // A log-in held back on a thread of its own goes on.
    Resolve<void (*)()>("FakeMscReset")();
    dlclose(m_handle);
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
    return QByteArray(Resolve<const char* (*)()>("FakeMscLoginParams")());
}

QByteArray FakeMscControl::SessionParams() const
{
    return QByteArray(Resolve<const char* (*)()>("FakeMscSessionParams")());
}

QByteArray FakeMscControl::Text() const
{
    int length = 0;
    const char* text = Resolve<const char* (*)(int*)>("FakeMscText")(&length);
    return QByteArray(text, length);
}

int FakeMscControl::OpenSessions() const
{
    return Resolve<int (*)()>("FakeMscOpenSessions")();
}

bool FakeMscControl::LoggedIn() const
{
    return Resolve<int (*)()>("FakeMscLoggedIn")() != 0;
}
