#pragma once

class QFileDialog;

// Qt's file dialog deletes (the Delete key, the menu's 删除), renames (重命名, F2) and moves (a drag onto a
// folder) what it lists only while its file model is writable. This keeps the model read-only for as long
// as what the dialog would act on, its selection and the entry its keyboard stands on, holds a file of the
// open database or a folder that holds one (see HeldDatabaseFiles.h), and tells the staff why when the Delete
// key finds nothing to do; whatever the dialog does with other files and folders stays as it was.
//
// Call it each time the dialog is shown: by then the code that made the dialog has set its own options and
// models, which would replace what was set before. Calling it again only follows what changed since.
// Window thread only.
void KeepDatabaseFilesInDialog(QFileDialog* dialog);
