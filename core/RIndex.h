// A reference to an element of one of the document's object arrays by kind
// and index, resolved against the active document every time it is used.
#pragma once

#include "platform/afx/AfxObject.h"

class CArchive;

class CRIndex : public CObject
{
public:
    CRIndex() = default;
    CRIndex(short nKind, short nIndex) : m_nKind(nKind), m_nIndex(nIndex) {}

    // Stored by the holder calling it directly: kind and index, 16 bits each.
    void Serialize(CArchive& ar) override;
    virtual CObject* pGetObject();
    virtual int nGetIndexKind() { return 1; }

    short m_nKind = -1;
    short m_nIndex = -1;
};
