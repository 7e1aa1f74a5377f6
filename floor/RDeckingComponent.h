// A decking sheet: one board of floor or roof decking, free or laid out by
// a decking boundary or an opening; its name is its mark.
#pragma once

#include "drawing/RPolygon.h"
#include "platform/afx/AfxString.h"

class CRDeckingComponent : public CRPolygon
{
    DECLARE_DYNAMIC(CRDeckingComponent)
public:
    CRDeckingComponent() = default;

    CString m_strName;
};
