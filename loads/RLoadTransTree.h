// A tree of trusses resting on each other: the root is one truss, its
// children the trusses it carries, and so on down. The truss design program
// has to design the lower levels first, since a truss's design needs the
// reactions of everything resting on it.
#pragma once

#include "platform/afx/AfxTempl.h"

class CObArray;
class CRTruss;
class CString;
class CStringList;

class CRLoadTransTree;
// Nodes are no framework objects, so node lists are typed arrays of their own.
using CRLoadTransTreeAr = CArray<CRLoadTransTree*, CRLoadTransTree*>;

class CRLoadTransTree
{
public:
    explicit CRLoadTransTree(CRTruss* pTruss);
    CRLoadTransTree(const CRLoadTransTree&) = delete;
    CRLoadTransTree& operator=(const CRLoadTransTree&) = delete;
    virtual ~CRLoadTransTree();

    void vAddChild(CRLoadTransTree* pNode);
    void vSetParent(CRLoadTransTree* pNode) { m_pParent = pNode; }
    // Takes the node out of the children without deleting it.
    void vRemoveChild(CRLoadTransTree* pNode);
    void vDeleteChildren();
    // Drops this node's subtree and unhooks the node from its parent; the
    // node itself is left to its owner.
    void vDetach();
    // A copy of this subtree with a root of its own.
    CRLoadTransTree* pClone() const;

    bool bIsRoot() const { return m_pParent == nullptr; }
    bool bIsLeaf() const { return m_aChildren.GetSize() == 0; }
    CRLoadTransTree* pGetRoot();
    CString strGetMark() const;
    // This node or one of its ancestors holds the truss.
    bool bInChain(const CRTruss* pTruss) const;
    // This node or one of its descendants holds the truss.
    bool bContainsTruss(const CRTruss* pTruss) const;
    bool bContainsDesignName(const CString& strName) const;
    void vCollectDesignNames(CStringList& aNames) const;
    bool bSharesDesignName(CRLoadTransTree* pOther) const;
    bool bContainsMark(const CString& strMark) const;
    bool bMarkRepeatsBelow() const;
    bool bMarkEndsOrRepeats(const CString& strMark) const;
    bool bHasInnerDesignName(const CString& strName) const;
    // The trusses one level above the nodes with the mark, found from the
    // top down; a branch stops at its first level that has the mark.
    void vCollectCarriersOf(const CString& strMark, CObArray& aTrusses) const;
    // The leaf nodes themselves, depth first.
    void vCollectLeaves(CRLoadTransTreeAr& aNodes);
    void vCollectNodesWithMark(const CString& strMark, CRLoadTransTreeAr& aNodes);

    CRTruss* pGetTruss() const { return m_pTruss; }
    CRLoadTransTree* pGetParent() const { return m_pParent; }
    const CRLoadTransTreeAr& GetChildren() const { return m_aChildren; }

private:
    CRTruss* m_pTruss = nullptr;
    CRLoadTransTree* m_pParent = nullptr;
    CRLoadTransTreeAr m_aChildren;
};
