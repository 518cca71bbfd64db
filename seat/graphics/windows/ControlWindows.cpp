/*
 * Keeps one process-wide table of class builders keyed by lower-cased class name, and makes plain
 * widgets that stand in for windows of those classes. CreateWindowEx looks up the builder, makes
 * an empty widget under the parent, tags it with the class name and control id as dynamic
 * properties, sizes it, and only then lets the builder fill it; the disabled and visible style
 * bits are applied last. WindowClassName and ControlIdOf read those tags back, and ChildWithId
 * searches direct children by them.
 */
#include "seat/graphics/windows/ControlWindows.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char ClassProperty[] = "cafeWindowClass";
constexpr char IdProperty[] = "cafeControlId";

QHash<QByteArray, WindowClassBuilder>& Classes()
{
    // The built-in Static builder adds nothing and always succeeds, so a Static window is an empty
    // widget.
    static QHash<QByteArray, WindowClassBuilder> classes{
        {QByteArrayLiteral("Static"), [](QWidget*, const QByteArray&) { return true; }},
    };
    return classes;
}

} // namespace

void RegisterWindowClass(const QByteArray& className, WindowClassBuilder builder)
{
    // Lower-casing the key makes "STATIC" and "static" the same class.
    Classes().insert(className.toLower(), std::move(builder));
}

bool IsWindowClassRegistered(const QByteArray& className)
{
    return Classes().contains(className.toLower());
}

QWidget* CreateWindowEx(const QByteArray& className,
                        const QByteArray& windowName,
                        int32_t style,
                        int32_t x,
                        int32_t y,
                        int32_t width,
                        int32_t height,
                        QWidget* parent,
                        int32_t id)
{
    const auto it = Classes().constFind(className.toLower());
    // A negative width or height also gives null, before any widget is made.
    if (it == Classes().constEnd() || width < 0 || height < 0)
        return nullptr;
    auto* window = new QWidget(parent);
    // The name is stored as the caller spelled it, not lower-cased, and that spelling is what
    // WindowClassName answers.
    window->setProperty(ClassProperty, className);
    SetControlId(window, id);
    window->setGeometry(x, y, width, height);
    // A builder that fails gets its half-made widget deleted, so nothing is left under the parent.
    if (!(*it)(window, windowName)) {
        delete window;
        return nullptr;
    }
    window->setEnabled(!(style & WsDisabled));
    if (style & WsVisible)
        window->show();
    return window;
}

QByteArray WindowClassName(QWidget* window)
{
    if (!window)
        return {};
    const QVariant name = window->property(ClassProperty);
    return name.isValid() ? name.toByteArray() : QByteArray(window->metaObject()->className());
}

int32_t ControlIdOf(QWidget* window)
{
    return window ? window->property(IdProperty).toInt() : 0;
}

void SetControlId(QWidget* window, int32_t id)
{
    if (window)
        window->setProperty(IdProperty, id);
}

QWidget* ChildWithId(QWidget* parent, int32_t id)
{
    if (!parent)
        return nullptr;
    // The first direct child in child order wins; an untagged child reads as id 0, so asking for
    // id 0 can match one.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ControlIdOf(child) == id)
            return child;
    }
    return nullptr;
}
