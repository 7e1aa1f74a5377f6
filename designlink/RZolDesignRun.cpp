/*
 * Turns the trusses a job picked into one text request for the truss design program and sends it.
 * vRunDesignRequest sets the order: the model is updated, the trusses are chosen and ordered,
 * their design files are written and released, and then the text is built and sent. The text is
 * either an encoded set of batches or a plain list of names, depending on bZolMultiThreadDesign. A
 * file-wide count of design names, set by the coverage check, later feeds the progress window.
 */
#include "designlink/RZolDesignRun.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "designlink/DesignOrder.h"
#include "designlink/DesignProgramState.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/TrussMarks.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/ZolDesignBatch.h"
#include "printing/DesignProjectFile.h"
#include "printing/TextHelpers.h"
#include "project/RConfirmDlg.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"
#include "views/RProgress.h"

#include <vector>

namespace kvzoldesign
{
constexpr int nConfirmDesign = 1;
// m_bAnswer selects between these two command codes in vSendRequest: 5 for 0 and 28 for 1.
constexpr int nRequestNo = 5;
constexpr int nRequestYes = 28;
constexpr short nShowRequestFlag = 11;
constexpr int nProfileKeepOpen = 2;
constexpr int nStageTrusses = 128;
constexpr int nNoUpdateShowFlag = 29;

// Belongs to no single run: bCoversProject overwrites it and nGetDesignNameCount reads it, so the
// value lasts until the next coverage check.
short g_nDesignNameCount = 0;

// The cast is unchecked, so the array must hold nothing but CRTruss pointers. Null entries pass
// through, and callers test for them.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return static_cast<CRTruss*>(a.GetAt(i)); }

bool bShowRequestFlag()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr && pFlags->nGet(nShowRequestFlag) != 0;
}
} // namespace kvzoldesign

CRZolDesignRun::CRZolDesignRun(CMainFrame* pFrame, bool bAnswer, bool bCreateOnly, CKapDoc* pDoc)
    : m_pFrame(pFrame), m_bAnswer(bAnswer ? 1 : 0), m_bCreateOnly(bCreateOnly ? 1 : 0), m_pDoc(pDoc)
{
}

// Defined here because the header only forward-declares CZolDesignBatch, and the unique_ptr needs
// the complete type to delete it.
CRZolDesignRun::~CRZolDesignRun() = default;

bool CRZolDesignRun::bAskDesign(const CStringArray& aOrder, const CObArray& aTrusses)
{
    if (aOrder.GetSize() == 1)
    {
        // A single name skips the dialog and counts as a "no", so the request goes out with code
        // 5.
        m_bAnswer = 0;
        return true;
    }
    std::vector<CRTruss*> aList;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        aList.push_back(kvzoldesign::pTrussAt(aTrusses, i));
    CRConfirmDlg dlg(aList, kvzoldesign::nConfirmDesign);
    const INT_PTR nAnswer = dlg.DoModal();
    if (nAnswer == IDCANCEL)
        return false;
    // An answer such as IDNO does not stop the run: it gives 0 and still returns true. Only
    // IDCANCEL returns false, and it leaves m_bAnswer as it was.
    m_bAnswer = nAnswer == IDOK || nAnswer == IDYES ? 1 : 0;
    return true;
}

bool CRZolDesignRun::bCoversProject(const CStringArray& aOrder, const CObArray& aProjectTrusses)
{
    CObArray aWithState;
    for (INT_PTR i = 0; i < aProjectTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvzoldesign::pTrussAt(aProjectTrusses, i); pTruss != nullptr && pTruss->bHasDesignFile())
            aWithState.Add(pTruss);
    CStringArray aNames;
    vGetZqpNames(aWithState, &aNames);
    kvzoldesign::g_nDesignNameCount = short(aNames.GetSize());
    // The numbers of names are compared, not the names themselves: 12 design names in the project
    // and 12 in the order count as covered.
    return aNames.GetSize() == aOrder.GetSize();
}

void CRZolDesignRun::vPrepareDesignFiles(const CStringArray& aAnalysis, const CStringArray& aOrder)
{
    if (m_pDoc == nullptr)
        return;
    CStringArray aNames;
    aNames.Append(aAnalysis);
    aNames.Append(aOrder);
    // One design file serves every name of a trussmark: the mark's last
    // name writes it.
    CStringArray aMarks;
    // Going backwards meets a mark's last name first and lets RemoveAt work without shifting names
    // still to be visited. With names A1, A2, B1, where A1 and A2 share a mark, B1 and A2 are kept
    // and A1 is removed.
    for (INT_PTR i = aNames.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* pTruss = pFindTrussByZqpPath(aNames[i], m_pDoc);
        // A name without a truss stays in the list; the writing loop below passes over it.
        if (pTruss == nullptr)
            continue;
        bool bMet = false;
        for (INT_PTR k = 0; k < aMarks.GetSize() && !bMet; ++k)
            bMet = aMarks[k] == pTruss->m_strMark;
        if (bMet)
            aNames.RemoveAt(i);
        else
            aMarks.Add(pTruss->m_strMark);
    }
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        CRTruss* pTruss = pFindTrussByZqpPath(aNames[i], m_pDoc);
        if (pTruss == nullptr)
            continue;
        CGOpenProfiles keep(pTruss->GetDesignFileName(m_pDoc), kvzoldesign::nProfileKeepOpen);
        m_pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, m_pDoc, 1, 0, 0);
    }
}

CString CRZolDesignRun::strBuildRequest(const CStringArray& aOrder, const CStringArray& aAnalysis)
{
    if (m_pDoc == nullptr)
        return CString();
    const CRTrussAr& aAll = *m_pDoc->pGetAllTrussAr();
    CObArray aTrusses;
    // Designed trusses go in first, in request order. There is no break, so all trusses sharing a
    // design name are added.
    for (INT_PTR n = 0; n < aOrder.GetSize(); ++n)
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
            if (CRTruss* pTruss = kvzoldesign::pTrussAt(aAll, i);
                pTruss != nullptr && strGetZolDesignName(pTruss->m_strDesignName, m_pDoc) == aOrder[n])
                aTrusses.Add(pTruss);
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* pTruss = kvzoldesign::pTrussAt(aAll, i);
        if (pTruss == nullptr)
            continue;
        const CString strName = strGetZolDesignName(pTruss->m_strDesignName, m_pDoc);
        // Analysed trusses follow in project order. The break adds a truss once here even if its
        // name is repeated, but one named in both lists appears twice in aTrusses.
        for (INT_PTR n = 0; n < aAnalysis.GetSize(); ++n)
            if (strName == aAnalysis[n])
            {
                aTrusses.Add(pTruss);
                break;
            }
    }
    // Both arrays run parallel to aTrusses: entry i holds the batch number and the independent
    // flag of truss i.
    CArray<int, int> aBatch, aIndependent;
    const int nBatches = vGetDesignBatches(m_pDoc, aTrusses, aBatch, aIndependent);
    if (nBatches < 1)
        return CString();
    m_pBatch = std::make_unique<CZolDesignBatch>();
    for (int b = 0; b < nBatches; ++b)
    {
        CZolDesignCommand command;
        if (bBuildBatchCommand(b, aBatch, aIndependent, aTrusses, aAnalysis, aOrder, command, m_pDoc))
            m_pBatch->Add(command);
    }
    return m_pBatch->EncodeString();
}

void CRZolDesignRun::vSendRequest(const CString& strText)
{
    // With the test flag set, the text is shown in a message box and nothing is sent.
    if (kvzoldesign::bShowRequestFlag())
    {
        AfxMessageBox(strText, MB_OK);
        return;
    }
    CWnd* pZol = pGetZolWnd(m_pDoc, 0, 0, 0);
    if (pZol != nullptr && m_pFrame != nullptr)
        m_pFrame->vSendZolCommand(pZol, m_bAnswer ? kvzoldesign::nRequestYes : kvzoldesign::nRequestNo, strText, true);
}

short nGetDesignNameCount() { return kvzoldesign::g_nDesignNameCount; }

CString strBuildPlainRequest(const CStringArray& aOrder, const CStringArray& aAnalysis)
{
    // Order A, B with analysis C, D gives "C?D?A|B"; without analysis it is "A|B".
    const CString strDesign = strJoin(aOrder, "|");
    if (aAnalysis.GetSize() == 0)
        return strDesign;
    return strJoin(aAnalysis, "?") + "?" + strDesign;
}

bool bBuildBatchCommand(int nBatch, const CArray<int, int>& aBatch, const CArray<int, int>& aIndependent,
                        const CObArray& aTrusses, const CStringArray& aAnalysis, const CStringArray& aOrder,
                        CZolDesignCommand& command, CKapDoc* pDoc)
{
    command.Clear();
    // The analysis pass runs first so that its entries precede the designed ones. A name in both
    // lists can get two entries, one analyse-only and one for design.
    for (const bool bAnalyse : {true, false})
    {
        const CStringArray& aNames = bAnalyse ? aAnalysis : aOrder;
        for (INT_PTR n = 0; n < aNames.GetSize(); ++n)
            for (INT_PTR i = 0; i < aTrusses.GetSize() && i < aBatch.GetSize(); ++i)
            {
                CRTruss* pTruss = kvzoldesign::pTrussAt(aTrusses, i);
                if (aBatch[i] != nBatch || pTruss == nullptr ||
                    strGetZolDesignName(pTruss->m_strDesignName, pDoc) != aNames[n])
                    continue;
                command.Add(CZolTagDesign(aNames[n], bAnalyse, i < aIndependent.GetSize() ? aIndependent[i] : 0, ""));
                // One entry per name and pass is enough for a batch, even when several trusses
                // share the design name.
                break;
            }
    }
    // A batch alone, or a pair of which only one is free, cannot run side by
    // side with anything: the design program is told so.
    auto vClearFlags = [&command]() {
        // The command is rebuilt entry by entry with flag 0, keeping order, names, analyse marks
        // and shared text.
        CZolDesignCommand cleared;
        for (int i = 0; i < command.GetCount(); ++i)
        {
            const CZolTagDesign tag = command.GetTagDesign(i);
            cleared.Add(CZolTagDesign(tag.GetName(), tag.IsAnalyseOnly(), 0, tag.GetShared()));
        }
        command = cleared;
    };
    // A lone entry with flag 1 becomes 0, and a pair with 1 and 0 becomes 0 and 0. A pair with
    // equal flags, or three or more entries, stays as it is.
    if (command.GetCount() == 1 && command.GetTagDesign(0).GetIndependent() != 0)
        vClearFlags();
    else if (command.GetCount() == 2 &&
             command.GetTagDesign(0).GetIndependent() != command.GetTagDesign(1).GetIndependent())
        vClearFlags();
    return command.IsPopulated();
}

void vGetNotDesigned(const CObArray& aTrusses, CObArray& aResult)
{
    // Matches are appended; whatever aResult already holds stays.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvzoldesign::pTrussAt(aTrusses, i); pTruss != nullptr && pTruss->m_nDesignState < 2)
            aResult.Add(pTruss);
}

void vOpenDesignProgress(CMainFrame* pFrame, int nPos)
{
    if (pFrame == nullptr)
        return;
    if (CRProgress::pGetInstance()->bOpen(pFrame->GetSafeHwnd()))
        CRProgress::pGetInstance()->vSetPos(nPos);
}

void vKeepDesignProfilesOpen(CKapDoc* pDoc, CGOpenProfiles& keep)
{
    using namespace kvzoldesign;
    if (pDoc == nullptr)
        return;
    // The project's design file is general.zqi of the work folder itself: a
    // second spelling of its path (a job folder given with its closing
    // backslash) would open it twice and the two opens would lock each other
    // out.
    keep.vAdd(strGetDesignProjectFile(pDoc), nProfileKeepOpen);
    CStringArray aZqpNames;
    vGetZqpNames(*pDoc->pGetAllTrussAr(), &aZqpNames);
    for (INT_PTR i = 0; i < aZqpNames.GetSize(); ++i)
        if (CRTruss* pTruss = pFindTrussByZqpPath(aZqpNames[i], pDoc))
            keep.vAdd(pTruss->GetDesignFileName(pDoc), nProfileKeepOpen);
}

void vRunDesignRequest(CMainFrame* pFrame, CKapDoc* pDoc, bool bAnswer, CRZolAutoNewDesign& job)
{
    using namespace kvzoldesign;
    if (pDoc == nullptr)
        return;
    // The document is given the run before any work starts, and pRun is used until the request is
    // sent, so the document must not drop it in between.
    auto* pRun = new CRZolDesignRun(pFrame, bAnswer, job.m_bCreateOnly != 0, pDoc);
    pDoc->vSetDesignRun(pRun);
    CWaitCursor wait;
    pDoc->vPrepareDesignFiles();
    CGOpenProfiles keep;
    vKeepDesignProfilesOpen(pDoc, keep);
    CKapChildFrame* pChild = pGetActiveKapFrame();
    // The update is skipped only when the active child frame has the no-update flag set; without
    // an active frame it runs.
    if (pChild == nullptr || !pChild->bShowFlag(nNoUpdateShowFlag))
        pDoc->vUpdateModel(nStageTrusses);
    // The load transfer the trusses are checked against is the one the
    // update has just found.
    CObArray aTrusses;
    job.vGetTrussesToDesign(pDoc, aTrusses);
    CStringArray aOrder, aAnalysis;
    vGetDesignOrder(pDoc, aTrusses, aOrder, aAnalysis);
    // This must come before the progress window opens, because bCoversProject also sets the name
    // count used there. Without a frame the count may be an older one, but vOpenDesignProgress
    // then returns at once.
    if (pFrame != nullptr)
        pFrame->vSetDesignCoversProject(pDoc, pRun->bCoversProject(aOrder, *pDoc->pGetAllTrussAr()));
    // The files are looked up by the names as ordered, so this runs before the hoist mapping is
    // applied to both lists. The request is built from the lists after that mapping.
    pRun->vPrepareDesignFiles(aAnalysis, aOrder);
    vMapHoistZqpNames(aAnalysis, pDoc);
    vMapHoistZqpNames(aOrder, pDoc);
    // The profiles are released before the request goes out, so the design program finds the
    // written files on disk.
    keep.vCloseAll();
    const CString strRequest =
        bZolMultiThreadDesign() ? pRun->strBuildRequest(aOrder, aAnalysis) : strBuildPlainRequest(aOrder, aAnalysis);
    // When the count is zero, the number of ordered names is used instead.
    vOpenDesignProgress(pFrame, nGetDesignNameCount() > 0 ? nGetDesignNameCount() : int(aOrder.GetSize()));
    pRun->vSendRequest(strRequest);
}
