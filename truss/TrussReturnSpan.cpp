// Trusses with a return span as the members ending at them see them: where a
// hip mono or plated frame stops at one, how much longer than a truss the
// longest of its mark runs, and which return-span truss an end crosses.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/TrussAr.h"

// Takes the crossing nearest the line's start, whatever the order of the list: crossings 40, 6000
// and 2500 away give the one at 2500, since 40 is under the limit of 100. ptResult is written only
// on a hit, so it means nothing when false comes back.
bool CRTruss::bFindReturnHit(CRTrussAr* pList, const CGLine& line, CGPoint& ptResult) const
{
    if (pList == nullptr)
        return false;
    bool bFound = false;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
    {
        const CRTruss* pOther = pList->pGetTruss(i);
        CGPoint x;
        if (pOther == nullptr || pOther == this || !pOther->bHasReturn() ||
            !bIntersectSegments(pOther->m_Pnt[0], pOther->m_Pnt[1], line.m_ptStart, line.m_ptEnd, x))
            continue;
        // A crossing at the line's own start is where the line comes from.
        const double d = x.dDist(line.m_ptStart);
        if (d < 100.0)
            continue;
        if (!bFound || d < dBest)
        {
            bFound = true;
            dBest = d;
            ptResult = x;
        }
    }
    return bFound;
}

// The start stays fixed and only the end is drawn in. The search reads result itself as its line,
// so the hit goes to x first and replaces the end afterwards.
CGLine& CRTruss::GetLineToReturn(CGLine& result, CRTrussAr* pList) const
{
    GetLine(result);
    CGPoint x;
    if (m_Type.bIsHipMonoOrPlatedFrame() && bFindReturnHit(pList, result, x))
        result.m_ptEnd = x;
    return result;
}

// pList serves twice, as the trusses of the mark and as the return spans that cut them short. With
// lengths of 5000 and 4200 in one mark, the shorter truss gets 800 and the longer 0. A truss that
// is not in pList itself can get a negative result.
double CRTruss::dGetMarkLengthExcess(CRTrussAr* pList) const
{
    if (pList == nullptr)
        return 0.0;
    bool bFound = false;
    double dLongest = 0.0;
    CGLine line;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
    {
        const CRTruss* pTruss = pList->pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_strMark.CompareNoCase(m_strMark) != 0)
            continue;
        pTruss->GetLineToReturn(line, pList);
        const double d = line.m_ptStart.dDist(line.m_ptEnd);
        if (!bFound || d > dLongest)
            dLongest = d;
        bFound = true;
    }
    // Without this, a mark absent from the list would give minus the truss's own length.
    if (!bFound)
        return 0.0;
    GetLineToReturn(line, pList);
    return dLongest - line.m_ptStart.dDist(line.m_ptEnd);
}

CRTruss* CRTruss::pFindReturnTrussAtEnd(CKapDoc* pDoc, int iEnd) const
{
    if (pDoc == nullptr)
        return nullptr;
    const CGPoint& ptEnd = m_Pnt[iEnd == 0 ? 0 : 1];
    const CGPoint ptMid((m_Pnt[0].x + m_Pnt[1].x) / 2.0, (m_Pnt[0].y + m_Pnt[1].y) / 2.0,
                        (m_Pnt[0].z + m_Pnt[1].z) / 2.0);
    // A setting of 0 keeps the search to the truss's own layer; other values let every layer in.
    const bool bSameLayer = pDoc->nGetCommonInt(164) == 0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        if (pOther == nullptr || pOther == this || !pOther->bHasReturn() || (bSameLayer && pOther->m_nLayer != m_nLayer))
            continue;
        CGPoint x;
        if (!bIntersectSegments(pOther->m_Pnt[0], pOther->m_Pnt[1], ptEnd, ptMid, x))
            continue;
        // Touching at an end is meeting, not crossing.
        if (x.bNear2D(ptEnd) || x.bNear2D(ptMid) || x.bNear2D(pOther->m_Pnt[0]) || x.bNear2D(pOther->m_Pnt[1]))
            continue;
        // Measured from the middle, not the end: on a truss 8000 long, crossings 1000 and 3000
        // from the end lie 3000 and 1000 from the middle, so the second wins.
        const double d = x.dDist(ptMid);
        if (pBest == nullptr || d < dBest)
        {
            pBest = pOther;
            dBest = d;
        }
    }
    return pBest;
}

CGPoint& CRTruss::GetSideEndPnt(CGPoint& ptResult, short nPly, int iEnd, short nIndex)
{
    const int i = iEnd == 0 ? 0 : 1;
    GetIDPnt(ptResult, nPly, i, nIndex);
    // Set after GetIDPnt has filled the point, so the end height decides z whatever that call left
    // there.
    ptResult.z = m_dEndHeight[i];
    return ptResult;
}
