#pragma once

// Appends a failure text of the drawing surface (written here in UTF-8, kept in GBK) to ErrorLogText,
// directly after what it holds; returns false, the failing operation's result.
bool AppendFailure(const char* text);
