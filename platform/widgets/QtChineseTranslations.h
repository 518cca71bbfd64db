#pragma once

class QTranslator;

// Installs Qt's own Chinese translations (the standard buttons, the file, print and preview dialogs) into
// the running application, whatever language the desktop runs in: the programs speak Chinese only. Call it
// once the QApplication exists. Returns the installed translator (owned by the application), or nullptr when
// the translations are not installed here, in which case Qt's dialogs stay English. Window thread only.
QTranslator* LoadQtChineseTranslations();
