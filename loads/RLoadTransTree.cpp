/*
 * Builds and searches trees whose nodes point to trusses. A node owns its child nodes and deletes
 * them with itself, but the trusses belong to others and are only pointed to. Parent links and
 * child lists are kept in step by vAddChild and vDetach; the queries walk up the parent links or
 * recurse down through the children. Marks and design names are separate keys, and a node without
 * a truss has an empty mark.
 */
#include "loads/RLoadTransTree.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "truss/Truss.h"

CRLoadTransTree::CRLoadTransTree(CRTruss* pTruss) : m_pTruss(pTruss) {}

// The parent's list is not touched here, so a child deleted on its own has to go through vDetach
// first; otherwise the parent would delete it again.
CRLoadTransTree::~CRLoadTransTree() { vDeleteChildren(); }

// Takes ownership of the node. It is not removed from a former parent, so it must not hang in
// another tree.
void CRLoadTransTree::vAddChild(CRLoadTransTree* pNode)
{
    if (pNode == nullptr)
        return;
    m_aChildren.Add(pNode);
    pNode->vSetParent(this);
}

void CRLoadTransTree::vRemoveChild(CRLoadTransTree* pNode)
{
    // Running backwards keeps the remaining indices valid after RemoveAt.
    for (INT_PTR i = m_aChildren.GetSize() - 1; i >= 0; --i)
        if (m_aChildren[i] == pNode)
            m_aChildren.RemoveAt(i);
}

void CRLoadTransTree::vDeleteChildren()
{
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        delete m_aChildren[i];
    m_aChildren.RemoveAll();
}

void CRLoadTransTree::vDetach()
{
    vDeleteChildren();
    if (m_pParent != nullptr)
        m_pParent->vRemoveChild(this);
    m_pParent = nullptr;
}

CRLoadTransTree* CRLoadTransTree::pClone() const
{
    // The new nodes point to the same trusses. The copied root has no parent, even when this node
    // has one, and belongs to the caller.
    auto* pCopy = new CRLoadTransTree(m_pTruss);
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        pCopy->vAddChild(m_aChildren[i]->pClone());
    return pCopy;
}

CRLoadTransTree* CRLoadTransTree::pGetRoot()
{
    CRLoadTransTree* pNode = this;
    while (pNode->m_pParent != nullptr)
        pNode = pNode->m_pParent;
    return pNode;
}

CString CRLoadTransTree::strGetMark() const { return m_pTruss != nullptr ? m_pTruss->m_strMark : CString(); }

bool CRLoadTransTree::bInChain(const CRTruss* pTruss) const
{
    for (const CRLoadTransTree* pNode = this; pNode != nullptr; pNode = pNode->m_pParent)
        if (pNode->m_pTruss == pTruss)
            return true;
    return false;
}

bool CRLoadTransTree::bContainsTruss(const CRTruss* pTruss) const
{
    if (m_pTruss == pTruss)
        return true;
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->bContainsTruss(pTruss))
            return true;
    return false;
}

bool CRLoadTransTree::bContainsDesignName(const CString& strName) const
{
    // A node without truss stands for nothing to design, nor does what hangs
    // below it.
    if (m_pTruss == nullptr)
        return false;
    if (m_pTruss->m_strDesignName.CompareNoCase(strName) == 0)
        return true;
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->bContainsDesignName(strName))
            return true;
    return false;
}

void CRLoadTransTree::vCollectDesignNames(CStringList& aNames) const
{
    if (m_pTruss == nullptr)
        return;
    // Find compares exactly, so names differing only in case are both listed.
    if (aNames.Find(m_pTruss->m_strDesignName) == nullptr)
        aNames.AddTail(m_pTruss->m_strDesignName);
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->vCollectDesignNames(aNames);
}

bool CRLoadTransTree::bSharesDesignName(CRLoadTransTree* pOther) const
{
    if (pOther == nullptr)
        return false;
    CStringList aNames;
    // The other tree is taken whole, from its root, while on this side only the subtree below this
    // node is searched.
    pOther->pGetRoot()->vCollectDesignNames(aNames);
    for (POSITION pos = aNames.GetHeadPosition(); pos != nullptr;)
        if (bContainsDesignName(aNames.GetNext(pos)))
            return true;
    return false;
}

bool CRLoadTransTree::bContainsMark(const CString& strMark) const
{
    if (strGetMark().CompareNoCase(strMark) == 0)
        return true;
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->bContainsMark(strMark))
            return true;
    return false;
}

// Starts at the children, since the node itself would always match its own mark.
bool CRLoadTransTree::bMarkRepeatsBelow() const
{
    const CString strMark = strGetMark();
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->bContainsMark(strMark))
            return true;
    return false;
}

bool CRLoadTransTree::bMarkEndsOrRepeats(const CString& strMark) const
{
    // For mark A, the chain A-B-A is a hit because A repeats below itself, and a lone A because it
    // is a leaf. In A-B neither holds, so the answer is false.
    if (strGetMark().CompareNoCase(strMark) == 0 && (bIsLeaf() || bMarkRepeatsBelow()))
        return true;
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->bMarkEndsOrRepeats(strMark))
            return true;
    return false;
}

// Only nodes that carry something count; a leaf with the name is passed over.
bool CRLoadTransTree::bHasInnerDesignName(const CString& strName) const
{
    if (!bIsLeaf() && m_pTruss != nullptr && m_pTruss->m_strDesignName.CompareNoCase(strName) == 0)
        return true;
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        if (m_aChildren[i]->bHasInnerDesignName(strName))
            return true;
    return false;
}

// One matching child settles this node: its truss is added once and the branch is left, so matches
// further down are not looked for.
void CRLoadTransTree::vCollectCarriersOf(const CString& strMark, CObArray& aTrusses) const
{
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
    {
        if (m_aChildren[i]->strGetMark() != strMark)
            continue;
        if (m_pTruss == nullptr)
            return;
        const CString strOwn = strGetMark();
        // Carriers are told apart by mark, so a second truss with a mark already listed is not
        // added.
        for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
            if (auto* pKnown = static_cast<CRTruss*>(aTrusses[k]);
                pKnown != nullptr && pKnown->m_strMark.CompareNoCase(strOwn) == 0)
                return;
        aTrusses.Add(m_pTruss);
        return;
    }
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->vCollectCarriersOf(strMark, aTrusses);
}

void CRLoadTransTree::vCollectLeaves(CRLoadTransTreeAr& aNodes)
{
    if (bIsLeaf())
        aNodes.Add(this);
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->vCollectLeaves(aNodes);
}

void CRLoadTransTree::vCollectNodesWithMark(const CString& strMark, CRLoadTransTreeAr& aNodes)
{
    // The root is left out even when its mark fits, but the search still goes on below it.
    if (!bIsRoot() && strGetMark().CompareNoCase(strMark) == 0)
        aNodes.Add(this);
    for (INT_PTR i = 0; i < m_aChildren.GetSize(); ++i)
        m_aChildren[i]->vCollectNodesWithMark(strMark, aNodes);
}
