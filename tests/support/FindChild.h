#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The child of `parent`, at any depth, of type T named `name`: how tests reach the controls a window builds.
// A missing one fails the running test, naming the control, without ending it, and gives nullptr.
template <typename T> T* FindChild(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << "no child " << name.toStdString();
    return child;
}

// Names as the tests write them: UTF-8 ("按钮1") or UTF-16 (u"按钮1") literals.
template <typename T> T* FindChild(const QObject& parent, const char* name)
{
    return FindChild<T>(parent, QString::fromUtf8(name));
}
template <typename T> T* FindChild(const QObject& parent, const char16_t* name)
{
    return FindChild<T>(parent, QString::fromUtf16(name));
}
