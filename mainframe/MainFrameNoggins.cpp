// The main frame's noggin commands; the floor's noggin commands do the work.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/RSelAr.h"
#include "floor/NogginCommands.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RContextMenus.h"

namespace kvmainframenoggins
{
constexpr int nTypeTruss = 4;
} // namespace kvmainframenoggins

void CMainFrame::OnNoggins() { vRunNogginsOnLoadLines(pGetActiveDoc(), this); }

void CMainFrame::OnNogginsBetweenTrusses()
{
    using namespace kvmainframenoggins;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pView == nullptr || pSelection == nullptr || pSelection->GetSize() != 1)
        return;
    CRObject* pObject = pSelection->pGetObject(0);
    if (pObject == nullptr || !pObject->nIsType(nTypeTruss))
        return;
    // The command comes from the truss's own menu: the neighbour is looked
    // for where that menu was opened, not where the pointer rests on its item.
    vRunNogginsBetweenTrusses(pDoc, static_cast<CRTruss*>(pObject), pView->ptToWorld(ptMenuClick), this);
}

void CMainFrame::OnPerimeterNoggins() { vRunPerimeterNoggins(pGetActiveDoc(), this); }
