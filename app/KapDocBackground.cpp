// The document's commands on background objects (drawing list 3 and the
// second measure-line array): select them for moving, delete them, turn them
// into ordinary drawing objects, show or hide them; and saving the drawing
// as DXF.
#include "app/KapDoc.h"
#include "app/RProjectData.h"

#include "core/RSelAr.h"
#include "dialogs/FileDialogEx.h"
#include "drawing/RGroupObject.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "views/KapView.h"

namespace kvdocbackground
{
constexpr WORD nTypeGroup = 84;
constexpr int nFlagBackground = 54;
constexpr UINT nCmdMoveSelection = 32774;
constexpr UINT nIdsDxfExtension = 62599;
constexpr UINT nIdsDxfFilter = 62600;

CRGroupObject* pAsGroup(CObject* pObject)
{
    return pObject != nullptr && nGetObjectTypeID(pObject) == nTypeGroup ? static_cast<CRGroupObject*>(pObject) : nullptr;
}

bool bPasses(CRObject* pObject)
{
    CObArray aOne, aKept;
    aOne.Add(pObject);
    vFilterByLayerRule(aOne, aKept);
    return aKept.GetSize() == 1;
}

void vNoteLayer(CUIntArray& aLayers, int nLayer)
{
    for (INT_PTR i = 0; i < aLayers.GetSize(); ++i)
        if ((int)aLayers[i] == nLayer)
            return;
    aLayers.Add((UINT)nLayer);
}

void vRemoveLayers(CRLayers& layers, const CUIntArray& aLayers)
{
    for (INT_PTR i = 0; i < aLayers.GetSize(); ++i)
        layers.bRemoveLayer((int)aLayers[i]);
}

} // namespace kvdocbackground

void CKapDoc::OnSelectBackground()
{
    using namespace kvdocbackground;
    // The layer rule reads the layers of the current document.
    CForcedDocScope forced(this);
    if (m_pSelection == nullptr)
        return;
    // The area tool's selection holds point records, not objects: the move
    // would read each background object as one. The tool asks the document
    // for its selection each time, so a plain one in its place is safe.
    if (m_pSelection->IsKindOf(RUNTIME_CLASS(CRSelPntAr)))
        vSetSelection(new CRSelAr);
    else
        m_pSelection->RemoveAll();
    const CRLayerFilter filter = layerFilterOfActiveFrame(this);
    for (POSITION pos = m_lstDrawing3.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pObject = m_lstDrawing3.GetNext(pos);
        if (pObject == nullptr)
            continue;
        if (CRGroupObject* pGroup = pAsGroup(pObject))
        {
            CObArray aMembers;
            pGroup->nGetVisibleMembers(filter, aMembers, true);
            m_pSelection->Append(aMembers);
        }
        else if (bPasses(pObject))
            m_pSelection->Add(pObject);
    }
    for (INT_PTR i = 0; i < m_aMLines2.GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRObject*>(m_aMLines2.GetAt(i)); pLine != nullptr && bPasses(pLine))
            m_pSelection->Add(pLine);
    if (CWnd* pMain = AfxGetMainWnd())
    {
        // A type chosen for the selection earlier would leave the move with
        // none of the background's objects.
        if (auto* pFrame = dynamic_cast<CMainFrame*>(pMain))
            pFrame->m_nTypeFilter = 0;
        pMain->PostMessage(WM_COMMAND, nCmdMoveSelection, 0);
    }
}

void CKapDoc::OnDeleteBackground()
{
    using namespace kvdocbackground;
    // The layer rule reads the layers of the current document.
    CForcedDocScope forced(this);
    const CRLayerFilter filter = layerFilterOfActiveFrame(this);
    CObArray aCollected;
    CUIntArray aLayers;
    for (POSITION pos = m_lstDrawing3.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pObject = m_lstDrawing3.GetNext(pos);
        if (pObject == nullptr)
            continue;
        if (CRGroupObject* pGroup = pAsGroup(pObject))
        {
            CObArray aMembers;
            if (pGroup->nGetVisibleMembers(filter, aMembers, true) == 0)
                continue;
            for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
                vNoteLayer(aLayers, static_cast<CRObject*>(aMembers[i])->nGetLayer());
            aCollected.Add(pGroup);
        }
        else if (bPasses(pObject))
        {
            vNoteLayer(aLayers, pObject->nGetLayer());
            aCollected.Add(pObject);
        }
    }
    for (INT_PTR i = 0; i < m_aMLines2.GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRObject*>(m_aMLines2.GetAt(i)); pLine != nullptr && bPasses(pLine))
        {
            vNoteLayer(aLayers, pLine->nGetLayer());
            aCollected.Add(pLine);
        }

    CObArray aGroups;
    for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
    {
        CObject* pObject = aCollected[i];
        if (pAsGroup(pObject) != nullptr)
            aGroups.Add(pObject);
        else
            // A measure line leaves the second measure-line array, anything
            // else drawing list 3.
            bRemoveBackgroundGroup(static_cast<CRObject*>(pObject));
    }
    // A group loses only its shown members; the group itself dissolves
    // when it has none left.
    for (INT_PTR i = 0; i < aGroups.GetSize(); ++i)
    {
        bRemoveObject(aCollected, aGroups[i]);
        pAsGroup(aGroups[i])->vRemoveVisibleMembers(filter);
    }
    if (m_pSelection != nullptr)
        for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
            bRemoveObject(*m_pSelection, aCollected[i]);
    // What went must count as a change, or closing the project would drop
    // the deletion without asking to save.
    const bool bDeleted = aCollected.GetSize() > 0 || aLayers.GetSize() > 0;
    for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
        delete aCollected[i];
    aCollected.RemoveAll();
    vRemoveLayers(m_layers, aLayers);
    vUpdateView();
    if (bDeleted)
        vSetModified(true);
    UpdateAllViews(nullptr);
}

void CKapDoc::OnConvertBackground()
{
    using namespace kvdocbackground;
    // The layer rule reads the layers of the current document.
    CForcedDocScope forced(this);
    const CRLayerFilter filter = layerFilterOfActiveFrame(this);
    CUIntArray aLayers;
    CObArray aFromList, aFromLines;
    for (POSITION pos = m_lstDrawing3.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pObject = m_lstDrawing3.GetNext(pos);
        if (pObject == nullptr)
            continue;
        if (CRGroupObject* pGroup = pAsGroup(pObject))
            pGroup->vMoveVisibleMembersToNormalLayers(filter, m_layers, aLayers);
        else if (bPasses(pObject))
            vMoveToNormalLayer(pObject, m_layers, aLayers);
        else
            continue;
        aFromList.Add(pObject);
    }
    for (INT_PTR i = 0; i < m_aMLines2.GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRObject*>(m_aMLines2.GetAt(i)); pLine != nullptr && bPasses(pLine))
        {
            vMoveToNormalLayer(pLine, m_layers, aLayers);
            aFromLines.Add(pLine);
        }
    // Taken out of the background first, so that adding them to the model
    // leaves each in exactly one list.
    for (const CObArray* pTaken : {&aFromList, &aFromLines})
        for (INT_PTR i = 0; i < pTaken->GetSize(); ++i)
            bRemoveBackgroundGroup(static_cast<CRObject*>(pTaken->GetAt(i)));
    for (const CObArray* pTaken : {&aFromList, &aFromLines})
        for (INT_PTR i = 0; i < pTaken->GetSize(); ++i)
            static_cast<CRObject*>(pTaken->GetAt(i))->vAdd(this);
    vRemoveLayers(m_layers, aLayers);
    vUpdateView();
    vSetModified(true);
    UpdateAllViews(nullptr);
}

void CKapDoc::OnToggleBackground()
{
    using namespace kvdocbackground;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    pView->showMode.vSetFlag(nFlagBackground, pView->showMode.uGetFlag(nFlagBackground) != 0 ? 0 : 1);
    pView->UpdateWindow();
    pView->Invalidate(TRUE);
    vUpdateView(pView);
}

void CKapDoc::OnUpdateBackgroundCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(bHasBackground()); }

void CKapDoc::OnUpdateToggleBackground(CCmdUI* pCmdUI)
{
    using namespace kvdocbackground;
    CKapView* pView = pGetActiveKapView();
    pCmdUI->SetCheck(pView != nullptr && pView->showMode.uGetFlag(nFlagBackground) != 0 ? 1 : 0);
    pCmdUI->Enable(bHasBackground());
}

CString CKapDoc::strGetDxfSaveName() const
{
    using namespace kvdocbackground;
    CString strName = strGetPlainTitle();
    strName.TrimRight('*');
    CString strExtension;
    strExtension.LoadString(nIdsDxfExtension);
    strName += strExtension.Right(4);
    strName.MakeLower();
    strName.Replace(".kqp", "");
    return strName;
}

void CKapDoc::OnSaveDxf()
{
    using namespace kvdocbackground;
    CString strFolder = strGetDirWithSlash(GetPathName());
    if (strFolder.GetLength() > MAX_PATH)
        strFolder = strFolder.Left(MAX_PATH);
    CString strExtension, strFilter;
    strExtension.LoadString(nIdsDxfExtension);
    strFilter.LoadString(nIdsDxfFilter);
    const CString strName = strGetDxfSaveName();
    CFileDialogEx dlg(3, FALSE, strExtension, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter);
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return;
    vExportDxf(dlg.GetPathName(), dlg.m_ofn.nFilterIndex == 1 ? 1 : 0, nullptr);
}
