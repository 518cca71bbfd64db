// The browser operations of BrowserControl and its event sink.
#include "seat/graphics/windows/BrowserControl.h"

#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/browser/BrowserModule.h"
#include "seat/graphics/windows/ControlWindows.h"
#include "seat/graphics/windows/IntHashTable.h"

namespace {

// The GBK texts for true and false that the text-valued property setters return.
const QByteArray Yes = Gbk::Encode(QStringLiteral("真"));
const QByteArray No = Gbk::Encode(QStringLiteral("假"));

// Counters shared by all controls; each new key or cookie is one more than the last, so the first
// is 1 and 0 can stand for none.
int32_t g_lastSinkKey = 0;
int32_t g_lastCookie = 0;

// The sink's Invoke: the event reaches the object only while its sink is in BrowserSinkMap.
void InvokeSink(int32_t sinkKey, int32_t dispid, std::vector<QVariant>& arguments)
{
    if (!BrowserSinkMap)
        return;
    // The map holds the control's address stored by ConnectBrowserEvents; the event is passed on
    // only when the lookup gives a non-null address, so a key removed by DisconnectBrowserEvents
    // should reach no control.
    auto* object = reinterpret_cast<BrowserControl*>(BrowserSinkMap->FindEntry(sinkKey));
    if (object)
        object->OnBrowserEvent(dispid, &arguments, nullptr);
}

intptr_t ValueOf(const QVariant& v)
{
    // Event arguments reach handlers as integers; a value with no integer form gives QVariant's 0.
    return static_cast<intptr_t>(v.toLongLong());
}

} // namespace

QWidget* BrowserControl::BrowserView() const
{
    return m_browser ? m_browser->View() : nullptr;
}

bool BrowserControl::CreateBrowser(QWidget* parent,
                                   const std::optional<QByteArray>& url,
                                   int32_t x,
                                   int32_t y,
                                   int32_t width,
                                   int32_t height,
                                   int32_t style,
                                   int32_t exStyle)
{
    // Each created browser takes the next id from NextControlId; after InitBrowserModule the first
    // is 501.
    const int32_t id = NextControlId();
    // The class and window text name the control to make; with the class registered in
    // InitBrowserModule, the text Shell_Explorer.1 gives the window a BrowserHost. The style
    // always has WsVisible and 0x40000000 added to the caller's bits.
    QWidget* window = CreateControlWindow(parent,
                                          exStyle,
                                          QByteArrayLiteral("AtlAxWin"),
                                          QByteArrayLiteral("Shell_Explorer.1"),
                                          WsVisible | 0x40000000 | style,
                                          x,
                                          y,
                                          width,
                                          height,
                                          id,
                                          0);
    // A window that cannot be made leaves m_browser as it was and connects nothing.
    if (!window)
        return false;
    // Of gives null when the build has no browser; the window is still made, the control is still
    // entered in the sink map, and the result of ConnectBrowserEvents does not change the true
    // returned.
    m_browser = BrowserHost::Of(window);
    if (url && m_browser)
        m_browser->Navigate(Gbk::Decode(*url));
    ConnectBrowserEvents();
    return true;
}

bool BrowserControl::AttachBrowserItem(QWidget* parent, int32_t id)
{
    // Adopts an existing dialog item as the browser instead of creating a window; the same lookup
    // and connection steps follow.
    QWidget* window = AttachDialogItem(parent, id);
    if (!window)
        return false;
    m_browser = BrowserHost::Of(window);
    ConnectBrowserEvents();
    return true;
}

bool BrowserControl::ConnectBrowserEvents()
{
    if (!BrowserSinkMap)
        return false;
    // A control keeps its key until DisconnectBrowserEvents resets it to 0, so reconnecting reuses
    // the same key.
    if (m_sinkKey == 0)
        m_sinkKey = ++g_lastSinkKey;
    // The map entry is made before the engine sink: a control without a browser is still entered,
    // and a failed insert leaves no sink set.
    if (!BrowserSinkMap->InsertEntry(m_sinkKey, reinterpret_cast<intptr_t>(this), 0))
        return false;
    if (!m_browser)
        return false;
    // The lambda captures only the key, not this, so every event goes through the map lookup in
    // InvokeSink.
    m_browser->SetEventSink(
        [key = m_sinkKey](int32_t dispid, std::vector<QVariant>& arguments) { InvokeSink(key, dispid, arguments); });
    // The cookie only marks that a sink was set; DisconnectBrowserEvents clears the engine sink
    // only when it is nonzero.
    m_adviseCookie = ++g_lastCookie;
    return true;
}

void BrowserControl::DisconnectBrowserEvents()
{
    // The map entry goes first, so InvokeSink stops reaching this control even if the engine still
    // holds the old sink.
    if (BrowserSinkMap && m_sinkKey != 0)
        BrowserSinkMap->RemoveEntry(m_sinkKey);
    if (m_adviseCookie != 0 && m_browser)
        m_browser->SetEventSink({});
    m_adviseCookie = 0;
    m_sinkKey = 0;
    // Handlers and the browser pointer are dropped as well: afterwards events call nothing and the
    // browser getters and setters return their no-browser results until a new create or attach.
    std::fill(std::begin(m_browserHandlers), std::end(m_browserHandlers), nullptr);
    m_browser = nullptr;
}

void BrowserControl::OnBrowserEvent(int32_t dispid, const std::vector<QVariant>* arguments, QVariant*)
{
    if (!arguments)
        return;
    const std::vector<QVariant>& a = *arguments;
    // A handler runs only when the event has exactly the argument count its case expects; any
    // other count skips it. The download events take no arguments and are not counted.
    const auto handler = [&](BrowserHandler which, size_t count) -> ControlHandler {
        return a.size() == count ? m_browserHandlers[which] : nullptr;
    };
    // Texts live until the handler returns; a handler copies what it keeps.
    const auto text = [](const QVariant& v) { return Gbk::Encode(v.toString()); };
    // Handlers get text as the address of GBK bytes; the temporary made by text() lives until the
    // end of the CallHandler statement.
    const auto address = [](const QByteArray& bytes) { return reinterpret_cast<intptr_t>(bytes.constData()); };
    switch (dispid) {
    case BrowserEvent::StatusTextChange:
        if (const ControlHandler h = handler(StatusText, 1))
            CallHandler(h, address(text(a[0])));
        break;
    case BrowserEvent::ProgressChange:
        // Arguments arrive last first, so a[1] is the event's first parameter: the handler gets
        // the progress, then the maximum in a[0].
        if (const ControlHandler h = handler(Progress, 2))
            CallHandler(h, ValueOf(a[1]), ValueOf(a[0]));
        break;
    case BrowserEvent::CommandStateChange:
        // a[1] is the command and a[0] whether it is enabled.
        if (const ControlHandler h = handler(CommandState, 2))
            CallHandler(h, ValueOf(a[1]), ValueOf(a[0]));
        break;
    case BrowserEvent::DownloadBegin:
        CallHandler(m_browserHandlers[DownloadBegin]);
        break;
    case BrowserEvent::DownloadComplete:
        CallHandler(m_browserHandlers[DownloadComplete]);
        break;
    case BrowserEvent::TitleChange:
        if (const ControlHandler h = handler(Title, 1))
            CallHandler(h, address(text(a[0])));
        break;
    case BrowserEvent::BeforeNavigate2:
        // Of the seven parameters the handler gets the first (a[6]), the URL (a[5]) as GBK text,
        // and the last (a[0]).
        if (const ControlHandler h = handler(BeforeNavigate2, 7))
            CallHandler(h, ValueOf(a[6]), address(text(a[5])), ValueOf(a[0]));
        break;
    case BrowserEvent::NewWindow2:
        // The handler gets the first parameter (a[1]), then the second (a[0]).
        if (const ControlHandler h = handler(NewWindow2, 2))
            CallHandler(h, ValueOf(a[1]), ValueOf(a[0]));
        break;
    case BrowserEvent::NewWindow3:
        // The handler gets the first of five parameters (a[4]), the URL (a[0]) as text, then the
        // second (a[3]).
        if (const ControlHandler h = handler(NewWindow3, 5))
            CallHandler(h, ValueOf(a[4]), address(text(a[0])), ValueOf(a[3]));
        break;
    case BrowserEvent::DocumentComplete:
        // The handler gets the first parameter (a[1]), then the URL (a[0]) as text.
        if (const ControlHandler h = handler(DocumentComplete, 2))
            CallHandler(h, ValueOf(a[1]), address(text(a[0])));
        break;
    // Any other DISPID is ignored.
    default:
        break;
    }
}

void BrowserControl::NavigateTo(const QByteArray& url, const QByteArray&, const QVariant&, const QVariant&)
{
    if (m_browser)
        m_browser->Navigate(Gbk::Decode(url));
}

void BrowserControl::BrowserCommand(int32_t index)
{
    if (m_browser)
        m_browser->Command(index < 0 || index > 9 ? 0 : index);
}

void* BrowserControl::GetDocument()
{
    return nullptr;
}

QByteArray BrowserControl::GetBrowserType()
{
    // Any existing browser reports the type "HTML Document"; none gives an empty text.
    return m_browser ? QByteArrayLiteral("HTML Document") : QByteArray();
}

bool BrowserControl::IsBrowserBusy()
{
    return m_browser && m_browser->Busy();
}

bool BrowserControl::BrowserOffline(std::optional<bool> value)
{
    if (!m_browser)
        return false;
    // With a value the flag is stored and true returned; without one the stored flag is returned.
    // With no browser both give false.
    if (value) {
        m_browser->offline = *value;
        return true;
    }
    return m_browser->offline;
}

bool BrowserControl::BrowserSilent(std::optional<bool> value)
{
    if (!m_browser)
        return false;
    // Stored and read the same way as the offline flag.
    if (value) {
        m_browser->silent = *value;
        return true;
    }
    return m_browser->silent;
}

QByteArray BrowserControl::BrowserStatusText(const std::optional<QByteArray>& value)
{
    // Setting returns the text 真 or 假 rather than a bool; reading with no browser gives an empty
    // text.
    if (value) {
        if (!m_browser)
            return No;
        m_browser->statusText = Gbk::Decode(*value);
        return Yes;
    }
    return m_browser ? Gbk::Encode(m_browser->statusText) : QByteArray();
}

QByteArray BrowserControl::DocumentTitle(const std::optional<QByteArray>& value)
{
    if (value)
        return m_browser && m_browser->SetTitle(Gbk::Decode(*value)) ? Yes : No;
    return m_browser ? Gbk::Encode(m_browser->Title()) : QByteArray();
}

QByteArray BrowserControl::GetLocationUrl()
{
    return m_browser ? Gbk::Encode(m_browser->Url()) : QByteArray();
}

int32_t BrowserControl::GetReadyState()
{
    return m_browser ? m_browser->ReadyState() : 0;
}

void* BrowserControl::GetBrowserObject()
{
    return nullptr;
}

int32_t BrowserControl::GetBrowserPointer(intptr_t* variable)
{
    if (variable)
        *variable = 0;
    return 0;
}

QByteArray BrowserControl::GetDocumentHtml()
{
    // The HTML is that of the last page the host saw finish loading, encoded to GBK.
    return m_browser ? Gbk::Encode(m_browser->LastHtml()) : QByteArray();
}

void BrowserControl::WriteDocument(const QByteArray& html)
{
    if (m_browser)
        m_browser->WriteDocument(Gbk::Decode(html));
}

ControlHandler BrowserControl::StoreBrowser(BrowserHandler which, ControlHandler handler)
{
    // which indexes m_browserHandlers, the slot OnBrowserEvent reads; a null handler clears that
    // event, and the handler is returned unchanged.
    m_browserHandlers[which] = handler;
    return handler;
}

// Each setter fills one event's slot; DisconnectBrowserEvents clears every slot.
ControlHandler BrowserControl::SetStatusTextChangeHandler(ControlHandler h)
{
    return StoreBrowser(StatusText, h);
}
ControlHandler BrowserControl::SetProgressChangeHandler(ControlHandler h)
{
    return StoreBrowser(Progress, h);
}
ControlHandler BrowserControl::SetCommandStateChangeHandler(ControlHandler h)
{
    return StoreBrowser(CommandState, h);
}
ControlHandler BrowserControl::SetDownloadBeginHandler(ControlHandler h)
{
    return StoreBrowser(DownloadBegin, h);
}
ControlHandler BrowserControl::SetDownloadCompleteHandler(ControlHandler h)
{
    return StoreBrowser(DownloadComplete, h);
}
ControlHandler BrowserControl::SetTitleChangeHandler(ControlHandler h)
{
    return StoreBrowser(Title, h);
}
ControlHandler BrowserControl::SetBeforeNavigate2Handler(ControlHandler h)
{
    return StoreBrowser(BeforeNavigate2, h);
}
ControlHandler BrowserControl::SetNewWindow2Handler(ControlHandler h)
{
    return StoreBrowser(NewWindow2, h);
}
ControlHandler BrowserControl::SetNewWindow3Handler(ControlHandler h)
{
    return StoreBrowser(NewWindow3, h);
}
ControlHandler BrowserControl::SetDocumentCompleteHandler(ControlHandler h)
{
    return StoreBrowser(DocumentComplete, h);
}
