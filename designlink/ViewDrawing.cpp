/*
 * Keeps one process-wide flag; the returned old value lets a caller restore it after its run.
 */
#include "designlink/ViewDrawing.h"

namespace kvviewdrawing
{
bool g_bViewDrawing = true;
} // namespace kvviewdrawing

bool bSetViewDrawing(bool bOn)
{
    const bool bWas = kvviewdrawing::g_bViewDrawing;
    kvviewdrawing::g_bViewDrawing = bOn;
    return bWas;
}

bool bIsViewDrawing() { return kvviewdrawing::g_bViewDrawing; }
