// A test run along a line laid across a roof surface: first along the
// surface's highest horizontal edge and, when the test finds nothing there,
// along the line halfway between that edge and the base line.
#pragma once

#include "core/GPoint.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussedit/RoofModelQueries.h"

// The test is called as test(probe line, outs...) at most twice, with the
// out-arguments handed on unchanged; false without calling it when there is
// no surface or the surface has no horizontal line. The mid line runs from
// the middle of the top line's first point and the base end to the middle of
// its second point and the base start.
template <class Test, class... Outs>
bool bProbeTopOrMidLine(CRRoofSurface* pSurface, Test&& test, Outs*... outs)
{
    static_assert(sizeof...(Outs) == 2 || sizeof...(Outs) == 3, "a probe hands on two or three results");
    if (pSurface == nullptr)
        return false;
    CRRoofSurfaceLine* pTop = pGetTopHorizontalLine(pSurface);
    if (pTop == nullptr)
        return false;
    CGPoint ptTop1, ptTop2;
    pTop->vGetPnts(ptTop1, ptTop2);
    CGLine probe(ptTop1, ptTop2);
    if (test(static_cast<const CGLine&>(probe), outs...))
        return true;
    CGPoint ptBase1, ptBase2;
    pSurface->vGetBase1Pnt(ptBase1);
    pSurface->bGetBase2Pnt(ptBase2);
    probe = CGLine(ptTop1.GetMid(ptBase2), ptTop2.GetMid(ptBase1));
    return test(static_cast<const CGLine&>(probe), outs...);
}
