// A cassette: a prefabricated floor or roof panel of members and braces,
// known on drawings and lists by its mark.
#pragma once

#include "drawing/RPolygon.h"
#include "platform/afx/AfxString.h"

class CKapDoc;

class CRCassette : public CRPolygon
{
    DECLARE_DYNAMIC(CRCassette)
public:
    CRCassette() = default;
    // Nothing without a document or its type catalogue.
    void vSetNextMark(CKapDoc* pDoc);

    CString m_csMark = "TKC1";
};
