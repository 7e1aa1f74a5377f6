// The model update's time-case stage: the time cases of every lift built
// again from the load lines and handed to the trusses they load.

#include "app/RProjectData.h"

#include "app/KapDoc.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RTimeCase.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kvprojecttimecases
{
constexpr UINT nIdsTimeCaseCount = 62159;

// One roving line per truss, and per design name among the main trusses
// whose owners take no part in load transfer: equal trusses share their
// roving cases.
void vCollectDistinctRovingLines(CKapDoc* pDoc, CRHoistLoadLineAr& aRun)
{
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    CRHoistLoadLineAr* pLines = pDoc->pGetRovingLoadLineAr();
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
    {
        auto* pLine = dynamic_cast<CRRovingLoadLine*>(pLines->pGetAt(i));
        if (pLine == nullptr)
            continue;
        bool bTaken = false;
        // A truss that left the model since the lines were made is not
        // looked into.
        if (iFindInArray(aMain, pLine->pGetOwner()) >= 0)
            for (INT_PTR k = 0; k < aRun.GetSize() && !bTaken; ++k)
            {
                const auto* pOther = static_cast<const CRRovingLoadLine*>(aRun.pGetAt(k));
                bTaken = iFindInArray(aMain, pOther->pGetOwner()) >= 0 && pLine->bSameAs(*pOther, aMain);
            }
        // The first of several equal lines is the one that stays, since a line is held only
        // against those already in aRun. A line whose owner is no longer in aMain skips the
        // comparison and is therefore added.
        if (!bTaken)
            aRun.Add(pLine);
    }
}

void vShowCount(CKapDoc* pDoc, int nCount)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return;
    CString strText;
    // A count of 0 leaves strText empty, so the call below blanks the frame's message instead of
    // showing a zero.
    if (nCount > 0)
    {
        CString strFormat;
        strFormat.LoadString(nIdsTimeCaseCount);
        strText.Format(strFormat, pDoc->nGetTimeCase(), nCount);
    }
    pFrame->SetMessageText(strText);
}
} // namespace kvprojecttimecases

void CRProjectData::vUpdateTimeCases(CKapDoc* pDoc)
{
    using namespace kvprojecttimecases;
    if (pDoc == nullptr)
        return;
    CRTimeCaseAr& aCases = *pDoc->pGetTimeCaseAr();
    // Taken before the deletion, because the roving branch compares it with the new count to
    // decide whether the message is shown.
    const INT_PTR nBefore = aCases.GetSize();
    aCases.vDeleteAll();
    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> aRuns;
    vGroupByMark(*pDoc->pGetHoistLoadLineAr(), aRuns);
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
    {
        CRHoistLoadLineAr* pRun = aRuns[r];
        // The run is handed over before its type is looked at, so a stationary run, which builds
        // no cases here, goes to aCases too.
        aCases.vAdoptRun(pRun);
        // The first line speaks for the whole run; the size test keeps an empty run from being
        // asked for one.
        if (pRun->GetSize() > 0 && pRun->pGetAt(0)->m_nType != CRHoistLoadLine::TYPE_STATIONARY)
            pRun->vBuildTimeCases(pDoc, aCases);
    }
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    const bool b2021 = bUseHoistDesign2021();
    if (b2021)
    {
        CStringArray aNames;
        for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        {
            CRTruss* pTruss = aMain.pGetTruss(i);
            if (pTruss == nullptr || pTruss->m_strDesignName.IsEmpty())
                continue;
            bool bSeen = false;
            // Names are compared without regard to case, so "T1" and "t1" are read once.
            for (INT_PTR k = 0; k < aNames.GetSize() && !bSeen; ++k)
                bSeen = aNames[k].CompareNoCase(pTruss->m_strDesignName) == 0;
            if (!bSeen)
                aNames.Add(pTruss->m_strDesignName);
        }
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
            aCases.vReadHoistPositions(aNames[i], pDoc);
        // Walking down keeps the indexes still to be visited valid after a deletion. A case is
        // compared only with those before it, so the first of its equals survives: with equal
        // cases at 0, 2 and 5, 5 goes, then 2, and 0 stays. Null entries go as well.
        for (INT_PTR i = aCases.GetSize() - 1; i >= 0; --i)
        {
            CRTimeCase* pCase = aCases.pGetCase(i);
            bool bRepeat = pCase == nullptr;
            for (INT_PTR k = 0; k < i && !bRepeat; ++k)
                bRepeat = aCases.pGetCase(k) != nullptr && pCase->bEqual(*aCases.pGetCase(k));
            if (bRepeat)
                aCases.vDeleteAt(i);
        }
    }
    else
    {
        auto* pRoving = new CRHoistLoadLineAr;
        aCases.vAdoptRun(pRoving);
        vCollectDistinctRovingLines(pDoc, *pRoving);
        pRoving->vBuildTimeCases(pDoc, aCases);
        if (aCases.GetSize() > 0)
        {
            for (INT_PTR i = 0; i < aCases.GetSize(); ++i)
                aCases.pGetCase(i)->vUpdateTrussSets(aMain, false);
            aCases.vMergeCases();
        }
        // An unchanged count shows nothing, even if the cases themselves differ from before.
        if (aCases.GetSize() != nBefore)
            vShowCount(pDoc, int(aCases.GetSize()));
    }
    // This has to come last: the trusses store positions in the case array, and any later deletion
    // or merge would shift them.
    pDoc->vReconcileTimeCases();
}

// Appends to aIndexes without clearing it, so the caller passes an empty array. The positions come
// out in ascending order.
void CKapDoc::vGetTimeCasesOfTruss(CRTimeCaseAr& aCases, CRTruss* pTruss, CUIntArray& aIndexes)
{
    CObArray aOne;
    aOne.Add(pTruss);
    for (INT_PTR i = 0; i < aCases.GetSize(); ++i)
        if (aCases.pGetCase(i)->bContainsAnyTruss(aOne))
            aIndexes.Add(UINT(i));
}

void CKapDoc::vReconcileTimeCases()
{
    CRTrussAr& aMain = *pGetTrussAr();
    CStringArray aMarks;
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
    {
        CRTruss* pTruss = aMain.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        CUIntArray aIndexes;
        vGetTimeCasesOfTruss(*pGetTimeCaseAr(), pTruss, aIndexes);
        // The setter stands first in the condition so that the new list is stored for every truss,
        // including those whose design state of 1 or less keeps them out of aMarks.
        if (!pTruss->bSetTimeCases(aIndexes) || pTruss->m_nDesignState <= 1)
            continue;
        bool bSeen = false;
        for (INT_PTR k = 0; k < aMarks.GetSize() && !bSeen; ++k)
            bSeen = aMarks[k] == pTruss->m_strMark;
        if (!bSeen)
            aMarks.Add(pTruss->m_strMark);
    }
    // A changed set of time cases means another design of the whole mark.
    for (INT_PTR k = 0; k < aMarks.GetSize(); ++k)
        for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        {
            CRTruss* pTruss = aMain.pGetTruss(i);
            // Neither the state nor the truss's own list is asked here: if one of two trusses
            // marked "A" changed, both are invalidated.
            if (pTruss != nullptr && pTruss->m_strMark == aMarks[k])
                pTruss->vInvalidateDesign(this);
        }
}

bool CRTruss::bSetTimeCases(const CUIntArray& aIndexes) { return pGetAuxData()->bUpdateTimeCaseList(false, aIndexes); }

const CUIntArray& CRTruss::GetTimeCases() { return pGetAuxData()->m_aTimeCases; }
