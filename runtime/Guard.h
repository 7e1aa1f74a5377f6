// The program guard: a function tests its precondition with bCheckFailed and
// leaves with its neutral result when it fails. A failed guard is silent by
// design; it costs no more than the comparison, since it stands on hot paths.
#pragma once

inline bool bCheckOk(bool bCondition) { return bCondition; }
inline bool bCheckFailed(bool bCondition) { return !bCheckOk(bCondition); }
