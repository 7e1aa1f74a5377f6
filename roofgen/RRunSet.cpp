/*
 * Collects parallel, neighbouring trusses into runs and turns valley runs into named sets. A build
 * copies its input into m_aRemaining, takes a seed truss from it and keeps pulling in trusses that
 * pass bBelongsToRun until none is left over. The derived valley class tightens that test and
 * leaves the growing to the base. The two free functions use such run sets as temporaries and copy
 * the results into lists of their own.
 */
#include "roofgen/RRunSet.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/afx/AfxException.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

namespace
{
constexpr double kParallelTol = 0.5;
constexpr int kRunSpacingSetting = 9;
constexpr UINT kSetNameFormat = 65131;

bool bParallelForRun(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < kParallelTol || std::fabs(d - 180.0) < kParallelTol || std::fabs(d - 360.0) < kParallelTol;
}

void vRemoveTruss(CRTrussAr& aList, CObject* pTruss)
{
    // Runs backwards so that a removal shifts only entries already looked at; a truss listed twice
    // loses both entries.
    for (INT_PTR i = aList.GetSize() - 1; i >= 0; --i)
        if (aList.GetAt(i) == pTruss)
            aList.RemoveAt(i);
}

// Sorting lets bSameNames compare position by position, whatever order the trusses stand in.
void vSortedZqpNames(const CRTrussAr& aTrusses, CStringArray& aNames)
{
    vGetZqpNames(aTrusses, &aNames);
    vSortStringsNumeric(aNames);
}

bool bSameNames(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
} // namespace

CRRunSet::CRRunSet(CKapDoc* pDoc, const CRTrussAr& aTrusses, BOOL bDormersOnly) : m_bDormersOnly(bDormersOnly), m_pDoc(pDoc)
{
    vBuildRuns(aTrusses);
}

CRRunSet::CRRunSet(CKapDoc* pDoc, BOOL bDormersOnly) : m_bDormersOnly(bDormersOnly), m_pDoc(pDoc) {}

CRTrussAr* CRRunSet::pGetRun(int i) const
{
    if (i < 0 || i >= nGetRunCount())
        AfxThrowInvalidArgException();
    return m_aRuns.GetAt(i);
}

bool CRRunSet::bBelongsToRun(CRTrussAr* pRun, CRTruss* pTruss)
{
    if (pRun == nullptr || pTruss == nullptr || pRun->GetSize() == 0)
        return false;
    if (m_bDormersOnly && !pTruss->bHasDormer())
        return false;
    // Candidates are measured against the first member, so small angle differences cannot add up
    // along a run.
    CRTruss* pFirst = pRun->pGetTruss(0);
    if (pFirst == nullptr || !bParallelForRun(pTruss->dGetAngle(), pFirst->dGetAngle()))
        return false;
    // The reach is just over two spacings: a setting of 600 gives 1205. Without a document only 5
    // remains.
    const double dReach = 2.0 * (m_pDoc != nullptr ? m_pDoc->dGetCommonReal(kRunSpacingSetting) : 0.0) + 5.0;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    const CGPoint ptMid((extent.m_ptStart.x + extent.m_ptEnd.x) / 2, (extent.m_ptStart.y + extent.m_ptEnd.y) / 2);
    // One member near the candidate's midpoint is enough, so a run may extend far beyond the reach
    // of its first truss.
    for (INT_PTR i = 0; i < pRun->GetSize(); ++i)
    {
        CRTruss* pMember = pRun->pGetTruss(i);
        if (pMember == nullptr)
            continue;
        CGLine memberExtent;
        pMember->GetExtentLine(memberExtent);
        CGPoint ptFoot;
        if (memberExtent.bGetFootPnt(ptMid, ptFoot) && ptMid.dDist(ptFoot) < dReach)
            return true;
    }
    return false;
}

void CRRunSet::vBuildRuns(const CRTrussAr& aTrusses)
{
    m_aRuns.vDeleteAll();
    m_aRemaining.RemoveAll();
    m_aRemaining.Append(aTrusses);
    // Ends because pTakeRun removes at least the seed each time. A truss left alone is no run, and
    // its list is deleted here.
    while (m_aRemaining.GetSize() > 0)
    {
        CRTrussAr* pRun = pTakeRun();
        if (pRun->GetSize() < 2)
            delete pRun;
        else
            m_aRuns.Add(pRun);
    }
}

// The caller takes over the returned list, which is empty if no trusses remain.
CRTrussAr* CRRunSet::pTakeRun()
{
    auto* pRun = new CRTrussAr;
    if (m_aRemaining.GetSize() == 0)
        return pRun;
    pRun->Add(m_aRemaining.GetAt(0));
    m_aRemaining.RemoveAt(0);
    // One pass is not enough. With a reach of 1205, a seed at 0 and trusses at 1200 and 2400, the
    // backward pass tries 2400 first and refuses it, then takes 1200; the next pass takes 2400.
    while (bGrowRun(pRun))
    {
    }
    return pRun;
}

bool CRRunSet::bGrowRun(CRTrussAr* pRun)
{
    bool bMoved = false;
    for (INT_PTR i = m_aRemaining.GetSize() - 1; i >= 0; --i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(m_aRemaining.GetAt(i));
        if (pTruss != nullptr && bBelongsToRun(pRun, pTruss))
        {
            pRun->Add(pTruss);
            m_aRemaining.RemoveAt(i);
            bMoved = true;
        }
    }
    return bMoved;
}

void vGetStoreyRuns(CKapDoc* pDoc, const CRTrussAr& aTrusses, BOOL bDormersOnly, CGCArray<CRTrussAr>& aRuns)
{
    CGCArray<CRTrussAr> aStoreys;
    if (pDoc != nullptr)
        pDoc->vSplitTrussesByStorey(aTrusses, aStoreys);
    else
    {
        auto* pAll = new CRTrussAr;
        pAll->Append(aTrusses);
        aStoreys.Add(pAll);
    }
    for (INT_PTR k = 0; k < aStoreys.GetSize(); ++k)
    {
        const CRRunSet runs(pDoc, *aStoreys[k], bDormersOnly);
        for (int i = 0; i < runs.nGetRunCount(); ++i)
        {
            // The run set dies at the end of each storey's turn, so its lists must be copied. New
            // runs are appended to whatever aRuns holds.
            auto* pRun = new CRTrussAr;
            pRun->Append(*runs.pGetRun(i));
            aRuns.Add(pRun);
        }
    }
}

bool CRValleyRunSet::bBelongsToRun(CRTrussAr* pRun, CRTruss* pTruss)
{
    if (pRun == nullptr || pTruss == nullptr)
        return false;
    // Unlike the base test this keeps the sense of direction, so 10 and 190 do not match, and it
    // asks every member, not just the first.
    for (INT_PTR i = 0; i < pRun->GetSize(); ++i)
        if (CRTruss* pMember = pRun->pGetTruss(i))
            if (!bSameAngle(kvdeg::dNorm360(pTruss->dGetAngle()), kvdeg::dNorm360(pMember->dGetAngle()), kParallelTol))
                return false;
    // A valley set is one roof's valley run: the floor below's valley lying
    // between them in plan would join it and be quoted and printed in it.
    if (m_pDoc != nullptr && pRun->GetSize() > 0 && !m_pDoc->bOnOneStorey(pRun->pGetTruss(0), pTruss))
        return false;
    return CRRunSet::bBelongsToRun(pRun, pTruss);
}

void vBuildValleySets(CKapDoc* pDoc, const CRTrussAr& aTrusses, CGCArray<CRValleySet>& aSets)
{
    CRValleyRunSet runs(pDoc, aTrusses, FALSE);
    // Starts with all trusses and loses those placed in a run, so that the rest can get a set
    // each.
    CRTrussAr aLeftovers;
    aLeftovers.Append(aTrusses);
    for (int i = 0; i < runs.nGetRunCount(); ++i)
    {
        auto* pSet = new CRValleySet;
        pSet->m_aTrusses.Append(*runs.pGetRun(i));
        for (INT_PTR k = 0; k < pSet->m_aTrusses.GetSize(); ++k)
            vRemoveTruss(aLeftovers, pSet->m_aTrusses.GetAt(k));
        aSets.Add(pSet);
    }
    for (INT_PTR i = 0; i < aLeftovers.GetSize(); ++i)
    {
        auto* pSet = new CRValleySet;
        pSet->m_aTrusses.Add(aLeftovers.GetAt(i));
        aSets.Add(pSet);
    }

    // Sets already in aSets on entry take part in the merging and numbering too.
    for (INT_PTR i = 0; i < aSets.GetSize(); ++i)
    {
        CStringArray aNames;
        vSortedZqpNames(aSets[i]->m_aTrusses, aNames);
        // Going down from the end keeps the indices still to come valid after a removal. The
        // trusses are taken over before the emptied set is deleted.
        for (INT_PTR j = aSets.GetSize() - 1; j > i; --j)
        {
            CStringArray aOther;
            vSortedZqpNames(aSets[j]->m_aTrusses, aOther);
            if (!bSameNames(aNames, aOther))
                continue;
            aSets[i]->m_aTrusses.Append(aSets[j]->m_aTrusses);
            delete aSets[j];
            aSets.RemoveAt(j);
        }
    }

    CString strFormat;
    strFormat.LoadString(kSetNameFormat);
    // Numbered only after the merging, so the numbers have no gaps.
    for (INT_PTR i = 0; i < aSets.GetSize(); ++i)
        aSets[i]->m_strName.Format(strFormat, int(i + 1));
}
