// Finding a criterion's row in the truss query tree, as a test reaches for
// the row a user would tick.
#pragma once

#include "dialogs/QueryTree.h"

inline CSuperGridCtrl::CTreeItem* pFindCriterionRow(CQueryTree& tree, int nCriterion)
{
    CSuperGridCtrl::CTreeItem* pRoot = tree.pGetRoot();
    for (CSuperGridCtrl::CTreeItem* p = pRoot; p;)
    {
        if (CQueryTree::nCriterionOf(p) == nCriterion)
            return p;
        CSuperGridCtrl::CTreeItem* pNext = tree.pGetNextNode(pRoot, p, FALSE, FALSE);
        if (pNext == p)
            break;
        p = pNext;
    }
    return nullptr;
}
