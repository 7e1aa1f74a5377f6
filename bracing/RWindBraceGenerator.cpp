/*
 * Runs the wind bracing command: shows the dialog, stores its values as the kept ones, then builds
 * members and diagonals in chosen bays of each storey run of the trusses gathered at construction.
 * The kept values are the shared state: vExecute and the steps below it read them and not the
 * dialog, so they must be written first. New trusses from the chord passes collect in one array,
 * which gets its marks and design files once at the end.
 */
#include "bracing/RWindBraceGenerator.h"

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "bracing/RNewMemberMarks.h"
#include "bracing/RWindBraceGeometry.h"
#include "designlink/MarkFiles.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussSpacing.h"
#include "platform/afx/AfxString.h"
#include "roofgen/RRunSet.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "runtime/WindowHelpers.h"

namespace kvwindbrace
{
constexpr int nShowTrussesFlag = 6;
constexpr int nShowBracingFlag = 38;
constexpr int nNoticeSetting = 206;
constexpr UINT IDS_WIND_BRACING_NOTICE = 65112;
constexpr int nAllStages = 0x7FF;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The trusses and braces must be visible for the user to see what is built.
void vShowTrussesAndBracing()
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    // When both flags are already on, nothing is redrawn.
    if (pFrame == nullptr || (pFrame->bShowFlag(nShowTrussesFlag) && pFrame->bShowFlag(nShowBracingFlag)))
        return;
    pFrame->vSetShowFlag(nShowTrussesFlag, 1);
    pFrame->vSetShowFlag(nShowBracingFlag, 1);
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pView = pGetActiveKapView();
    if (pDoc == nullptr || pView == nullptr)
        return;
    // Draws straight to the screen, because the modal dialog opens before vRun updates the views.
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    pDoc->vDrawTrusses(&dc, &context, 0, 0);
    pDoc->vDrawBraces(&dc, &context, 0, 0);
}
} // namespace kvwindbrace

CRWindBraceGenerator::CRWindBraceGenerator(int nCommandId, const CObArray& aObjects) : m_nCommandId(nCommandId)
{
    vGetTrussesByType(aObjects, 0, 0, m_arTrusses);
}

void CRWindBraceGenerator::vRun()
{
    kvwindbrace::vShowTrussesAndBracing();
    if (m_arTrusses.GetSize() == 0)
        return;
    CRWindBraceValues& kept = rKeptWindBraceValues();
    CRWindBraceDlg dlg;
    dlg.m_nCommandId = m_nCommandId;
    dlg.m_nNumber = kept.nNumber;
    dlg.m_nFollowChord = kept.nFollowChord;
    dlg.m_dRidgeDistance = kept.dRidgeDistance;
    dlg.m_dOverhang = kept.dOverhang;
    dlg.m_dBeamOffset = kept.dBeamOffset;
    dlg.m_bSteel = kept.bSteel;
    const bool bOk = dlg.DoModal() == IDOK;
    CKapDoc* pDoc = pGetActiveDoc();
    if (bOk)
    {
        // Kept only on OK, so a cancelled dialog leaves the values of the last run in place.
        kept.nNumber = dlg.m_nNumber;
        kept.nFollowChord = dlg.m_nFollowChord;
        kept.dRidgeDistance = dlg.m_dRidgeDistance;
        kept.dOverhang = dlg.m_dOverhang;
        kept.dBeamOffset = dlg.m_dBeamOffset;
        kept.bSteel = dlg.m_bSteel;
        if (pDoc != nullptr)
            vExecute(pDoc);
    }
    if (pDoc != nullptr)
        pDoc->UpdateAllViews(nullptr);
}

void CRWindBraceGenerator::vExecute(CKapDoc* pDoc)
{
    using namespace kvwindbrace;
    // The undo step comes before anything is built or changed.
    pDoc->vStoreUndoStep(UINT(m_nCommandId), 0);
    vShowProjectWarning(pDoc, nNoticeSetting, IDS_WIND_BRACING_NOTICE);
    const int nFollow = rKeptWindBraceValues().nFollowChord;
    CRTrussAr aNew;
    // The value 2 passes both tests, so the bottom chord is built first and the top chord second,
    // into the same array.
    if (nFollow == 1 || nFollow == 2)
        vGenerateForChord(pDoc, 1, aNew);
    if (nFollow == 0 || nFollow == 2)
        vGenerateForChord(pDoc, 0, aNew);
    // The steps after the marking use this copy, so they cover each new truss whatever the marking
    // does to aNew.
    CRTrussAr aCopy;
    aCopy.Append(aNew);
    vAssignMarksToNewTrusses(pDoc, aNew);
    vAskRemoveMarkFiles(aCopy);
    pDoc->vRewriteDesignFilesOf(aCopy);
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(nAllStages);
}

void CRWindBraceGenerator::vGenerateForChord(CKapDoc* pDoc, int nChord, CRTrussAr& aNew)
{
    // pGetTruss(0) below needs at least one truss, and this method can be called without the check
    // in vRun.
    if (m_arTrusses.GetSize() == 0)
        return;
    CGCArray<CRTrussAr> aRuns;
    vGetStoreyRuns(pDoc, m_arTrusses, FALSE, aRuns);
    CRFormats* pFormats = pDoc->pGetFormats();
    const int nWindBraceType = pFormats != nullptr ? pFormats->nGetFlatIndex(4, 0) : 0;
    const CRWindBraceValues& kept = rKeptWindBraceValues();
    const double dAcross = m_arTrusses.pGetTruss(0)->dGetAngle() + 90.0;
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
    {
        CRTrussAr& aRun = *aRuns[r];
        // Bays are pairs of neighbours, so each run must be in order across the trusses. The first
        // selected truss gives the direction for all runs: at angle 0 they are sorted along 90.
        vSortTrussesAlongAngle(aRun, dAcross);
        CRUIntArray aBays;
        vChooseBays(pDoc, aRun, aBays);
        // Fresh lists for each run keep diagonals from joining members of different runs. List B
        // stays out of the diagonals.
        CRTrussAr aListA, aListB;
        for (INT_PTR i = 0; i < aBays.GetSize(); ++i)
        {
            const INT_PTR b = INT_PTR(aBays[i]);
            vCreateWindBraceMembers(pDoc, nWindBraceType, nChord, kept.dRidgeDistance, aRun.pGetTruss(b),
                                    aRun.pGetTruss(b + 1), aListA, aListB);
        }
        // Steel needs a single bay and the top chord pass. With two bays, or on the bottom chord,
        // timber diagonals are made even when bSteel is set.
        if (kept.nNumber == 1 && kept.bSteel != 0 && nChord == 0)
            vCreateSteelDiagonals(pDoc, aListA, aRun, aListA);
        else
            vCreateTimberDiagonals(pDoc, aListA);
        aNew.Append(aListA);
        aNew.Append(aListB);
    }
}

void CRWindBraceGenerator::vChooseBays(CKapDoc* pDoc, const CRTrussAr& aRun, CRUIntArray& aBays)
{
    const double s = dGetCommonSpacingOfTrusses(pDoc, aRun) * 0.5;
    CRUIntArray aCandidates;
    for (INT_PTR i = 0; i + 1 < aRun.GetSize(); ++i)
    {
        CGLine extent, next;
        aRun.pGetTruss(i)->GetExtentLine(extent);
        aRun.pGetTruss(i + 1)->GetExtentLine(next);
        // A doubled truss stands closer than half the spacing: no bay.
        if (next.dDistToLine(extent.m_ptStart) >= s)
            aCandidates.Add(UINT(i));
    }
    const int k = rKeptWindBraceValues().nNumber;
    const INT_PTR c = aCandidates.GetSize();
    if (c == 0)
        return;
    // The middle candidate: index 3 of 7, and also index 3 of 6.
    if (k == 1)
        aBays.Add(aCandidates[c / 2]);
    else if (k >= 2 && c >= 2)
    {
        // Two or more bays start with both ends of the run; the other k - 2 are spread over what
        // lies between. A lone candidate gives no bay here.
        aBays.Add(aCandidates[0]);
        aBays.Add(aCandidates[c - 1]);
        // The last entry goes first, while index c - 1 still holds.
        aCandidates.RemoveAt(c - 1);
        aCandidates.RemoveAt(0);
        vPickSpreadBays(aCandidates, k - 2, aBays);
    }
}

void vPickSpreadBays(CRUIntArray& aCandidates, int nCount, CRUIntArray& aChosen)
{
    int m = nCount;
    while (m > 0 && aCandidates.GetSize() > 0)
    {
        const INT_PTR nSize = aCandidates.GetSize();
        if (m == 1)
        {
            aChosen.Add(aCandidates[nSize / 2]);
            return;
        }
        // Skips an even share, takes the next entry and drops all up to it; the reversal makes the
        // next pick start from the other end. Candidates 1 to 8 with count 3: j = 2 picks 3, the
        // rest reversed is 8 7 6 5 4, j = 1 picks 7, and the middle of 4 5 6 gives 5.
        const INT_PTR j = nSize / (m + 1);
        aChosen.Add(aCandidates[j]);
        aCandidates.RemoveAt(0, j + 1);
        vReverseUIntArray(aCandidates);
        --m;
    }
}

void vReverseUIntArray(CRUIntArray& a)
{
    for (INT_PTR i = 0, k = a.GetSize() - 1; i < k; ++i, --k)
    {
        const UINT t = a[i];
        a[i] = a[k];
        a[k] = t;
    }
}
