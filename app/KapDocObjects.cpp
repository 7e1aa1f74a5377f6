// Putting objects into the document, deleting them, moving them to the
// background layers and answering where they stand in their order.
#include "app/KapDoc.h"
#include "app/KapDocObjects.h"
#include "app/RProjectData.h"

#include "commands/RCommand.h"
#include "core/R3DDrawingObject.h"
#include "core/RMeasObj.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussRemovalBurst.h"
#include "views/KapView.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvdocobjects
{

enum
{
    TYPE_MLINE = 5,
    TYPE_TEXT = 8,
    TYPE_MODULE_LINE = 15,
    TYPE_LOAD_AREA = 86,
    TYPE_3D_OBJECT = 88,
    TYPE_RICH_TEXT = 91,
    TYPE_DECKING_BOUNDARY = 92,
    TYPE_DECKING_COMPONENT = 94,
    TYPE_JOIST_SOP = 95,
};

bool bRemoveFromList(CRDrawingObList& list, CObject* pObject)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posAt = pos;
        if (list.GetNext(pos) == pObject)
        {
            list.RemoveAt(posAt);
            return true;
        }
    }
    return false;
}

bool bRemoveFromArray(CObArray& a, CObject* pObject)
{
    const int i = iFindInArray(a, pObject);
    if (i < 0)
        return false;
    a.RemoveAt(i);
    return true;
}

bool bIsFirst(const CObArray& a, const CObject* pObject) { return a.GetSize() > 0 && a.GetAt(0) == pObject; }
bool bIsLast(const CObArray& a, const CObject* pObject)
{
    return a.GetSize() > 0 && a.GetAt(a.GetSize() - 1) == pObject;
}

// Measured objects with a size are noted, so that the user decides on them
// when the document is next marked changed.
void vNoteIfOversized(CKapDoc& doc, CRObject* pObject)
{
    if (auto* pMeas = dynamic_cast<CRMeasObj*>(pObject); pMeas != nullptr && pMeas->bHasSize())
        doc.vAddInvalidObject(pObject);
}
} // namespace kvdocobjects


// The layer of the other kind (background or normal) that has the name of
// the object's layer, added when the table has none.
void vMoveToLayerOfKind(CRObject* pObject, CRLayers& layers, bool bBackground)
{
    const CString strName = layers.strGetLayerName(pObject->nGetLayer());
    int nLayer = layers.nFindLayer(strName, bBackground ? 1 : 0);
    if (nLayer < 0)
        nLayer = layers.nAddLayer(strName, bBackground);
    pObject->vSetLayer(nLayer);
}

void vAddUniqueString(CStringArray& aStrings, const CString& strText)
{
    if (!strText.IsEmpty() && iFindString(aStrings, strText) < 0)
        aStrings.Add(strText);
}

void CKapDoc::vAddObject(CRObject* pObject, int nListKind)
{
    CKapView* pView = pGetActiveKapView();
    if (pObject == nullptr || pView == nullptr)
        return;
    if (pView->pGetSelectedPanelObject() != nullptr)
    {
        kvdocobjects::vNoteIfOversized(*this, pObject);
        pView->vAddToSelectedPanel(pObject);
        return;
    }
    vFileObject(pObject, nListKind);
}

void CKapDoc::vFileObject(CRObject* pObject, int nListKind)
{
    if (pObject == nullptr)
        return;
    kvdocobjects::vNoteIfOversized(*this, pObject);
    if (nListKind == 0)
        m_lstDrawing.AddTail(pObject);
    else if (nListKind == 1 || nListKind == 2)
        m_lstDrawing2.AddTail(pObject);
    m_pProjectData->vAddToTypeList(pObject);
    // The document's own 3D array is what the clash and 3D code walk.
    if (auto* p3DObject = dynamic_cast<CR3DDrawingObject*>(pObject))
        m_a3DObjects.Add(p3DObject);
}

void CKapDoc::vAddBackgroundObject(CRObject* pObject) { m_lstDrawing3.AddTail(pObject); }

void CKapDoc::vAddBackgroundDimensionLine(CRObject* pLine) { m_aMLines2.Add(pLine); }

void CKapDoc::vAddLoadArea(CRObject* pArea) { m_aLoadAreas2.Add(pArea); }

bool CKapDoc::bRemoveBackgroundGroup(CRObject* pGroup)
{
    return kvdocobjects::bRemoveFromList(m_lstDrawing3, pGroup) || kvdocobjects::bRemoveFromArray(m_aMLines2, pGroup);
}

bool CKapDoc::bIsInDeleteList(const CObject* pObject) const
{
    return pObject != nullptr && iFindInArray(m_aDeleteList, pObject) >= 0;
}

void CKapDoc::vFindReplacementTrusses(const CRTrussAr& aDeleted, CRTrussAr& aReplacements)
{
    // Each deleted truss takes the first survivor of the truss list with its
    // member type and its design file (in any case). Deleting a whole house
    // asks this of every truss, so the list is walked once for all of them:
    // the deleted ones wait by type and file for the first survivor that
    // matches, and a survivor's file is asked only while one of its type waits.
    // Keyed by hash: the files of a house share their folder, and ordered
    // keys would compare it over and over.
    auto nTypeKey = [](const CRTruss* pTruss) {
        return unsigned(static_cast<unsigned short>(pTruss->m_Type.m_nFamily)) << 16 |
               static_cast<unsigned short>(pTruss->m_Type.m_nVariant);
    };
    auto strWaitKey = [](unsigned nType, CString& strFile) {
        strFile.MakeLower();
        std::string str((LPCTSTR)strFile, size_t(strFile.GetLength()));
        str.append(reinterpret_cast<const char*>(&nType), sizeof(nType));
        return str;
    };
    std::unordered_map<std::string, std::vector<INT_PTR>> mapWaiting;
    std::unordered_map<unsigned, int> mapTypesWaiting;
    const INT_PTR nDeleted = aDeleted.GetSize();
    aReplacements.SetSize(aReplacements.GetSize() + nDeleted);
    const INT_PTR nFirst = aReplacements.GetSize() - nDeleted;
    // A deletion of walls, lines or texts alone waits for no survivor.
    if (nDeleted == 0)
        return;
    std::unordered_set<const CObject*> deleteList;
    for (INT_PTR i = 0; i < std::as_const(m_aDeleteList).GetSize(); ++i)
        deleteList.insert(std::as_const(m_aDeleteList).GetAt(i));
    // A truss whose type no survivor has waits for none, and its file is
    // not asked: deleting every truss of a kind (a whole house) asks no file.
    std::unordered_set<unsigned> survivingTypes;
    for (INT_PTR j = 0; j < m_aTrusses.GetSize(); ++j)
        if (const CRTruss* pOther = m_aTrusses.pGetTruss(j);
            pOther != nullptr && deleteList.count(pOther) == 0)
            survivingTypes.insert(nTypeKey(pOther));
    for (INT_PTR i = 0; i < nDeleted; ++i)
    {
        aReplacements.SetAt(nFirst + i, nullptr);
        if (CRTruss* pDeleted = aDeleted.pGetTruss(i))
        {
            const unsigned type = nTypeKey(pDeleted);
            if (survivingTypes.count(type) == 0)
                continue;
            CString strFile = pDeleted->GetDesignFileName(this);
            mapWaiting[strWaitKey(type, strFile)].push_back(i);
            ++mapTypesWaiting[type];
        }
    }
    for (INT_PTR j = 0; j < m_aTrusses.GetSize() && !mapWaiting.empty(); ++j)
    {
        CRTruss* pOther = m_aTrusses.pGetTruss(j);
        if (pOther == nullptr || deleteList.count(pOther) != 0)
            continue;
        const unsigned type = nTypeKey(pOther);
        const auto itType = mapTypesWaiting.find(type);
        if (itType == mapTypesWaiting.end())
            continue;
        CString strFile = pOther->GetDesignFileName(this);
        const auto it = mapWaiting.find(strWaitKey(type, strFile));
        if (it == mapWaiting.end())
            continue;
        // A truss is never its own replacement: one that asks for itself
        // waits on for the next.
        std::vector<INT_PTR> aStill;
        for (INT_PTR i : it->second)
            if (aDeleted.GetAt(i) == pOther)
                aStill.push_back(i);
            else
                aReplacements.SetAt(nFirst + i, pOther);
        itType->second -= int(it->second.size() - aStill.size());
        if (itType->second == 0)
            mapTypesWaiting.erase(itType);
        if (aStill.empty())
            mapWaiting.erase(it);
        else
            it->second = std::move(aStill);
    }
}

void CKapDoc::vDeleteObjects(const CObArray& aObjects)
{
    // A deletion may start another while it runs (an infill section takes
    // its members with it). The inner one works on its own tail of the list
    // and leaves the outer entries where the outer loop expects them; the
    // outer ones stay listed meanwhile, so nothing picks them as survivors.
    const INT_PTR nFirst = m_aDeleteList.GetSize();
    struct STailGuard
    {
        CRObAr& aList;
        INT_PTR nFirst;
        ~STailGuard()
        {
            if (aList.GetSize() > nFirst)
                aList.RemoveAt(nFirst, aList.GetSize() - nFirst);
        }
    } tail {m_aDeleteList, nFirst};
    m_aDeleteList.Append(aObjects);
    CRCommand* pCommand = pGetActiveCommand();
    for (INT_PTR i = m_aDeleteList.GetSize() - 1; i >= nFirst; --i)
    {
        auto* pObject = static_cast<CRObject*>(m_aDeleteList.GetAt(i));
        if (pObject == nullptr)
            continue;
        if (pObject->bIsFree() && (pCommand == nullptr || pCommand->bAllowObject(pObject)) &&
            !pObject->m_bDrawSuppressed)
            // Redraws while the deletion runs must not show it any more.
            pObject->m_bDrawSuppressed = 1;
        else
            m_aDeleteList.RemoveAt(i);
    }
    CRTrussAr aDeletedTrusses, aReplacements;
    const std::unordered_set<const CObject*> trusses(m_aTrusses.GetData(), m_aTrusses.GetData() + m_aTrusses.GetSize());
    for (INT_PTR i = nFirst; i < m_aDeleteList.GetSize(); ++i)
        if (CObject* pObject = m_aDeleteList.GetAt(i); pObject != nullptr && trusses.count(pObject) != 0)
            aDeletedTrusses.Add(pObject);
    vFindReplacementTrusses(aDeletedTrusses, aReplacements);
    // The lists keep pointers to their trusses until the next refill: a
    // deleted one would be met there by the next click.
    vReplaceInListForms(aDeletedTrusses, aReplacements);
    vDropDeletedFromPanel();
    CRTrussRemovalBurst burst(this);
    // The trusses come in the order of the list: the next of them is the
    // one about to go.
    INT_PTR nNextTruss = 0;
    for (INT_PTR i = nFirst; i < m_aDeleteList.GetSize(); ++i)
    {
        auto* pObject = static_cast<CRObject*>(m_aDeleteList.GetAt(i));
        if (nNextTruss < aDeletedTrusses.GetSize() && aDeletedTrusses.GetAt(nNextTruss) == pObject)
        {
            // Two on: far enough to arrive in time, near enough to stay.
            if (nNextTruss + 2 < aDeletedTrusses.GetSize())
                vPrefetchTrussAhead(aDeletedTrusses.GetAt(nNextTruss + 2));
            ++nNextTruss;
        }
        if (pObject == nullptr)
            continue;
        // An oversized object listed when it was read or saved is not
        // offered for removal once it is gone.
        if (const int k = iFindInArray(m_aInvalidObjects, pObject); k >= 0)
            m_aInvalidObjects.RemoveAt(k);
        pObject->vDelete(this);
        // Gone now: whatever asks the list later must not meet it.
        m_aDeleteList.SetAt(i, nullptr);
    }
}

void CKapDoc::vCollectDrawingList(CObArray& aTarget, const CRDrawingObList& list, bool bModuleLines, bool b3DObjects)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pObject = list.GetNext(pos);
        const WORD nType = nGetObjectTypeID(pObject);
        if ((nType == kvdocobjects::TYPE_MODULE_LINE && !bModuleLines) ||
            (nType == kvdocobjects::TYPE_3D_OBJECT && !b3DObjects))
            continue;
        aTarget.Add(pObject);
    }
}

void CKapDoc::vCollectList(CObArray& aTarget, const CRDrawingObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        aTarget.Add(list.GetNext(pos));
}

void CKapDoc::vDeleteAll(CObArray& aObjects)
{
    for (INT_PTR i = aObjects.GetSize() - 1; i >= 0; --i)
    {
        CObject* pObject = aObjects.GetAt(i);
        aObjects.RemoveAt(i);
        delete pObject;
    }
}

void CKapDoc::vMoveToBackground(const CObArray& aObjects)
{
    using namespace kvdocobjects;
    CKapDoc* pActive = pGetActiveDoc();
    CRObAr aMoved;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = static_cast<CRObject*>(aObjects.GetAt(i));
        if (pObject == nullptr)
            continue;
        if (auto* pGroup = dynamic_cast<CRGroupObject*>(pObject))
            pGroup->vMoveMembersToBackgroundLayers(m_layers);
        else
            vMoveToLayerOfKind(pObject, m_layers, true);
        pObject->vInsert(pActive != nullptr ? pActive : this);
        aMoved.Add(pObject);
    }
    for (INT_PTR i = 0; i < aMoved.GetSize(); ++i)
    {
        CObject* pObject = aMoved.GetAt(i);
        switch (nGetObjectTypeID(pObject))
        {
        case TYPE_TEXT: bRemoveFromArray(m_aTexts, pObject); break;
        case TYPE_RICH_TEXT: bRemoveFromArray(m_aRichTexts, pObject); break;
        case TYPE_MLINE: bRemoveFromArray(m_aMLines, pObject); break;
        default:
            if (!bRemoveFromList(m_lstDrawing2, pObject))
                bRemoveFromList(m_lstDrawing, pObject);
            break;
        }
    }
    if (m_pSelection != nullptr)
        m_pSelection->vClear();
    vUpdateView();
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr);
}

void CKapDoc::vMoveToNormalLayer(CRObject* pObject, CRLayers& layers, CUIntArray& aOldLayers)
{
    if (pObject == nullptr)
        return;
    const UINT nOld = (UINT)pObject->nGetLayer();
    bool bNoted = false;
    for (INT_PTR i = 0; i < aOldLayers.GetSize() && !bNoted; ++i)
        bNoted = aOldLayers.GetAt(i) == nOld;
    if (!bNoted)
        aOldLayers.Add(nOld);
    vMoveToLayerOfKind(pObject, layers, false);
}

void CKapDoc::vGetTrussRow(CRTruss* pTruss, CRTrussAr& aRow)
{
    // A row is the trusses lying across or along this one on the layers in
    // view: crossing side or centre lines put them in one drawing order.
    if (pTruss == nullptr)
        return;
    CObArray aKept;
    vFilterByLayerRule(m_aTrusses, aKept);
    CGLine aOwn[2];
    GetTrussSideLine(aOwn[0], pTruss);
    GetTrussCentreLine(aOwn[1], pTruss);
    for (INT_PTR i = 0; i < aKept.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(aKept[i]);
        if (pOther == nullptr)
            continue;
        bool bInRow = pOther == pTruss;
        if (!bInRow)
        {
            CGLine aTheirs[2];
            GetTrussSideLine(aTheirs[0], pOther);
            GetTrussCentreLine(aTheirs[1], pOther);
            CGPoint ptCut;
            for (const CGLine& theirs : aTheirs)
                for (const CGLine& own : aOwn)
                    bInRow = bInRow || theirs.bIntersect(own, ptCut);
        }
        if (bInRow)
            aRow.Add(pOther);
    }
}

bool CKapDoc::bIsOrderEnd(CRObject* pObject, bool bFirst)
{
    using namespace kvdocobjects;
    if (pObject == nullptr)
        return false;
    switch (nGetObjectTypeID(pObject))
    {
    case TYPE_LOAD_AREA: return bFirst ? bIsFirst(m_aLoadAreas3, pObject) : bIsLast(m_aLoadAreas2, pObject);
    case TYPE_DECKING_BOUNDARY: return !bFirst && bIsLast(m_aDeckingBoundaries, pObject);
    case TYPE_DECKING_COMPONENT: return !bFirst && bIsLast(m_aDeckingComponents, pObject);
    case TYPE_JOIST_SOP: return !bFirst && bIsLast(m_aJoistSOPs, pObject);
    default: break;
    }
    if (pObject->bIsDrawingObject())
        return bFirst ? !m_lstDrawing.IsEmpty() && m_lstDrawing.GetHead() == pObject
                      : !m_lstDrawing2.IsEmpty() && m_lstDrawing2.GetTail() == pObject;
    auto* pTruss = dynamic_cast<CRTruss*>(pObject);
    if (pTruss == nullptr || iFindInArray(m_aTrusses, pTruss) < 0)
        return false;
    if (pTruss->m_Type.m_nFamily == 1 || pTruss->m_Type.m_nFamily == 2)
        return bFirst ? bIsFirst(m_aTrusses, pTruss) : bIsLast(m_aTrusses, pTruss);
    CRTrussAr aRow;
    vGetTrussRow(pTruss, aRow);
    return bFirst ? bIsFirst(aRow, pTruss) : bIsLast(aRow, pTruss);
}

bool CKapDoc::bIsFirstInOrder(CRObject* pObject) { return bIsOrderEnd(pObject, true); }

bool CKapDoc::bIsLastInOrder(CRObject* pObject) { return bIsOrderEnd(pObject, false); }
