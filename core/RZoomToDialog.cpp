/*
 * Keeps a list of objects and a current position, and steps through the list by wrapping around
 * its ends. vSetObjects refills the list, zooms the active view to the whole set and puts the
 * position back before the first step. The two button handlers both go through vStep, which
 * selects one object, zooms to it and redraws the views. View, document and selection are looked
 * up afresh at each step, so the stepper follows whichever is active.
 */
#include "core/RZoomToDialog.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"

namespace kvzoomto {
// The objects fill three quarters of the view.
const double kFill = 0.75;
} // namespace kvzoomto

BEGIN_MESSAGE_MAP(CRZoomToDialog, CDialog)
    ON_BN_CLICKED(CRZoomToDialog::IDC_NEXT, OnNext)
    ON_BN_CLICKED(CRZoomToDialog::IDC_PREV, OnPrev)
END_MESSAGE_MAP()

CRZoomToDialog::CRZoomToDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRZoomToDialog::vSetObjects(const CObArray& aObjects)
{
    m_list.RemoveAll();
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        bAddUnique(m_list, aObjects[i]);
    if (CKapView* pView = pGetActiveKapView())
        pView->vZoomToObjects(m_list, kvzoomto::kFill);
    vUpdateButtons();
    m_nCur = -1;
}

void CRZoomToDialog::vUpdateButtons()
{
    // The list can be set before the window exists; vStep calls this again, so the buttons catch
    // up later.
    if (m_hWnd == nullptr)
        return;
    // With one object or none there is nowhere to step to.
    const BOOL bSeveral = m_list.GetSize() > 1;
    for (int nId : {IDC_NEXT, IDC_PREV})
        if (CWnd* pButton = GetDlgItem(nId))
            pButton->EnableWindow(bSeveral);
}

void CRZoomToDialog::OnNext() { vStep(1); }

void CRZoomToDialog::OnPrev() { vStep(-1); }

void CRZoomToDialog::vStep(int nStep)
{
    vUpdateButtons();
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pView == nullptr || pSelection == nullptr || m_list.GetSize() == 0)
        return;
    // Before the first step, going forwards starts at the first object.
    int nCur = m_nCur;
    // Starting from the last position lets the wrap lead to the first: with three objects, 2
    // stepped by 1 comes round to 0.
    if (nCur < 0 && nStep > 0)
        nCur = int(m_list.GetSize()) - 1;
    auto* pObject = dynamic_cast<CRObject*>(pCycleArray(m_list, nCur, nStep));
    if (pObject == nullptr)
        return;
    // The position is stored only once an object has been found, so a step that fails leaves the
    // old place.
    m_nCur = nCur;
    pSelection->vDeselectAll();
    // The selection call needs this list, but it goes unread here because every view is updated
    // below.
    CObArray aChanged;
    pSelection->vSelectWithParents(pObject, aChanged);
    pView->vZoomToObject(pObject, kvzoomto::kFill);
    pDoc->UpdateAllViews(nullptr);
}

void CRZoomToDialog::OnCancel()
{
    // Closing only hides the stepper: the main frame keeps it and its list.
    ShowWindow(SW_HIDE);
}
