// The frame's one-step edits of the selection: properties, layer, display
// level, viewports, drawing order, select all, wall extension, and the
// question about design files that a delete left without a truss.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/MarkFiles.h"
#include "drawing/RGroupObject.h"
#include "drawing/RGroupmark.h"
#include "drawing/RImageRect.h"
#include "floor/RMultiSelect.h"
#include "mainframe/MainFrame.h"
#include "printing/RefitTrusses.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "project/RChooseLayerDlg.h"
#include "project/RDisplayLevelDlg.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/2DDisplayCache.h"
#include "views/KapView.h"
#include "views/RMsgBox.h"
#include "views/RViewPort.h"
#include "walls/RWall.h"
#include "trussedit/RListForm.h"

#include <cmath>
#include <functional>

namespace kvselectionedits
{
// IDC_ALL is not a command: it is the answer of the message box with which the user agrees to all
// remaining files at once.
enum : UINT
{
    ID_DELETE = 32773,
    ID_PROPERTIES = 32816,
    ID_LAYER = 32986,
    ID_DISPLAY_LEVEL = 3150,
    ID_VIEWPORT_PROPERTIES = 3151,
    ID_VIEWPORT_RESET = 3152,
    ID_RAISE_TO_TOP = 33078,
    ID_LOWER_TO_BOTTOM = 33079,
    ID_SELECT_ALL = 32884,
    ID_SELECT_ALL_TRUSSES = 33019,
    ID_SELECT_OBJECT = 32771,
    IDS_TRUSS_FILE_UNUSED = 64352,
    IDC_ALL = 1268,
};
constexpr WORD nTypeGroupMark = 10;
constexpr WORD nTypeWall = 2;
constexpr WORD nTypeGroup = 84;
constexpr WORD nTypeModelViewPort = 89;
constexpr WORD nType3DViewPort = 90;
constexpr WORD nTypeSelectCommand = 69;
// This bit is contained in the 136 that nGetDeleteStages sets for trusses, as 136 is 128 + 8.
constexpr int nStageTrusses = 8;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// -1 as soon as two objects differ; groups speak for their members.
int nCommonValue(CRSelAr& sel, int (*pfnValue)(CRObject*))
{
    // An empty selection also gives -1. The dialogs start with this value and their callers change
    // nothing while it is still -1. Values 3, 3 and 5 return -1 at the third object.
    int nCommon = -1;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        CRObject* pObject = sel.pGetObject(i);
        if (pObject == nullptr)
            continue;
        const int nValue = pfnValue(pObject);
        if (i == 0)
            nCommon = nValue;
        else if (nValue != nCommon)
            return -1;
    }
    return nCommon;
}

// A group is asked for the layer of its members, matching OnChooseLayer, which sets the layer on
// the members as well.
int nLayerOf(CRObject* pObject)
{
    if (nGetObjectTypeID(pObject) == nTypeGroup)
        return static_cast<CRGroupObject*>(pObject)->nGetMemberLayer(false);
    return pObject->nGetLayer();
}

int nViewMaskOf(CRObject* pObject) { return pObject->nGetViewMask(); }

// The active document's selection after the type filter; none when there is
// no document or nothing is left.
CRSelAr* pFilteredSelection(CMainFrame& frame, CKapDoc*& pDoc)
{
    pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr)
        return nullptr;
    // This narrows the document's own selection, not a copy. Objects the filter drops stay
    // unselected even if the user then cancels the dialog. pDoc is set for the caller in every
    // case, also when the result is null.
    vFilterSelectionByChosenType(*pSel, frame.m_nTypeFilter);
    return pSel->GetSize() > 0 ? pSel : nullptr;
}

// A value chosen in a dialog goes to every selected object as one edit.
void vApplyToAll(CKapDoc* pDoc, CRSelAr& sel, UINT nUndoId, const std::function<void(CRObject*)>& fnApply)
{
    // One undo step is stored before the loop, so a single undo takes the value back from all the
    // objects.
    pDoc->vStoreUndoStep(nUndoId);
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (CRObject* pObject = sel.pGetObject(i))
            fnApply(pObject);
    // Must wait until the loop is done, because sel is the document's selection that the loop
    // walks through.
    sel.vClear();
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(nStageTrusses);
    pDoc->vUpdateView();
}

void vRedrawAll(CKapDoc* pDoc) { pDoc->UpdateAllViews(nullptr); }

// A group mark's trusses all shown at the same levels let the dialog offer
// following the truss.
bool bGroupMarkTrussesAgree(CRSelAr& sel)
{
    // The trusses of all selected marks are gathered and compared together, so two marks whose
    // trusses differ from each other give false. One selected object that is not a group mark also
    // gives false.
    CObArray aTrusses;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        auto* pMark = dynamic_cast<CRGroupmark*>(sel.pGetObject(i));
        if (pMark == nullptr)
            return false;
        aTrusses.Append(pMark->aGetTrusses());
    }
    return bSameInt(&CRObject::nGetViewMask, aTrusses);
}
} // namespace kvselectionedits

// First reduces aNames to files that exist and that no truss uses, then asks about the rest. The
// caller's array is changed by this. It must run after the trusses have left the document, or
// their names would still count as used.
void vOfferDeleteUnusedTrussFiles(CKapDoc* pDoc, CStringArray& aNames)
{
    using namespace kvselectionedits;
    if (pDoc == nullptr)
        return;
    const CString strFolder = strGetDirWithSlash(pDoc->GetPathName());
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = aNames.GetSize() - 1; i >= 0; --i)
    {
        CFileStatus status;
        // A missing file counts as used, which takes the name off the list without looking at the
        // trusses: there is nothing to delete.
        bool bUsed = !CFile::GetStatus(strFolder + aNames[i] + ".zqp", status);
        // A truss claims a file by its design name, and by its mark only while the design name is
        // empty. Design name A1 with mark B2 protects A1.zqp but not B2.zqp. Case is ignored.
        for (INT_PTR j = 0; pAll != nullptr && j < pAll->GetSize() && !bUsed; ++j)
            if (CRTruss* pTruss = pAll->pGetTruss(j))
                bUsed = pTruss->m_strDesignName.CompareNoCase(aNames[i]) == 0
                    || (pTruss->m_strDesignName.IsEmpty() && pTruss->m_strMark.CompareNoCase(aNames[i]) == 0);
        if (bUsed)
            aNames.RemoveAt(i);
    }
    const CString strQuestion = strLoad(IDS_TRUSS_FILE_UNUSED);
    bool bAsk = true;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        if (bAsk)
        {
            CString strText;
            strText.Format(strQuestion, (LPCTSTR)aNames[i]);
            INT_PTR nAnswer = IDNO;
            // A single file gets a plain yes or no. With several, the box can also answer for all
            // of them or cancel the rest.
            if (aNames.GetSize() == 1)
                nAnswer = AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION);
            else
            {
                CRMsgBox box(strText, "Halvaro");
                nAnswer = box.DoModal();
            }
            // Ends the loop for this file and those after it; files already agreed to are gone by
            // then.
            if (nAnswer == IDCANCEL)
                break;
            // The current file and all later ones are deleted without a further question. Any
            // answer other than this, yes or cancel keeps the file and goes on to the next.
            if (nAnswer == IDC_ALL)
                bAsk = false;
            else if (nAnswer != IDYES)
                continue;
        }
        vDeleteUnusedDesignFiles(pDoc, aNames[i]);
    }
}

void CMainFrame::OnDeleteFromList()
{
    // The key belongs to the label editor of the truss list.
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        if (CRListForm* pList = pFrame->pGetListForm(); pList != nullptr && pList->bIsEditingLabel())
            return;
    m_nTypeCommand = kvselectionedits::ID_DELETE;
    // Everything selected is deleted, whichever type was chosen before.
    m_nTypeFilter = 0;
    OnDeleteSelection();
}

// The first chosen object opens the properties and receives all the chosen ones, so one dialog can
// serve them all. The type has to equal the filter exactly: filter 1 does not bring in types 71
// and 74 here, unlike vFilterByChosenType.
void CMainFrame::OnEditProperties()
{
    using namespace kvselectionedits;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    CRSelAr& sel = *pDoc->pGetSelection();
    CRSelAr aChosen;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (CRObject* pObject = sel.pGetObject(i); pObject != nullptr && nGetObjectTypeID(pObject) == m_nTypeFilter)
            aChosen.Add(pObject);
    if (aChosen.GetSize() == 0)
        return;
    // The objects are changed inside bEditProperties, so the step has to be stored beforehand. If
    // that call returns false, the step is discarded again.
    pDoc->vStoreUndoStep(0);
    vClearTrussLists(pDoc);
    if (aChosen.pGetObject(0)->bEditProperties(&aChosen))
        pDoc->vSetModified(false);
    else
        pDoc->vDiscardUndoStep();
    aChosen.RemoveAll();
    sel.vClear();
    vRedrawAll(pDoc);
    pDoc->vUpdateView();
    // A girder made thicker or given another ply leaves the trusses resting
    // on it fitted against what it was.
    vAddRelatedChangedTrusses(pDoc);
    vCheckPlyChange(pDoc);
}

void CMainFrame::OnChooseLayer()
{
    using namespace kvselectionedits;
    CWaitCursor wait;
    CKapDoc* pDoc = nullptr;
    CRSelAr* pSel = pFilteredSelection(*this, pDoc);
    if (pSel == nullptr)
        return;
    CRSelAr& sel = *pSel;
    CRChooseLayerDlg dlg(pDoc);
    // The dialog opens with the layer all objects share, or with -1 when they differ. Confirming
    // it with -1 still set changes nothing, so mixed layers are not levelled by accident.
    dlg.m_nLayerId = nCommonValue(sel, nLayerOf);
    if (dlg.DoModal() == IDOK && dlg.m_nLayerId != -1)
        vApplyToAll(pDoc, sel, ID_LAYER, [&dlg](CRObject* pObject) {
            if (nGetObjectTypeID(pObject) == nTypeGroup)
                static_cast<CRGroupObject*>(pObject)->vSetMemberLayer(dlg.m_nLayerId, false);
            else
                pObject->vSetLayer(dlg.m_nLayerId);
        });
    // vApplyToAll has cleared the selection already; this covers the paths on which nothing was
    // applied.
    sel.vClear();
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnChooseDisplayLevel()
{
    using namespace kvselectionedits;
    CWaitCursor wait;
    CKapDoc* pDoc = nullptr;
    CRSelAr* pSel = pFilteredSelection(*this, pDoc);
    if (pSel == nullptr)
        return;
    CRSelAr& sel = *pSel;
    // The second argument is true only if the whole selection consists of group marks whose
    // trusses share one view mask.
    CRDisplayLevelDlg dlg(this, bGroupMarkTrussesAgree(sel));
    // As with the layer, -1 stands for differing values and is not applied on OK.
    dlg.m_nLevels = nCommonValue(sel, nViewMaskOf);
    if (dlg.DoModal() == IDOK && dlg.m_nLevels != -1)
        vApplyToAll(pDoc, sel, ID_DISPLAY_LEVEL, [&dlg](CRObject* pObject) { pObject->vSetViewMask(dlg.m_nLevels); });
    sel.vClear();
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnEditViewPorts(UINT nID)
{
    using namespace kvselectionedits;
    CWaitCursor wait;
    CKapDoc* pDoc = nullptr;
    CRSelAr* pSel = pFilteredSelection(*this, pDoc);
    if (pSel == nullptr)
        return;
    CRSelAr& sel = *pSel;
    pDoc->vStoreUndoStep(nID);
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        // An object that is no viewport gets type 0 and so matches neither branch below.
        // Properties apply to both kinds of viewport, the reset to 3D viewports alone.
        auto* pViewPort = dynamic_cast<CRViewPort*>(sel.pGetObject(i));
        const WORD nType = pViewPort != nullptr ? nGetObjectTypeID(pViewPort) : 0;
        if (nID == ID_VIEWPORT_PROPERTIES && (nType == nTypeModelViewPort || nType == nType3DViewPort))
            pViewPort->bEditProperties(&sel);
        else if (nID == ID_VIEWPORT_RESET && nType == nType3DViewPort)
            pViewPort->vResetView();
    }
    sel.vClear();
    pDoc->vSetModified(false);
    vRedrawAll(pDoc);
}

void CMainFrame::OnDrawingOrder(UINT nID)
{
    // The one ID that moves objects to the start of the drawing order is ID_LOWER_TO_BOTTOM; any
    // other ID moves them to the end. What is drawn first lies beneath what follows.
    vMoveSelectedInDrawOrder(pGetActiveDoc(), m_nTypeFilter, nID == kvselectionedits::ID_LOWER_TO_BOTTOM);
}

// Needs a running command, because the view to work in is taken from it. Any ID other than
// ID_SELECT_ALL selects the trusses.
void CMainFrame::OnSelectAll(UINT nID)
{
    using namespace kvselectionedits;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pCommand == nullptr)
        return;
    // Fetched before the select command is started below, since starting it can replace
    // m_pCommand.
    CKapView* pView = m_pCommand->pView;
    if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CKapView)))
        return;
    if (nID == ID_SELECT_ALL)
    {
        if (C2DDisplayCache* pCache = pView->pGetCurrentCache())
            pCache->vClear();
        pView->abCacheDirty[pView->nCurCache] = 1;
    }
    // Started as its own command starts it: the running command cleans up
    // first (a dimension line or an arc gives Undo back there) and the
    // selection begins in its first mode.
    if (nGetObjectTypeID(m_pCommand) != kvselectionedits::nTypeSelectCommand)
        OnCmdMsg(ID_SELECT_OBJECT, CN_COMMAND, nullptr, nullptr);
    if (nID == ID_SELECT_ALL)
        pDoc->vSelectAllShown();
    else
        pDoc->vSelectAllTrusses();
    // The view keeps the drawn selection apart from the plan: it is drawn
    // anew for the new selection, not replayed from the last one.
    pView->bSelCacheDirty = 1;
    pView->Invalidate(FALSE);
    vRefreshDocViews(pDoc);
    // Comes last, so that the frames are told about the finished selection.
    pDoc->vNotifyFrames(pDoc->pGetSelection());
}

// Works on exactly one selected object. If that object is not a wall nothing is extended, but the
// selection is still cleared and the views are redrawn.
void CMainFrame::OnExtendWall()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || pSel->GetSize() != 1)
        return;
    if (auto* pWall = dynamic_cast<CRWall*>(pSel->pGetObject(0)))
        pWall->vExtendToWall();
    pSel->vClear();
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnImageFile()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || pSel->GetSize() != 1)
        return;
    auto* pImage = dynamic_cast<CRImageRect*>(pSel->pGetObject(0));
    if (pImage == nullptr)
        return;
    // A file that is no picture must not cost the picture shown now.
    const CString strPath = strChooseImageFile();
    // The file is loaded into this separate object first. The image in the drawing is overwritten
    // only once loading has succeeded, and only then is the document marked as changed.
    CImageObject chosen;
    if (!strPath.IsEmpty() && chosen.bLoad(strPath))
    {
        pImage->m_Image.vCopyFrom(chosen.m_nImage);
        pImage->m_Image.m_bLoaded = 1;
        pDoc->vSetModified(false);
    }
    // Runs after a cancelled choice or a failed load as well, so the command ends with nothing
    // selected in each of these cases.
    pSel->vClear();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView();
}

void CMainFrame::OnUpdateCopyOrCut(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    // Mode 2 is the area mode, in which OnSelectionCommand would ignore both copy and cut.
    pCmdUI->Enable(pSel != nullptr && pSel->GetSize() > 0 && m_nSelectMode != 2);
}

// Enabled when every selected object is closed and its text angle lies within 0.1 of the first
// object's. Objects are compared with the first, not with each other: with 30 first, 30.08 and
// 29.92 both pass although they are 0.16 apart.
void CMainFrame::OnUpdateProjectPerpendicular(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    bool bEnable = pSel != nullptr && pSel->GetSize() > 0;
    for (INT_PTR i = 0; bEnable && i < pSel->GetSize(); ++i)
    {
        // The first round tests the first entry itself, so later rounds can use it for the angle
        // without checking it for null again.
        CRObject* pObject = pSel->pGetObject(i);
        bEnable = pObject != nullptr && pObject->bIsClosed()
            && std::fabs(pObject->dGetTextAngle() - pSel->pGetObject(0)->dGetTextAngle()) <= 0.1;
    }
    pCmdUI->Enable(bEnable);
}

void CMainFrame::OnUpdateSplitCircle(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    // Exactly one construction circle and no construction line may be selected. Objects of other
    // types make no difference.
    pCmdUI->Enable(pSel != nullptr && nCountType(*pSel, 1) == 0 && nCountType(*pSel, 74) == 1);
}
