// Ellipses from design scripts: their script lines, stored form, copies and
// how they follow the drawing when it is turned, mirrored or scaled.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/REllipse.h"
#include "drawing/RScaling.h"
#include "drawing/RUserLineType.h"
#include "script/RScriptOut.h"

namespace kv_rellipsetest
{
class EllipseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
    }
    void TearDown() override { vSetForcedDoc(nullptr); }
    static CREllipse whole() { return CREllipse(CGPoint(1000, 2000), CGPoint(500, 0), 0.5, 0.0, 2.0 * M_PI); }
    CKapDoc m_doc;
};

TEST_F(EllipseTest, ScriptLinesCarryTheGeometryAndTheLineTypeLengths)
{
    CREllipse ellipse = whole();
    ellipse.m_nLineType = 6;
    ellipse.m_nThickness = 2;
    CRScriptOut out;
    ellipse.vWriteScript(out);
    EXPECT_EQ(out.strGetText(), CString("LineType 6, 3, 100.00, 100.00, 0.00\n"
                                        "ELLIPSE 1000.000000,2000.000000,500.000000,0.000000,0.500000,0.000000,6.283185\n"));
    ellipse.m_nLineType = 40;
    out.vClear();
    ellipse.vWriteScript(out);
    EXPECT_EQ(out.strGetText().Left(32), CString("LineType 40, 3, 0.00, 0.00, 0.00")) << "outside the table";
}

TEST_F(EllipseTest, StoredFormCarriesTheViewMaskFrom468)
{
    CREllipse ellipse = whole();
    ellipse.m_nViewMask = 5;
    ellipse.m_bFill = 1;
    ellipse.m_crFill = RGB(9, 8, 7);
    ellipse.m_PrintColor.vSetUse(true);
    for (const short nFormat : {467, 468})
    {
        SCOPED_TRACE(nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { ellipse.Serialize(ar); });
        EXPECT_EQ(aBytes.size(), 24u + 8 + 2 + (nFormat >= 468 ? 4 : 0) + 4 + 4 + 2 + 2 + 8 + 8 + 24 + 7);
        CREllipse back;
        EXPECT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
        EXPECT_EQ(back.m_nViewMask, nFormat >= 468 ? 5 : 3);
        EXPECT_DOUBLE_EQ(back.dGetRatio(), 0.5);
        EXPECT_DOUBLE_EQ(back.m_dEnd, 2.0 * M_PI);
        EXPECT_DOUBLE_EQ(back.m_vMajor.x, 500.0);
        EXPECT_EQ(back.m_crFill, RGB(9, 8, 7));
        EXPECT_TRUE(back.m_PrintColor.bUse);
    }
    CREllipse huge(CGPoint(0, 0), CGPoint(1, 0), 2000000.0, 0.0, 1.0);
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { huge.Serialize(ar); });
    m_doc.pGetInvalidObjects()->RemoveAll();
    CREllipse back;
    bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(m_doc.pGetInvalidObjects()->GetSize(), 1);
    m_doc.pGetInvalidObjects()->RemoveAll();
}

TEST_F(EllipseTest, CopiesKeepEverythingButTheLayer)
{
    CREllipse ellipse = whole();
    ellipse.vSetLayer(5);
    ellipse.m_nLineType = 3;
    ellipse.m_PrintColor.vSet(RGB(1, 2, 3));
    CRObAr aOld, aNew;
    std::unique_ptr<CREllipse> pCopy(static_cast<CREllipse*>(ellipse.pDuplicate(m_doc, aOld, aNew)));
    EXPECT_EQ(pCopy->nGetLayer(), 0);
    EXPECT_EQ(pCopy->m_nLineType, 3);
    EXPECT_EQ(pCopy->m_PrintColor.crGet(), RGB(1, 2, 3));
    EXPECT_DOUBLE_EQ(pCopy->m_vMajor.x, 500.0);
    EXPECT_DOUBLE_EQ(pCopy->dGetRatio(), 0.5);
    std::unique_ptr<CRID> pId(pCopy->pGetID(CGPoint(-7, -7)));
    CGPoint p;
    EXPECT_DOUBLE_EQ(pId->GetPnt(p).y, 2000.0) << "a reference points at the centre";
}

TEST_F(EllipseTest, TheShapeTurnsMirrorsAndScalesWithTheDrawing)
{
    CREllipse turned = whole();
    turned.vRotate(CGPoint(0, 0), 90.0);
    EXPECT_NEAR(turned.m_pntCentre.x, -2000.0, 1e-9);
    EXPECT_NEAR(turned.m_vMajor.x, 0.0, 1e-9);
    EXPECT_NEAR(turned.m_vMajor.y, 500.0, 1e-9);

    CREllipse scaled = whole();
    scaled.vTransform(CRScaling(CGPoint(0, 0), 2.0));
    EXPECT_DOUBLE_EQ(scaled.m_pntCentre.x, 2000.0);
    EXPECT_DOUBLE_EQ(scaled.m_vMajor.x, 1000.0);
    EXPECT_DOUBLE_EQ(scaled.dGetRatio(), 0.5) << "the ratio is a shape, not a length";

    // Mirrored in the x axis a quarter arc from 0 to 90 degrees becomes the
    // one from 270 to 360.
    CREllipse arc(CGPoint(0, 100), CGPoint(0, 50), 0.5, 0.0, M_PI / 2.0);
    arc.vMirror(CGPoint(0, 0), 0.0);
    EXPECT_NEAR(arc.m_pntCentre.y, -100.0, 1e-9);
    EXPECT_NEAR(arc.m_vMajor.y, -50.0, 1e-9);
    EXPECT_NEAR(arc.m_dStart, 1.5 * M_PI, 1e-9);
    EXPECT_NEAR(arc.m_dEnd, 2.0 * M_PI, 1e-9);
    CREllipse full = whole();
    full.vMirror(CGPoint(0, 0), 90.0);
    EXPECT_DOUBLE_EQ(full.m_dStart, 0.0);
    EXPECT_DOUBLE_EQ(full.m_dEnd, 2.0 * M_PI) << "a whole ellipse stays whole";
}
} // namespace kv_rellipsetest

namespace kv_rellipsetest
{
// An ellipse read or written with a size field beyond a million is listed
// among the document's invalid objects; an ordinary one is not.
TEST_F(EllipseTest, AnOversizedEllipseIsListedAsInvalid)
{
    for (double dRatio : {0.5, 999999.0, 2000000.0})
    {
        SCOPED_TRACE(dRatio);
        CREllipse ellipse(CGPoint(1000, 2000), CGPoint(500, 0), dRatio, 0.0, 2.0 * M_PI);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 468, [&](CArchive& ar) { ellipse.Serialize(ar); });
        const bool bListed = dRatio > 1000000.0;
        EXPECT_EQ(m_doc.pGetInvalidObjects()->GetSize() == 1, bListed) << "on storing";
        m_doc.pGetInvalidObjects()->RemoveAll();
        CREllipse back;
        ASSERT_TRUE(bLoadFromDoc(m_doc, 468, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
        ASSERT_EQ(m_doc.pGetInvalidObjects()->GetSize(), bListed ? 1 : 0) << "on loading";
        if (bListed)
            EXPECT_EQ(m_doc.pGetInvalidObjects()->GetAt(0), &back);
        m_doc.pGetInvalidObjects()->RemoveAll();
    }
}
} // namespace kv_rellipsetest
