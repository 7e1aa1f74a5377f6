// Small operations the commands, dialogs, readers and the model update share:
// collecting objects by kind or layer, the drawing order, the frames' truss
// lists, the project file's preview pictures and thin setters of project
// values.
#include "app/KapDoc.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/ProjectFileHead.h"
#include "app/RProjectData.h"
#include "core/GCArray.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "dialogs/VersionTable.h"
#include "drawing/RGroupObject.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/RPrint.h"
#include "project/RLayers.h"
#include "roof/RRoofPlane.h"
#include "runtime/ClassNames.h"
#include "runtime/FindFile.h"
#include "app/KapDocLifecyclePaths.h"
#include "printing/PathHelpers.h"
#include "drawing/RUserLineType.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "walls/WallsByLayer.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace kvdocshared
{
// These are compared with the answer of nGetObjectTypeID and must stay equal to the numbers it
// gives for these kinds.
constexpr WORD nTypeTruss = 4;
constexpr WORD nTypeGroup = 84;
constexpr WORD nTypeLoadArea = 86;
// Project settings that make walls, trusses and roof planes count on every
// layer instead of the layer of the object asking.
constexpr int nSettingTrussesAllLayers = 164;
constexpr int nSettingPlanesAllLayers = 161;
// The joist page value is entry 6 of the document's real array 57, so that array needs at least
// seven entries before the value can be set.
constexpr int nJoistPageArray = 57;
constexpr int nJoistPageValue = 6;

// Only pointers are copied, after whatever the target already holds; nulls are left out.
void vAppendAll(CObArray& aOut, const CObArray& aIn)
{
    for (INT_PTR i = 0; i < aIn.GetSize(); ++i)
        if (aIn[i] != nullptr)
            aOut.Add(aIn[i]);
}

// GetNext moves the position on before the pointer is tested, so a null entry is skipped and does
// not end the walk.
void vAppendList(CObArray& aOut, const CRDrawingObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pObject = list.GetNext(pos))
            aOut.Add(pObject);
}

// Objects of an array on the layer, or all of them when the setting says
// that layers do not separate them.
void vAppendOnLayer(CObArray& aOut, const CObArray& aIn, int nLayer, bool bAllLayers)
{
    for (INT_PTR i = 0; i < aIn.GetSize(); ++i)
    {
        // The cast gives null for an empty entry and for an object that is no CRObject. Both are
        // left out, even when layers do not count.
        auto* pObject = dynamic_cast<CRObject*>(aIn[i]);
        if (pObject != nullptr && (bAllLayers || pObject->nGetLayer() == nLayer))
            aOut.Add(pObject);
    }
}

// The layer is compared as unsigned, so -1 would match only an entry of 4294967295. An empty set
// matches no layer.
bool bLayerInSet(int nLayer, const CUIntArray& aLayers)
{
    for (INT_PTR i = 0; i < aLayers.GetSize(); ++i)
        if (aLayers[i] == UINT(nLayer))
            return true;
    return false;
}

// Takes at most one entry out and leaves the object itself alive. The answer tells whether it was
// there.
bool bTakeOut(CObArray& aArray, const CObject* pObject)
{
    const int nIndex = iFindInArray(aArray, pObject);
    if (nIndex < 0)
        return false;
    aArray.RemoveAt(nIndex);
    return true;
}

// The object is only looked up by its pointer and is not deleted, so the caller can put it into
// another list.
bool bRemoveFromDrawList(CRDrawingObList& list, CObject* pObject)
{
    POSITION pos = list.Find(static_cast<CRObject*>(pObject));
    if (pos == nullptr)
        return false;
    list.RemoveAt(pos);
    return true;
}

// Each frame of the document once, however many views it holds. This runs
// for every object added or removed: the frames seen stay on the stack, and
// a frame's kind is asked of its first view only (the plan and its truss
// list share one).
template <class Fn>
void vForEachFrameOf(CKapDoc& doc, Fn fn)
{
    // The first eight frames fit into the array; the vector is used from the ninth on. With three
    // frames of two views each, fn runs three times.
    constexpr size_t nKept = 8;
    CFrameWnd* aSeen[nKept];
    size_t nSeen = 0;
    std::vector<CFrameWnd*> aMoreSeen;
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = doc.GetNextView(pos);
        CFrameWnd* pParent = pView != nullptr ? pView->GetParentFrame() : nullptr;
        if (pParent == nullptr || std::find(aSeen, aSeen + nSeen, pParent) != aSeen + nSeen ||
            std::find(aMoreSeen.begin(), aMoreSeen.end(), pParent) != aMoreSeen.end())
            continue;
        // The frame is noted before its kind is known, so a frame of another kind is not asked
        // again for its next view either.
        if (nSeen < nKept)
            aSeen[nSeen++] = pParent;
        else
            aMoreSeen.push_back(pParent);
        if (auto* pFrame = dynamic_cast<CKapChildFrame*>(pParent))
            fn(*pFrame);
    }
}
} // namespace kvdocshared

// ---- Collections -----------------------------------------------------------

void CKapDoc::vGetAllObjects(CObArray& aObjects)
{
    using namespace kvdocshared;
    // The target is not cleared first, and the objects still belong to the document. The
    // background (m_lstDrawing3 and m_aMLines2) and m_aLoadAreas1 are not collected, so a caller
    // that needs them must fetch them itself.
    for (const CObArray* pArray : std::initializer_list<const CObArray*>{
             &m_aHelpLines, &m_aHelpCircles, &m_aSpaceLines, &m_aWalls, &m_aTrusses, &m_aBasicTrusses})
        vAppendAll(aObjects, *pArray);
    if (CRRoofPlaneAr* pRoofPlanes = pGetRoofPlaneAr())
        vAppendAll(aObjects, *pRoofPlanes);
    for (const CObArray* pArray : std::initializer_list<const CObArray*>{
             &m_aPlanes, &m_aMLines, &m_aTexts, &m_aRichTexts, &m_aBraces, &m_aLoadAreas2, &m_aLoadAreas3,
             &m_aCassettes, &m_aOpenings, &m_aDeckingBoundaries, &m_aDeckingComponents, &m_aJoistSOPs})
        vAppendAll(aObjects, *pArray);
    vAppendList(aObjects, m_lstDrawing);
    vAppendList(aObjects, m_lstDrawing2);
}

// Any selection counts here, whatever it holds. With only a wall selected the result gets no
// truss, where vGetCommandTrusses would fall back to all of them.
void CKapDoc::vGetDesignedTrusses(CRTrussAr& aTrusses, bool bAll)
{
    vTakeDesignTrusses(aTrusses, !bAll && m_pSelection != nullptr && m_pSelection->GetSize() > 0);
}

void CKapDoc::vGetCommandTrusses(CRTrussAr& aTrusses, bool bAll)
{
    using namespace kvdocshared;
    // The selection is used only if it consists of trusses alone; one null or other object ends
    // the loop with false. For two trusses and a wall, vGetDesignedTrusses looks at the two
    // trusses, while this method looks at all that the layer rule lets through.
    bool bOnlyTrusses = !bAll && m_pSelection != nullptr && m_pSelection->GetSize() > 0;
    for (INT_PTR i = 0; bOnlyTrusses && i < m_pSelection->GetSize(); ++i)
        bOnlyTrusses = m_pSelection->GetAt(i) != nullptr && nGetObjectTypeID(m_pSelection->GetAt(i)) == nTypeTruss;
    vTakeDesignTrusses(aTrusses, bOnlyTrusses);
}

// With bFromSelection set, m_pSelection must not be null; both callers check that before they ask
// for it.
void CKapDoc::vTakeDesignTrusses(CRTrussAr& aTrusses, bool bFromSelection)
{
    using namespace kvdocshared;
    if (bFromSelection)
    {
        for (INT_PTR i = 0; i < m_pSelection->GetSize(); ++i)
            if (CObject* pObject = m_pSelection->GetAt(i); pObject != nullptr && nGetObjectTypeID(pObject) == nTypeTruss)
                aTrusses.Add(pObject);
    }
    else
        vFilterByLayerRule(*pGetAllTrussAr(), aTrusses);
    // Trusses without a design file are dropped, and so are such entries that the caller's array
    // held before the call. Going backwards keeps the indices still to come valid after a removal.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr || !pTruss->bDesignFileExists(this))
            aTrusses.RemoveAt(i);
    }
}

void CKapDoc::vGetWallsForTruss(CRTruss* pTruss, CObArray& aWalls) { vGetWallsOnLayerOf(pTruss, aWalls); }

// A null object has no layer, so the array stays as it was.
void CKapDoc::vGetWallsOnLayerOf(CRObject* pObject, CObArray& aWalls)
{
    if (pObject != nullptr)
        vGetWallsOnLayer(pObject->nGetLayer(), aWalls);
}

// The delete has to stand where CRWallsByLayer is a complete type; with a mere declaration its
// destructor would not run.
void CKapDoc::CRWallsByLayerDeleter::operator()(CRWallsByLayer* p) const { delete p; }

void CKapDoc::vGetWallsOnLayer(int nLayer, CObArray& aWalls)
{
    // With this setting on, the layer asked for no longer matters and every wall is appended.
    const bool bAllLayers = m_common.nGetInt(kvdocshared::nSettingTrussesAllLayers) != 0;
    // Read through a const view: a writable hand-out would mark the list
    // changed at every ask.
    const CRWallAr& aAll = m_aWalls;
    // The sorting is made, kept and asked on the framework's thread alone
    // (the one asker of the list's version); any other thread scans.
    if (bAsksArrayVersions())
    {
        // The sorting is made at the first question, so a document that is never asked does not
        // carry one.
        if (!m_pWallsByLayer)
            m_pWallsByLayer.reset(new CRWallsByLayer);
        // On a false answer the plain scan below does the whole work. It relies on nothing having
        // been appended by then, or walls would appear twice.
        if (m_pWallsByLayer->bAppend(aAll, nLayer, bAllLayers, aWalls))
            return;
    }
    kvdocshared::vAppendOnLayer(aWalls, aAll, nLayer, bAllLayers);
}

void CKapDoc::vGetTrussesOnLayerOf(CRObject* pObject, CObArray& aTrusses)
{
    if (pObject != nullptr)
        vGetTrussesOnLayer(pObject->nGetLayer(), aTrusses);
}

// Trusses are scanned at each call, without a sorted copy like the one the walls have.
void CKapDoc::vGetTrussesOnLayer(int nLayer, CObArray& aTrusses)
{
    kvdocshared::vAppendOnLayer(aTrusses, m_aTrusses, nLayer, m_common.nGetInt(kvdocshared::nSettingTrussesAllLayers) != 0);
}

void CKapDoc::vGetOpeningsOnLayerOf(CRObject* pObject, CObArray& aOpenings)
{
    if (pObject == nullptr)
        return;
    // Openings follow the setting of walls and trusses, not that of the roof planes.
    kvdocshared::vAppendOnLayer(aOpenings, *pGetOpeningAr(), pObject->nGetLayer(),
                                m_common.nGetInt(kvdocshared::nSettingTrussesAllLayers) != 0);
}

// A null on either side gives false, even when the setting makes all layers count as one. The
// setting is asked first, so the layers matter only while it is off.
bool CKapDoc::bOnOneStorey(CRObject* pFirst, CRObject* pSecond)
{
    return pFirst != nullptr && pSecond != nullptr
           && (m_common.nGetInt(kvdocshared::nSettingTrussesAllLayers) != 0
               || pFirst->nGetLayer() == pSecond->nGetLayer());
}

// Trusses on layers 1, 2 and 1 give two groups, the first and third truss together and the second
// alone. With the all-layers setting on they form one group. Groups already in aStoreys are filled
// further, and the order of the trusses is kept within each.
void CKapDoc::vSplitTrussesByStorey(const CRTrussAr& aTrusses, CGCArray<CRTrussAr>& aStoreys)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        CRTrussAr* pStorey = nullptr;
        // The first truss can speak for its whole group, since its members share a layer or layers
        // do not count at all.
        for (INT_PTR k = 0; pStorey == nullptr && k < aStoreys.GetSize(); ++k)
            if (bOnOneStorey(aStoreys[k]->pGetTruss(0), pTruss))
                pStorey = aStoreys[k];
        if (pStorey == nullptr)
        {
            pStorey = new CRTrussAr;
            aStoreys.Add(pStorey);
        }
        pStorey->Add(pTruss);
    }
}

// Roof planes have their own setting, so they can count on every layer while walls and trusses
// stay separated, or the other way round.
void CKapDoc::vGetPlanesOnLayerOf(CRObject* pObject, CObArray& aPlanes)
{
    CRRoofPlaneAr* pRoofPlanes = pGetRoofPlaneAr();
    if (pObject == nullptr || pRoofPlanes == nullptr)
        return;
    kvdocshared::vAppendOnLayer(aPlanes, *pRoofPlanes, pObject->nGetLayer(),
                                m_common.nGetInt(kvdocshared::nSettingPlanesAllLayers) != 0);
}

void CKapDoc::GetLineTypeDashes(int nIndex, double& d1, double& d2, double& d3) const
{
    const CRUserLineType* pType = m_pLineTypes->pGetType(nIndex);
    // An unknown index leaves the three values untouched, so the caller must have set them to
    // something usable beforehand.
    if (pType == nullptr)
        return;
    d1 = pType->m_nL1;
    d2 = pType->m_nL2;
    d3 = pType->m_nL3;
}

// The four lists form two pairs: 0 and 1, or 2 and 3 when bSecondPair is set. Copy replaces what
// the targets held.
void CKapDoc::vGetTextLists(CStringArray& aFirst, CStringArray& aSecond, bool bSecondPair) const
{
    const int nFirst = bSecondPair ? 2 : 0;
    aFirst.Copy(m_asDocText[nFirst]);
    aSecond.Copy(m_asDocText[nFirst + 1]);
}

// Uses the same pairing as vGetTextLists; the two must stay in step, or texts would come back in
// the wrong list.
void CKapDoc::vSetTextLists(const CStringArray& aFirst, const CStringArray& aSecond, bool bSecondPair)
{
    const int nFirst = bSecondPair ? 2 : 0;
    m_asDocText[nFirst].Copy(aFirst);
    m_asDocText[nFirst + 1].Copy(aSecond);
}

// Null entries go along with the unwanted kind. The objects are not deleted, and walking backwards
// keeps a removal from skipping the next entry.
void vRemoveObjectsOfType(WORD nType, CObArray& aObjects)
{
    for (INT_PTR i = aObjects.GetSize() - 1; i >= 0; --i)
        if (aObjects[i] == nullptr || nGetObjectTypeID(aObjects[i]) == nType)
            aObjects.RemoveAt(i);
}

// The counterpart of vRemoveObjectsOfType that leaves the source as it is: the rest is appended to
// the target, without nulls.
void vCopyObjectsNotOfType(WORD nType, const CObArray& aSource, CObArray& aTarget)
{
    for (INT_PTR i = 0; i < aSource.GetSize(); ++i)
        if (aSource[i] != nullptr && nGetObjectTypeID(aSource[i]) != nType)
            aTarget.Add(aSource[i]);
}

void vMoveLoadAreasFromList(CRDrawingObList& list, CObArray& aTarget, const std::set<const CObject*>& known)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        // RemoveAt needs the position of this entry, while GetNext has already moved pos to the
        // next one, which stays valid after the removal.
        const POSITION posHere = pos;
        CRObject* pObject = list.GetNext(pos);
        if (pObject == nullptr || nGetObjectTypeID(pObject) != kvdocshared::nTypeLoadArea)
            continue;
        list.RemoveAt(posHere);
        // An area already known still leaves the list but is not added, so it does not end up in
        // the target a second time.
        if (known.count(pObject) == 0)
            aTarget.Add(pObject);
    }
}

// ---- Changes ---------------------------------------------------------------

void CKapDoc::vChangeDrawingOrder(CRObject* pObject, bool bToBottom)
{
    using namespace kvdocshared;
    if (pObject == nullptr)
        return;
    // A load area is taken out of all its arrays first, so it stands in one place afterwards: at
    // the start of m_aLoadAreas3 for the bottom, at the end of m_aLoadAreas2 for the top.
    if (nGetObjectTypeID(pObject) == nTypeLoadArea)
    {
        vRemoveLoadArea(pObject);
        if (bToBottom)
            m_aLoadAreas3.InsertAt(0, pObject);
        else
            m_aLoadAreas2.Add(pObject);
        return;
    }
    if (pObject->bIsDrawingObject())
    {
        // The second list is searched only if the first did not have the object. An object in
        // neither list is not put into the drawing.
        if (!bRemoveFromDrawList(m_lstDrawing, pObject) && !bRemoveFromDrawList(m_lstDrawing2, pObject))
            return;
        if (bToBottom)
            m_lstDrawing.AddHead(pObject);
        else
            m_lstDrawing2.AddTail(pObject);
        return;
    }
    // What is left can only be moved if it is a truss of the document; for anything else the call
    // changes nothing.
    bMoveTrussInOrder(pObject, bToBottom);
}

bool CKapDoc::bMoveTrussInOrder(CRObject* pObject, bool bToStart)
{
    // The trusses draw in the order of their array; the names beside the
    // pointers, where the array keeps them, move with their trusses.
    const int nTruss = iFindInArray(m_aTrusses, pObject);
    if (nTruss < 0)
        return false;
    // The names count as parallel only when there are as many as trusses. This must be settled
    // before the removals below, which change both sizes.
    const bool bNames = m_aTrusses.m_aNames.GetSize() == m_aTrusses.GetSize();
    CString strName;
    if (bNames)
    {
        strName = m_aTrusses.m_aNames[nTruss];
        m_aTrusses.m_aNames.RemoveAt(nTruss);
    }
    m_aTrusses.RemoveAt(nTruss);
    // Moving the third of A, B, C to the start gives C, A, B, and the names below take the same
    // steps.
    if (bToStart)
        m_aTrusses.InsertAt(0, pObject);
    else
        m_aTrusses.Add(pObject);
    if (bNames)
    {
        if (bToStart)
            m_aTrusses.m_aNames.InsertAt(0, strName);
        else
            m_aTrusses.m_aNames.Add(strName);
    }
    return true;
}

// The area may stand in any of the three arrays or in none; it is only taken out, not deleted.
void CKapDoc::vRemoveLoadArea(CObject* pObject)
{
    for (CObArray* pArray : {&m_aLoadAreas3, &m_aLoadAreas2, &m_aLoadAreas1})
        kvdocshared::bTakeOut(*pArray, pObject);
}

void CKapDoc::vDeleteBackgroundOnLayers(const CUIntArray& aLayers)
{
    using namespace kvdocshared;
    for (POSITION pos = m_lstDrawing3.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posHere = pos;
        CRObject* pObject = m_lstDrawing3.GetNext(pos);
        if (pObject == nullptr)
            continue;
        // Members on these layers go even when the group itself lies on another layer and stays. A
        // group whose own layer is in the set is then deleted as a whole.
        if (nGetObjectTypeID(pObject) == nTypeGroup)
            static_cast<CRGroupObject*>(pObject)->vDeleteMembersOnLayers(aLayers);
        if (!bLayerInSet(pObject->nGetLayer(), aLayers))
            continue;
        // The entry leaves the list before the object dies, so the list does not hold a dangling
        // pointer. The background owns its objects, hence the delete.
        m_lstDrawing3.RemoveAt(posHere);
        delete pObject;
    }
    // Backwards, because each removal moves the later lines down by one. An entry that is no
    // CRObject stays.
    for (INT_PTR i = m_aMLines2.GetSize() - 1; i >= 0; --i)
    {
        auto* pLine = dynamic_cast<CRObject*>(m_aMLines2[i]);
        if (pLine == nullptr || !bLayerInSet(pLine->nGetLayer(), aLayers))
            continue;
        m_aMLines2.RemoveAt(i);
        delete pLine;
    }
}

// The list is that of the active document, not of a document the object might name. Without an
// active document nothing happens, and the object is not deleted.
void vRemoveFromBraceList(CRObject* pObject)
{
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && pObject != nullptr)
        kvdocshared::bTakeOut(*pDoc->pGetBraceAr(), pObject);
}

void CKapDoc::vResetSaveVersion() { vUpdateSaveInVersion(nGetSaveInVersion()); }

void CKapDoc::vRebuildTimeCases() { m_pProjectData->vUpdateTimeCases(this); }

void kvlifecycle::vEmptyFolder(const CString& strFolder)
{
    const CString strPlain = kvlifecycle::strWithoutTrailingSlashes(strFolder);
    // An empty name or a missing folder ends the call before anything is searched or deleted.
    if (strPlain.IsEmpty() || !kvlifecycle::bFolderExists(strPlain))
        return;
    CGFindFile find;
    // Folders have to be found as well, since the loop below empties and removes them.
    find.vSetSkipDirs(0);
    find.vFindFirst(strCombinePath(strPlain, "*.*"));
    CString strName, strPath;
    // A file that cannot go stays. A folder left inside (the copies of a
    // save that was killed) goes with its contents, or it would be packed
    // or taken for this run's own; a link is removed, never followed.
    while (find.bFindNext(strName, &strPath))
    {
        // DeleteFile fails for a folder and for a read-only or locked file. The attributes then
        // tell them apart: a folder is handled below, a file is left where it is.
        if (DeleteFile(strPath))
            continue;
        const DWORD dwAttributes = GetFileAttributes(strPath);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        {
            kvlifecycle::vEmptyFolder(strPath);
            // RemoveDirectory takes only an empty folder, so one that kept a file stays, and so do
            // the folders above it.
            RemoveDirectory(strPath);
        }
    }
}

void vDeleteFolder(const CString& strFolder)
{
    kvlifecycle::vEmptyFolder(strFolder);
    // A folder that kept a file stays.
    const CString strPlain = kvlifecycle::strWithoutTrailingSlashes(strFolder);
    if (!strPlain.IsEmpty())
        RemoveDirectory(strPlain);
}

// ---- Frames and views ------------------------------------------------------

void CKapDoc::vNotifyFrames(CRSelAr* pSelection)
{
    CRSelAr aEmpty;
    // Without a selection the frames are told of an empty one. The empty array is declared outside
    // the expression so that it outlives the reference.
    const CObArray& aObjects = pSelection != nullptr ? *pSelection : aEmpty;
    kvdocshared::vForEachFrameOf(*this, [&aObjects](CKapChildFrame& frame) { frame.vUpdateList(aObjects); });
}

void CKapDoc::vShowInLists(CRObject* pObject)
{
    kvdocshared::vForEachFrameOf(*this, [pObject](CKapChildFrame& frame) { frame.vShowInList(pObject); });
}

void CKapDoc::vRemoveFromFrames(CRObject* pObject)
{
    kvdocshared::vForEachFrameOf(*this, [pObject](CKapChildFrame& frame) {
        // Not every frame has a list form; those without one are passed over.
        if (CRListForm* pList = frame.pGetListForm())
            pList->vRemoveObject(pObject);
    });
}

void CKapDoc::vSetListState(const CString& strMark, int nState)
{
    kvdocshared::vForEachFrameOf(*this, [&](CKapChildFrame& frame) { frame.vSetListState(strMark, nState); });
}

// Hands over all marks at once, one call for each frame, where vSetListState would walk the frames
// again for every mark.
void CKapDoc::vSetListStates(const CStringArray& aMarks, const std::vector<int>& aStates)
{
    kvdocshared::vForEachFrameOf(*this, [&](CKapChildFrame& frame) {
        if (CRListForm* pForm = frame.pGetListForm())
            pForm->vRefreshTrussStates(aMarks, aStates);
    });
}

void CKapDoc::vReplaceInListForms(const CObArray& aOld, const CObArray& aNew)
{
    kvdocshared::vForEachFrameOf(*this, [&](CKapChildFrame& frame) {
        if (CRListForm* pForm = frame.pGetListForm())
            pForm->vReplaceObjects(aOld, aNew);
    });
}

void CKapDoc::vSetViewScales()
{
    const double dScale = m_pProjectData->m_print.dGetScale();
    // The scale is a divisor below, so zero or less leaves the views as they are.
    if (dScale <= 0.0)
        return;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CKapView*>(GetNextView(pos)))
        {
            // A scale of 100 gives 0.1 and a scale of 50 gives 0.2. Views of another kind have no
            // such transform and are skipped by the cast above.
            pView->pCurTransform->dScaleY = 10.0 / dScale;
            pView->bRecentre = 1;
        }
}

// ---- Project file helpers --------------------------------------------------

void CKapDoc::vWritePreview(CArchive& ar, int nKind)
{
    // This method only writes; an archive opened for reading is refused before a picture is made.
    if (ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    // The plan's picture draws every truss, and each asks its mark's design
    // file, which the save has just written: too young to be trusted by its
    // times, a file would be read again for every truss of its mark. The
    // burst takes each file once for the picture.
    HENHMETAFILE hPicture = nullptr;
    {
        const KvProfileReadBurst designFiles;
        hPicture = hExportMetafile(false, CString(), true, nKind);
    }
    // The call is made even without a picture, so what stands at this place in the file is left to
    // vWritePicture. The handle is still owned here and is deleted afterwards.
    CRProjectFileHead::vWritePicture(ar, hPicture);
    if (hPicture != nullptr)
        DeleteEnhMetaFile(hPicture);
}

void CKapDoc::vReadPreview(CArchive& ar, int nKind)
{
    HENHMETAFILE hPicture = nullptr;
    const bool bKeep = m_nPreviewMode != 0;
    // The record is read even when previews are not wanted, because the archive must get past it
    // to reach what follows.
    CRProjectFileHead::vReadPicture(ar, bKeep, hPicture);
    // Kind 1 goes to slot 1 and every other kind to slot 0. The handle goes to the file head and
    // is not deleted here.
    if (bKeep && hPicture != nullptr)
        pGetFileHead()->vSetPreview(nKind == 1 ? 1 : 0, hPicture);
}

// ---- Setters ---------------------------------------------------------------

void CKapDoc::vSetCommonText(int nIndex, const CString& strValue) { m_common.vSetText(nIndex, strValue); }

void CKapDoc::vSetJoistPageValue(double dValue)
{
    CRPrimitiveTypeAr<double>* pValues = pGetRealArray(kvdocshared::nJoistPageArray);
    // SetAt does not enlarge the array, so the entry must exist already: with six entries the last
    // index is 5 and the call is refused.
    if (pValues->GetSize() <= kvdocshared::nJoistPageValue)
        AfxThrowInvalidArgException();
    pValues->SetAt(kvdocshared::nJoistPageValue, dValue);
}

// Null entries in the array are skipped.
void vSetCurrentLayerOnlyAll(const CArray<CRLayers*, CRLayers*>& aLayerSets, bool bCurrentOnly)
{
    for (INT_PTR i = 0; i < aLayerSets.GetSize(); ++i)
        if (CRLayers* pLayers = aLayerSets[i])
            pLayers->vSetCurrentOnly(bCurrentOnly);
}

void CKapDoc::vSetCommonInt21Override(short nValue) { m_pProjectData->m_nCommonOverride21 = nValue; }

void CKapDoc::vSetCommonInt22Override(short nValue) { m_pProjectData->m_nCommonOverride22 = nValue; }

void CKapDoc::vSetJobText(int nIndex, const CString& strText)
{
    // Indices 0 to 14 are accepted. The check comes before the array is touched, so a refused call
    // changes nothing.
    if (nIndex < 0 || nIndex >= 15)
        AfxThrowInvalidArgException();
    // The array can be shorter than 15, since reading job texts enlarges it only as far as the
    // highest key found. Growing it keeps the texts already there, and SetAt needs the entry to
    // exist.
    if (m_asString.GetSize() < 15)
        m_asString.SetSize(15);
    m_asString.SetAt(nIndex, strText);
}

void CKapDoc::vSetTemplateName(const CString& strName) { m_pProjectData->m_strTemplateName = strName; }
