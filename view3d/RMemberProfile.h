// The cross-section of a member that is not a plain timber rectangle: a
// polygon section, a round bar, a round tube or a rectangular hollow
// section. Section points have x = 0 and carry the section in (y, z),
// hanging from the origin (y >= 0, z <= 0).
#pragma once

#include "core/GPointArray.h"
#include "platform/afx/AfxString.h"

class CRMemberProfile
{
public:
    enum { KIND_POLYGON = 1, KIND_ROUND = 2, KIND_TUBE = 3, KIND_BOX = 4 };

    // False for fewer than two items, a missing value or an unknown kind;
    // the kind is kept even then.
    bool bParse(const CString& strText);
    // Round sections draw no outline pass.
    bool bDrawOutline() const { return m_nKind != KIND_ROUND && m_nKind != KIND_TUBE; }
    double dGetWidth() const;

    CGPointArray m_aOuter;
    CGPointArray m_aInner;
    int m_nKind = 0;
};
