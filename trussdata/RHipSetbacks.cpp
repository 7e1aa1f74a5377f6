// Hip setbacks: how far the top of a hip-end truss stands back from its
// start, found from the diagonal hips and hipboards beside it, and the
// distinct setbacks of all members that share one design.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/HipNeighbours.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/RFormats.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr double dSameSetback = 0.1;

int nTypeIndexOf(CKapDoc* pDoc, const CRTruss& truss)
{
    const CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    return pFormats != nullptr ? pFormats->nGetFlatIndex(truss.m_Type.m_nFamily, truss.m_Type.m_nVariant) : -1;
}

// The setbacks of a member under the value rule of the variant of the
// member whose list is being built: the second value only for a Hip.
bool bSetbackValues(CRTruss& member, int nVariant, double& d, double& e)
{
    switch (nVariant)
    {
    case 1:
        return member.bGetHipSetback(1, d) && member.bGetHipSetback(0, e);
    case 3:
    case 8:
        return member.bGetHipSetback(1, d);
    case 5:
        return member.bGetHipSetback(member.nGetHipCornerChamferEnd(pGetActiveDoc()) == 0 ? 1 : 0, d);
    default:
        return false;
    }
}
} // namespace

CRTruss* CRTruss::pGetHipAtEnd1() const
{
    if (m_nEndCode[1] != 2 && m_nEndCode[1] != 3)
        return nullptr;
    auto* pOther = dynamic_cast<CRTruss*>(m_pEndObject[1]);
    if (pOther == nullptr)
        return nullptr;
    const CRTrussType& t = pOther->m_Type;
    return t.m_nVariant == 2 && (t.m_nFamily == 0 || t.m_nFamily == 5) ? pOther : nullptr;
}

CRTruss* CRTruss::pFindCrossingOfType(int nTypeIndex, int nEnd)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || (nEnd != 0 && nEnd != 1))
        return nullptr;
    CGLine mine(m_Pnt[0], m_Pnt[1]);
    CRTruss* pBest = nullptr;
    double dBest = DBL_MAX;
    CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pOther == nullptr || pOther == this || nTypeIndexOf(pDoc, *pOther) != nTypeIndex)
            continue;
        CGPoint ptCross;
        if (!mine.bIntersect(CGLine(pOther->m_Pnt[0], pOther->m_Pnt[1]), ptCross))
            continue;
        const double d = ptCross.dDist(m_Pnt[nEnd]);
        if (d < dBest)
        {
            dBest = d;
            pBest = pOther;
        }
    }
    return pBest;
}

void CRTruss::GetRoofLineSegment(CGPoint& ptStart, CGPoint& ptEnd, CRRoofSurfaceLine** ppLine)
{
    // The member's own side line 1 until roof-surface lines are searched
    // along its outline.
    CGLine line;
    GetEndLine(line, 1);
    ptStart = line.m_ptStart;
    ptEnd = line.m_ptEnd;
    if (ppLine != nullptr)
        *ppLine = nullptr;
}

double CRTruss::dGetRoofLineStation(const CGPoint& pt)
{
    CGPoint a, b;
    GetRoofLineSegment(a, b, nullptr);
    const double dLength = a.dDist(b);
    if (dLength <= 0.0)
        return 0.0;
    const double dStation = ((pt.x - a.x) * (b.x - a.x) + (pt.y - a.y) * (b.y - a.y)) / dLength;
    return dStation < 0.0 || dStation > 2.0 * dLength ? 0.0 : dStation;
}

double CRTruss::dGetNeighbourStation(CRTruss* pNeighbour, bool bLesser, int nEnd)
{
    CGPoint k[4];
    vGetPlanRect(k);
    CGPoint x1 = k[0], x2 = k[1];
    GetSideCrossing(pNeighbour, x1, k[0], k[3], nEnd == 0 ? k[0] : k[3]);
    GetSideCrossing(pNeighbour, x2, k[1], k[2], nEnd == 0 ? k[1] : k[2]);
    const double s1 = dGetRoofLineStation(x1), s2 = dGetRoofLineStation(x2);
    return bLesser ? std::min(s1, s2) : std::max(s1, s2);
}

bool CRTruss::bGetHipSetback(int nSide, double& dOut)
{
    const short v = m_Type.m_nVariant;
    if (m_Type.m_nFamily != 0 || !(v == 1 || v == 3 || v == 5 || v >= 8) || (nSide != 0 && nSide != 1))
        return false;
    CRTrussAuxData* pAux = pGetAuxData();
    const int nEntry = 1 - nSide;
    if (pAux->m_bHipSetbackValid[nEntry] != 0)
    {
        dOut = pAux->m_dHipSetback[nEntry];
        return true;
    }
    auto store = [&](double d) {
        pAux->m_dHipSetback[nEntry] = dOut = d;
        pAux->m_bHipSetbackValid[nEntry] = 1;
        return true;
    };
    CKapDoc* pDoc = pGetActiveDoc();
    double c = 0.0;
    if (m_Type.bIsHipMonoOrPlatedFrame())
    {
        if (pDoc == nullptr || pDoc->nGetCommonInt(55) == 0)
            return false;
        CRTruss* pNeighbour = pGetHipAtEnd1();
        if (pNeighbour == nullptr)
        {
            const auto* pEndTruss = dynamic_cast<const CRTruss*>(m_pEndObject[1]);
            const bool bOnMain = (m_nEndCode[1] == 2 || m_nEndCode[1] == 3) && pEndTruss != nullptr &&
                                 pEndTruss->m_Type.m_nFamily == 0 && pEndTruss->m_Type.m_nVariant == 0;
            if (m_nEndCode[1] != 0 && !bOnMain)
            {
                pNeighbour = pFindCrossingOfType(2, 0);
                const CRFormats* pFormats = pDoc->pGetFormats();
                if (pNeighbour == nullptr && pFormats != nullptr)
                    pNeighbour = pFindCrossingOfType(pFormats->nGetFlatIndex(5, 2), 0);
            }
            // A hip mono that no hip line closes stands back by its whole length.
            if (pNeighbour == nullptr)
                return store(dGetLength());
        }
        c = dGetNeighbourStation(pNeighbour, nGetHipBoardMode(pDoc, this) != 2, 0);
    }
    else
    {
        if (pDoc == nullptr || pDoc->nGetCommonInt(25) < 2)
            return false;
        CRTruss* pNeighbour = pFindHipNeighbour(pDoc, this, 1 - nSide);
        if (pNeighbour == nullptr)
            return false;
        c = dGetNeighbourStation(pNeighbour, nSide != 0, nSide == 0 ? 1 : 0) + m_dStartExtension;
    }
    CGPoint o, ptStart, ptEnd;
    GetDesignOrigin(o, 1, -1);
    GetRoofLineSegment(ptStart, ptEnd, nullptr);
    return store(c - o.dDist(ptStart));
}

void CRTruss::vCollectHipSetbacks(const CObArray& aTrusses, CArray<double, double>& aA, CArray<double, double>& aB)
{
    if (m_Type.m_nFamily != 0)
        return;
    const int nVariant = m_Type.m_nVariant;
    const bool bHip = nVariant == 1;
    double dOwn = 0.0, eOwn = 0.0;
    if (!bSetbackValues(*this, nVariant, dOwn, eOwn))
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pMember = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (pMember == nullptr || pMember->m_strDesignName != m_strDesignName)
            continue;
        double d = 0.0, e = 0.0;
        if (!bSetbackValues(*pMember, nVariant, d, e))
            continue;
        INT_PTR j = 0;
        while (j < aA.GetSize() && !(aA[j] > d || std::fabs(d - aA[j]) < dSameSetback))
            ++j;
        if (j < aA.GetSize() && std::fabs(d - aA[j]) < dSameSetback)
        {
            // Of two equal setbacks the first met stays; a Hip keeps both
            // when its other side differs.
            if (!bHip || std::fabs(e - aB[j]) < dSameSetback)
                continue;
        }
        aA.InsertAt(j, d);
        if (bHip)
            aB.InsertAt(j, e);
    }
    std::reverse(aA.GetData(), aA.GetData() + aA.GetSize());
    if (bHip)
        std::reverse(aB.GetData(), aB.GetData() + aB.GetSize());
}

void CRTruss::vGetHipStations(const CObArray& aTrusses, CArray<double, double>& aValues, CUIntArray& aCounts)
{
    if (m_Type.m_nFamily != 0)
        return;
    const int nVariant = m_Type.m_nVariant;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pMember = dynamic_cast<CRTruss*>(aTrusses[i]);
        double d = 0.0, e = 0.0;
        if (pMember == nullptr || pMember->m_strDesignName != m_strDesignName ||
            !bSetbackValues(*pMember, nVariant, d, e))
            continue;
        INT_PTR j = 0;
        while (j < aValues.GetSize() && aValues[j] < d && std::fabs(d - aValues[j]) >= dSameSetback)
            ++j;
        if (j < aValues.GetSize() && std::fabs(d - aValues[j]) < dSameSetback)
            aCounts[j] = aCounts[j] + 1;
        else
        {
            aValues.InsertAt(j, d);
            aCounts.InsertAt(j, 1u);
        }
    }
}
