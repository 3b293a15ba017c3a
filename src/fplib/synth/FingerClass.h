#pragma once

// The ridge classes of the generated fingers, by their cores and deltas:
// an arch has none, a tented arch and the loops one core and one delta
// (the delta under the core, or to one side), a whorl two of each.

enum class FingerClass { Arch, TentedArch, LeftLoop, RightLoop, Whorl };

inline constexpr int kFingerClassCount = 5;

inline const char *fingerClassName(FingerClass c)
{
    switch (c) {
    case FingerClass::Arch:
        return "arch";
    case FingerClass::TentedArch:
        return "tented arch";
    case FingerClass::LeftLoop:
        return "left loop";
    case FingerClass::RightLoop:
        return "right loop";
    case FingerClass::Whorl:
        return "whorl";
    }
    return "";
}
