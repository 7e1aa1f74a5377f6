// The quotation lines a project keeps: their stored forms by format, what
// each roof-line kind counts in the model, and how adjustments price it.
#include "bracing/RBrace.h"
#include "core/tests/DocArchiveSupport.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "trussprops/RQuoRecords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks quotation lines against a document that the fixture owns. SetUp makes it the forced
// document, because the lines are handed no document when asked for a quantity and find their
// braces and roofs through it. The tests then fill it with model parts, or store records in it and
// load them back. Integer 155 of its common data is the number of equal roofs, which multiplies
// the model quantities; SetUp fixes it at 1, and tests with two roofs raise it before they ask for
// any quantity.
class QuoRecordsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
        m_doc.pGetCommon()->vSetInt(155, 1);
    }
    void TearDown() override
    {
        // The forced pointer is dropped before the base class tears down and before m_doc goes
        // with the fixture, so it cannot outlive the document.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    void AddBrace(int nType, double dLength)
    {
        // The brace runs along x from the origin, so its length is exactly dLength in millimetres;
        // 2500 counts as 2.50 m.
        m_doc.pGetBraceAr()->Add(new CRBrace(nType, CGPoint(0, 0, 0), CGPoint(dLength, 0, 0)));
    }
    CKapDoc m_doc;
};

TEST_F(QuoRecordsTest, RoofLinesKeepValueDFromFormat241AndStoreUserKindAsMinusOne)
{
    CRQuoRoof line;
    line.vSetKind(22);
    EXPECT_EQ(line.m_nKind, -1);
    line.m_strDescription = "Ridge tiles";
    line.m_strAdjustment = "*2";
    line.m_dUnitPrice = 1.5;
    line.m_dValueD = 7.0;
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { line.Serialize(ar); });
    // Stops the test before the two index reads below if too little was stored.
    ASSERT_GE(aBytes.size(), 2u);
    // The kind comes first and takes two bytes, so -1 is stored as FF FF.
    EXPECT_EQ(aBytes[0], 0xFF);
    EXPECT_EQ(aBytes[1], 0xFF);

    CRQuoRoof back;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(back.m_nKind, -1);
    EXPECT_EQ(back.nGetKind(), 22);
    EXPECT_EQ(back.m_strDescription, CString("Ridge tiles"));
    EXPECT_EQ(back.m_dValueD, 7.0);

    // An older project has no value D: six fields follow the kind.
    aBytes.resize(aBytes.size() - 8);
    CRQuoRoof old;
    // A value other than zero shows that loading an older format clears value D and does not just
    // leave it alone.
    old.m_dValueD = 3.0;
    // 240 is the last format without value D. The eight bytes cut off above were that double, the
    // last field stored.
    EXPECT_TRUE(bLoadFromDoc(m_doc, 240, aBytes, [&](CArchive& ar) { old.Serialize(ar); }));
    EXPECT_EQ(old.m_dValueD, 0.0);
    EXPECT_EQ(old.m_dUnitPrice, 1.5);

    CRQuoRoof high;
    // Kinds run from 0 to 22, and a stored number above that range reads as user-defined, just as
    // -1 does.
    high.m_nKind = 40;
    EXPECT_EQ(high.nGetKind(), 22);
}

TEST_F(QuoRecordsTest, TrussLinesReadTheValuesTheirFormatHolds)
{
    // Each value equals its own index, since m_adValue counts from 1 here. A value loaded into the
    // wrong place would show at once.
    CRQuoTruss row("T1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    struct Case
    {
        short nFormat;
        size_t nDoubles;
        double d3, d4, d8;
    } cases[] = {{589, 10, 3, 4, 8}, {439, 8, 3, 4, 0}, {427, 4, 3, 0, 0}};
    for (const Case& c : cases) {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { row.Serialize(ar); });
        // The mark takes three bytes, one for its length and two for "T1". Format 427 with four
        // doubles therefore gives 3 + 4 * 8 = 35 bytes, and format 589 gives 83.
        EXPECT_EQ(aBytes.size(), 3 + c.nDoubles * 8) << c.nFormat;
        CRQuoTruss back;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); })) << c.nFormat;
        EXPECT_EQ(back.m_strMark, CString("T1"));
        EXPECT_EQ(back.m_adValue[2], 2.0);
        EXPECT_EQ(back.m_adValue[4], c.d4) << c.nFormat;
        EXPECT_EQ(back.m_adValue[8], c.d8) << c.nFormat;
        // The tenth value is kept in all three formats, so a reader must skip the absent ones and
        // still put the last double at index 10.
        EXPECT_EQ(back.m_adValue[10], 10.0) << c.nFormat;
    }
}

TEST_F(QuoRecordsTest, AdjustmentsAddOrMultiplyTheModelQuantity)
{
    CRQuoRoof line;
    line.vSetKind(0);
    line.m_strAdjustment = "12.5";
    line.m_dUnitPrice = 10;
    // Kind 0 has no quantity, so the adjustment is ignored and the price stays zero.
    EXPECT_EQ(line.GetAdjustedQuantityText(), CString());
    EXPECT_EQ(line.dGetPrice(), 0.0);

    line.vSetKind(22);
    EXPECT_EQ(line.GetAdjustedQuantityText(), CString("12.500"));
    line.m_dFactorA = 2;
    line.m_dFactorB = 3;
    // The factors add a second part to the price: the quantity times A times B. Here that is 125 +
    // 12.5 * 6 = 200.
    EXPECT_DOUBLE_EQ(line.dGetPrice(), 12.5 * 10 + 12.5 * 6);
    line.m_strAdjustment = "*3";
    // A user-defined line has no model quantity, so a factor multiplies zero; only an added amount
    // gives it a quantity.
    EXPECT_EQ(line.GetAdjustedQuantityText(), CString("0.000"));

    line.vSetUserUnit("box");
    EXPECT_EQ(line.GetUnitText(), CString("box"));
    line.vSetKind(12);
    // The user unit can be changed only while the line is user-defined. On kind 12 the call is
    // ignored, "box" stays stored, and the text shows the kind's own unit.
    line.vSetUserUnit("kg");
    EXPECT_EQ(line.m_strUserUnit, CString("box"));
    EXPECT_EQ(line.GetUnitText(), CString("pcs"));
    line.vSetKind(3);
    EXPECT_EQ(line.GetUnitText(), CString("m2"));
}

TEST_F(QuoRecordsTest, BraceKindsCountTheProjectsBracesTimesItsRoofs)
{
    m_doc.pGetCommon()->vSetInt(155, 2);
    AddBrace(9, 1000);
    AddBrace(9, 1000);
    AddBrace(6, 2500);
    AddBrace(21, 500);
    CRQuoRoof line;
    // Two braces of type 9 on each of two roofs.
    EXPECT_EQ(line.GetQuantityText(12), CString("4"));
    // The plain length is 2 * 2 * 1.00 = 4.00 m; this kind counts 0.60 m more than that.
    EXPECT_EQ(line.GetQuantityText(13), CString("4.60"));
    EXPECT_EQ(line.GetQuantityText(8), CString("5.00"));
    EXPECT_EQ(line.GetQuantityText(19), CString("2"));
    EXPECT_EQ(line.GetQuantityText(0), CString());
    EXPECT_EQ(line.GetQuantityText(22), CString());
    // The bare count takes no account of the number of roofs, unlike the quantity of kind 12.
    EXPECT_EQ(nCountBracesOfType(9), 2);
    // The addition is kept per roof, as the quotation sheet stores it: one
    // more strap on each of the two roofs; a factor is not multiplied.
    line.vSetKind(12);
    line.m_strAdjustment = "1";
    // (2 + 1) * 2 = 6, while the factor below gives 4 * 1.5 = 6. Adding after the multiplication
    // would give 5.
    EXPECT_EQ(line.GetAdjustedQuantityText(), CString("6.000"));
    line.m_dUnitPrice = 10;
    EXPECT_DOUBLE_EQ(line.dGetPrice(), 60.0);
    line.m_strAdjustment = "*1.5";
    EXPECT_EQ(line.GetAdjustedQuantityText(), CString("6.000"));
    vSetForcedDoc(nullptr);
    // Without a document the quantity is empty text and the count is zero, with no failure.
    EXPECT_EQ(line.GetQuantityText(12), CString());
    EXPECT_EQ(nCountBracesOfType(9), 0);
}

TEST_F(QuoRecordsTest, RoofKindsMeasureTheRoofTimesItsRoofs)
{
    // A 10 x 6 m gable roof at 30 degrees, eaves at 2400, built twice.
    m_doc.pGetCommon()->vSetInt(155, 2);
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 0);
    // Each outline starts with its eaves edge, because its first two points become the base line.
    // The second runs the other way round, so that both slopes rise to the ridge at y = 3000.
    for (const auto& aOutline : {std::vector<CGPoint>{{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}},
                                 std::vector<CGPoint>{{10000, 6000}, {0, 6000}, {0, 3000}, {10000, 3000}}})
    {
        auto* p = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = aOutline[0];
        p->m_Base2Pnt = aOutline[1];
        p->m_Base1Pnt.z = p->m_Base2Pnt.z = 2400.0;
        p->m_dHeightBase1 = p->m_dHeightBase2 = 2400.0;
        p->m_dPlaneAngle = 30.0;
        p->m_nBase2 = 1;
        for (CGPoint pt : aOutline)
        {
            // The loop takes each corner by value, so the point can be put on the slope before it
            // joins the polygon.
            p->GetSurfacePnt(pt);
            p->pGetPolygon().Add(pt);
        }
        // Comes after the last corner, since the lines are matched to the whole polygon.
        p->vSyncLinesToPolygon();
    }
    struct SCase
    {
        // Lengths are in metres over both roofs: the ridge gives 10 * 2 = 20 and the eaves 2 * 10
        // * 2 = 40. Kinds the roof has no edges for read "0.000", not empty text.
        int nKind;
        const char* pszQuantity;
    };
    // Verges 3000 / cos 30 each, four of them.
    const SCase cases[] = {
        {1, "20.000"}, {2, "40.000"}, {4, "27.713"}, {5, "0.000"}, {6, "0.000"}, {17, "0.000"}, {9, "0.000"},
    };
    CRQuoRoof line;
    for (const SCase& c : cases)
        EXPECT_EQ(line.GetQuantityText(c.nKind), CString(c.pszQuantity)) << c.nKind;
    // The two slopes' true area, 60 m2 of plan at 30 degrees.
    EXPECT_NEAR(std::atof(line.GetQuantityText(3)), 2 * 60.0 / std::cos(M_PI / 6), 0.01);
}

TEST_F(QuoRecordsTest, KindNamesOrderAndPictures)
{
    CStringArray aNames;
    vGetQuoKindNames(aNames);
    // One name for each kind from 0 to 22, with the kind as the index.
    ASSERT_EQ(aNames.GetSize(), 23);
    EXPECT_EQ(aNames[0], CString("(none)"));
    EXPECT_EQ(aNames[1], CString("Ridge"));
    EXPECT_EQ(aNames[21], CString("Decking Area"));
    EXPECT_EQ(aNames[22], CString("User-defined"));
    CArray<int, int> aOrder;
    vGetQuoKindOrder(aOrder);
    ASSERT_EQ(aOrder.GetSize(), 23);
    // The order maps a position in the list to a kind, so position 4 holds kind 9.
    EXPECT_EQ(aOrder[4], 9);
    EXPECT_EQ(aOrder[22], 22);
    EXPECT_EQ(nGetQuoKindBitmapID(17), 223);
    EXPECT_EQ(nGetQuoKindBitmapID(15), 996);
    // Zero means that the kind has no picture.
    EXPECT_EQ(nGetQuoKindBitmapID(7), 0);
}

} // namespace
