// Trusses for the design link tests: a member of the given type between
// two plan points, in the document's main truss array, which owns it.
#pragma once

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

inline CRTruss* pAddTestTruss(CKapDoc* pDoc, const char* pszMark, short nFamily, short nVariant, const CGPoint& a,
                              const CGPoint& b)
{
    auto* p = new CRTruss(pDoc, nGetFlatTypeIndex(nFamily, nVariant));
    p->m_strMark = p->m_strDesignName = pszMark;
    p->m_Pnt[0] = a;
    p->m_Pnt[1] = b;
    pDoc->pGetTrussAr()->Add(p);
    return p;
}
