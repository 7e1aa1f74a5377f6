// The order in which the trusses of a project were opened in the truss
// design program: the trussmarks of the trusses with a design file as the
// truss list shows them, with the one opened last as the current entry.
#pragma once

#include "platform/afx/AfxColl.h"

class CKapDoc;

class CRZqpOrder
{
public:
    CRZqpOrder() : m_aNames(10) {}
    virtual ~CRZqpOrder() = default;
    CRZqpOrder(const CRZqpOrder&) = delete;
    CRZqpOrder& operator=(const CRZqpOrder&) = delete;

    // From the document's truss list view; without one nothing changes.
    void vUpdate(CKapDoc* pDoc);
    // Drops the marks no main truss carries any longer.
    void vRemoveUnused(CKapDoc* pDoc);
    // The mark opened now goes right after the current entry and becomes it.
    void vMoveAfterCurrent(const CString& strMark, CKapDoc* pDoc);

    CStringList m_aNames;
    POSITION m_posCurrent = nullptr;
};
