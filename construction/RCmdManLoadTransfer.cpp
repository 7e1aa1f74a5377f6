/*
 * Redirects the load of one truss support to a carrier the user clicks. Step 1 waits for the
 * support and step 2 for the carrier, with m_pSource and m_nSupport holding the choice between
 * them. A click that gives no usable result repeats the prompt in the same step. While m_pSource
 * is set its truss is shown highlighted, so each way out of step 2 draws it normal before the
 * pointer is cleared. Changes to the project go through vSetTransfer.
 */
#include "construction/RCmdManLoadTransfer.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RCmdMarks.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdManLoadTransfer, CRCommand)

namespace kvcmdmanlt
{
enum : UINT
{
    IDS_TURN_ON_RECEIVER = 64752,
    IDS_CLICK_SUPPORT = 64753,
    IDS_SPECIFY_RECEIVER = 64754,
    IDS_NOT_A_CARRIER = 64755,
    IDS_NO_TRANSFER = 64756,
};
constexpr UINT nButtonUp = 2;
constexpr int nSupportsFlag = 28;
constexpr int nLoadTransferFlag = 29;
constexpr int nLevelFlag = 37;
constexpr int nDesignStateStage = 128;
constexpr double dFootprintTolerance = 0.05;
constexpr int nModeNormal = 0;
constexpr int nModeHighlighted = 1;

// A rectangle as long as the support along the truss and as wide as the
// truss across it, centred on the support.
CGPointArray aFootprint(CRTruss* pTruss, const CRSupportDlgData& support)
{
    const double a = pTruss->dGetAngle();
    const double w = support.m_dWidth, t = pTruss->dGetThickness();
    const CGPoint p0 = ptPolarPnt(ptPolarPnt(support.m_Pnt, -w / 2.0, a), t / 2.0, a + 90.0);
    const CGPoint p1 = ptPolarPnt(p0, t, a - 90.0);
    const CGPoint p2 = ptPolarPnt(p1, w, a);
    const CGPoint p3 = ptPolarPnt(p2, t, a + 90.0);
    CGPointArray aCorners;
    for (const CGPoint& p : {p0, p1, p2, p3})
        aCorners.Add(p);
    return aCorners;
}

bool bInFootprint(const CGPointArray& aCorners, const CGPoint& P)
{
    if (aCorners.bIsInside(P))
        return true;
    // A point on the edge counts too, within the tolerance. The modulo closes the outline: with
    // four corners the last pass tests the side from corner 3 back to corner 0.
    for (INT_PTR i = 0; i < aCorners.GetSize(); ++i)
        if (bPntOnSegment(aCorners[i], aCorners[(i + 1) % aCorners.GetSize()], P, dFootprintTolerance))
            return true;
    return false;
}

// What carries the support now: the source's own manual entry, else the
// first truss whose automatic list has it.
void vFindCurrentTransfer(CKapDoc* pDoc, CRSupportDlgData& support)
{
    CRTruss* pSource = support.m_pSource;
    CRTransferData entry;
    CRTruss* pHolder = nullptr;
    // The source's own entry is asked first because it overrides the automatic lists; the other
    // trusses are searched only when it has none.
    if (pSource->bGetTransferEntry(pSource, support.m_nIndex, entry))
        pHolder = pSource;
    else
    {
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize() && pHolder == nullptr; ++i)
            if (CRTruss* pTruss = pTrusses->pGetTruss(i);
                pTruss != nullptr && pTruss->bGetTransferEntry(pSource, support.m_nIndex, entry))
                pHolder = pTruss;
    }
    support.m_pCarrier = nullptr;
    support.m_bAutomatic = 0;
    if (pHolder == nullptr)
        return;
    entry.m_pWorkSource = pSource;
    // An entry on the source names its carrier in m_pObject, which is null when the user chose
    // that no truss carries the load. An entry found on another truss means that truss is the
    // carrier.
    entry.m_pWorkCarrier = pHolder == pSource ? entry.m_pObject : pHolder;
    support.m_pCarrier = entry.m_pWorkCarrier;
    support.m_bAutomatic = entry.bIsOnSource() ? 1 : 0;
}
} // namespace kvcmdmanlt

CRCmdManLoadTransfer::CRCmdManLoadTransfer(UINT nId)
{
    using namespace kvcmdmanlt;
    nCmdID = nId;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    CKapDoc* pDoc = pGetActiveDoc();
    // The supports stand on the trusses' design lines, which the model keeps
    // current only while the plan shows load transfer; in a project just
    // opened they are not placed yet, and every support would lie off its
    // truss. The design run places them the same way before it starts.
    if (pDoc != nullptr && (pFrame == nullptr || !pFrame->bShowFlag(nLoadTransferFlag)))
        pDoc->vUpdateModel(nDesignStateStage);
    // The supports are what the user has to click, so they are switched on if the plan hides them.
    if (pFrame != nullptr && !pFrame->bShowFlag(nSupportsFlag))
    {
        pFrame->vSetShowFlag(nSupportsFlag, 1);
        if (pDoc != nullptr)
            pDoc->UpdateAllViews(nullptr);
    }
    nStep = 0;
    vDo();
}

void CRCmdManLoadTransfer::vDo()
{
    using namespace kvcmdmanlt;
    switch (nStep)
    {
    case 0:
        m_pSource = nullptr;
        vGiveStep(new CRInpPoint(IDS_CLICK_SUPPORT, nButtonUp));
        nStep = 1;
        break;
    // The step is not advanced here: vPickSupport moves to 2 only when a support was chosen.
    case 1: vPickSupport(ptTakePoint()); break;
    case 2: vPickCarrier(ptTakePoint()); break;
    default: break;
    }
}

void CRCmdManLoadTransfer::vFindSupportsAt(CKapDoc* pDoc, const CGPoint& P, int nLevelFilter,
                                           CRSupportDlgDataAr& aFound)
{
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        // Only trusses that are active as a source of load transfer can give a support away.
        if (pTruss == nullptr || !pTruss->bGetActLTSource())
            continue;
        CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> aPositions;
        pTruss->vGetDesignSupports(pDoc, nLevelFilter, aPositions);
        for (INT_PTR k = 0; k < aPositions.GetSize(); ++k)
        {
            const CRTruss::CRSupportPos& pos = aPositions[k];
            // The reach is the full width in every direction, wider than the footprint. With width
            // 100, a click 80 from the support finds it and one at exactly 100 does not. Several
            // neighbours may therefore be found, which nChooseSupport sorts out.
            if (pos.m_Pnt.dDist(P) >= pos.m_dWidth)
                continue;
            CRSupportDlgData support;
            support.m_pSource = pTruss;
            support.m_Pnt = pos.m_Pnt;
            support.m_nIndex = pos.m_nIndex;
            support.m_dWidth = pos.m_dWidth;
            kvcmdmanlt::vFindCurrentTransfer(pDoc, support);
            aFound.Add(support);
        }
    }
}

int CRCmdManLoadTransfer::nChooseSupport(const CRSupportDlgDataAr& aFound, const CGPoint& P)
{
    if (aFound.GetSize() == 0)
        return -1;
    // A single candidate is taken without the footprint test, so a click slightly beside the
    // support is enough.
    if (aFound.GetSize() == 1)
        return 0;
    int nInside = -1, nCount = 0;
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        if (kvcmdmanlt::bInFootprint(kvcmdmanlt::aFootprint(aFound[i].m_pSource, aFound[i]), P))
        {
            nInside = int(i);
            ++nCount;
        }
    // With no footprint hit, or with several overlapping ones, the click is ambiguous and the
    // dialog lists all candidates, not just those hit.
    if (nCount == 1)
        return nInside;
    CRSelectSupportDlg dlg(aFound, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return -1;
    // The range check lets callers use any result from 0 up directly as an index into aFound.
    return dlg.m_nResult >= 0 && dlg.m_nResult < aFound.GetSize() ? dlg.m_nResult : -1;
}

void CRCmdManLoadTransfer::vPickSupport(const CGPoint& P)
{
    using namespace kvcmdmanlt;
    CKapView* pActive = pGetActiveKapView();
    const int nFilter = pActive != nullptr ? pActive->showMode.nGetFlag(nLevelFlag) : 0;
    CRSupportDlgDataAr aFound;
    vFindSupportsAt(pGetActiveDoc(), P, nFilter, aFound);
    const int nChosen = nChooseSupport(aFound, P);
    // Covers both a click that found nothing and a cancelled dialog. nStep stays 1, so the next
    // click lands here again.
    if (nChosen < 0)
    {
        m_pSource = nullptr;
        vGiveStep(new CRInpPoint(IDS_CLICK_SUPPORT, nButtonUp));
        return;
    }
    m_pSource = aFound[nChosen].m_pSource;
    m_nSupport = aFound[nChosen].m_nIndex;
    vDrawTrussInMode(m_pSource, nModeHighlighted);
    vGiveStep(new CRInpPoint(IDS_SPECIFY_RECEIVER, nButtonUp));
    nStep = 2;
}

bool CRCmdManLoadTransfer::bIsValidCarrier(CKapDoc* pDoc, CRTruss* pCarrier)
{
    // A truss cannot carry its own support.
    if (pCarrier == nullptr || pCarrier == m_pSource || m_pSource == nullptr)
        return false;
    // A trial entry, filled as the transfer would be and then judged by bIsValid. It is local, so
    // the test stores nothing in the project.
    CRTransferData entry;
    entry.m_nIndex = m_nSupport;
    entry.m_pObject = pCarrier;
    m_pSource->GetBearingPnt(entry.m_Pnt, pDoc, pCarrier, m_nSupport);
    return entry.bIsValid(pDoc, m_pSource);
}

void CRCmdManLoadTransfer::vPickCarrier(const CGPoint& P)
{
    using namespace kvcmdmanlt;
    CRTruss* pCarrier = pPickTrussAt(pView, P);
    // A click beside the trusses just asks again, without a message; the source stays chosen and
    // highlighted.
    if (pCarrier == nullptr)
    {
        vGiveStep(new CRInpPoint(IDS_SPECIFY_RECEIVER, nButtonUp));
        return;
    }
    if (!bIsValidCarrier(pGetActiveDoc(), pCarrier))
    {
        AfxMessageBox(IDS_NOT_A_CARRIER, MB_OK | MB_ICONWARNING);
        vGiveStep(new CRInpPoint(IDS_SPECIFY_RECEIVER, nButtonUp));
        return;
    }
    vSetTransfer(pCarrier);
    vStartOver();
}

void CRCmdManLoadTransfer::vSetTransfer(CRTruss* pCarrier)
{
    using namespace kvcmdmanlt;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pSource == nullptr)
        return;
    // Answering anything but Yes leaves before the undo step, so nothing has changed. vPickCarrier
    // still starts over at the support click.
    if (pCarrier != nullptr && !pCarrier->bGetActLTReceiver() &&
        AfxMessageBox(IDS_TURN_ON_RECEIVER, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Stored ahead of both changes, so one undo takes back the receiver setting together with the
    // transfer.
    pDoc->vStoreUndoStep(nCmdID, 0);
    if (pCarrier != nullptr)
        pCarrier->vSetActLTReceiver(1);
    // A null carrier is passed on as well: it is how the choice of no truss is recorded.
    m_pSource->vAddTransferItem(pDoc, m_nSupport, pCarrier);
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(nDesignStateStage);
}

void CRCmdManLoadTransfer::vStartOver()
{
    // Must come before vDo, whose step 0 clears m_pSource and with it the only reference to the
    // highlighted truss.
    vDrawTrussInMode(m_pSource, kvcmdmanlt::nModeNormal);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
    nStep = 0;
    vDo();
}

void CRCmdManLoadTransfer::vOnExecute()
{
    // Enter means "no truss carries this", which makes sense only once a support is chosen.
    if (nStep != 2)
        return;
    AfxMessageBox(kvcmdmanlt::IDS_NO_TRANSFER, MB_OK | MB_ICONWARNING);
    vSetTransfer(nullptr);
    vStartOver();
}

void CRCmdManLoadTransfer::vOnEscape()
{
    // Escape ends the command at the support click, but in step 2 only gives up the chosen support
    // and asks for another.
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (m_pSource == nullptr)
        return;
    vDrawTrussInMode(m_pSource, kvcmdmanlt::nModeNormal);
    nStep = 0;
    vDo();
}

void CRCmdManLoadTransfer::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    // Repeats the highlight whenever the command is drawn, as a redraw of the plan would otherwise
    // lose it.
    if (m_pSource != nullptr && pDC != nullptr && pContext != nullptr)
        m_pSource->vDraw(pDC, pContext, kvcmdmanlt::nModeHighlighted, 0);
}

void CRCmdManLoadTransfer::vTerminate()
{
    if (m_pSource != nullptr && pGetActiveKapView() != nullptr)
        vDrawTrussInMode(m_pSource, kvcmdmanlt::nModeNormal);
}

bool CRCmdManLoadTransfer::bInUse(UINT nID)
{
    if (nID == ID_COMMAND_ESCAPE)
        return true;
    // Matches vOnExecute, which ignores Enter in other steps.
    return nID == ID_COMMAND_EXECUTE && nStep == 2;
}

// The number is kept because the pointer does not outlast a reload of the trusses; -1 stands for
// no source.
void CRCmdManLoadTransfer::vOnDocRestored() { m_nSavedNo = m_pSource != nullptr ? m_pSource->m_nUniqueId : -1; }

void CRCmdManLoadTransfer::vAfterDocRestored()
{
    CKapDoc* pDoc = pGetActiveDoc();
    m_pSource = pDoc != nullptr && m_nSavedNo >= 0 ? pFindTrussByNo(pDoc->pGetTrussAr(), m_nSavedNo) : nullptr;
    // With the truss found again the command goes on in its step, and m_nSupport still names the
    // support. Otherwise, also when none was chosen yet, it restarts at the support click.
    if (m_pSource != nullptr)
        return;
    nStep = 0;
    vDo();
}
