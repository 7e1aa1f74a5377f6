// What splitting a truss at walls and trimmers, and the hip-end methods,
// need of the truss itself.
#include "truss/Truss.h"

#include "core/GPointArray.h"
#include "trussdata/RChord.h"

CRObject* CRTruss::pDuplicate(CKapDoc& doc, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRTruss(&doc, nGetTypeIndex(&doc));
    vCopyPropertiesTo(pCopy);
    // Whoever splits the truss decides which of the trusses that meet it
    // belong to the copy.
    pCopy->m_aLinkedTrusses.RemoveAll();
    return pCopy;
}

void CRTruss::vGetCharacteristicPnts(CGPointArray& aPnts)
{
    constexpr int nTopChord = 1;
    constexpr double dSameHeight = 1.0;
    bool bAny = false;
    double dTop = 0.0;
    CGPointArray aTop;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(m_aChords.GetAt(i));
        if (pChord == nullptr || pChord->m_nMemberKind != nTopChord)
            continue;
        CGPointArray aWorld;
        vTrussToWorldPnts(pChord, this, &aWorld);
        for (INT_PTR k = 0; k < aWorld.GetSize(); ++k)
        {
            const CGPoint& p = aWorld[k];
            if (!bAny || p.z > dTop + dSameHeight)
            {
                aTop.RemoveAll();
                dTop = p.z;
                bAny = true;
            }
            if (p.z >= dTop - dSameHeight)
                aTop.Add(p);
        }
    }
    if (!bAny)
        return;
    // Along the truss: the first and the last of the highest points.
    INT_PTR nFirst = 0, nLast = 0;
    for (INT_PTR k = 1; k < aTop.GetSize(); ++k)
    {
        if (dGetDistanceAlong(aTop[k]) < dGetDistanceAlong(aTop[nFirst]))
            nFirst = k;
        if (dGetDistanceAlong(aTop[k]) > dGetDistanceAlong(aTop[nLast]))
            nLast = k;
    }
    aPnts.Add(aTop[nFirst]);
    if (!aTop[nLast].bNear2D(aTop[nFirst]))
        aPnts.Add(aTop[nLast]);
}

