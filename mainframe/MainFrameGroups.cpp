// The grouping commands of the main frame: making and dissolving groups of
// drawing objects, switching the groups of imported drawings on and off, and
// moving objects to the background layers.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "runtime/ClassNames.h"
#include "script/ImportedObject.h"
#include "views/KapView.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace kvframegroups
{
enum : WORD
{
    TYPE_LINE = 7,
    TYPE_TEXT = 8,
    TYPE_CIRCLE = 9,
    TYPE_RECTANGLE = 13,
    TYPE_ARC = 14,
    TYPE_IMAGE = 19,
    TYPE_GROUP = 84,
    TYPE_POLYGON = 85,
    TYPE_RICH_TEXT = 91,
};

// The selection's objects of the type filter (0: all); the selection itself
// stays as it is.
std::vector<CRObject*> aFiltered(CRSelAr& selection, int nTypeFilter)
{
    std::vector<CRObject*> a;
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(selection.GetAt(i));
            pObject != nullptr && (nTypeFilter == 0 || nGetObjectTypeID(pObject) == nTypeFilter))
            a.push_back(pObject);
    return a;
}

CRSelAr* pSelectionOf(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc->pGetSelection() : nullptr; }

void vRepaintActiveView()
{
    if (CKapView* pView = pGetActiveKapView())
    {
        pView->vResetCaches();
        pView->Invalidate(FALSE);
    }
}

void vUngroupSelected(CKapDoc* pDoc, int nTypeFilter)
{
    CRSelAr* pSelection = pSelectionOf(pDoc);
    if (pSelection == nullptr)
        return;
    const std::vector<CRObject*> aObjects = aFiltered(*pSelection, nTypeFilter);
    pSelection->vDeselectAll();
    pDoc->vStoreUndoStep(CMainFrame::ID_UNGROUP);
    for (CRObject* pObject : aObjects)
    {
        auto* pGroup = dynamic_cast<CRGroupObject*>(pObject);
        if (pGroup == nullptr)
            continue;
        // A group the user dissolves is no longer hidden by its drawing.
        if (CImportedObject* pDrawing = pFindImportedObject(pDoc, pGroup))
            pDrawing->vSwitchGroupOn(pGroup->m_strName);
        pGroup->vUngroup(pDoc);
    }
    vRepaintActiveView();
}

void vSwitchImportedGroups(CKapDoc* pDoc, int nTypeFilter, UINT nCommand, bool bOn)
{
    CRSelAr* pSelection = pSelectionOf(pDoc);
    if (pSelection == nullptr)
        return;
    const std::vector<CRObject*> aObjects = aFiltered(*pSelection, nTypeFilter);
    pSelection->vDeselectAll();
    pDoc->vStoreUndoStep(nCommand);
    for (CRObject* pObject : aObjects)
    {
        auto* pGroup = dynamic_cast<CRGroupObject*>(pObject);
        CImportedObject* pDrawing = pGroup != nullptr ? pFindImportedObject(pDoc, pGroup) : nullptr;
        if (pDrawing == nullptr)
            continue;
        if (bOn)
            pDrawing->vSwitchGroupOn(pGroup->m_strName);
        else
            pDrawing->vSwitchGroupOff(pGroup->m_strName);
    }
    vRepaintActiveView();
}
} // namespace kvframegroups

void CMainFrame::OnGroup()
{
    using namespace kvframegroups;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pSelectionOf(pDoc);
    if (pSelection == nullptr)
        return;
    const std::vector<CRObject*> aObjects = aFiltered(*pSelection, m_nTypeFilter);
    // With nothing of the chosen type the group is made all the same: it
    // draws and stores nothing, and the undo step takes it back.
    pDoc->vStoreUndoStep(ID_GROUP);
    auto* pGroup = new CRGroupObject;
    pGroup->vAdd(pDoc);
    std::vector<CImportedObject*> aOwners;
    bool bOrdinary = false;
    for (CRObject* pObject : aObjects)
    {
        CImportedObject* pOwner = pFindImportedObject(pDoc, pObject);
        if (pOwner == nullptr)
            bOrdinary = true;
        else if (std::find(aOwners.begin(), aOwners.end(), pOwner) == aOwners.end())
            aOwners.push_back(pOwner);
        pGroup->vAddNewMember(pObject);
    }
    // A group within one drawing stays part of it; a group across drawings
    // ends them, their objects become ordinary ones.
    const size_t nOwners = aOwners.size() + (bOrdinary ? 1 : 0);
    if (nOwners == 1 && !aOwners.empty())
        aOwners.front()->vAddObject(pGroup);
    else if (nOwners >= 2)
        for (CImportedObject* pOwner : aOwners)
            pOwner->vRemove(pDoc);
    pSelection->vDeselectAll();
    pDoc->SetModifiedFlag(TRUE);
    vRepaintActiveView();
}

void CMainFrame::OnGroupAllDrawingObjects()
{
    using namespace kvframegroups;
    m_nTypeFilter = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pSelectionOf(pDoc);
    if (pSelection == nullptr)
        return;
    std::vector<CRGroupObject*> aGroups;
    std::vector<CRObject*> aMembers;
    for (CRObject* pObject : aFiltered(*pSelection, 0))
    {
        const WORD nType = nGetObjectTypeID(pObject);
        if (nType == TYPE_GROUP)
        {
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(pObject))
                aGroups.push_back(pGroup);
        }
        else if (nType == TYPE_LINE || nType == TYPE_TEXT || nType == TYPE_RICH_TEXT || nType == TYPE_CIRCLE
                 || nType == TYPE_RECTANGLE || nType == TYPE_ARC || nType == TYPE_IMAGE || nType == TYPE_POLYGON)
            aMembers.push_back(pObject);
    }
    pDoc->vStoreUndoStep(ID_GROUP);
    for (CRGroupObject* pGroup : aGroups)
    {
        for (POSITION pos = pGroup->pGetMembers()->GetHeadPosition(); pos != nullptr;)
            if (CRObject* pMember = pGroup->pGetMembers()->GetNext(pos))
                aMembers.push_back(pMember);
        for (INT_PTR i = pSelection->GetSize() - 1; i >= 0; --i)
            if (pSelection->GetAt(i) == pGroup)
                pSelection->RemoveAt(i);
        pGroup->vUngroup(pDoc);
    }
    auto* pGroup = new CRGroupObject;
    pGroup->vAdd(pDoc);
    for (CRObject* pMember : aMembers)
        pGroup->vAddNewMember(pMember);
    pSelection->vDeselectAll();
    vRepaintActiveView();
}

void CMainFrame::OnUngroup() { kvframegroups::vUngroupSelected(pGetActiveDoc(), m_nTypeFilter); }

void CMainFrame::OnUngroupAll()
{
    m_nTypeFilter = kvframegroups::TYPE_GROUP;
    kvframegroups::vUngroupSelected(pGetActiveDoc(), m_nTypeFilter);
}

void CMainFrame::OnImportedGroupsOn()
{
    kvframegroups::vSwitchImportedGroups(pGetActiveDoc(), m_nTypeFilter, ID_IMPORTED_GROUPS_ON, true);
}

void CMainFrame::OnImportedGroupsOff()
{
    kvframegroups::vSwitchImportedGroups(pGetActiveDoc(), m_nTypeFilter, ID_IMPORTED_GROUPS_OFF, false);
}

void CMainFrame::OnMoveToBackgroundLayers()
{
    using namespace kvframegroups;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pSelectionOf(pDoc);
    if (pSelection == nullptr)
        return;
    CObArray aObjects;
    for (CRObject* pObject : aFiltered(*pSelection, m_nTypeFilter))
        aObjects.Add(pObject);
    pSelection->vDeselectAll();
    pDoc->vMoveToBackground(aObjects);
}
