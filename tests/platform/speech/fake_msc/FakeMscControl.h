#pragma once

#include <QByteArray>
#include <QString>

// Drives the fake network speech library from a test: holds the library open, resets it at
// construction, sets the errors its entry points answer and reads back what they were given. Its end lets
// every held call go and waits until they have all left the fake before it resets it: a test that ends
// the program during a held log-in is over only once that log-in is out of the fake.
class FakeMscControl final
{
public:
    FakeMscControl();
    ~FakeMscControl();
    FakeMscControl(const FakeMscControl&) = delete;
    FakeMscControl& operator=(const FakeMscControl&) = delete;

    // The fake with all six entry points, and one that lacks QTTSAudioGet.
    static QString LibraryPath();
    static QString IncompleteLibraryPath();
    // The audio every session delivers with SetAudio(pieces, pieceBytes), all pieces in order.
    static QByteArray ExpectedAudio(int pieces, int pieceBytes);

    // entryPoint: "MSPLogin", "QTTSSessionBegin", "QTTSTextPut" or "QTTSAudioGet"; 0 clears the error.
    void SetError(const char* entryPoint, int error);
    // Holds an entry point back as a slow service would, until released (or the control is gone): "MSPLogin"
    // blocks its caller, "QTTSAudioGet" answers that no audio is ready yet.
    void Hold(const char* entryPoint, bool held = true);
    // MSPLogin calls blocked by a hold right now: a test knows that its held call has come.
    int HeldCalls() const;
    // The audio of each session from now on (3 pieces of 320 bytes after a reset).
    void SetAudio(int pieces, int pieceBytes);

    QByteArray LoginParams() const;
    QByteArray SessionParams() const;
    QByteArray Text() const;
    // Sessions begun and not yet ended.
    int OpenSessions() const;
    bool LoggedIn() const;

private:
    template <typename Function> Function Resolve(const char* name) const;
    // Lifts every hold, waits until no call is inside the fake, then sets it back as loaded.
    void Reset();
    // What the fake's read-out `name` gives, copied under the fake's lock.
    QByteArray Read(const char* name) const;

    void* m_handle = nullptr;
};
