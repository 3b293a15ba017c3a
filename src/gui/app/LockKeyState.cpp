/*
 * Looks up a lock key's keyboard indicator by name on the X display and reads its state; each step
 * that cannot answer gives an empty result.
 */
#include "gui/app/LockKeyState.h"

#include <QGuiApplication>

// After the Qt headers: Xlib defines macros that clash with Qt's names.
#include <X11/XKBlib.h>

namespace
{

Display *x11Display()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

const char *indicatorName(LockKey key)
{
    switch (key) {
    case LockKey::Caps:
        return "Caps Lock";
    case LockKey::Num:
        return "Num Lock";
    case LockKey::Scroll:
        return "Scroll Lock";
    }
    return "";
}

} // namespace

std::optional<bool> lockKeyOn(LockKey key)
{
    Display *display = x11Display();
    if (!display)
        return std::nullopt;
    // True asks only for an atom that already exists: a name the server does not know gives 0,
    // which is reported as unknown.
    const Atom indicator = XInternAtom(display, indicatorName(key), True);
    Bool on = False;
    if (indicator == 0 || !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}
