// A cassette of three members of one mark under the plan's group mark, the
// mark moved and turned as a user leaves it: what every drawing of the
// cassette on its own (its page, its DXF file) must leave as it found it.
#pragma once

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "drawing/RGroupmark.h"
#include "floor/RCassette.h"
#include "project/RCommon.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

struct SCassetteWithGroupmark
{
    CObArray aMembers;
    CRCassette* pCassette = nullptr;
    CRGroupmark* pMark = nullptr;
};

// Made in the document, with group marks on; the cassette's mark is "K1".
inline void vMakeCassetteWithGroupmark(CKapDoc* pDoc, SCassetteWithGroupmark& c)
{
    pDoc->pGetCommon()->vSetInt(70, 1);
    for (double x : {500.0, 1100.0, 1700.0})
    {
        auto* p = new CRTruss(pDoc, 0);
        p->m_strMark = "T1";
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->vSetPnt(0, CGPoint(x, 0));
        p->vSetPnt(1, CGPoint(x, 1800));
        pDoc->pGetTrussAr()->Add(p);
        c.aMembers.Add(p);
    }
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(2200, 0), CGPoint(2200, 1800), CGPoint(0, 1800)})
        aOutline.Add(p);
    c.pCassette = new CRCassette(aOutline, c.aMembers, CObArray());
    c.pCassette->m_csMark = "K1";
    pDoc->pGetCassetteAr()->Add(c.pCassette);
    pDoc->vRebuildGroupmarks(false);
    ASSERT_EQ(pDoc->pGetGroupmarkAr()->GetSize(), 1);
    c.pMark = static_cast<CRGroupmark*>(pDoc->pGetGroupmarkAr()->GetAt(0));
    c.pMark->m_dLineOffset = 750.0;
    c.pMark->m_TextOffset = CGPoint(120.0, -40.0);
    c.pMark->m_nDirection = 2;
}

// Group marks still on, and the plan's one mark the same object, where the
// user left it, over the same trusses.
inline void vExpectGroupmarkAsPlaced(CKapDoc* pDoc, const SCassetteWithGroupmark& c)
{
    EXPECT_EQ(pDoc->nGetCommonInt(70), 1);
    ASSERT_EQ(pDoc->pGetGroupmarkAr()->GetSize(), 1);
    EXPECT_EQ(pDoc->pGetGroupmarkAr()->GetAt(0), c.pMark);
    EXPECT_EQ(c.pMark->m_dLineOffset, 750.0);
    EXPECT_EQ(c.pMark->m_TextOffset.x, 120.0);
    EXPECT_EQ(c.pMark->m_TextOffset.y, -40.0);
    EXPECT_EQ(c.pMark->m_nDirection, 2);
    EXPECT_EQ(c.pMark->aGetTrusses().GetSize(), c.aMembers.GetSize());
    for (INT_PTR i = 0; i < c.aMembers.GetSize(); ++i)
        EXPECT_EQ(static_cast<CRTruss*>(c.aMembers[i])->pGetGroupmark(nullptr), c.pMark);
}

inline void vDeleteCassetteWithGroupmark(CKapDoc* pDoc)
{
    pDoc->vDeleteGroupmarks();
    CKapDoc::vDeleteAll(*pDoc->pGetCassetteAr());
    CKapDoc::vDeleteAll(*pDoc->pGetTrussAr());
}
