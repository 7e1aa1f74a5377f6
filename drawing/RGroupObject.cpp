#include "drawing/RGroupObject.h"

#include "app/KapDoc.h"
#include "app/KapDocObjects.h"
#include "app/KapMDIChildFrame.h"
#include "core/GPoint.h"
#include "core/RDrawingObject.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "script/ImportedObject.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RMoveGroupObject.h"

#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CRGroupObject, CObject, 1)
IMPLEMENT_SERIAL(CRGroupObjectAr, CObject, 1)

namespace kvgroupobject
{
enum
{
    TYPE_TEXT = 8,
    TYPE_RICH_TEXT = 91,
    FORMAT_GROUP_NAME = 535,
    FORMAT_GROUP_ARRAY = 419,
    SHOW_ALL_BACKGROUND = 26,
};

bool bIsText(const CRObject* pObject) { return pObject != nullptr && nGetObjectTypeID(pObject) == TYPE_TEXT; }
bool bIsRichText(const CRObject* pObject)
{
    return pObject != nullptr && nGetObjectTypeID(pObject) == TYPE_RICH_TEXT;
}
bool bIsAnyText(const CRObject* pObject) { return bIsText(pObject) || bIsRichText(pObject); }

// Copies of the members, each on the layer of the member it copies.
void vDuplicateMembers(const CRGroupObject::CRMemberList& lstFrom, CRGroupObject::CRMemberList& lstTo, CKapDoc& doc)
{
    CRObAr aOld, aNew;
    for (POSITION pos = lstFrom.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pMember = lstFrom.GetNext(pos);
        if (pMember == nullptr)
            continue;
        CRObject* pCopy = pMember->pDuplicate(doc, aOld, aNew);
        if (pCopy == nullptr)
            continue;
        pCopy->vSetLayer(pMember->nGetLayer());
        lstTo.AddTail(pCopy);
    }
}

// Keeps the members' own drawing registering as the group, however the
// drawing ends.
class CTagLock
{
public:
    CTagLock(CRDrawContext* pContext, CRObject* pGroup, int nMode) : m_pContext(pContext)
    {
        m_pContext->nSetType(CRGroupObject::nGroupType);
        m_pContext->pSetObject(pGroup, nMode);
        m_bWasLocked = m_pContext->bLockTagging(true);
    }
    ~CTagLock() { m_pContext->bLockTagging(m_bWasLocked); }
    CTagLock(const CTagLock&) = delete;
    CTagLock& operator=(const CTagLock&) = delete;

private:
    CRDrawContext* m_pContext;
    bool m_bWasLocked = false;
};
bool bAllMembersOnBackground(CRGroupObject::CRMemberList& members, const CRLayers& layers)
{
    bool bAny = false;
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = members.GetNext(pos))
        {
            if (!layers.bIsBackgroundLayer(pMember->nGetLayer()))
                return false;
            bAny = true;
        }
    return bAny;
}
} // namespace kvgroupobject

CRGroupObject::CRGroupObject() { m_nLayer = -1; }

CRGroupObject::CRGroupObject(const CRGroupObject& src) : CRObject(src), m_strName(src.m_strName)
{
    m_nLayer = -1;
    if (CKapDoc* pDoc = pGetActiveDoc())
        kvgroupobject::vDuplicateMembers(src.m_lstMembers, m_lstMembers, *pDoc);
    else
    {
        // The members' copies ask for a document; without an open one a
        // scratch document stands in, so that no member is dropped.
        CKapDoc scratch;
        kvgroupobject::vDuplicateMembers(src.m_lstMembers, m_lstMembers, scratch);
    }
}

CRGroupObject::~CRGroupObject() { vDeleteMembers(); }

void CRGroupObject::vDeleteMembers() { vDeleteObList(m_lstMembers); }

void CRGroupObject::Serialize(CArchive& ar)
{
    using namespace kvgroupobject;
    const short nFormat = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        if (nFormat >= RichText::nGetFirstFormat())
            m_lstMembers.Serialize(ar);
        else
        {
            // Older programs know only plain texts; the conversions live
            // just for the writing.
            CObList lstOld;
            std::vector<std::unique_ptr<CRText>> aConverted;
            for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
            {
                CRObject* pMember = m_lstMembers.GetNext(pos);
                if (!bIsRichText(pMember))
                {
                    lstOld.AddTail(pMember);
                    continue;
                }
                // A rich text without content has nothing to show in the
                // older form and is left out.
                auto* pRich = static_cast<RichText*>(pMember);
                aConverted.emplace_back(pRich->pAsTextForOldFormat(pGetActiveKapView()));
                if (aConverted.back() != nullptr)
                    lstOld.AddTail(aConverted.back().get());
            }
            lstOld.Serialize(ar);
        }
        if (nFormat >= FORMAT_GROUP_NAME)
            ar << m_strName;
        return;
    }
    CObList lstRead;
    try
    {
        lstRead.Serialize(ar);
    }
    catch (...)
    {
        // A member may be a back reference to an object another list of
        // the file holds: only what nothing else holds goes.
        for (POSITION pos = lstRead.GetHeadPosition(); pos != nullptr;)
            ar.KvDeleteUnheld(lstRead.GetNext(pos));
        throw;
    }
    bool bForeign = false;
    for (POSITION pos = lstRead.GetHeadPosition(); pos != nullptr;)
    {
        CObject* pRead = lstRead.GetNext(pos);
        auto* pMember = dynamic_cast<CRObject*>(pRead);
        // The group deletes its members: one that another owning list of
        // the file holds too would be deleted twice.
        if (pMember == nullptr || !ar.KvClaimOwned(pMember))
        {
            bForeign = bForeign || pRead != nullptr;
            ar.KvDeleteUnheld(pRead);
            continue;
        }
        if (nFormat < RichText::nGetFirstFormat() && bIsText(pMember))
        {
            auto* pRich = new RichText;
            pRich->vSetFromText(*static_cast<CRText*>(pMember));
            delete pMember;
            pMember = pRich;
        }
        m_lstMembers.AddTail(pMember);
    }
    if (bForeign)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    if (nFormat >= FORMAT_GROUP_NAME)
        ar >> m_strName;
}

void CRGroupObject::vRemove(CKapDoc* pDoc) { vRemoveDrawingObject(this, pDoc); }
void CRGroupObject::vAdd(CKapDoc* pDoc) { vAddDrawingObject(this, pDoc); }
void CRGroupObject::vInsert(CObList& list) { vInsertDrawingObject(this, list); }

void CRGroupObject::vInsert(CKapDoc* pDoc)
{
    // Members moved to the background keep layers of their own names, so a
    // group is a background object when every member is on one, whether or
    // not they share it.
    if (pDoc != nullptr && kvgroupobject::bAllMembersOnBackground(m_lstMembers, *pDoc->pGetLayers()))
    {
        pDoc->vAddBackgroundObject(this);
        return;
    }
    vAdd(pDoc);
}

void CRGroupObject::vMove(double dx, double dy)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            pMember->vMove(dx, dy);
}

void CRGroupObject::vMovePolar(double dAngle, double dDist)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            pMember->vMovePolar(dAngle, dDist);
}

void CRGroupObject::vRotate(const CGPoint& ptCentre, double dAngle)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            pMember->vRotate(ptCentre, dAngle);
}

void CRGroupObject::vTransform(const CRScaling& scaling)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            pMember->vTransform(scaling);
}

void CRGroupObject::vMoveMembersBy(const CGPoint& vMove)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            pMember->vMoveBy(vMove);
}

CRGroupObject* CRGroupObject::pCopyAndAdd(const CGPoint& vMove)
{
    auto* pCopy = new CRGroupObject(*this);
    pCopy->vMoveMembersBy(vMove);
    pCopy->vAdd(pGetActiveDoc());
    return pCopy;
}

CRObject* CRGroupObject::pDuplicate(CKapDoc& doc, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRGroupObject;
    kvgroupobject::vDuplicateMembers(m_lstMembers, pCopy->m_lstMembers, doc);
    return pCopy;
}

void CRGroupObject::vDelete(CKapDoc* pDoc)
{
    if (CImportedObject* pDrawing = pFindImportedObject(pGetActiveDoc(), this))
        pDrawing->vSwitchGroupOn(m_strName);
    vDeleteMembers();
    CRObject::vDelete(pDoc);
}

void CRGroupObject::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvgroupobject;
    if (pContext == nullptr)
        return;
    CTagLock lock(pContext, this, nMode);
    CKapView* pView = pContext->pGetView();
    if (pView == nullptr)
        return;
    CKapDoc* pDoc = pView->GetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aTexts, aRichTexts, aOthers;
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pMember = m_lstMembers.GetNext(pos);
        if (bIsText(pMember))
            aTexts.Add(pMember);
        else if (bIsRichText(pMember))
            aRichTexts.Add(pMember);
        else if (pMember != nullptr)
            aOthers.Add(pMember);
    }
    pDoc->vDrawListPass(aOthers, pDC, pContext, nMode, nPass);
    // The selection's cache takes outlines only; texts are drawn afresh.
    if (pView->bRecordingSel)
        return;
    pDoc->vDrawTextPass(aTexts, pDC, pContext, nMode, nPass);
    pDoc->vDrawRichTextPass(aRichTexts, pDC, pContext, nMode);
}

int CRGroupObject::nGetLayer() { return nGetMemberLayer(true); }

CGMoveObject* CRGroupObject::pNewMoveObject(const CGPoint&) { return new CRMoveGroupObject(this); }

void CRGroupObject::vGetChildren(CObArray& aChildren)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            aChildren.Add(pMember);
}

int CRGroupObject::nGetMemberLayer(bool bOwn)
{
    if (bOwn)
        return m_nLayer;
    int nLayer = -1;
    bool bFirst = true;
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pMember = m_lstMembers.GetNext(pos);
        if (pMember == nullptr)
            continue;
        const int nMemberLayer = pMember->nGetLayer();
        if (bFirst)
            nLayer = nMemberLayer;
        else if (nMemberLayer != nLayer)
            return -1;
        bFirst = false;
    }
    return nLayer;
}

void CRGroupObject::vSetMemberLayer(int nLayer, bool bOwn)
{
    if (bOwn)
    {
        m_nLayer = nLayer;
        return;
    }
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            pMember->vSetLayer(nLayer);
}

void CRGroupObject::vAddMember(CRObject* pObject, bool bTakeOut)
{
    if (pObject == nullptr)
        return;
    if (bTakeOut)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return;
        if (kvgroupobject::bIsAnyText(pObject))
            pObject->vRemove(pDoc);
        else
            pDoc->vRemoveDrawingObject(pObject);
    }
    m_lstMembers.AddTail(pObject);
}

void CRGroupObject::vRemoveMember(CRObject* pObject)
{
    POSITION pos = pObject != nullptr ? m_lstMembers.Find(pObject) : nullptr;
    if (pos == nullptr)
        return;
    m_lstMembers.RemoveAt(pos);
    if (m_lstMembers.IsEmpty())
        vUngroup(pGetActiveDoc());
}

void CRGroupObject::vUngroup(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    while (!m_lstMembers.IsEmpty())
    {
        CRObject* pMember = m_lstMembers.RemoveHead();
        if (pMember == nullptr)
            continue;
        if (kvgroupobject::bIsAnyText(pMember))
            pMember->vAdd(pDoc);
        else
            pDoc->vAddObject(pMember, 2);
    }
    if (CImportedObject* pDrawing = pFindImportedObject(pDoc, this))
        pDrawing->vRemoveObject(this);
    if (!pDoc->bRemoveBackgroundGroup(this))
    {
        pDoc->vRemoveFromDrawingList(this);
        // Straight from both lists, so that no list keeps the deleted group
        // when no plan view is active.
        for (int nList : {0, 1})
            if (POSITION pos = pDoc->pGetDrawingList(nList)->Find(this); pos != nullptr)
                pDoc->pGetDrawingList(nList)->RemoveAt(pos);
    }
    pDoc->SetModifiedFlag(TRUE);
    delete this;
}

int CRGroupObject::nGetVisibleMembers(const CRLayerFilter& filter, CObArray& aMembers, bool bClear)
{
    if (bClear)
        aMembers.RemoveAll();
    CObArray aAll;
    vGetChildren(aAll);
    const INT_PTR nBefore = aMembers.GetSize();
    vFilterByLayer(filter, aAll, aMembers);
    return (int)(aMembers.GetSize() - nBefore);
}

void CRGroupObject::vRemoveVisibleMembers(const CRLayerFilter& filter)
{
    CObArray aVisible;
    nGetVisibleMembers(filter, aVisible, true);
    // The last removal may dissolve and delete the group.
    for (INT_PTR i = 0; i < aVisible.GetSize(); ++i)
        vRemoveMember(static_cast<CRObject*>(aVisible.GetAt(i)));
}

void CRGroupObject::vDeleteMembersOnLayers(const CUIntArray& aLayers)
{
    std::vector<CRObject*> aDoomed;
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pMember = m_lstMembers.GetNext(pos);
        if (pMember == nullptr)
            continue;
        for (INT_PTR i = 0; i < aLayers.GetSize(); ++i)
            if ((int)aLayers.GetAt(i) == pMember->nGetLayer())
            {
                aDoomed.push_back(pMember);
                break;
            }
    }
    // The group may dissolve on the last removal, so nothing of it is
    // touched after that.
    for (CRObject* pMember : aDoomed)
    {
        vRemoveMember(pMember);
        delete pMember;
    }
}

bool CRGroupObject::bHasMemberOnLayer(int nLayer) { return nCountMembersOnLayer(nLayer) > 0; }

int CRGroupObject::nCountMembersOnLayer(int nLayer)
{
    int nCount = 0;
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos); pMember != nullptr && pMember->nGetLayer() == nLayer)
            ++nCount;
    return nCount;
}

bool CRGroupObject::bHasTexts()
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (kvgroupobject::bIsAnyText(m_lstMembers.GetNext(pos)))
            return true;
    return false;
}

void CRGroupObject::vMoveMembersToBackgroundLayers(CRLayers& layers)
{
    for (POSITION pos = m_lstMembers.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pMember = m_lstMembers.GetNext(pos))
            vMoveToLayerOfKind(pMember, layers, true);
}

void CRGroupObject::vMoveVisibleMembersToNormalLayers(const CRLayerFilter& filter, CRLayers& layers,
                                                      CUIntArray& aOldLayers)
{
    CObArray aVisible;
    nGetVisibleMembers(filter, aVisible, true);
    for (INT_PTR i = 0; i < aVisible.GetSize(); ++i)
    {
        auto* pMember = static_cast<CRObject*>(aVisible.GetAt(i));
        const UINT nOld = (UINT)pMember->nGetLayer();
        bool bNoted = false;
        for (INT_PTR j = 0; j < aOldLayers.GetSize() && !bNoted; ++j)
            bNoted = aOldLayers.GetAt(j) == nOld;
        if (!bNoted)
            aOldLayers.Add(nOld);
        vMoveToLayerOfKind(pMember, layers, false);
    }
}

void CRGroupObject::vMoveVisibleMembersToNormalLayers(CRLayers& layers, CUIntArray& aOldLayers)
{
    vMoveVisibleMembersToNormalLayers(layerFilterOfActiveFrame(pGetActiveDoc()), layers, aOldLayers);
}

CRLayerFilter layerFilterOfActiveFrame(CKapDoc* pDoc)
{
    CRLayerFilter filter;
    filter.nCurrentLayer = 0;
    if (pDoc != nullptr)
        filter.pLayers = pDoc->pGetLayers();
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    auto* pFrame = pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
    if (pFrame != nullptr)
    {
        filter.nCurrentLayer = pFrame->m_nCurLayer;
        filter.bNormalAlways = pFrame->bShowFlag(kvgroupobject::SHOW_ALL_BACKGROUND) ? 1 : 0;
    }
    return filter;
}

void CRGroupObjectAr::Serialize(CArchive& ar)
{
    const short nFormat = nGetArchiveFormat(ar);
    // Files before this format have no groups section; the reader of such
    // a file finds none either.
    if (nFormat < kvgroupobject::FORMAT_GROUP_ARRAY)
        return;
    if (ar.IsStoring())
    {
        std::vector<CRGroupObject*> aGroups;
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(GetAt(i)))
                aGroups.push_back(pGroup);
        ar << (short)aGroups.size();
        for (CRGroupObject* pGroup : aGroups)
            pGroup->Serialize(ar);
        return;
    }
    short nCount = 0;
    ar >> nCount;
    for (short i = 0; i < nCount; ++i)
    {
        auto* pGroup = new CRGroupObject;
        Add(pGroup);
        pGroup->Serialize(ar);
    }
}
