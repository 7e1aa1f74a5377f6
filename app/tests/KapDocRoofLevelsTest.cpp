// Levels the document gives trusses from the roof model: the flat ceiling a
// truss lies under, and the attic room heights that split a dormer mark.
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RAtticRoomArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds small roof models and checks the levels and attic heights that trusses take from them.
// The helpers add level or pitched planes, trusses and attic areas to one shared document, and the
// tests then call the document or bSetTrussAtticRoom and read the results from the trusses.
// Ownership is split: planes belong to the document's array and are deleted by vClearPlanes, while
// trusses and areas belong to the fixture and the document only points at them.
class KapDocRoofLevelsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // Registered before the test body builds anything, and withdrawn in TearDown while m_doc
        // is still alive, so no pointer to a dead document stays behind.
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the areas and trusses die before m_doc.
        // Emptying these containers first keeps the document from holding pointers to freed
        // objects.
        m_doc.pGetDrawingList(0)->RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }

    // A roof plane holding one surface over the rectangle, level at the height.
    CRRoofSurface* pAddPlane(short nKind, double dAngle, double dHeight, double x0, double y0, double x1, double y1)
    {
        auto* pPlane = new CRRoofPlane;
        auto* pSurface = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(pSurface);
        pSurface->m_nSurfaceKind = nKind;
        pSurface->m_dPlaneAngle = dAngle;
        // The base line runs along the y0 edge at one height, so a pitched surface rises from
        // there towards y1 and a level one keeps dHeight throughout.
        pSurface->m_Base1Pnt = CGPoint(x0, y0);
        pSurface->m_Base2Pnt = CGPoint(x1, y0);
        pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = dHeight;
        for (const CGPoint& p : {CGPoint(x0, y0), CGPoint(x1, y0), CGPoint(x1, y1), CGPoint(x0, y1)})
            pSurface->pGetPolygon().Add(p);
        // Has to follow the loop, as the lines are taken from the polygon's finished corners.
        pSurface->vSyncLinesToPolygon();
        m_doc.pGetRoofPlaneAr()->Add(pPlane);
        return pSurface;
    }
    CRTruss* pAddTruss(const char* pszMark, const CGPoint& p0, const CGPoint& p1, bool bDormer)
    {
        // Held through unique_ptr, so pointers returned earlier stay good when the vector grows.
        m_aTrusses.push_back(std::make_unique<CRTruss>());
        CRTruss* pTruss = m_aTrusses.back().get();
        pTruss->m_strMark = pszMark;
        pTruss->m_Pnt[0] = p0;
        pTruss->m_Pnt[1] = p1;
        // -1 stands for a truss without a dormer.
        pTruss->vSetDormer(bDormer ? 1 : -1);
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    // Deletes the planes before dropping the pointers. Tests also call it between cases, so that a
    // plane from one case cannot answer the next.
    void vClearPlanes()
    {
        CRRoofPlaneAr* pPlanes = m_doc.pGetRoofPlaneAr();
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
            delete pPlanes->pGetPlane(i);
        pPlanes->RemoveAll();
    }
    CRAtticRoomArea* pAddAtticArea(double x0, double y0, double x1, double y1)
    {
        CGPointArray aOutline;
        // The first corner is repeated at the end to close the outline.
        for (const CGPoint& p : {CGPoint(x0, y0), CGPoint(x1, y0), CGPoint(x1, y1), CGPoint(x0, y1), CGPoint(x0, y0)})
            aOutline.Add(p);
        m_aAreas.push_back(std::make_unique<CRAtticRoomArea>(aOutline, CRPolygon()));
        m_doc.pGetDrawingList(0)->AddTail(m_aAreas.back().get());
        return m_aAreas.back().get();
    }

    // Declared before the two vectors and so destroyed after them, which is why TearDown has to
    // empty its containers.
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_aTrusses;
    std::vector<std::unique_ptr<CRAtticRoomArea>> m_aAreas;
};

TEST_F(KapDocRoofLevelsTest, TheRoofLevelIsTheFirstFlatCeilingOfASingleSurfacePlaneTheLineMeets)
{
    struct Case
    {
        const char* pszName;
        short nKind;
        double dAngle;
        CGLine line;
        bool bFound;
    };
    // Crosses the 4000 x 4000 surface at y = 2000 and sticks out 1000 on either side.
    const CGLine across(CGPoint(-1000, 2000), CGPoint(5000, 2000));
    const Case cases[] = {
        {"a ceiling the line crosses", CRRoofSurface::KIND_CEILING, 0.0, across, true},
        {"a line wholly inside", CRRoofSurface::KIND_CEILING, 0.0, CGLine(CGPoint(500, 500), CGPoint(900, 500)), true},
        {"a line beside it", CRRoofSurface::KIND_CEILING, 0.0, CGLine(CGPoint(-1000, 9000), CGPoint(5000, 9000)), false},
        {"a roof surface", CRRoofSurface::KIND_ROOF, 0.0, across, false},
        {"an automatic ceiling", CRRoofSurface::KIND_AUTO_CEILING, 0.0, across, false},
        {"a pitched ceiling", CRRoofSurface::KIND_CEILING, 0.5, across, false},
    };
    for (const Case& c : cases)
    {
        pAddPlane(c.nKind, c.dAngle, 2400.0, 0, 0, 4000, 4000);
        // Starts at -1 to show that a failed search writes the level too: it comes back as 0, not
        // untouched.
        double dLevel = -1.0;
        EXPECT_EQ(m_doc.bGetRoofSurfaceLevel(c.line, dLevel), c.bFound) << c.pszName;
        EXPECT_EQ(dLevel, c.bFound ? 2400.0 : 0.0) << c.pszName;
        vClearPlanes();
    }

    // A plane with a second surface is passed over for a later single one.
    pAddPlane(CRRoofSurface::KIND_CEILING, 0.0, 2400.0, 0, 0, 4000, 4000);
    CRRoofPlane* pTwoSurfaces = m_doc.pGetRoofPlaneAr()->pGetPlane(0);
    // The second surface rules the whole plane out, although its first one is still a flat ceiling
    // at 2400 that comes first in the array. The answer must therefore be 2700.
    pTwoSurfaces->vTakeSurface(new CRRoofSurface(pTwoSurfaces, &m_doc));
    pAddPlane(CRRoofSurface::KIND_CEILING, 0.0, 2700.0, 0, 0, 4000, 4000);
    double dLevel = 0.0;
    EXPECT_TRUE(m_doc.bGetRoofSurfaceLevel(across, dLevel));
    EXPECT_EQ(dLevel, 2700.0);
    vClearPlanes();
}

TEST_F(KapDocRoofLevelsTest, ATrussUnderAFlatCeilingTakesItsLevelUnlessItCarriesADormer)
{
    pAddPlane(CRRoofSurface::KIND_CEILING, 0.0, 2400.0, 0, 0, 4000, 4000);
    CRTruss* pPlain = pAddTruss("T1", CGPoint(-500, 1000), CGPoint(4500, 1000), false);
    // Cleared beforehand, so the 1 found below must have been set by the call.
    pPlain->m_bSupportLevelRelative = 0;
    CRTruss* pDormer = pAddTruss("T2", CGPoint(-500, 2000), CGPoint(4500, 2000), true);
    CRTruss* pOutside = pAddTruss("T3", CGPoint(-500, 9000), CGPoint(4500, 9000), false);

    EXPECT_TRUE(m_doc.bSetTrussRoofLevel(pPlain));
    EXPECT_EQ(pPlain->m_dSupportLevel, 2400.0);
    EXPECT_EQ(pPlain->m_bSupportLevelRelative, 1) << "the ceiling's level is an absolute one";
    // This truss crosses the ceiling just as the plain one does; only its dormer makes the call
    // refuse. A refused call leaves the support level at 0.
    EXPECT_FALSE(m_doc.bSetTrussRoofLevel(pDormer));
    EXPECT_FALSE(m_doc.bSetTrussRoofLevel(pOutside));
    EXPECT_EQ(pDormer->m_dSupportLevel, 0.0);
    EXPECT_EQ(pOutside->m_dSupportLevel, 0.0);
    vClearPlanes();
}

// Two storeys: the floor below's ceiling (layer 1, 2400), first in the
// project, and the truss's own storey's (layer 0, 5200) both lie under the
// truss; while roof planes of other layers are kept apart (setting 161 at 0)
// the truss takes its own storey's level, both as its roof level and as the
// level a drawn member takes from a flat surface.
TEST_F(KapDocRoofLevelsTest, ATrussTakesTheLevelOfACeilingOfItsOwnStorey)
{
    pAddPlane(CRRoofSurface::KIND_CEILING, 0.0, 2400.0, 0, 0, 4000, 4000);
    pAddPlane(CRRoofSurface::KIND_CEILING, 0.0, 5200.0, 0, 0, 4000, 4000);
    // The wrong storey's plane comes first on purpose. With setting 161 at 1 layers do not matter
    // and the first plane wins with 2400; at 0 it must be passed over for 5200.
    m_doc.pGetRoofPlaneAr()->pGetPlane(0)->vSetLayer(1);
    m_doc.pGetRoofPlaneAr()->pGetPlane(1)->vSetLayer(0);
    CRTruss* pTruss = pAddTruss("T1", CGPoint(-500, 1000), CGPoint(4500, 1000), false);
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        double dLevel;
    } aCases[] = {
        {"roof planes apart", 0, 5200.0},
        {"roof planes together", 1, 2400.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(161, c.nPlanesTogether);
        pTruss->m_dSupportLevel = 0.0;
        EXPECT_TRUE(m_doc.bSetTrussRoofLevel(pTruss));
        EXPECT_EQ(pTruss->m_dSupportLevel, c.dLevel);
        // Reset again between the two calls, or the level left by the first could hide a second
        // one that sets nothing.
        pTruss->m_dSupportLevel = 0.0;
        EXPECT_TRUE(m_doc.bSetLevelFromSurface(pTruss));
        EXPECT_EQ(pTruss->m_dSupportLevel, c.dLevel);
    }
    vClearPlanes();
}

TEST_F(KapDocRoofLevelsTest, AtticHeightsComeFromTheCutsNearestEachEndUnderTheRoof)
{
    pAddPlane(CRRoofSurface::KIND_ROOF, 0.0, 3000.0, -5000, -5000, 15000, 5000);
    CRTruss* pTruss = pAddTruss("D1", CGPoint(0, 0, 200), CGPoint(10000, 0, 200), true);
    CObArray aNone;
    // An empty list of areas gives no attic room, and a null truss is turned down as well.
    EXPECT_FALSE(bSetTrussAtticRoom(&m_doc, pTruss, aNone));
    EXPECT_FALSE(pTruss->bHasAtticRoom());
    EXPECT_FALSE(bSetTrussAtticRoom(&m_doc, nullptr, aNone));

    // Two areas: each end takes the crossing nearest to it among both.
    CObArray aAreas;
    // The truss runs along y = 0 from x = 0 to 10000 and meets the outlines at 1000, 3000, 6000
    // and 8000. The start takes 1000 and the end 8000, which lie in different areas.
    aAreas.Add(pAddAtticArea(1000, -1000, 3000, 1000));
    aAreas.Add(pAddAtticArea(6000, -1000, 8000, 1000));
    ASSERT_TRUE(bSetTrussAtticRoom(&m_doc, pTruss, aAreas));
    EXPECT_EQ(pTruss->m_nAtticRoom, 2);
    EXPECT_EQ(pTruss->m_bAtticRoomVertical, 1);
    // The roof at 3000 less the truss's own level of 200.
    EXPECT_NEAR(pTruss->m_dAtticRoomVertical, 2800.0, 1e-6);
    EXPECT_NEAR(pTruss->m_dAtticRoomHeight2, 2800.0, 1e-6);

    // Without a roof over the crossings there is nothing to measure.
    vClearPlanes();
    // A new truss is needed, because the first already has its attic room and could not show that
    // nothing was set.
    CRTruss* pBare = pAddTruss("D2", CGPoint(0, 0, 200), CGPoint(10000, 0, 200), true);
    EXPECT_FALSE(bSetTrussAtticRoom(&m_doc, pBare, aAreas));
    EXPECT_FALSE(pBare->bHasAtticRoom());
}

// Under a roof rising along the truss the two heights differ: the start's
// comes from the crossing nearest the start, the end's from the one nearest
// the end, each measured up from the truss's level.
TEST_F(KapDocRoofLevelsTest, UnderAPitchedRoofEachEndTakesTheHeightAtItsNearestCrossing)
{
    // The base line lies at y = -5000, so the roof height at y is 3000 + (y + 5000) * tan 30.
    pAddPlane(CRRoofSurface::KIND_ROOF, 30.0, 3000.0, -5000, -5000, 15000, 15000);
    CObArray aAreas;
    aAreas.Add(pAddAtticArea(-1000, 1000, 1000, 3000));
    aAreas.Add(pAddAtticArea(-1000, 6000, 1000, 8000));
    const double dRise = std::tan(30.0 * M_PI / 180.0);
    // Swapping the ends must swap the heights, since the first value belongs to m_Pnt[0] and not
    // to the lower end.
    for (bool bReversed : {false, true})
    {
        SCOPED_TRACE(bReversed ? "drawn from the high end" : "drawn from the low end");
        const CGPoint a(0, 0, 200), b(0, 10000, 200);
        CRTruss* pTruss = bReversed ? pAddTruss("D1", b, a, true) : pAddTruss("D1", a, b, true);
        ASSERT_TRUE(bSetTrussAtticRoom(&m_doc, pTruss, aAreas));
        // The nearest crossings are y = 1000 and y = 8000, which are 6000 and 13000 from the base
        // line. That gives about 6264 and 10306 above the truss.
        const double dLow = 3000.0 + 6000.0 * dRise - 200.0, dHigh = 3000.0 + 13000.0 * dRise - 200.0;
        EXPECT_NEAR(pTruss->m_dAtticRoomVertical, bReversed ? dHigh : dLow, 1e-6);
        EXPECT_NEAR(pTruss->m_dAtticRoomHeight2, bReversed ? dLow : dHigh, 1e-6);
    }
    vClearPlanes();
}

// Room heights under the level roof are 3000 less the truss's level. The first truss of a mark
// keeps it, those of the same height share it, and one of another height moves to the next number
// not in use.
TEST_F(KapDocRoofLevelsTest, DormerTrussesOfOneMarkInAtticRoomsOfOtherHeightsGetTheNextFreeMark)
{
    pAddPlane(CRRoofSurface::KIND_ROOF, 0.0, 3000.0, -5000, -5000, 15000, 15000);
    pAddAtticArea(1000, -1000, 3000, 9000);
    CRTruss* pFirst = pAddTruss("A1", CGPoint(0, 0, 0), CGPoint(10000, 0, 0), true);
    // Its height of 2999.95 is off by only 0.05, which still counts as the same.
    CRTruss* pAlike = pAddTruss("A1", CGPoint(0, 1000, 0.05), CGPoint(10000, 1000, 0.05), true);
    // 3000 - 500 leaves 2500, so this one has to leave the mark.
    CRTruss* pLower = pAddTruss("A1", CGPoint(0, 2000, 500), CGPoint(10000, 2000, 500), true);
    // Comes after the split and must find its way back to the first group, not join the latest
    // one. The small letter is matched as well, and the mark ends up written A1.
    CRTruss* pBackToFirst = pAddTruss("a1", CGPoint(0, 3000, 0), CGPoint(10000, 3000, 0), true);
    // A2 is taken by a truss without a dormer, so the split goes on to A3.
    CRTruss* pTaken = pAddTruss("A2", CGPoint(0, 8000, 0), CGPoint(10000, 8000, 0), false);
    // Lies beyond the attic area, so it has no height to compare and keeps its mark.
    CRTruss* pOutside = pAddTruss("A1", CGPoint(0, 12000, 0), CGPoint(500, 12000, 0), true);

    m_doc.vUpdateAtticTrussMarks(*m_doc.pGetTrussAr());

    EXPECT_EQ(pFirst->m_strMark, CString("A1"));
    EXPECT_EQ(pAlike->m_strMark, CString("A1"));
    EXPECT_EQ(pLower->m_strMark, CString("A3"));
    EXPECT_EQ(pBackToFirst->m_strMark, CString("A1"));
    EXPECT_EQ(pTaken->m_strMark, CString("A2"));
    EXPECT_EQ(pOutside->m_strMark, CString("A1"));
    EXPECT_NEAR(pLower->m_dAtticRoomVertical, 2500.0, 1e-6);
    vClearPlanes();
}

} // namespace
