#pragma once

#include <QString>

class QWidget;

// Lets the staff choose a folder (title "请选择文件夹路径" when `title` is empty). Returns the folder as
// FolderChoiceResult leaves it, or the empty text when nothing usable was chosen; callers take the empty
// text as "no change". Window thread only.
QString BrowseForFolder(QWidget* owner, const QString& title = {});

// What a folder dialog's answer becomes: empty when it was cancelled (empty or only spaces, ASCII or
// full-width) or when the path holds characters that GBK cannot store (the folder goes into GBK settings);
// a drive root such as "D:\" becomes "D:"; any other trailing separator is dropped, except for "/".
QString FolderChoiceResult(const QString& chosen);
