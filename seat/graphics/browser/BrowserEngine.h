#pragma once

// Settles how the browser engine runs, before the application object exists: the seat shows one small
// page, so the engine gets one renderer process, no GPU process and small caches. Flags already given in
// QTWEBENGINE_CHROMIUM_FLAGS stay and come first.
void PrepareBrowserEngine();
// The flags PrepareBrowserEngine adds.
const char* BrowserEngineFlags();
