// The print wizard of the main window, and the 3D output its 3D rows print.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxView.h"
#include "printing/RPrintSettings.h"
#include "printing/RPrintWizardDlg.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "view3d/R3DView.h"

namespace kvmainprintwizard {

const int nFlag3DActiveView = 6;
const int nText3DBookmarks = 21;
const UINT nShow3DCommand = 32952;

CR3DView* pFind3DView(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* pView = dynamic_cast<CR3DView*>(pDoc->GetNextView(pos)))
            return pView;
    return nullptr;
}

// "1,3-5,7": single numbers and ranges, read by the program's number-list
// rule; numbers past the bookmark count, and 0, which names no bookmark,
// are left out. An empty text is every bookmark.
void vBookmarkPages(const CString& strNumbers, int nBookmarks, CDWordArray& aPages)
{
    aPages.RemoveAll();
    CString strText = strNumbers;
    strText.Trim();
    if (strText.IsEmpty())
    {
        for (int i = 1; i <= nBookmarks; ++i)
            aPages.Add(DWORD(i));
        return;
    }
    CUIntArray aNumbers;
    nParseRangeList(strText, aNumbers, UINT(nBookmarks));
    for (INT_PTR i = 0; i < aNumbers.GetSize(); ++i)
        if (const UINT n = aNumbers[i]; n >= 1 && n <= UINT(nBookmarks))
            aPages.Add(DWORD(n));
}

} // namespace kvmainprintwizard

using namespace kvmainprintwizard;

void CMainFrame::OnPrintWizard()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The wizard's report rows ask the approval table.
    GetApprovedReports().vFill();
    CRPrintWizardDlg dlg(pDoc->pGetPrintingTypes(), this);
    if (dlg.DoModal() == IDOK && dlg.bRun)
        m_aPrintingTypes.vStartRun(*pDoc->pGetPrintingTypes(), dlg.nGetRunFlags());
}

void CMainFrame::vPrint3DFromWizard(bool /*bContinue*/, bool bPdf, bool bPaper, int nCopies, int nPaperSize,
                                    int nOrientation)
{
    vPrint3DView(bPdf, bPaper, nCopies, nPaperSize, nOrientation);
}

void CMainFrame::vPrint3DView(bool bPdf, bool bPaper, int nCopies, int nPaperSize, int nOrientation)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // A row of the wizard prints the 3D view whether or not its window was open.
    CR3DView* pView = pFind3DView(pDoc);
    if (pView == nullptr)
        pView = pOpen3DWindow(true);
    if (pView == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(2);
    CDWordArray aPages;
    if (!pCommon->bGetFlag(nFlag3DActiveView))
        vBookmarkPages(pCommon->strGetText(nText3DBookmarks), int(pDoc->pGetBookmarkAr()->GetSize()), aPages);
    pSettings->vSetPageList(aPages);
    pSettings->nPaperSize = short(nPaperSize);
    pSettings->nOrientation = short(nOrientation);
    if (bPaper)
    {
        pSettings->vSetCopies(nCopies);
        pSettings->bApplyPaper();
        pSettings->nOutputKind = 3;
        pView->OnFilePrint();
        pSettings->nOutputKind = -1;
    }
    if (bPdf)
    {
        pSettings->vSetCopies(1);
        pSettings->bApplyPaper();
        if (pSettings->bPdfOutput(true, 3))
        {
            pView->OnFilePrint();
            pSettings->bPdfOutput(false, 3);
        }
    }
    pSettings->vSetCopies(-1);
    pSettings->vReadPaper();
    SendMessage(WM_COMMAND, nShow3DCommand);
}
