// A group bundles 2D drawing objects into one object that is picked, moved,
// turned, scaled, copied and drawn as a whole. The group owns its members:
// a member leaves the document's drawing lists when it joins and goes back
// when the group dissolves. Imported drawings know their groups by name.
#pragma once

#include "core/RObAr.h"
#include "core/RObject.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

class CArchive;
class CDC;
class CKapDoc;
class CRDrawContext;
struct CRLayerFilter;
class CRLayers;
class CRScaling;

class CRGroupObject : public CRObject
{
    DECLARE_SERIAL(CRGroupObject)
public:
    using CRMemberList = CTypedPtrList<CObList, CRObject*>;

    // The type the group's primitives are registered under for picking.
    static constexpr short nGroupType = 35;

    CRGroupObject();
    // Duplicates of the other group's members on their layers, and its name;
    // the own layer starts at none.
    CRGroupObject(const CRGroupObject& src);
    ~CRGroupObject() override;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vInsert(CObList& list);
    // Into the background when all members lie on one background layer.
    void vInsert(CKapDoc* pDoc) override;
    int bIsDrawingObject() override { return 1; }
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    // A copy moved by the vector and added to the active document; the
    // caller gets it, the document holds it.
    CRGroupObject* pCopyAndAdd(const CGPoint& vMove);
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDelete(CKapDoc* pDoc) override;
    void vTransform(const CRScaling& scaling) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int nGetLayer() override;
    // Members keep their own layers; the group's is set with vSetMemberLayer.
    void vSetLayer(int) override {}
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    void vMoveMembersBy(const CGPoint& vMove);
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = CGPoint(); }
    void vGetChildren(CObArray& aChildren) override;

    // bOwn: the group's own layer; otherwise the layer all members share,
    // -1 when two differ or there are none.
    int nGetMemberLayer(bool bOwn);
    void vSetMemberLayer(int nLayer, bool bOwn);
    void vSetGroupLayer(int nLayer, bool bOwn) { vSetMemberLayer(nLayer, bOwn); }
    // bTakeOut: the object first leaves the active document's drawing,
    // and nothing happens without an active document.
    void vAddMember(CRObject* pObject, bool bTakeOut);
    void vAddNewMember(CRObject* pObject) { vAddMember(pObject, true); }
    // The group dissolves once its last member has left.
    void vRemoveMember(CRObject* pObject);
    // Hands the members back to the document and deletes the group.
    void vUngroup(CKapDoc* pDoc);
    short nGetCacheLayer() const { return nGroupType; }
    CRMemberList* pGetMembers() { return &m_lstMembers; }

    // How many members that pass the filter were appended.
    int nGetVisibleMembers(const CRLayerFilter& filter, CObArray& aMembers, bool bClear);
    void vRemoveVisibleMembers(const CRLayerFilter& filter);
    // Members on any of the layers are removed and deleted.
    void vDeleteMembersOnLayers(const CUIntArray& aLayers);
    bool bHasMemberOnLayer(int nLayer);
    int nCountMembersOnLayer(int nLayer);
    bool bHasTexts();
    void vMoveMembersToBackgroundLayers(CRLayers& layers);
    // Old layer ids are noted in aOldLayers, once each.
    void vMoveVisibleMembersToNormalLayers(const CRLayerFilter& filter, CRLayers& layers, CUIntArray& aOldLayers);
    // With the active frame's filter.
    void vMoveVisibleMembersToNormalLayers(CRLayers& layers, CUIntArray& aOldLayers);

    CString m_strName;

private:
    CRGroupObject& operator=(const CRGroupObject&) = delete;
    void vDeleteMembers();

    CRMemberList m_lstMembers{10};
};

// The filter of the active project window: its current layer, its display
// flag 26 (show all background layers: normal layers always pass) and the
// document's layer table.
CRLayerFilter layerFilterOfActiveFrame(CKapDoc* pDoc);

class CRGroupObjectAr : public CRObAr
{
    DECLARE_SERIAL(CRGroupObjectAr)
public:
    CRGroupObjectAr() = default;
    // A 16-bit count and each group without its class.
    void Serialize(CArchive& ar) override;
};
