#pragma once

#include <QString>
#include <QUrl>

// How the browser engine receives a document the program writes: as one data: address holding the page's
// UTF-8, percent-encoded (every byte but letters, digits and "-._~" takes three characters). The engine
// loads no address longer than MaxEngineAddressLength and then leaves the old page as it was.

constexpr qsizetype MaxEngineAddressLength = 2 * 1024 * 1024;

// The address the engine loads for the document.
QUrl WrittenDocumentAddress(const QString& html);
// The length of that address, without building it.
qsizetype WrittenDocumentAddressLength(const QString& html);
// Whether the engine shows the document.
bool WrittenDocumentFits(const QString& html);
