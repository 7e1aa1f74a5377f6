// Commands that hand the truss design program a list of design files in one
// go: the design state marks, printing of jobs, resetting deflection limits,
// the overhang macro and the import of truss drawings. Each writes the
// design files of one truss per trussmark first.
#include "mainframe/MainFrame.h"
#include "app/ProjectFolders.h"
#include "printing/PdfOutput.h"
#include "mainframe/DesignNameLists.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RExchangeSections.h"
#include "trussedit/RDesignLinks.h"

namespace kvdesignlists
{
enum : UINT
{
    IDS_HIDDEN_MARKS = 64291,
    ID_SUPERVISED_ON = 943,
    ID_SUPERVISED_OFF = 944,
    ID_SIGN_IN = 945,
    ID_DESIGNED = 968,
    ID_PASTE = 988,
};
constexpr int nCodeDesignState = 37;
constexpr int nCodePrintJobs = 13;
constexpr int nCodeResetDeflection = 47;
constexpr int nCodeOverhangMacro = 36;
constexpr int nCodeImportDxf = 49;
constexpr int nCodeLockTimbers = 34;
constexpr int nTypeTruss = 4;
constexpr int nStageAll = 2047;
constexpr int nHiddenWriteMode = 4;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

void vAddMarkOnce(CStringArray& aMarks, const CString& strMark)
{
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (aMarks[i].CompareNoCase(strMark) == 0)
            return;
    aMarks.Add(strMark);
}

// The selected trusses that are designed, by mark in selection order.
void vCollectSelectedDesignedMarks(CKapDoc* pDoc, CStringArray& aMarks)
{
    CObArray aSelected;
    vGetObjectsOfType(*pDoc->pGetSelection(), nTypeTruss, aSelected);
    for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aSelected, i); pTruss != nullptr && pTruss->m_nDesignState > 1)
            vAddMarkOnce(aMarks, pTruss->m_strMark);
}

// Asked once for the first mark with trusses on hidden layers: false for
// Cancel; the write mode becomes 4 for No.
bool bAskHiddenMarks(CKapDoc* pDoc, const CStringArray& aMarks, int& nWriteMode)
{
    nWriteMode = 0;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (bMarkInHiddenLayer(pDoc, aMarks[i]))
        {
            const int nAnswer = AfxMessageBox(IDS_HIDDEN_MARKS, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (nAnswer == IDCANCEL)
                return false;
            if (nAnswer == IDNO)
                nWriteMode = nHiddenWriteMode;
            break;
        }
    return true;
}

} // namespace kvdesignlists

void vWriteDesignNamesOfMarks(CKapDoc* pDoc, CStringArray& aNames, UINT nWriteFlags, CStatusBar* pStatus, bool bWrite)
{
    // Only files are written here: no truss is renamed, and every file asks
    // the system folder again.
    CRDesignWriteBurst names;
    CSystemFolderBurst systemFolder;
    // Every truss's write reads the project common file and writes its keys
    // again: held for the whole pass, it is read once and written at most
    // once, not once per design file.
    CGOpenProfiles common;
    if (bWrite)
        common.vAdd(strGetExchangeCommonFile(pDoc), 2);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        CRTruss* pTruss = pFindTrussByName(aNames[i], *pDoc->pGetAllTrussAr(), 0, false);
        if (pTruss == nullptr)
            continue;
        if (pStatus != nullptr)
            pStatus->SetPaneText(0, aNames[i]);
        if (bWrite)
            pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, nWriteFlags, 0);
        aNames[i] = pTruss->m_strDesignName;
    }
}

void CMainFrame::vSendDesignState(UINT nID)
{
    using namespace kvdesignlists;
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    pDoc->vGetCommandTrusses(aTrusses, nID == ID_SIGN_IN);
    CStringArray aNames;
    vGetTrussMarks(aTrusses, aNames);
    if (aNames.GetSize() == 0)
        return;
    pDoc->vUpdateModel(nStageAll);
    vWriteDesignNamesOfMarks(pDoc, aNames, 0, &m_wndStatusBar, nID != ID_PASTE);
    const char* pszPrefix = nID == ID_SUPERVISED_ON    ? "1|"
                            : nID == ID_SUPERVISED_OFF ? "0|"
                            : nID == ID_PASTE          ? "3|"
                                                       : "2|";
    const CString strPayload = pszPrefix + strJoinStrings(aNames, "|");
    if (CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1))
    {
        vSendZolCommand(pZol, nCodeDesignState, strPayload, true);
        vActivateFrameWindow(AfxGetMainWnd(), this);
    }
}

void CMainFrame::OnDesignState(UINT nID)
{
    vSendDesignState(nID == 984 ? UINT(kvdesignlists::ID_DESIGNED) : nID);
}

void CMainFrame::OnPrintJobs()
{
    using namespace kvdesignlists;
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CStringArray aNames;
    vCollectSelectedDesignedMarks(pDoc, aNames);
    pDoc->pGetSelection()->vDeselectAll();
    int nWriteMode = 0;
    if (!bAskHiddenMarks(pDoc, aNames, nWriteMode))
        return;
    vSortStringsNumeric(aNames);
    vWriteDesignNamesOfMarks(pDoc, aNames, UINT(nWriteMode), nullptr, true);
    vAddTimeCaseSuffixes(aNames, pDoc);
    if (CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1))
        vSendZolCommand(pZol, nCodePrintJobs, strJoinStrings(aNames, "|"), true);
    else if (aNames.GetSize() == 0)
        AfxMessageBox("No truss with design results is picked for the print jobs: nothing was printed.",
                      MB_OK | MB_ICONINFORMATION);
    else
        vTellDesignProgramPrints("Print jobs");
}

void CMainFrame::OnResetDeflectionLimits()
{
    using namespace kvdesignlists;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aSelected;
    vGetObjectsOfType(*pDoc->pGetSelection(), nTypeTruss, aSelected);
    pDoc->pGetSelection()->vDeselectAll();
    CStringArray aNames;
    for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aSelected, i); pTruss != nullptr && pTruss->m_nDesignState != 0)
            aNames.Add(pTruss->m_strDesignName);
    if (aNames.GetSize() == 0)
        return;
    if (CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1))
        vSendZolCommand(pZol, nCodeResetDeflection, strJoinStrings(aNames, "|"), true);
}

void CMainFrame::OnLockTimbers()
{
    using namespace kvdesignlists;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1);
    if (pZol == nullptr)
        return;
    CStringArray aMarks;
    vGetTrussMarksOfKind(pDoc, 2, aMarks);
    vSortStringsNumeric(aMarks);
    CString strNames;
    CRDesignWriteBurst names;
    CSystemFolderBurst systemFolder;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (CRTruss* pTruss = pFindTrussByName(aMarks[i], *pDoc->pGetAllTrussAr(), 0, false)) {
            pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
            strNames += pTruss->m_strDesignName + "|";
        }
    strNames.TrimRight('|');
    vSendZolCommand(pZol, nCodeLockTimbers, strNames, false);
}

void CMainFrame::OnOverhangMacro()
{
    using namespace kvdesignlists;
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr aCommand;
    pDoc->vGetCommandTrusses(aCommand, false);
    CObArray aKept;
    for (INT_PTR i = 0; i < aCommand.GetSize(); ++i)
    {
        CRTruss* pTruss = aCommand.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        if (pTruss->m_Type.bIsTrussOrLooseTimberNotValleyFlat())
            aKept.Add(pTruss);
    }
    CStringArray aNames;
    vGetTrussMarks(aKept, aNames);
    if (aNames.GetSize() == 0)
        return;
    vWriteDesignNamesOfMarks(pDoc, aNames, 0, &m_wndStatusBar, true);
    if (CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1))
        vSendZolCommand(pZol, nCodeOverhangMacro, strJoinStrings(aNames, "|"), true);
}

void CMainFrame::vCollectDesignedMarks(CStringArray& aNames, bool bWrite, bool& bCancelled)
{
    using namespace kvdesignlists;
    bCancelled = false;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    vCollectSelectedDesignedMarks(pDoc, aNames);
    int nWriteMode = 0;
    bCancelled = !bAskHiddenMarks(pDoc, aNames, nWriteMode);
    if (bCancelled)
        return;
    vSortStringsNumeric(aNames);
    if (!bWrite)
        return;
    // A truss designed under several names goes by its second.
    CStringArray aMarks;
    aMarks.Copy(aNames);
    vWriteDesignNamesOfMarks(pDoc, aNames, UINT(nWriteMode), nullptr, true);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (CRTruss* pTruss = pFindTrussByName(aMarks[i], *pDoc->pGetAllTrussAr(), 0, false))
        {
            CStringArray aDesignNames;
            pTruss->vGetDesignNames(aDesignNames);
            if (aDesignNames.GetSize() >= 2)
                aNames[i] = aDesignNames[1];
        }
}

void CMainFrame::OnImportDxfTrusses()
{
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    CStringArray aNames;
    // Cancel in the hidden-layer question leaves everything as it was, the
    // converter's live import setting too: it is written once the list is.
    bool bCancelled = false;
    vCollectDesignedMarks(aNames, true, bCancelled);
    if (bCancelled)
        return;
    vSetLiveDXFImport(1);
    if (CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1))
        vSendZolCommand(pZol, kvdesignlists::nCodeImportDxf, strJoinStrings(aNames, "|"), true);
}

void CMainFrame::OnImportAllDxfTrusses()
{
    // The shown trusses that have a drawing in the design program become
    // the selection that the import then takes.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSelectDxfImportTrusses();
    OnImportDxfTrusses();
}
