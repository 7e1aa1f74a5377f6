// Connector plates read from their design-file text.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "trussedit/RPlate.h"
#include "view3d/RZolOpening.h"
#include "walls/ROpening.h"

#include <vector>

// Reads connector plates from their comma-separated text and checks the fields, including the
// values filled in when the last ones are missing. A plate can hold two texts, one for the design
// and one for the cambered position, and is parsed from either. The later tests set position and
// size directly, take the corners from vGetRectangle and ask bIsCutAway whether a roof surface or
// a storey opening removes the plate.
TEST(Plate, ParsesItsFields)
{
    // Nine fields are the least that is accepted. Without a twelfth, the fold offset is half the
    // difference between the length and 60, in whole numbers and without sign: 152 gives 46, and
    // 41 gives 9.
    struct Case
    {
        const char* pszText;
        bool bAccepted;
        int nSideMode, nFold;
        const char* pszType;
    } aCases[] = {
        {"100,200,0,45,30,41,76,0,3", true, 0, 9, ""},
        {"100,200,0,45,30,152,76,0,3,2", true, 2, 46, ""},
        {"100,200,0,45,30,152,76,0,3,-1,M20,12", true, -1, 12, "M20"},
        {"100,200,0,45,30,152,76,0", false, 0, 0, ""},
    };
    for (const Case& c : aCases)
    {
        CRPlate plate;
        ASSERT_EQ(plate.bSetTexts(c.pszText, "", 0), c.bAccepted) << c.pszText;
        if (!c.bAccepted)
            continue;
        // The second number of the text is the height, so it lands in z, and y stays 0.
        EXPECT_TRUE(plate.m_Pos.bEqual(CGPoint(100, 0, 200))) << c.pszText;
        EXPECT_EQ(plate.m_nMemberDepth, 45) << c.pszText;
        EXPECT_DOUBLE_EQ(plate.m_dAngle, 30.0) << c.pszText;
        EXPECT_EQ(plate.m_nWidth, 76) << c.pszText;
        EXPECT_EQ(plate.m_nKind, 3) << c.pszText;
        EXPECT_EQ(plate.m_nSideMode, c.nSideMode) << c.pszText;
        EXPECT_EQ(plate.m_nFoldOffset, c.nFold) << c.pszText;
        EXPECT_EQ(plate.m_strType, CString(c.pszType)) << c.pszText;
    }
}

TEST(Plate, CamberedPositionAndOpenings)
{
    CRPlate plate;
    ASSERT_TRUE(plate.bSetTexts("100,200,0,45,30,152,76,0,1,0,M20", "1200.5,310", 1));
    // The camber text replaces only the first two fields, and the rest is taken over from the
    // design text. The last argument of 1 makes the plate parse this combined text, so its
    // position is the cambered one.
    EXPECT_EQ(plate.m_strCamberText, CString("1200.5,310,0,45,30,152,76,0,1,0,M20"));
    EXPECT_DOUBLE_EQ(plate.m_Pos.x, 1200.5);
    EXPECT_DOUBLE_EQ(plate.m_Pos.z, 310.0);
    EXPECT_EQ(plate.m_strType, CString("M20"));
    // Parsing again with 0 goes back to the design text without setting the texts anew.
    ASSERT_TRUE(plate.bParse(0));
    EXPECT_DOUBLE_EQ(plate.m_Pos.x, 100.0);
    CRPlate plain;
    plain.bSetTexts("100,200,0,45,30,152,76,0,1", "", 1);
    // With no camber position the design text serves for both, so parsing with 1 still finds a
    // full set of fields.
    EXPECT_EQ(plain.m_strCamberText, plain.m_strDesignText);

    CStringArray aItems;
    for (const char* p : {"50", "100", "150", "300"})
        aItems.Add(p);
    CGCArray<CRZolOpening> aOpenings;
    EXPECT_FALSE(plain.bInOpening(aOpenings));
    aOpenings.Add(new CRZolOpening(aItems));
    EXPECT_TRUE(plain.bInOpening(aOpenings));
    // The plate was left at its design position of 100, 200, which is where plain lies inside the
    // opening. It has to be parsed as cambered again to lie outside, at 1200.5.
    ASSERT_TRUE(plate.bParse(1));
    EXPECT_FALSE(plate.bInOpening(aOpenings));
}

TEST(Plate, BeyondAHipMonosLengthTheFirstRoofSurfaceHoldingItsEndDecidesTheSiteCut)
{
    struct Case
    {
        const char* pszName;
        std::vector<double> aRoofHeights; // flat planes, in document order
        bool bCutAway;
    } cases[] = {
        {"the first surface holding the end lies below the plate", {1000, 3000}, true},
        {"the first surface holding the end lies above the plate", {3000, 1000}, false},
        {"no roof over the end", {}, false},
    };
    for (const Case& c : cases)
    {
        CKapDoc doc;
        CForcedDocScope forced(&doc);
        for (double dHeight : c.aRoofHeights)
        {
            // Each plane reaches 20000 to all sides, so every surface holds the truss end. The
            // first two cases differ only in the order of the heights, which shows that the first
            // surface decides and not the lowest or highest.
            CRRoofPlane* pPlane = pAddClosedPlane(doc, {{-20000, -20000}, {20000, -20000}, {20000, 20000}, {-20000, 20000}}, 0);
            pAddTestSurface(doc, pPlane,
                            {{-20000, -20000, dHeight}, {20000, -20000, dHeight}, {20000, 20000, dHeight}, {-20000, 20000, dHeight}},
                            0.0);
        }
        CRTruss truss(&doc, nGetFlatTypeIndex(0, 0));
        truss.m_Type = CRTrussType(0, 3);
        truss.m_Pnt[0] = CGPoint(0, 0);
        truss.m_Pnt[1] = CGPoint(3000, 0);
        CRPlate plate;
        // The plate lies 500 past the truss length at height 2000, between the two roofs at 1000
        // and 3000. Length and points of the truss must be set before this line uses them.
        plate.m_Pos = CGPoint(truss.dGetLength() + 500.0, 0.0, 2000.0);
        plate.m_nLength = plate.m_nWidth = 100;
        CGPoint aCorners[4];
        // The corners come from the position and size, so they are taken after both are set.
        plate.vGetRectangle(aCorners);
        EXPECT_EQ(plate.bIsCutAway(&doc, &truss, aCorners), c.bCutAway) << c.pszName;
    }
}

// Two storeys: a plate inside a site-cut opening of the floor above, over the
// truss in plan, stays drawn while storeys are kept apart (setting 164 at 0);
// one of the truss's own storey cuts it away.
TEST(Plate, OnlyASiteCutOpeningOfTheTrussesStoreyCutsAPlateAway)
{
    CKapDoc doc;
    CForcedDocScope forced(&doc);
    CRTruss truss(&doc, nGetFlatTypeIndex(0, 0));
    truss.m_Type = CRTrussType(0, 0);
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(6000, 0);
    truss.vSetLayer(0);
    CROpening opening;
    // The outline covers 2000 to 3000 along the truss and 500 to either side of it. The plate at
    // 2500 lies in the middle, so in plan it is inside in every case, and only storey and setting
    // can change the answer.
    for (const CGPoint& p : {CGPoint(2000, -500), CGPoint(3000, -500), CGPoint(3000, 500), CGPoint(2000, 500)})
        opening.m_Outline.Add(p);
    opening.m_nIntersectMode = CROpening::INTERSECT_SITE_CUT;
    // The array gets a pointer to a local object, not one it may delete.
    doc.pGetOpeningAr()->Add(&opening);
    CRPlate plate;
    plate.m_Pos = CGPoint(2500.0, 0.0, 500.0);
    plate.m_nLength = plate.m_nWidth = 100;
    CGPoint aCorners[4];
    plate.vGetRectangle(aCorners);
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        bool bCutAway;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 1, 0, false},
        {"the floor above's opening, storeys together", 1, 1, true},
        {"the truss's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The same opening, truss and plate serve all cases. Both the storey and the setting are
        // set in each round, so no case depends on the one before.
        opening.vSetLayer(c.nOpeningLayer);
        doc.vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(plate.bIsCutAway(&doc, &truss, aCorners), c.bCutAway);
    }
    // The opening is destroyed before the document, being declared after it, so its pointer is
    // taken out of the array first.
    doc.pGetOpeningAr()->RemoveAll();
}
