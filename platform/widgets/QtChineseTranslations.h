#pragma once

class QTranslator;

// Makes the running application Chinese whatever language the desktop runs in, since the programs speak
// Chinese only: Chinese (China) becomes the default locale, so that the standard dialogs and every number and
// date a standard widget formats read as a Chinese café expects, and Qt's own Chinese translations (the
// standard buttons, the file, print and preview dialogs) are installed. The file dialog's sizes, dates and
// folder type follow the same locale. Every file dialog is Qt's own, never the desktop's, and tells the files
// it lists by their names without opening them: closing a file drops all the process's locks on it, and the
// dialogs list data/, where the database is open. Nor can a dialog delete, rename or move a file of the open
// database, or a folder that holds one (KeepDatabaseFilesInDialog). Stored values never go through the default
// locale: they are written with fixed formats. Call it once the QApplication exists, before any dialog. Returns
// the installed translator (owned by the application), or nullptr when the translations are not installed here,
// in which case Qt's dialogs keep their English words. Window thread only.
QTranslator* LoadQtChineseTranslations();
