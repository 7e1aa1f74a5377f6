// Ellipses from design scripts: their script lines, stored form, copies, how
// they follow the drawing when it is turned, mirrored or scaled, and how
// each draw mode draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/KapAppHooks.h"
#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/REllipse.h"
#include "drawing/RScaling.h"
#include "drawing/RUserLineType.h"
#include "drawing/tests/StrokeRecorder.h"
#include "runtime/tests/DriverTestSupport.h"
#include "script/RScriptOut.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"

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

namespace kv_rellipsetest
{
// An ellipse drawn through a plan view's context, as the view's drawing pass
// calls it, with what each stroke carried and what it left in the view's
// point buffer for snapping and picking.
class EllipseDrawTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&m_doc);
        vInstallProgramHooks();
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
        m_plan.vOpen(m_doc);
    }
    void TearDown() override
    {
        m_plan.vClose();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    std::vector<SStroke> aDrawn(CREllipse& ellipse, int nMode, int nOutputKind)
    {
        return m_plan.aDrawn(nOutputKind,
                             [&](CDC* pDC, CRDrawContext* pContext) { ellipse.vDraw(pDC, pContext, nMode, 0); });
    }
    // The ellipse records of the point buffer, as the objects they name.
    std::vector<const CRObject*> aRegistered() const
    {
        std::vector<const CRObject*> a;
        for (int i = 0; i < m_view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* p = m_view.pointBuffer.pGetRecord(i);
            if (p->m_nKind == CRPointRecord::ELLIPSE && p->m_nDrawType == 42)
                a.push_back(p->m_pObject);
        }
        return a;
    }
    CKapDoc m_doc;
    CRecordedPlanView m_plan;
    CKapView& m_view = m_plan.m_view;
};

// Every draw mode through one table. A whole ellipse is one pass of 179
// strokes (a point every 2 degrees). Selected, it is drawn twice: first
// solid in white without registering, then dashed 100/100 in its colour,
// registered; its own line type (standard type 4, dashes of 30) is not used.
// Every other mode draws once with its own line type; drag feedback
// registers nothing, the special modes register the outline for snapping
// without naming the ellipse. Thickness class 4 is 2 wide on print forms and 3
// otherwise. Without its own colour an ellipse takes display colour 39, in
// the special modes from 100 on colour 29; a printer without colour
// printing gets black.
TEST_F(EllipseDrawTest, EachDrawModeGivesItsPassesColourPatternWidthAndRegistration)
{
    const COLORREF crOwn = RGB(200, 0, 0), crWhite = RGB(255, 255, 255);
    const COLORREF cr39 = crGetShadedColor(39, false, -1), cr29 = crGetShadedColor(29, false, -1);
    ASSERT_NE(cr39, cr29) << "the two default colours must differ for the table to tell them apart";
    struct Case
    {
        const char* pszName;
        int nMode;
        int nOutputKind;
        bool bOwnColour;
        COLORREF crExpected;
        int nWidth;
        // 1 registered naming the ellipse, 0 not at all, 2 for snapping only
        // (naming no object), -1 not looked at.
        int nRegistered;
    } const aCases[] = {
        {"normal", 0, CRDrawContext::OUTPUT_SCREEN, true, crOwn, 3, 1},
        {"selected", 1, CRDrawContext::OUTPUT_SCREEN, true, crOwn, 3, 1},
        {"print-form output", 2, CRDrawContext::OUTPUT_SCREEN, true, crOwn, 2, 1},
        {"drag feedback", 3, CRDrawContext::OUTPUT_SCREEN, true, crOwn, 3, 0},
        {"special output", 100, CRDrawContext::OUTPUT_SCREEN, true, crOwn, 3, 2},
        {"normal, default colour", 0, CRDrawContext::OUTPUT_SCREEN, false, cr39, 3, 1},
        {"special output, default colour", 100, CRDrawContext::OUTPUT_SCREEN, false, cr29, 3, 2},
        {"printer without colour printing", 2, CRDrawContext::OUTPUT_PRINTER, true, RGB(0, 0, 0), 2, -1},
    };
    constexpr size_t nPass = 179;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_view.pointBuffer.vReset();
        CREllipse ellipse(CGPoint(200, 200), CGPoint(100, 0), 0.5, 0.0, 2.0 * M_PI);
        ellipse.m_nThickness = 4;
        ellipse.m_nLineType = 4;
        ellipse.m_PrintColor.vSet(crOwn);
        ellipse.m_PrintColor.vSetUse(c.bOwnColour);
        const std::vector<SStroke> aStrokes = aDrawn(ellipse, c.nMode, c.nOutputKind);
        const bool bSelected = c.nMode == 1;
        ASSERT_EQ(aStrokes.size(), bSelected ? 2 * nPass : nPass);
        if (bSelected)
            for (size_t i = 0; i < nPass; ++i)
            {
                ASSERT_EQ(aStrokes[i].cr, crWhite) << i;
                ASSERT_EQ(aStrokes[i].nType, 0) << "the white pass is solid";
                ASSERT_EQ(aStrokes[i].nWidth, c.nWidth);
            }
        int nMinX = 1 << 30, nMaxX = -(1 << 30), nMinY = 1 << 30, nMaxY = -(1 << 30);
        for (size_t i = bSelected ? nPass : 0; i < aStrokes.size(); ++i)
        {
            const SStroke& s = aStrokes[i];
            ASSERT_EQ(s.cr, c.crExpected) << i;
            ASSERT_EQ(s.nWidth, c.nWidth) << i;
            ASSERT_EQ(s.nType, 1) << i;
            ASSERT_DOUBLE_EQ(s.dDash, bSelected ? 100.0 : 30.0) << i;
            nMinX = std::min({nMinX, int(s.from.x), int(s.to.x)});
            nMaxX = std::max({nMaxX, int(s.from.x), int(s.to.x)});
            nMinY = std::min({nMinY, int(s.from.y), int(s.to.y)});
            nMaxY = std::max({nMaxY, int(s.from.y), int(s.to.y)});
        }
        EXPECT_NEAR(nMaxX - nMinX, 200, 2) << "across the major axis";
        EXPECT_NEAR(nMaxY - nMinY, 100, 2) << "across the minor axis";
        const std::vector<const CRObject*> aTags = aRegistered();
        if (c.nRegistered == 0)
            EXPECT_TRUE(aTags.empty());
        else if (c.nRegistered > 0)
            EXPECT_EQ(aTags, std::vector<const CRObject*>{c.nRegistered == 1 ? &ellipse : nullptr});
    }
}
} // namespace kv_rellipsetest
