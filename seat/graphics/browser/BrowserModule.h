#pragma once

#include <cstdint>

#include <QByteArray>

class IntHashTable;

// The browser hosting of the class library. Window thread only.

// Event sinks of connected browsers: the sink's key → the BrowserControl it belongs to.
extern IntHashTable* BrowserSinkMap;
// The last control id handed out; the first after InitBrowserModule is 501.
extern int32_t LastControlId;

// Run once by the program entry: ids start again at 500, BrowserSinkMap is sized, and the browser host
// window class "AtlAxWin" becomes known (when the build has a browser).
void InitBrowserModule();
// The browser module's clean-up, with the program's other globals.
void FreeBrowserModule();
int32_t NextControlId();

// DISPIDs of the browser's events.
namespace BrowserEvent {
constexpr int32_t StatusTextChange = 102;
constexpr int32_t DownloadComplete = 104;
constexpr int32_t CommandStateChange = 105;
constexpr int32_t DownloadBegin = 106;
constexpr int32_t ProgressChange = 108;
constexpr int32_t TitleChange = 113;
constexpr int32_t BeforeNavigate2 = 250;
constexpr int32_t NewWindow2 = 251;
constexpr int32_t DocumentComplete = 259;
constexpr int32_t NewWindow3 = 273;
} // namespace BrowserEvent

// The value written at a cancel flag's address to cancel (VARIANT_TRUE).
constexpr int16_t VariantTrue = -1;
