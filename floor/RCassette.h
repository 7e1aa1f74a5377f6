// A cassette: a prefabricated floor or roof panel of members and braces,
// known on drawings and lists by its mark.
#pragma once

#include "drawing/RPolygon.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CRDeckingBoundary;
class CRDeckingComponent;

class CRCassette : public CRPolygon
{
    DECLARE_DYNAMIC(CRCassette)
public:
    CRCassette() = default;
    // Nothing without a document or its type catalogue.
    void vSetNextMark(CKapDoc* pDoc);

    // The decking area laid on the cassette. A different area linked before
    // is deleted from the active project.
    void vSetDecking(CRDeckingBoundary* pBoundary);
    CRDeckingBoundary* pGetDecking() const { return m_pDecking; }
    bool bHasDecking(const CRDeckingBoundary* pBoundary) const;
    // The sheet belongs to the cassette's decking area.
    bool bHasDeckingOf(const CRDeckingComponent* pComponent) const;
    // The area left the project: the link goes when it was this one.
    void vOnDeckingRemoved(const CRDeckingBoundary* pBoundary);

    CString m_csMark = "TKC1";
    CRDeckingBoundary* m_pDecking = nullptr;
};
