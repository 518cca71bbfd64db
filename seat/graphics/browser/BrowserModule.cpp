/*
 * Holds the browser module's shared state, the sink-key map and the control id counter, and
 * registers the browser host window class when the build has a browser.
 */
#include "seat/graphics/browser/BrowserModule.h"

#include <QWidget>

#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/windows/ControlWindows.h"
#include "seat/graphics/windows/IntHashTable.h"

IntHashTable* BrowserSinkMap = nullptr;
int32_t LastControlId = 0;

void InitBrowserModule()
{
    // Ids restart at 500 on each call, so the first NextControlId afterwards gives 501.
    LastControlId = 500;
    if (!BrowserSinkMap)
        BrowserSinkMap = new IntHashTable;
    // The table is made once but initialised again on every call.
    BrowserSinkMap->InitTable(997);
    if (BrowserHost::Available()) {
        RegisterWindowClass(QByteArrayLiteral("AtlAxWin"), [](QWidget* window, const QByteArray& name) {
            // The host makes the control its window text names; the seat asks for the browser only.
            return name != "Shell_Explorer.1" || BrowserHost::Create(window) != nullptr;
        });
    }
}

void FreeBrowserModule()
{
    delete BrowserSinkMap;
    // Afterwards InvokeSink drops every event and ConnectBrowserEvents returns false.
    BrowserSinkMap = nullptr;
}

int32_t NextControlId()
{
    return ++LastControlId;
}
