#pragma once

// Settles how the browser engine runs, before the application object exists: the seat shows one small
// page, so the engine gets one renderer process, no GPU process and small caches, and no network of its
// own (see BrowserEngineFlags). Flags already given in QTWEBENGINE_CHROMIUM_FLAGS stay and come first.
void PrepareBrowserEngine();
// The flags PrepareBrowserEngine adds.
const char* BrowserEngineFlags();
// Adds the flags to QTWEBENGINE_CHROMIUM_FLAGS unless they are there already. The engine reads them once,
// when it starts, so every browser of ours calls this before it makes its engine objects: whoever starts
// the engine first, it starts with them.
void AddBrowserEngineFlags();
