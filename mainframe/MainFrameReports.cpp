// The report prints of the Lists menu and of the print wizard's steps: the
// pick lists, the batched cutting bill, the production drawings and the
// truss prints, each through its dialog.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "app/SingleInstance.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PdfOutput.h"
#include "printing/RCutDlg.h"
#include "printing/RPrintProdDlg.h"
#include "printing/RPrintTrussSheet.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "roofgen/RRunSet.h"
#include "trussedit/RDesignLinks.h"
#include "printing/RPlmPrinterJob.h"
#include "printing/RPlmSheet.h"
#include "printing/RPrintSettings.h"
#include "runtime/MenuHelpers.h"

namespace kvreports {

constexpr int NOT_SET = -9999;
constexpr WPARAM PRINTING_NEXT = 123;
constexpr int PLM_SETTINGS_KIND = 1;

} // namespace kvreports


CWnd* CMainFrame::pGetZolProgram(bool /*bFirstOrder*/)
{
    return nullptr;
}

void CMainFrame::vPostPrintingNext()
{
    PostMessage(g_nHandOverMessage, kvreports::PRINTING_NEXT, 0);
}

void CMainFrame::OnPrintPickLists()
{
    vPrintPickLists(false, 0, 0, 1, 0, kvreports::NOT_SET, kvreports::NOT_SET);
}

void CMainFrame::vPrintPickLists(bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5,
                                 int nValue6)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRPlmSheet sheet(pDoc->pGetPlmData(), strGetCommandMenuText(32994, 0), this);
    CRPlmOrdering& step = sheet.m_pageOrdering;
    if (bPreset)
        step.vSetStep(nValue1 != 0, nValue2 != 0, nValue3, nValue4 != 0, nValue5, nValue6);
    if (nRunPlmSheet(pDoc, sheet) == IDCANCEL)
        return;
    CRPlmData* pData = pDoc->pGetPlmData();
    if (!sheet.bPrint || pData->m_aList1.GetSize() == 0) {
        // A print asked for and nothing to put on it: the user is told
        // rather than left waiting for a file that never comes.
        if (sheet.bPrint)
            AfxMessageBox("The pick list has no trusses to list: nothing was printed.", MB_OK | MB_ICONINFORMATION);
        if (bPreset)
            vPostPrintingNext();
        return;
    }
    // The printer's own paper comes back after the pick list.
    CRPrintSettings printerPaper;
    printerPaper.vReadPaper();
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(kvreports::PLM_SETTINGS_KIND);
    pSettings->vReadPaper();
    if (bPreset) {
        if (short(nValue5) != short(kvreports::NOT_SET))
            pSettings->nPaperSize = short(nValue5);
        if (short(nValue6) != short(kvreports::NOT_SET))
            pSettings->nOrientation = short(nValue6);
    }
    if (step.bPaper)
        pSettings->vSetCopies(step.nCopies);
    pSettings->bApplyPaper();
    CRPlmPrinterJob job(pData, sheet.bAll, sheet.bProductionSet);
    if (step.bPdf)
        job.vPrintJob(true);
    if (step.bPaper)
        job.vPrintJob(false);
    pSettings->vSetCopies(-1);
    printerPaper.bApplyPaper();
    if (!bPreset && step.bPdf && step.bShowPdf)
        vOpenPdfOutput();
}

void CMainFrame::OnPrintCuttingBill()
{
    vPrintCuttingBill(false, 0, 0, 1, 0, kvreports::NOT_SET, false);
}

void CMainFrame::OnUpdatePrintCuttingBill(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    bool bEnable = false;
    if (pDoc != nullptr && !pDoc->bDesignWasDeleted()) {
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize() && !bEnable; ++i)
            if (CRTruss* pTruss = pAll->pGetTruss(i); pTruss != nullptr && pTruss->bDesignFileExists(pDoc))
                bEnable = true;
        bEnable = bEnable || pDoc->pGetPieceAr()->GetSize() > 0;
    }
    pCmdUI->Enable(bEnable);
}

void CMainFrame::vPrintCuttingBill(bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5,
                                   bool bSecondMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCutDlg dlg(this);
    if (bPreset)
        dlg.vSetStep(nValue1 != 0, nValue2 != 0, nValue3, nValue4 != 0, nValue5, kvreports::NOT_SET);
    if (bSecondMode)
        dlg.bBatch = 1;
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.bPrint == 0) {
        if (bPreset)
            vPostPrintingNext();
        return;
    }
    const CString strZqi = strCombinePath(pDoc->strGetJobFolder(), "general.zqi");
    bWriteProfileInt("Printing", "CutbillConfig", (dlg.nFlags & 0x4000000) != 0 ? dlg.nConfig : -1, strZqi);
    if ((dlg.nFlags & 0x1000000) != 0)
        vWritePdfNamesToZqi();
    if (dlg.lstProjects.IsEmpty())
        m_cutBillRun.vStart(dlg.bSelectedOnly, dlg.nProductionSet, dlg.bCurrentLayers, dlg.bLooseTimber, dlg.nFlags,
                            true, dlg.nCopies);
    else
        m_cutBillRun.vStartCollective(dlg.lstProjects, dlg.bSelectedOnly, dlg.nProductionSet, dlg.bCurrentLayers,
                                      dlg.bLooseTimber, dlg.nFlags);
    // The bills are the design program's to print. A folder batch has
    // nobody to read the message: its projects' files are its result.
    if (!bSecondMode && pGetZolProgram(false) == nullptr)
        vTellDesignProgramPrints("Cutting bills");
}

void vNamesToDesignNames(CStringArray& aItems, const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i) {
        CStringArray aParts;
        vSplitByString(aItems[i], "?", aParts);
        CString strJoined;
        for (INT_PTR k = 0; k < aParts.GetSize(); ++k) {
            CString strPart = aParts[k];
            for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
                if (auto* pTruss = static_cast<CRTruss*>(aTrusses.GetAt(t));
                    pTruss != nullptr && pTruss->m_strMark == strPart) {
                    strPart = pTruss->m_strDesignName;
                    break;
                }
            strJoined += (k > 0 ? "?" : "") + strPart;
        }
        aItems[i] = strJoined;
    }
}

void CMainFrame::OnPrintTrusses() { vPrintTrusses(false, 0, 0, 1, 0, 0, false); }

void CMainFrame::vPrintTrussesForMail()
{
    if (m_PendingMailJob.m_nState != CPendingMailJob::nPrinting)
        return;
    // The prints are the mail's attachments: PDF files for the viewer, one
    // copy, no paper, and no PDF folder opened over the mail.
    vPrintTrusses(false, 1, 0, 1, 0, 1, true);
}

void CMainFrame::OnUpdatePrintTrusses(CCmdUI* pCmdUI)
{
    const CKapDoc* pDoc = pGetActiveDoc();
    pCmdUI->Enable(pDoc != nullptr && !pDoc->bDesignWasDeleted());
}

void CMainFrame::vPrintTrusses(bool bPreset, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5,
                               bool bSecondMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRPrintTrussSheet sheet(pDoc->pGetPrintTrussData(), this);
    CRPrintTrussOrdering& page = sheet.m_pageOrdering;
    if (bPreset || bSecondMode) {
        // The run's values are used and not kept; paper size and
        // orientation stay the printer's.
        page.vSetStep(nValue1 != 0, nValue2 != 0, nValue3, nValue4 != 0, kvreports::NOT_SET, kvreports::NOT_SET);
        page.bWizardStep = bPreset;
        sheet.vSetViewer(nValue5 != 0);
    }
    const bool bClosed = sheet.DoModal() == IDOK;
    // A mail waiting for its truss prints waits no more when none were
    // ordered; ordered ones keep it waiting for the design program.
    if ((!bClosed || !sheet.bPrint) && m_PendingMailJob.m_nState == CPendingMailJob::nPrinting)
        m_PendingMailJob.m_nState = CPendingMailJob::nNone;
    if (bClosed && bPreset && !sheet.bPrint)
        vPostPrintingNext();
}

void CMainFrame::OnPrintProductionDrawings()
{
    vPrintProductionDrawings(false, false, 0, 0, 1, 0, kvreports::NOT_SET);
}

void CMainFrame::OnPrintProductionValleys()
{
    vPrintProductionDrawings(true, false, 0, 0, 1, 0, kvreports::NOT_SET);
}

void CMainFrame::OnUpdatePrintProductionDrawings(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    bool bEnable = false;
    if (pDoc != nullptr && !pDoc->bDesignWasDeleted()) {
        CObArray aTrusses;
        vGetDesignableTrusses(pDoc->pGetSelection()->GetSize() > 0 ? nScopeSelected : nScopeAll, aTrusses, 0);
        bEnable = aTrusses.GetSize() > 0;
    }
    pCmdUI->Enable(bEnable);
}

bool CMainFrame::bBuildProductionItems(CKapDoc* pDoc, const CStringArray& aOrder, bool bValleys, bool bInSet,
                                       CStringArray& aItems)
{
    int nWriteMode = bInSet ? 65 : 1;
    CGCArray<CRValleySet> aSets;
    if (bValleys)
        vBuildValleySets(pDoc, *pDoc->pGetTrussAr(), aSets);
    CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    bool bAsked = false;
    for (INT_PTR i = 0; i < aOrder.GetSize(); ++i) {
        const CString& strItem = aOrder[i];
        const bool bSet = strItem.Left(1) == "*";
        CStringArray aParts;
        vSplitByString(bSet ? strItem.Mid(1) : strItem, bSet ? ";" : "?", aParts);
        const CRValleySet* pSet = nullptr;
        if (bSet && aParts.GetSize() > 0)
            for (INT_PTR s = 0; s < aSets.GetSize(); ++s)
                if (aSets[s]->m_strName == aParts[0])
                    pSet = aSets[s];
        CStringArray aNames;
        for (INT_PTR k = bSet ? 1 : 0; k < aParts.GetSize(); ++k) {
            if (aParts[k].IsEmpty())
                continue;
            if (!bAsked && bMarkInHiddenLayer(pDoc, aParts[k])) {
                bAsked = true;
                const int nAnswer = AfxMessageBox(64291, MB_YESNOCANCEL | MB_ICONQUESTION);
                if (nAnswer == IDCANCEL)
                    return false;
                if (nAnswer == IDNO)
                    nWriteMode += 4;
            }
            CRTruss* pTruss = pFindTrussByName(aParts[k], *pDoc->pGetTrussAr(),
                                               bInSet ? m_nProductionSet : short(0), false);
            if (pTruss == nullptr)
                continue;
            pLinks->vWriteDesignFiles(pTruss, pDoc, nWriteMode, 0, 0);
            CString strName = pLinks->strGetDesignName(*pTruss);
            if (pSet != nullptr) {
                int nPieces = 0;
                for (INT_PTR t = 0; t < pSet->m_aTrusses.GetSize(); ++t)
                    if (CRTruss* pMember = pSet->m_aTrusses.pGetTruss(t);
                        pMember != nullptr && pMember->m_strMark.CompareNoCase(aParts[k]) == 0)
                        nPieces += pMember->nGetQuantity(false, 0);
                if (nPieces >= 2)
                    strName.Format("%s:%i", (LPCTSTR)pLinks->strGetDesignName(*pTruss), nPieces);
            }
            aNames.Add(strName);
        }
        CString strJoined;
        if (bSet) {
            for (INT_PTR n = 0; n < aNames.GetSize(); ++n)
                strJoined += (n > 0 ? "|" : "") + aNames[n];
            aItems.Add("<" + strJoined + ">");
        } else {
            // The design program takes a group of trusses with the one it
            // starts from last.
            for (INT_PTR n = 1; n <= aNames.GetSize(); ++n)
                strJoined += (n > 1 ? "?" : "") + aNames[n % aNames.GetSize()];
            aItems.Add(strJoined);
        }
    }
    return true;
}

void CMainFrame::vPrintProductionDrawings(bool bValleys, bool bPreset, int nValue1, int nValue2, int nValue3,
                                          int nValue4, int nValue5)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CStringArray aOrder, aExcluded;
    pDoc->vGetProductionLists(aOrder, aExcluded, bValleys ? TRUE : FALSE);
    CRPrintProdDlg dlg(bValleys, aOrder, aExcluded, this);
    if (bPreset)
        dlg.vSetStep(nValue1 != 0, nValue2 != 0, nValue3, nValue4 != 0, nValue5, kvreports::NOT_SET);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->vSetProductionLists(dlg.aOrderList, dlg.aExcludedList, bValleys ? TRUE : FALSE);
    if (!dlg.bPrint || dlg.aOrderList.GetSize() == 0) {
        if (dlg.bPrint)
            AfxMessageBox(bValleys ? "The project has no valley sets to draw: nothing was printed."
                                   : "No truss is ordered for the production drawings: nothing was printed.",
                          MB_OK | MB_ICONINFORMATION);
        if (bPreset)
            vPostPrintingNext();
        return;
    }
    const bool bInSet = dlg.nSelectionMode == nScopeProductionSet;
    CStringArray aItems;
    if (!bBuildProductionItems(pDoc, dlg.aOrderList, bValleys, bInSet, aItems))
        return;
    // The production order goes to the truss design program's window only.
    CWnd* pZol = pGetZolWnd(pDoc, 0, 0, 0);
    if (pZol == nullptr) {
        vTellDesignProgramPrints(bValleys ? "Production drawings of valley sets" : "Production drawings");
        return;
    }
    vSendZolCommand(pZol, 9, pDoc->strGetJobText(4), false);
    vSendZolCommand(pZol, 10,
                    pDoc->strGetJobText(7) + "|" + pDoc->strGetJobText(8) + "|" + pDoc->strGetJobText(9) + "|" +
                        pDoc->strGetJobText(10),
                    false);
    // The items go out with the trusses' design-file names, unless the
    // developer asks for the trussmarks themselves.
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(this);
    if (pFlags == nullptr || pFlags->nGet(20) == 0)
        vNamesToDesignNames(aItems, *pDoc->pGetTrussAr());
    vAddTimeCaseSuffixes(aItems, pDoc);
    CString strItems;
    for (INT_PTR n = 0; n < aItems.GetSize(); ++n)
        strItems += (n > 0 ? "|" : "") + aItems[n];
    CString strCopies;
    if ((dlg.nFlags & 0x100) != 0)
        strCopies.Format("|%i", int(dlg.nCopies));
    CString strOrder;
    strOrder.Format("%li%s|%s", dlg.nFlags, (LPCTSTR)strCopies, (LPCTSTR)strItems);
    if ((dlg.nFlags & 0x200) != 0 && dlg.bShowPdf)
        vOpenPdfOutput();
    vSendZolCommand(pZol, 17, strOrder, false);
}
