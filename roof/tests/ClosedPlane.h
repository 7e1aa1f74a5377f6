// A roof plane whose closed chain of limit lines runs through the given
// corners, added to the document: the starting point of the roof tests.
#pragma once

#include "app/KapDoc.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"

#include <vector>

inline CRRoofPlane* pAddClosedPlane(CKapDoc& doc, const std::vector<CGPoint>& aCorners, int bAutomatic)
{
    auto* pPlane = new CRRoofPlane;
    pPlane->m_bAutomatic = bAutomatic;
    const size_t n = aCorners.size();
    std::vector<CRPlaneLimitLine*> aLines;
    for (size_t i = 0; i < n; ++i)
    {
        auto* pLine = new CRPlaneLimitLine;
        pLine->vSetPnt1(aCorners[i]);
        pLine->vSetPnt2(aCorners[(i + 1) % n]);
        pPlane->m_LimitArea.vAppendLine(pLine);
        aLines.push_back(pLine);
    }
    for (size_t i = 0; i < n; ++i)
    {
        aLines[i]->vSetNext(aLines[(i + 1) % n]);
        aLines[i]->vSetPrev(aLines[(i + n - 1) % n]);
    }
    pPlane->m_LimitArea.vUpdateLocked();
    pPlane->vAdd(&doc);
    return pPlane;
}
