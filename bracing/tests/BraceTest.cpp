// The brace object: what a new brace takes from the settings, the stored
// record by format, the editing operations and the links that copies and
// missing trusses lose.
#include "bracing/tests/BraceTestSupport.h"

#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/tests/ExpectAfxThrow.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"

#include <cmath>
#include <memory>

namespace
{
class BraceTest : public BraceDocTest
{
protected:

    // Stores the brace array at a format and reads it back into the document.
    bool bRoundTrip(short nFormat)
    {
        // The braces are stored first, then deleted and taken out of the array, so the load fills
        // an empty one. The trusses stay in the document, because a brace stores only an index
        // into their array. Brace pointers from before the call are dead afterwards and must be
        // fetched again with pBraceAt.
        std::vector<BYTE> aBytes =
            aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { vSerializeBraces(*m_doc.pGetBraceAr(), ar); });
        CKapDoc::vDeleteAll(*m_doc.pGetBraceAr());
        m_doc.pGetBraceAr()->RemoveAll();
        return bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { vSerializeBraces(*m_doc.pGetBraceAr(), ar); });
    }
    CRBrace* pBraceAt(int i) { return static_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)); }
};
} // namespace

TEST_F(BraceTest, TheLongitudinalRowsMakePlainLongitudinalBracesAtTheirLevel)
{
    // Types 19 and 20 exist only as rows of the settings: the constructor turns them into type 0
    // at level 1 or 2 but takes the mark from the row asked for, so 19 gives type 0, level 1,
    // "R/L". A null label means the mark is not compared.
    struct Case { int nType; int nLevel; const char* pszLabel; } aCases[] = {
        {19, 1, "R/L"}, {20, 2, "C/L"}, {0, 0, "LG"}, {3, 2, "CL"}, {9, 1, "RS"}, {26, 0, nullptr}};
    for (const Case& c : aCases)
    {
        // No document is passed in; the constructor takes its settings from the current one, which
        // the fixture has forced to be m_doc.
        CRBrace brace(c.nType, CGPoint(0, 0), CGPoint(1000, 0));
        EXPECT_EQ(brace.m_nType, c.nType >= 19 && c.nType <= 20 ? 0 : c.nType) << c.nType;
        EXPECT_EQ(brace.nGetLevel(), c.nLevel) << c.nType;
        if (c.pszLabel != nullptr)
            EXPECT_EQ(brace.m_strMark, c.pszLabel) << c.nType;
        EXPECT_TRUE(brace.bIsManual());
        EXPECT_TRUE(brace.bGetAutoRotation());
    }
    CRBrace steel(BRACE_STEEL_TOP, CGPoint(0, 0), CGPoint(1000, 0));
    EXPECT_EQ(steel.m_dDepth, 2.0);
    EXPECT_EQ(steel.m_dWidth, 40.0);
    CRBrace cassette(BRACE_CASSETTE_BRIDGING, CGPoint(0, 0), CGPoint(1000, 0));
    // Depth and thickness are separate values: the 4 is the thickness the default settings hold
    // for this type.
    EXPECT_EQ(cassette.m_dDepth, 90.0);
    EXPECT_EQ(cassette.m_nThickness, 4);
}

TEST_F(BraceTest, APlywoodSheetTakesItsWidthFromTheCornersAndOrdersThem)
{
    // Corners given the wrong way round: corner 4 must be the one by the start.
    CRBrace sheet(BRACE_PLYWOOD_CEILING, CGPoint(0, 0), CGPoint(2400, 0), CGPoint(0, 1200), CGPoint(2400, 1200));
    // The width is measured from the corners, 1200 from y = 0 to y = 1200, and replaces the one
    // from the settings. The corners were passed with x = 0 first, so the constructor has to swap
    // them to bring corner 4 to the start's side.
    EXPECT_NEAR(sheet.m_dWidth, 1200.0, 1e-9);
    EXPECT_NEAR(sheet.m_ptCorner4.x, 0.0, 1e-9);
    EXPECT_NEAR(sheet.m_ptCorner3.x, 2400.0, 1e-9);
    // A sheet given by four corners starts with automatic rotation off, unlike a brace given by
    // its two ends.
    EXPECT_FALSE(sheet.bGetAutoRotation());
    CGLine label;
    sheet.GetLabelLine(label);
    EXPECT_NEAR(label.m_ptStart.y, 600.0, 1e-9) << "the sheet's centre line";

    CRBrace plain(BRACE_PLYWOOD_CEILING, CGPoint(0, 0), CGPoint(2400, 0));
    EXPECT_EQ(plain.m_dWidth, 100.0) << "the three-point form keeps the settings' width";
}

TEST_F(BraceTest, StoredRecordsKeepTheirFieldsAtEveryFormat)
{
    CRTruss* pTruss = new CRTruss;
    m_doc.pGetTrussAr()->Add(pTruss);
    auto* pBrace = new CRBrace(BRACE_PLYWOOD_RAFTER, CGPoint(1, 2, 3), CGPoint(2401, 2, 3), CGPoint(2401, 1202, 3),
                               CGPoint(1, 1202, 3));
    // The truss is the first in the document's array, so the record holds index 0, and the pointer
    // can be found again only while that array keeps its order.
    pBrace->m_apTruss[0] = pTruss;
    pBrace->m_anJoint[0] = 4;
    pBrace->m_abLinked[0] = true;
    pBrace->m_apTruss[1] = new CRTruss;  // not in the main truss array
    pBrace->m_nLineType = 2;
    pBrace->m_nThickness = 3;
    pBrace->vSetLayer(7);
    // A new brace is manual, so the flag must be cleared for the round trip to show that it is
    // stored.
    pBrace->vClearManual();
    pBrace->vSetTextOffset(CGPoint(5, 6));
    pBrace->vSetSlope(12.0, 3);
    pBrace->vSetFixing(47, true);
    // The width comes first and the depth second, as the checks for 1200 and 18 below confirm.
    pBrace->vSetSize(1200, 18);
    pBrace->vSetAutoRotation(false);
    pBrace->vSetRotation(30);
    pBrace->m_nViewMask = 1;
    pBrace->m_bFlipSide = true;
    // Neither the document nor the brace frees this truss, so the test owns it. It has to live
    // until the first store, which looks for it in the array.
    std::unique_ptr<CRTruss> pOutside(pBrace->m_apTruss[1]);
    // From here the document's array owns the brace, and the first bRoundTrip deletes it; pBrace
    // must not be used after that.
    m_doc.pGetBraceAr()->Add(pBrace);

    ASSERT_TRUE(bRoundTrip(589));
    CRBrace* pBack = pBraceAt(0);
    EXPECT_EQ(pBack->pGetTruss(0), pTruss);
    EXPECT_EQ(pBack->nGetJoint(0), 4);
    EXPECT_TRUE(pBack->bIsLinked(0));
    EXPECT_EQ(pBack->pGetTruss(1), nullptr) << "a truss outside the main array is stored as -1";
    EXPECT_EQ(pBack->m_nType, BRACE_PLYWOOD_RAFTER);
    EXPECT_EQ(pBack->m_nLineType, 2);
    EXPECT_EQ(pBack->m_nThickness, 3);
    EXPECT_EQ(pBack->nGetLayer(), 7);
    EXPECT_FALSE(pBack->bIsManual());
    EXPECT_EQ(pBack->m_ptTextOffset.y, 6);
    EXPECT_EQ(pBack->m_dSlope, 12.0);
    EXPECT_EQ(pBack->nGetLevel(), 3);
    EXPECT_EQ(pBack->m_dFixWidth, 47);
    EXPECT_TRUE(pBack->m_bFixOtherFace);
    EXPECT_EQ(pBack->m_dWidth, 1200);
    EXPECT_EQ(pBack->m_dDepth, 18);
    EXPECT_FALSE(pBack->bGetAutoRotation());
    EXPECT_EQ(pBack->m_dRotation, 30);
    EXPECT_EQ(pBack->m_ptCorner3.x, 2401);
    EXPECT_EQ(pBack->m_nViewMask, 1);
    EXPECT_TRUE(pBack->m_bFlipSide);

    // Formats a project can be saved in leave out what they do not hold.
    struct Case { short nFormat; double dRotation; bool bAuto; double dCorner3x; int nMask; bool bFlip; };
    // Each step down loses something more: 581 the flipped side, 467 the view mask, which falls
    // back to 3, 466 the corners, and 421 the rotation, which returns to 0 with automatic rotation
    // on.
    const Case aCases[] = {{581, 30, false, 2401, 1, false}, {467, 30, false, 2401, 3, false},
                           {466, 30, false, 0, 3, false},    {421, 0, true, 0, 3, false},
                           {378, 0, true, 0, 3, false}};
    for (const Case& c : aCases)
    {
        // Unlike a test that stores the same source each time, these rounds all work on the one
        // brace in the document, so a loss would carry over. This pass at 589 also proves that the
        // fields put back at the end of the last round are stored.
        ASSERT_TRUE(bRoundTrip(589));  // back to every field
        ASSERT_TRUE(bRoundTrip(c.nFormat)) << c.nFormat;
        CRBrace* pOld = pBraceAt(0);
        EXPECT_EQ(pOld->m_dRotation, c.dRotation) << c.nFormat;
        EXPECT_EQ(pOld->bGetAutoRotation(), c.bAuto) << c.nFormat;
        EXPECT_EQ(pOld->m_ptCorner3.x, c.dCorner3x) << c.nFormat;
        EXPECT_EQ(pOld->m_nViewMask, c.nMask) << c.nFormat;
        EXPECT_EQ(pOld->m_bFlipSide, c.bFlip) << c.nFormat;
        // The thickness is held from 379 on, so only the 378 case falls back to 1.
        EXPECT_EQ(pOld->m_nThickness, c.nFormat >= 379 ? 3 : 1) << c.nFormat;
        // Restore what the old format dropped for the next round.
        pOld->m_nViewMask = 1;
        pOld->m_bFlipSide = true;
        pOld->vSetAutoRotation(false);
        pOld->vSetRotation(30);
        pOld->m_ptCorner3 = CGPoint(2401, 1202, 3);
        pOld->m_nThickness = 3;
    }
}

TEST_F(BraceTest, OldRecordsTakeSizesAndLevelsFromTheSettings)
{
    // A record of format 213 as that program wrote it: links, mark, type,
    // line type, layer, manual flag and text offset only.
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 213, [](CArchive& ar) {
        // The leading 1 is the number of braces. Each end then has its point and three numbers,
        // the last being the truss index, with -1 for no truss.
        ar << 1;
        for (double x : {0.0, 3000.0})
            ar << CGPoint(x, 0, 0) << -1 << (short)0 << -1;
        ar << CString("RU") << (int)BRACE_RUNNER << 2 << (short)4 << 0 << CGPoint(1, 1, 0);
    });
    ASSERT_TRUE(bLoadFromDoc(m_doc, 213, aBytes, [&](CArchive& ar) { vSerializeBraces(*m_doc.pGetBraceAr(), ar); }));
    CRBrace* pBrace = pBraceAt(0);
    // The stored 2 becomes 7, by the same shift of 5 that the settings apply to files of that age.
    EXPECT_EQ(pBrace->m_nLineType, 7) << "files before 240 count line types 5 later";
    EXPECT_EQ(pBrace->m_nThickness, 1);
    EXPECT_EQ(pBrace->m_dSlope, 0.0);
    // The record has no level or size, so the reader must fill them in from the brace's type,
    // after the type itself has been read.
    EXPECT_EQ(pBrace->nGetLevel(), 2) << "a runner's default level";
    EXPECT_EQ(pBrace->m_dDepth, 25.0);
    EXPECT_EQ(pBrace->m_dWidth, 100.0);
    // The 0 in the record wins over the constructor, which makes every new brace manual.
    EXPECT_FALSE(pBrace->bIsManual());
    EXPECT_EQ(pBrace->nGetLayer(), 4);

    // A truss index past the array is a damaged file.
    std::vector<BYTE> aBad = aStoreInDoc(m_doc, 213, [](CArchive& ar) {
        // The record ends at the bad index 5. The index has to be rejected before the next read,
        // since running out of bytes would raise an archive exception instead of the one expected
        // here.
        ar << 1 << CGPoint() << -1 << (short)1 << 5;
    });
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 213, aBad, [&](CArchive& ar) { vSerializeBraces(*m_doc.pGetBraceAr(), ar); }),
                     CInvalidArgException);
}

TEST_F(BraceTest, OverlongBracesAreListedAsInvalid)
{
    // The limit is exclusive: 8000000 itself still passes, 9000000 does not. bHasSize is true for
    // the brace that is too long.
    m_doc.pGetBraceAr()->Add(new CRBrace(BRACE_BATTEN, CGPoint(0, 0), CGPoint(9000000, 0)));
    m_doc.pGetBraceAr()->Add(new CRBrace(BRACE_BATTEN, CGPoint(0, 0), CGPoint(8000000, 0)));
    ASSERT_TRUE(bRoundTrip(589));
    EXPECT_TRUE(pBraceAt(0)->bHasSize());
    EXPECT_FALSE(pBraceAt(1)->bHasSize());
    auto* pAdded = new CRBrace(BRACE_BATTEN, CGPoint(0, 0), CGPoint(0, 8000001));
    pAdded->vAdd(&m_doc);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 3);
    // vRemove takes the brace out of the array without deleting it, so the pointer belongs to the
    // test again and is freed below.
    pAdded->vRemove(&m_doc);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    delete pAdded;
}

TEST_F(BraceTest, EditingMovesAllFourPointsAndCopiesAreFreeAndManual)
{
    CRBrace brace(BRACE_PLYWOOD_CEILING, CGPoint(0, 0, 5), CGPoint(1000, 0, 5), CGPoint(1000, 500, 5),
                  CGPoint(0, 500, 5));
    brace.vMove(10, 20);
    EXPECT_EQ(brace.m_ptCorner4.y, 520);
    // The angle comes first, in degrees, then the distance: 90 and 100 move the brace straight up,
    // so the start goes from (10, 20) to (10, 120).
    brace.vMovePolar(90, 100);
    EXPECT_NEAR(brace.m_ptStart.y, 120, 1e-9);
    EXPECT_EQ(brace.m_ptStart.z, 5);
    // The centre is the start point itself, so only the end swings round: (1010, 120) lies 1000 to
    // the right and lands 1000 above, at (10, 1120).
    brace.vRotate(CGPoint(10, 120), 90);
    EXPECT_NEAR(brace.m_ptEnd.x, 10, 1e-9);
    EXPECT_NEAR(brace.m_ptEnd.y, 1120, 1e-9);
    brace.vMirror(CGPoint(0, 0), 90);  // the y axis
    EXPECT_NEAR(brace.m_ptEnd.x, -10, 1e-9);
    EXPECT_NEAR(brace.m_ptEnd.y, 1120, 1e-9);
    // Only the two ends are raised, from 5 to 12, so after this call a sheet's ends and its
    // corners lie at different heights.
    brace.vMoveZ(7, nullptr, 0);
    EXPECT_EQ(brace.m_ptStart.z, 12);
    EXPECT_EQ(brace.m_ptCorner3.z, 5) << "the corners keep their height";

    CRTruss truss;
    CRBrace linked(BRACE_RAFTER, CGPoint(0, 0), CGPoint(1000, 0));
    linked.m_apTruss[0] = &truss;
    linked.m_abLinked[0] = true;
    linked.m_anJoint[0] = 2;
    linked.vClearManual();
    linked.m_strMark = "M";
    linked.vSetSlope(20, 1);
    // The copy drops truss and link and is manual even though its source is not; mark and slope
    // come along. The caller owns the copy.
    std::unique_ptr<CRBrace> pCopy(linked.pDuplicateBrace());
    EXPECT_TRUE(pCopy->bIsManual());
    EXPECT_EQ(pCopy->pGetTruss(0), nullptr);
    EXPECT_FALSE(pCopy->bIsLinked(0));
    EXPECT_EQ(pCopy->m_strMark, "M");
    EXPECT_EQ(pCopy->m_dSlope, 20);

    // Only the link flag is cleared. The truss pointer has to stay, because vEndChange needs it to
    // link the end again after a small move.
    linked.vBeginChange();
    EXPECT_FALSE(linked.bIsLinked(0));
    EXPECT_EQ(linked.pGetTruss(0), &truss) << "a change leaves the end tied";
}

TEST_F(BraceTest, PointSelectionAndHitTests)
{
    CRBrace brace(BRACE_BATTEN, CGPoint(0, 0), CGPoint(1000, 0));
    // The first point is equally far from both ends, the second is nearer the start; the two calls
    // must leave two entries in the document's selection.
    brace.vSelectNearestPnt(CGPoint(500, 10));
    brace.vSelectNearestPnt(CGPoint(100, 10));
    CRSelPntAr& aPnts = *m_doc.pGetSelPntAr();
    ASSERT_EQ(aPnts.GetSize(), 2);
    CGPoint p;
    brace.vGetPntAt(1, p);
    EXPECT_EQ(p.x, 1000);
    // A brace has points 0 and 1 only. For a higher index the argument is left alone, so a caller
    // must give it a value beforehand; -1 shows that nothing was written.
    CGPoint untouched(-1, -1);
    brace.vGetPntAt(2, untouched);
    EXPECT_EQ(untouched.x, -1);

    // The tolerance across the line lies between 0.9 and 1.5. Along the line a point only 0.3 from
    // the start does not count, although it lies exactly on the brace.
    EXPECT_TRUE(brace.bIsOnObject(CGPoint(500, 0.9)));
    EXPECT_FALSE(brace.bIsOnObject(CGPoint(500, 1.5)));
    EXPECT_FALSE(brace.bIsOnObject(CGPoint(0.3, 0))) << "the ends are not on the object";
    CGPoint ptCut;
    EXPECT_TRUE(brace.bIntersect(CGLine(CGPoint(300, -100), CGPoint(300, 100)), ptCut));
    EXPECT_NEAR(ptCut.x, 300, 1e-9);
    EXPECT_EQ(brace.bIsEditablePnt(0, 0), 1);
    EXPECT_EQ(brace.bIsEditablePnt(1, 0), 0);
    CGPoint ptCentre;
    brace.GetCentrePnt(ptCentre);
    EXPECT_EQ(ptCentre.x, 500);
}

TEST_F(BraceTest, TypeSetsLevelsAndTheProjectSwitches)
{
    CRBrace gable(BRACE_GABLE_STRAP, CGPoint(0, 0), CGPoint(1000, 0));
    CRBrace plate(BRACE_WALL_PLATE_STRAP, CGPoint(0, 0), CGPoint(1000, 0));
    CRCommon& common = *m_doc.pGetCommon();
    // All three switches are cleared first so that each can be tested alone. A strap needs 46 for
    // straps as a whole plus its own: 44 for the gable strap, 45 for the wall plate strap.
    for (int nFlag : {44, 45, 46})
        common.vSetFlag(nFlag, 0);
    EXPECT_FALSE(gable.bIsEnabledInProject());
    common.vSetFlag(44, 1);
    EXPECT_FALSE(gable.bIsEnabledInProject()) << "straps as a whole are off";
    common.vSetFlag(46, 1);
    EXPECT_TRUE(gable.bIsEnabledInProject());
    EXPECT_FALSE(plate.bIsEnabledInProject());
    common.vSetFlag(45, 1);
    EXPECT_TRUE(plate.bIsEnabledInProject());

    // Filter and level numbers cross over: filter 1 takes level 2, and filter 2 takes level 1.
    // Level 3 means both, so it passes filter 1 as well, while filter 5 matches nothing here.
    struct Filter { int nLevel; int nFilter; bool bMatch; } aFilters[] = {
        {0, 0, true}, {2, 1, true}, {3, 1, true}, {1, 1, false}, {1, 2, true}, {2, 2, false}, {3, 5, false}};
    for (const Filter& f : aFilters)
    {
        CRBrace brace(BRACE_RAFTER, CGPoint(0, 0), CGPoint(1, 0));
        brace.vSetLevel(f.nLevel);
        EXPECT_EQ(brace.bMatchesLevelFilter(f.nFilter), f.bMatch) << f.nLevel << " " << f.nFilter;
    }
    // Straps answer by their view mask.
    CRBrace strap(BRACE_RESTRAINT_STRAP, CGPoint(0, 0), CGPoint(1, 0));
    // For a strap the level plays no part: mask 2 alone lets it through filter 1 and keeps it out
    // of filter 2.
    strap.m_nViewMask = 2;
    EXPECT_TRUE(strap.bMatchesLevelFilter(1));
    EXPECT_FALSE(strap.bMatchesLevelFilter(2));

    CRBrace longitudinal(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1, 0));
    longitudinal.vSetLevel(3);
    EXPECT_TRUE(longitudinal.bIsAtCeiling());
    EXPECT_TRUE(longitudinal.bIsAtRafter());
    EXPECT_TRUE(bIsStrapType(26));
    EXPECT_FALSE(bIsStandardModeType(8));
    EXPECT_TRUE(bIsSpecialBraceType(10));
    EXPECT_TRUE(bUsesMetalTexture(24));
}

// Braces over a 30 degree roof rising away from its eaves along y = 0.
TEST_F(BraceTest, TheAutomaticOrientationByTypeOverTheRoof)
{
    auto* pPlane = new CRRoofPlane;
    m_doc.pGetRoofPlaneAr()->Add(pPlane);
    // The rise over 5000 in plan is about 2887, which makes the corner heights agree with the 30
    // degrees passed as the slope.
    const double dRise = 5000.0 * std::tan(30.0 / kvdeg::kDegPerRad);
    pAddTestSurface(m_doc, pPlane,
                    {CGPoint(-5000, 0, 0), CGPoint(5000, 0, 0), CGPoint(5000, 5000, dRise), CGPoint(-5000, 5000, dRise)},
                    30.0);
    struct Case
    {
        const char* pszName;
        int nType;
        CGPoint ptStart, ptEnd;
        double dSlope, p, r;
    };
    // The direction of the brace decides the sign. Drawn towards positive x, the shelf has the
    // rising roof on its left and gets -30; with the ends swapped it gets 30. At y = 9000 the
    // brace is past the roof, which ends at 5000, so even its own slope of 20 gives 0.
    const Case cases[] = {
        {"a flat type whatever the roof", 3, CGPoint(0, 1000), CGPoint(2000, 1000), 0.0, 0.0, 0.0},
        {"a strap of the flat group", 21, CGPoint(0, 1000), CGPoint(0, 3000), 0.0, 0.0, 0.0},
        {"a gable strap stands up", 24, CGPoint(0, 1000), CGPoint(2000, 1000), 0.0, 0.0, 90.0},
        {"a shelf with the roof rising on its left", 13, CGPoint(0, 1000), CGPoint(2000, 1000), 0.0, 0.0, -30.0},
        {"a shelf with the roof falling on its left", 13, CGPoint(2000, 1000), CGPoint(0, 1000), 0.0, 0.0, 30.0},
        {"across the trusses: its own slope", 0, CGPoint(0, 1000), CGPoint(2000, 1000), 20.0, -20.0, -20.0},
        {"no roof under it", 0, CGPoint(0, 9000), CGPoint(2000, 9000), 20.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        CRBrace brace(c.nType, c.ptStart, c.ptEnd);
        brace.m_dSlope = c.dSlope;
        // Both start at -1, a value no case expects, so an answer of 0 must really have been
        // written by the call.
        double p = -1.0, r = -1.0;
        brace.vGetAutoOrientation(&m_doc, p, r);
        EXPECT_NEAR(p, c.p, 1e-6) << c.pszName;
        EXPECT_NEAR(r, c.r, 1e-6) << c.pszName;
    }
}
