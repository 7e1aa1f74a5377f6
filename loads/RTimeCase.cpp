/*
 * Compares time cases, tells which trusses they touch, frees what they own and picks the distinct
 * ones for a design name. vGetVariantTimeCases drives the rest: it gathers the trusses of the
 * name, asks bContainsAnyTruss of the document's cases and takes a case when bEqual finds no match
 * among those already taken. bEqual in turn rests on bDiffers. The resulting list borrows its
 * cases from the document, so it must neither delete nor outlive them.
 */
#include "loads/RTimeCase.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "runtime/DebugTrace.h"
#include "truss/Truss.h"

#include <cmath>

bool CRTimeCasePointLoad::bDiffers(const CRTimeCasePointLoad& other) const
{
    // Positions 1000 and 1004.9 pass as the same, 1000 and 1005 do not; the two loads follow the
    // same rule.
    if (std::fabs(m_dPosition - other.m_dPosition) >= 5.0 || std::fabs(m_dDeadLoad - other.m_dDeadLoad) >= 5.0 ||
        std::fabs(m_dLiveLoad - other.m_dLiveLoad) >= 5.0)
        return true;
    // A missing truss counts as an empty name, so it equals a truss without a design name.
    const CString strName = m_pTruss != nullptr ? m_pTruss->m_strDesignName : CString();
    const CString strOther = other.m_pTruss != nullptr ? other.m_pTruss->m_strDesignName : CString();
    if (strName != strOther)
        return true;
    const CString strMark = m_pLine != nullptr ? m_pLine->m_strMark : CString();
    const CString strOtherMark = other.m_pLine != nullptr ? other.m_pLine->m_strMark : CString();
    return strMark != strOtherMark;
}

CRTimeCase::~CRTimeCase()
{
    // The case frees its loads and the lists in m_aBearing, but not the trusses in those lists nor
    // its runs.
    for (INT_PTR i = 0; i < m_aPointLoads.GetSize(); ++i)
        delete m_aPointLoads[i];
    for (INT_PTR i = 0; i < m_aFurtherLoads.GetSize(); ++i)
        delete m_aFurtherLoads[i];
    for (INT_PTR i = 0; i < m_aBearing.GetSize(); ++i)
        delete m_aBearing[i];
}

bool CRTimeCase::bContainsAnyTruss(const CObArray& aTrusses) const
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        for (INT_PTR j = 0; j < m_aLoaded.GetSize(); ++j)
            if (m_aLoaded.GetAt(j) == aTrusses.GetAt(i))
                return true;
    return false;
}

bool CRTimeCase::bTouchesAny(const CObArray& aTrusses) const
{
    if (bContainsAnyTruss(aTrusses))
        return true;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        for (INT_PTR j = 0; j < m_aSupporting.GetSize(); ++j)
            if (m_aSupporting.GetAt(j) == aTrusses.GetAt(i))
                return true;
    return false;
}

bool CRTimeCase::bEqual(const CRTimeCase& other) const
{
    if (m_aPointLoads.GetSize() != other.m_aPointLoads.GetSize() || (m_bRoving != 0) != (other.m_bRoving != 0))
        return false;
    // Loads are paired by index, so the same loads in another order make a different case.
    for (INT_PTR i = 0; i < m_aPointLoads.GetSize(); ++i) {
        const CRTimeCasePointLoad* pOwn = m_aPointLoads[i];
        const CRTimeCasePointLoad* pOther = other.m_aPointLoads[i];
        if (pOwn != nullptr && pOther != nullptr && pOwn->bDiffers(*pOther))
            return false;
    }
    return true;
}

void CRTimeCase::vAddRun(CRHoistLoadLineAr* pRun, bool bReplace)
{
    if (bReplace)
        m_aRuns.RemoveAll();
    m_aRuns.Add(pRun);
}

void vGetVariantTimeCases(CKapDoc* pDoc, const CString& strDesignName, CObArray& aCases)
{
    // Emptied before the early return, so the caller is not left with cases from an earlier call.
    aCases.RemoveAll();
    if (pDoc == nullptr || !bUseHoistDesign2021())
        return;
    CObArray aTrusses;
    vGetTrussesByZqpName(*pDoc->pGetTrussAr(), strDesignName, aTrusses);
    CRObAr* pCases = pDoc->pGetTimeCaseAr();
    for (INT_PTR i = 0; i < pCases->GetSize(); ++i) {
        auto* pCase = dynamic_cast<CRTimeCase*>(pCases->GetAt(i));
        if (pCase == nullptr || !pCase->bContainsAnyTruss(aTrusses))
            continue;
        bool bTaken = false;
        for (INT_PTR j = 0; j < aCases.GetSize() && !bTaken; ++j)
            bTaken = static_cast<CRTimeCase*>(aCases[j])->bEqual(*pCase);
        if (!bTaken)
            aCases.Add(pCase);
    }
}

void CRTimeCase::vDebugPrint(int nCategory, int nNumber) const
{
    if (nCategory != 40)
        return;
    CString str;
    str.Format("Time case %d: %d loaded, %d supporting trusses", nNumber, int(m_aLoaded.GetSize()),
               int(m_aSupporting.GetSize()));
    vTrace(0, str);
}
