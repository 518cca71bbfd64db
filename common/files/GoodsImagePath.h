#pragma once

#include <QString>

// True for a plain file name that can be put into a folder path safely: not empty, no "/" or "\", no
// "..", no control characters. Names from the database or the wire are checked with it before a path is
// made of them.
bool IsPlainFileName(const QString& name);

// The JPEG file of a goods picture: <program folder>/img/<name>.jpg, where the program folder is the folder
// of the running program; an empty name gives <program folder>/img/.jpg. The empty text when a non-empty
// `name` is not a plain file name: callers take that as "no picture". Does not check that the file exists.
QString GoodsImagePath(const QString& name);

// The same in a given program folder (no trailing "/"), for code that is handed its folder.
QString GoodsImagePath(const QString& name, const QString& programFolder);
