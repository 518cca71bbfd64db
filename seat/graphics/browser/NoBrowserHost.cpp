// The browser host of a build without a browser engine: no host window can be made.
#include "seat/graphics/browser/BrowserHost.h"

// An empty engine, so that the host's engine pointer still names a complete type in a build
// without a browser.
struct BrowserHost::Engine
{
};

// Always false here, and Create and Of below return null for any window, including a non-null one.
bool BrowserHost::Available()
{
    return false;
}

BrowserHost* BrowserHost::Create(QWidget*)
{
    return nullptr;
}

BrowserHost* BrowserHost::Of(QWidget*)
{
    return nullptr;
}

// Every member below does nothing or returns false, zero, an empty string or null.
BrowserHost::~BrowserHost() = default;
void BrowserHost::Navigate(const QString&) {}
void BrowserHost::WriteDocument(const QString&) {}
void BrowserHost::Command(int32_t) {}
bool BrowserHost::Busy() const
{
    return false;
}
int32_t BrowserHost::ReadyState() const
{
    return 0;
}
QString BrowserHost::Url() const
{
    return {};
}
QString BrowserHost::Title() const
{
    return {};
}
bool BrowserHost::SetTitle(const QString&)
{
    return false;
}
QString BrowserHost::LastHtml() const
{
    return {};
}
QWidget* BrowserHost::View() const
{
    return nullptr;
}
void BrowserHost::SetEventSink(EventSink) {}
