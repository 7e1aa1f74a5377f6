// The quotation sheet of the main window, and the export of the trusses
// whose quantities changed since the quote information was last taken over.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "dialogs/RQuoteTracker.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "truss/TrussAr.h"

#include "printing/RCalcSheet.h"
#include "runtime/MenuHelpers.h"

void CMainFrame::OnQuote()
{
    CRCalcSheet sheet(strGetCommandText(32887, 0, 0), this);
    sheet.DoModal();
}

// As the save's quote update answered Yes, without the question: the
// changed trusses' design files are written again for the design program,
// and the record takes over the present quantities, so that none of them
// counts as changed any more.
void CMainFrame::OnExportChangedTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aDesigned;
    vGetQuotedTrusses(pDoc, aDesigned);
    CRQuoteTracker* pTracker = pDoc->pGetQuantityChanges();
    CStringArray aChanged;
    pTracker->vGetChanged(aDesigned, aChanged);
    if (aChanged.GetSize() == 0)
        return;
    pTracker->vUpdate(aChanged);
    pTracker->vRecordAll(*pDoc->pGetAllTrussAr());
}

void CMainFrame::OnUpdateExportChangedTrusses(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CObArray aDesigned;
    if (pDoc != nullptr)
        vGetQuotedTrusses(pDoc, aDesigned);
    pCmdUI->Enable(pDoc != nullptr && pDoc->pGetQuantityChanges()->bHasChanged(aDesigned));
}
