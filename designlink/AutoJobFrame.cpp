/*
 * Sends trusses to the truss design program to be fitted, alone or at the start of a design run. A
 * list is filled with one truss per mark, put to the user, and then turned into design files and a
 * single command naming them all. Names and trusses in the list match by index until the command
 * step replaces the marks with design names. For a design run the job is installed in the frame
 * first and told the user's answer before the command goes out. The document's drawing of
 * highlighted trusses is here too.
 */
#include "designlink/AutoJobFrame.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RObject.h"
#include "designlink/DesignProgramState.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussLookups.h"
#include "designlink/ValleyTrusses.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RConfirmDlg.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <vector>

namespace kvautojobframe
{
constexpr UINT IDS_BAD_NAME = 62966;
constexpr int nConfirmFit = 2;
constexpr int nCodeFitYes = 11;
constexpr int nCodeFitNo = 12;
constexpr int nTypeTruss = 4;
} // namespace kvautojobframe

CRAutoFitList::~CRAutoFitList()
{
    // Both arrays are emptied here, before the members' own destructors run, so the truss array
    // holds no pointers by then.
    RemoveAll();
    m_aTrusses.RemoveAll();
}

void vFillAutoFitList(CRAutoFitList& list, const CObArray& aTrusses)
{
    CKapDoc* pDoc = list.m_pDoc;
    if (pDoc == nullptr)
        return;
    pDoc->vPrepareTrussesForDesign(aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        // The test comes before the adjustments, so trusses without a design file are not adjusted
        // here.
        if (p == nullptr || !p->bDesignFileExists(pDoc))
            continue;
        pDoc->bSetTrussRoofLevel(p);
        bAdjustValleyHeight(pDoc, p);
        // Level and valley height are set for a truss even when its mark is already listed. Marks
        // match without regard to case, so "T1" and "t1" give one entry, held by the truss met
        // first.
        bool bListed = false;
        for (INT_PTR k = 0; k < list.GetSize() && !bListed; ++k)
            bListed = list[k].CompareNoCase(p->m_strMark) == 0;
        if (!bListed)
        {
            list.Add(p->m_strMark);
            list.m_aTrusses.Add(p);
        }
    }
}

bool bConfirmAutoFitList(CRAutoFitList& list)
{
    CKapApp* pApp = pGetKapApp();
    // With no question asked the list stays as it is, so false here still lets the fit go ahead as
    // unconfirmed.
    if (list.GetSize() < 2 || (pApp != nullptr && pApp->m_bBatchMode != 0))
        return false;
    std::vector<CRTruss*> aShown;
    for (INT_PTR i = 0; i < list.m_aTrusses.GetSize(); ++i)
        aShown.push_back(list.m_aTrusses.pGetTruss(i));
    CRConfirmDlg dlg(aShown, kvautojobframe::nConfirmFit);
    const INT_PTR nAnswer = dlg.DoModal();
    // An empty list is how a caller tells Cancel from any other refusal: vRunAutoFit sends nothing
    // for it.
    if (nAnswer == IDCANCEL)
    {
        list.RemoveAll();
        list.m_aTrusses.RemoveAll();
        return false;
    }
    return nAnswer == IDOK;
}

void CMainFrame::vRunAutoFit(CRAutoFitList& list, const CObArray& aTrusses, bool bConfirmed)
{
    CKapDoc* pDoc = list.m_pDoc;
    if (pDoc == nullptr || list.GetSize() == 0)
        return;
    CStringArray aNames;
    {
        CWaitCursor wait;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
        {
            CRTruss* p = pGetMarkRepresentative(aTrusses, list[i]);
            // A mark without a truss adds no name, so aNames can be shorter than the list.
            if (p == nullptr)
                continue;
            p->vUpdate();
            pDoc->pGetDesignLinks()->vWriteDesignFiles(p, pDoc, 1, 0, 0);
            // From here on the entry is a design name, no longer a mark, so the lookup by mark has
            // to come first.
            list[i] = p->m_strDesignName;
            aNames.Add(strGetHoistZqpName(p->m_strDesignName, pDoc));
            vWriteLoadDependency(pDoc, p);
        }
    }
    CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1);
    if (pZol == nullptr)
        return;
    CString strNames;
    // Bars stand only between names: three names give "A|B|C".
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        strNames += (i > 0 ? "|" : "") + aNames[i];
    vSendZolCommand(pZol, bConfirmed ? kvautojobframe::nCodeFitYes : kvautojobframe::nCodeFitNo, strNames, true);
}

void CMainFrame::vStartAutoFitDesign(CKapDoc* pDoc, const CRTrussAr& aRefit, const CRTrussAr& aDesign)
{
    // The earlier run is ended before a new job is made, as the frame keeps its job in the one
    // member m_pAutoNew.
    vEndZolRun(false, pDoc, CString(), false);
    auto* pJob = new CRZolAutoFitDesign(this);
    // Until m_pAutoNew takes the job, each early return has to delete it.
    if (!pJob->bStartWith(pDoc, aDesign))
    {
        delete pJob;
        return;
    }
    if (!pJob->bMarksAreValidNames())
    {
        AfxMessageBox(kvautojobframe::IDS_BAD_NAME, MB_OK);
        delete pJob;
        return;
    }
    if (pJob->nGetCount() <= 0)
    {
        delete pJob;
        return;
    }
    m_pAutoNew = pJob;
    CRAutoFitList list(this, pDoc);
    vFillAutoFitList(list, aRefit);
    const bool bConfirmed = bConfirmAutoFitList(list);
    // The answer is stored before the command is sent. After Cancel it is 0, nothing is sent, and
    // the job stays installed.
    pJob->m_bAnswer = bConfirmed ? 1 : 0;
    vRunAutoFit(list, aRefit, bConfirmed);
}

void CKapDoc::vHighlightTrusses(const CObArray& aTrusses)
{
    if (aTrusses.GetSize() == 0)
        return;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        auto* pPlanView = DYNAMIC_DOWNCAST(CKapView, GetNextView(pos));
        if (pPlanView == nullptr)
            continue;
        // Drawing goes straight to the window outside its paint cycle, so it lasts only until the
        // view is next repainted. OnPrepareDC has to come first, or the view's scroll position and
        // mapping would not apply.
        CClientDC dc(pPlanView);
        pPlanView->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pPlanView, CRDrawContext::OUTPUT_SCREEN);
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CRObject*>(aTrusses.GetAt(i));
                pObject != nullptr && pObject->nIsType(kvautojobframe::nTypeTruss))
                pObject->vDraw(&dc, &context, 1, 0);
    }
}

// Selected trusses keep their selected look.
void CKapDoc::vUnhighlightTrusses(const CObArray& aTrusses) { vDrawObjectsNow(aTrusses); }
